// SPDX-License-Identifier: GPL-3.0-or-later
// Preparing, writing and putting in place the --svg file.
#include "cli/svg_option.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/option_values.h"
#include "cli/run_failure.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"

namespace peldor::cli {

namespace {

bool sameFile(const struct stat& a, const std::string& path) {
  struct stat b {};
  return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The mode a file created by the usual open() would have: 0666 less the user's umask. The
// browser page's file system has no umask (the call fails there, and its result would leave the
// plot unreadable to the page).
mode_t createdFileMode() {
#ifdef __EMSCRIPTEN__
  return 0666;
#else
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
#endif
}

}  // namespace

SvgOption::~SvgOption() {
  if (descriptor_ >= 0) close(descriptor_);
  discardTemporary();
}

CLI::Option* SvgOption::add(CLI::App& app, const std::string& what) {
  return app.add_option("--svg", path_, "Also write " + what + " as an SVG file")
      ->type_name("FILE");
}

void SvgOption::open(const std::vector<std::string>& inputs) {
  if (path_.empty()) return;
  const auto refuse = [&](const std::string& problem) {
    throw UsageError(valueError("--svg", path_, problem));
  };
  struct stat existing {};
  const bool exists = stat(path_.c_str(), &existing) == 0;
  if (exists) {
    for (const std::string& input : inputs) {
      if (sameFile(existing, input)) refuse("is " + input + ", a file this run reads");
    }
    if (S_ISDIR(existing.st_mode)) refuse("is a directory");
  }
  if (exists && !S_ISREG(existing.st_mode)) {
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  } else {
    // A link is followed: the plot replaces the file it names, and the link stays a link.
    std::error_code error;
    const std::filesystem::path target =
        exists ? std::filesystem::canonical(path_, error) : std::filesystem::path(path_);
    if (error) refuse("cannot be created: " + error.message());
    target_ = target.string();
    const std::filesystem::path folder = target.parent_path();
    temporary_ = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    descriptor_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (descriptor_ < 0) temporary_.clear();
  }
  if (descriptor_ < 0) refuse(std::string("cannot be created: ") + std::strerror(errno));
}

void SvgOption::write(const std::string& document) {
  if (descriptor_ < 0) return;
  const auto fail = [&](int errorNumber) {
    discardTemporary();
    throw WriteFailure(path_, errorNumber);
  };
  const int error = writeWhole(descriptor_, document.data(), document.size());
  if (error != 0) fail(error);
  if (!temporary_.empty() && fchmod(descriptor_, createdFileMode()) != 0) fail(errno);
  const int closed = close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) fail(errno);
  if (!temporary_.empty()) {
    if (rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    temporary_.clear();
  }
}

void SvgOption::discardTemporary() {
  if (temporary_.empty()) return;
  unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace peldor::cli
