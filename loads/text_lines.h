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

// Splits `text` into lines; throws LoadFileError naming `file` for a line over the limit.
std::vector<TextLine> splitLines(std::string_view text, const std::string& file);

std::string_view trim(std::string_view text);
std::vector<std::string_view> splitOnWhitespace(std::string_view text);
std::vector<std::string_view> splitOnCommas(std::string_view text);

// A finite decimal number (sign, digits, point, exponent), the whole token and nothing else.
std::optional<double> parseNumber(std::string_view token);

// `token` in back quotes for a message: shortened when long, unprintable bytes shown as `?`.
std::string quoted(std::string_view token);

}  // namespace peldor::loads
