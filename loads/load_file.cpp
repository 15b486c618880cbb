// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a load file and choosing its reader by the name's extension.
#include "loads/load_file.h"

#include <filesystem>

#include "loads/load_csv.h"
#include "loads/load_file_error.h"
#include "loads/text_lines.h"
#include "loads/touchstone.h"

namespace peldor::loads {

namespace {

std::string lowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

// `.s2p`, `.s3p` ...: a Touchstone file of more than one port.
bool isMultiPortTouchstone(const std::string& extension) {
  if (extension.size() < 4 || extension[1] != 's' || extension.back() != 'p') return false;
  const std::string ports = extension.substr(2, extension.size() - 3);
  return ports != "1" && ports.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

LoadList readLoadFile(const std::string& path, std::vector<std::string>* warnings) {
  const std::string extension = lowerExtension(path);
  if (isMultiPortTouchstone(extension)) {
    throw LoadFileError(path, 0,
                        "a Touchstone file of " + extension.substr(2, extension.size() - 3) +
                            " ports; a load is a one-port file (.s1p)");
  }
  if (extension == ".csv") {
    FileLines lines(path);
    return readLoadCsv(lines, path, warnings);
  }
  if (extension == ".s1p") {
    FileLines lines(path);
    return readTouchstone(lines, path, warnings);
  }
  throw LoadFileError(path, 0, "unknown kind of load file: name it .s1p (Touchstone) or .csv");
}

}  // namespace peldor::loads
