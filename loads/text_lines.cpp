// SPDX-License-Identifier: GPL-3.0-or-later
// Line splitting, tokens and numbers for the load-file readers.
#include "loads/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "loads/load_file_error.h"
#include "loads/number_prefix.h"

namespace peldor::loads {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kQuotedLength = 40;
constexpr std::size_t kBlock = 1 << 16;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::optional<TextLine> LineSource::next() {
  std::string_view line;
  bool complete = true;
  // One byte past the limit (and a CR, and on the first line a byte order mark) tells a line
  // that is too long from one that fits.
  const std::size_t most = kMaxLoadFileLine + 2 + (number_ == 0 ? kByteOrderMark.size() : 0);
  if (!take(line, complete, most)) return std::nullopt;
  ++number_;
  if (number_ == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    line.remove_prefix(kByteOrderMark.size());
  if (complete && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!complete || line.size() > kMaxLoadFileLine) {
    throw LoadFileError(file_, number_,
                        "line is longer than " + std::to_string(kMaxLoadFileLine) + " characters");
  }
  return TextLine{number_, line};
}

bool TextLines::take(std::string_view& line, bool& complete, std::size_t most) {
  if (text_.empty()) return false;
  const std::size_t end = text_.find('\n');
  const std::size_t length = std::min(end, text_.size());
  complete = length <= most;
  line = text_.substr(0, std::min(length, most));
  text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
  return true;
}

FileLines::FileLines(const std::string& path, const std::string& name, const std::string& kind)
    : LineSource(name.empty() ? path : name) {
  descriptor_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0)
    throw LoadFileError(file(), 0, std::string("cannot open: ") + std::strerror(errno));
  struct stat status {};
  if (fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(descriptor_);
    descriptor_ = -1;
    throw LoadFileError(file(), 0, "is a directory, not " + kind);
  }
}

FileLines::~FileLines() {
  if (descriptor_ >= 0) close(descriptor_);
}

// Reads one more block onto the unread bytes; false at the end of the file.
bool FileLines::fill() {
  if (ended_) return false;
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t held = buffer_.size();
  buffer_.resize(held + kBlock);
  ssize_t got;
  do {
    got = read(descriptor_, buffer_.data() + held, kBlock);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    throw LoadFileError(file(), 0, std::string("cannot be read: ") + std::strerror(errno));
  }
  buffer_.resize(held + static_cast<std::size_t>(got));
  ended_ = got == 0;
  return !ended_;
}

bool FileLines::take(std::string_view& line, bool& complete, std::size_t most) {
  std::size_t searched = 0;  // from the first unread byte: no line end before it
  std::size_t end = std::string_view::npos;
  // Reads blocks until the line ends, runs past the limit or the file ends. fill() moves the
  // unread bytes, so they are looked at afresh after each.
  for (;;) {
    const std::string_view unread = std::string_view(buffer_).substr(start_);
    end = unread.find('\n', searched);
    if (end != std::string_view::npos || unread.size() > most) break;
    searched = unread.size();
    if (!fill()) break;
  }
  const std::string_view unread = std::string_view(buffer_).substr(start_);
  if (end == std::string_view::npos && unread.empty()) return false;
  const std::size_t length = std::min(end, unread.size());
  complete = length <= most;
  line = unread.substr(0, std::min(length, most));
  // A line cut at the limit is refused, so what follows it is never read.
  start_ += complete ? std::min(length + 1, unread.size()) : line.size();
  return true;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> splitOnWhitespace(std::string_view text) {
  std::vector<std::string_view> tokens;
  splitOnWhitespace(text, tokens);
  return tokens;
}

void splitOnWhitespace(std::string_view text, std::vector<std::string_view>& tokens) {
  tokens.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at])) ++at;
    if (at > start) tokens.push_back(text.substr(start, at - start));
  }
}

std::vector<std::string_view> splitOnCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = text.find(',');
    fields.push_back(trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::optional<double> parseNumber(std::string_view token) {
  // A number takes no leading plus, which files do write ("+1.0E+00").
  if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+') {
    token.remove_prefix(1);
  }
  const std::optional<NumberPrefix> number = numberPrefix(token);
  if (!number || number->length != token.size() || !std::isfinite(number->value))
    return std::nullopt;
  return number->value;
}

std::string quoted(std::string_view token) {
  std::string shown = "`";
  for (std::size_t i = 0; i < token.size() && i < kQuotedLength; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  if (token.size() > kQuotedLength) shown += "...";
  return shown + "`";
}

}  // namespace peldor::loads
