// SPDX-License-Identifier: GPL-3.0-or-later
// The one open text file and its line rules: CR ends a line (with a following LF), a lone LF and
// a CR right after it belong to the line, NUL is dropped, Ctrl+Z or the physical end ends the file.
#pragma once

#include <cstdio>
#include <string>

namespace peldor {

enum class FileError { None, FileNotFound, PathNotFound, AccessDenied, PastEnd };

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { close(); }

  FileError open(const std::string& path);
  bool isOpen() const { return stream_ != nullptr; }
  // Reads the next line into `line`; PastEnd when not one character was left.
  FileError readLine(std::string& line);
  bool atEnd();
  void close();

 private:
  int peek();
  int get();

  std::FILE* stream_ = nullptr;
  bool ended_ = false;  // Ctrl+Z seen: nothing after it is read
};

}  // namespace peldor
