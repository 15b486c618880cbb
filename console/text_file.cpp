// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a text file by lines.
#include "console/text_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace peldor {
namespace {
// Reads a file byte by byte and cuts it into lines. After a successful open, readLine is called
// until it gives PastEnd; peek looks ahead without consuming, while get consumes and sets ended_
// at the end mark.
constexpr int kEndOfFileMark = 26;  // Ctrl+Z
constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

// Why a name could not be opened: a missing directory on the way, refused access, or anything
// else, above all a missing file.
FileError classifyOpenFailure(const std::string& path, int error) {
  if (error == EACCES || error == EPERM) return FileError::AccessDenied;
  if (error == ENOENT || error == ENOTDIR) {
    const auto slash = path.find_last_of('/');
    // For a name directly under the root there is no directory to check.
    if (slash != std::string::npos && slash > 0) {
      struct stat info {};
      const std::string directory = path.substr(0, slash);
      if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return FileError::PathNotFound;
    }
  }
  return FileError::FileNotFound;
}
}  // namespace

FileError TextFile::open(const std::string& path) {
  close();
  struct stat info {};
  // Directories and devices are refused before fopen, which can succeed on them. A failed stat
  // falls through, so that fopen supplies the errno to classify.
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return FileError::AccessDenied;
  stream_ = std::fopen(path.c_str(), "rb");
  if (stream_ == nullptr) return classifyOpenFailure(path, errno);
  ended_ = false;
  return FileError::None;
}

int TextFile::peek() {
  if (ended_) return EOF;
  const int c = std::getc(stream_);
  if (c == EOF) return EOF;
  std::ungetc(c, stream_);
  return c;
}

int TextFile::get() {
  if (ended_) return EOF;
  const int c = std::getc(stream_);
  if (c == kEndOfFileMark) ended_ = true;
  return c == kEndOfFileMark ? EOF : c;
}

bool TextFile::atEnd() {
  const int c = peek();
  return c == EOF || c == kEndOfFileMark;
}

FileError TextFile::readLine(std::string& line) {
  line.clear();
  if (atEnd()) return FileError::PastEnd;
  bool afterLoneLineFeed = false;
  for (int c = get(); c != EOF; c = get()) {
    // The bytes LF CR A CR give one line holding LF, CR and A.
    if (c == kCarriageReturn && !afterLoneLineFeed) {
      if (peek() == kLineFeed) get();
      return FileError::None;
    }
    // Set for one character only: after LF CR, a second CR ends the line.
    afterLoneLineFeed = c == kLineFeed;
    if (c != 0) line += static_cast<char>(c);
  }
  // A last line without a CR still counts; the next call reports PastEnd.
  return FileError::None;
}

void TextFile::close() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  ended_ = false;
}

}  // namespace peldor
