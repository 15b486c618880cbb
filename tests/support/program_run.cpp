// SPDX-License-Identifier: GPL-3.0-or-later
// Per-test current directories and help files.
#include "tests/support/program_run.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace peldor::testing {

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "peldor-screens-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so once it succeeds pattern holds the real
  // path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  // The current directory is restored first, so that the one being removed is no longer in use;
  // the error_code forms report filesystem errors without throwing out of the destructor.
  std::filesystem::current_path(previous_, error);
  std::filesystem::remove_all(path_, error);
}

void TemporaryDirectory::write(const std::filesystem::path& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  // Binary mode, so that the CR LF of numberedLines reaches the file unchanged on every platform.
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string numberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

}  // namespace peldor::testing
