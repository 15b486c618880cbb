// SPDX-License-Identifier: GPL-3.0-or-later
// The text rules shared by the load-file readers: numbered lines (LF or CR LF, a UTF-8 byte order
// mark dropped, a length limit), whitespace and trimming, finite decimal numbers, and tokens
// quoted safely into an error message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace peldor::loads {

// Longer lines are refused: no analyser writes them, and a file that has one is not a load file.
inline constexpr std::size_t kMaxLoadFileLine = 4096;

struct TextLine {
  int number;  // from 1
  std::string_view text;
};

// Numbered lines, one at a time, so that a reader stops at the first bad line without taking in
// the rest: LF or CR LF, a UTF-8 byte order mark before the first dropped, a line over
// kMaxLoadFileLine refused (a LoadFileError naming the file and the line) as soon as it runs
// past the limit.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line, valid until the next call; none at the end.
  std::optional<TextLine> next();

 protected:
  explicit LineSource(std::string file) : file_(std::move(file)) {}
  // The next line's bytes up to its LF (not included), at most `most` of them; false at the end.
  // `complete` says whether the LF (or the end) was reached within `most`.
  virtual bool take(std::string_view& line, bool& complete, std::size_t most) = 0;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  int number_ = 0;
};

// The lines of a text held in memory.
class TextLines : public LineSource {
 public:
  TextLines(std::string_view text, const std::string& file) : LineSource(file), text_(text) {}

 protected:
  bool take(std::string_view& line, bool& complete, std::size_t most) override;

 private:
  std::string_view text_;
};

// The lines of a file as it is read, in blocks; a read error is a LoadFileError with the
// system's reason.
class FileLines : public LineSource {
 public:
  // Throws LoadFileError (line 0) when the file cannot be opened or is a directory. Errors name
  // the file `name` when one is given ("standard input" for /dev/stdin), else its path; `kind`
  // says what the file should have been.
  explicit FileLines(const std::string& path, const std::string& name = "",
                     const std::string& kind = "a load file");
  ~FileLines() override;
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;

 protected:
  bool take(std::string_view& line, bool& complete, std::size_t most) override;

 private:
  bool fill();

  int descriptor_ = -1;
  std::string buffer_;
  std::size_t start_ = 0;  // of the unread bytes in buffer_
  bool ended_ = false;
};

std::string_view trim(std::string_view text);
std::vector<std::string_view> splitOnWhitespace(std::string_view text);
// The same into `tokens`, emptied first: a reader of many lines keeps one vector for them all.
void splitOnWhitespace(std::string_view text, std::vector<std::string_view>& tokens);
std::vector<std::string_view> splitOnCommas(std::string_view text);

// A finite decimal number (sign, digits, point, exponent), the whole token and nothing else.
std::optional<double> parseNumber(std::string_view token);

// `token` in back quotes for a message: shortened when long, unprintable bytes shown as `?`.
std::string quoted(std::string_view token);

}  // namespace peldor::loads
