// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and writing the --svg file.
#include "cli/svg_option.h"

#include <cerrno>
#include <cstring>

#include "cli/option_values.h"
#include "cli/usage_error.h"

namespace peldor::cli {

// Creates the --svg file and later fills it: open must run before write, and without a path both
// do nothing.
void SvgOption::add(CLI::App& app, const std::string& what) {
  app.add_option("--svg", path_, "Also write " + what + " as an SVG file")->type_name("FILE");
}

void SvgOption::open() {
  if (path_.empty()) return;
  file_ = std::make_unique<std::ofstream>(path_, std::ios::binary | std::ios::trunc);
  if (!*file_)
    throw UsageError(
        valueError("--svg", path_, std::string("cannot be created: ") + std::strerror(errno)));
}

void SvgOption::write(const std::string& document) {
  if (!file_) return;
  *file_ << document;
  // Closing flushes the buffered text, so a failure at that point also shows in the stream test
  // below.
  file_->close();
  if (!*file_) throw UsageError(valueError("--svg", path_, "could not be written"));
}

}  // namespace peldor::cli
