// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading: the whole text must be the number, so "12pF" or "1,5"
// are refused rather than read in part.
#include "cli/option_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "cli/usage_error.h"
#include "loads/number_prefix.h"
#include "loads/typed_load.h"
#include "loads/working_range.h"

namespace peldor::cli {

namespace {

// Converts option text to numbers and throws a UsageError naming the option and its value when the
// text does not fit. Single values, range ends and list items all pass through positivePart, which
// relies on wholeNumber to refuse leftover characters, so they share one set of rules. qValue
// admits infinity ahead of that path, and loadValue hands its text to the load parser instead.
std::optional<double> wholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const std::optional<loads::NumberPrefix> number = loads::numberPrefix(text);
  if (!number || number->length != text.size()) return std::nullopt;
  return number->value;
}

bool isInfinityWord(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "inf" || text == "infinity";
}

std::string outsideText() {
  return std::string("outside the range that works, ") + loads::kWorkingRangeText;
}

// What keeps a number read from text from being a finite number above zero inside the range that
// works, if anything.
const char* positiveProblem(const std::optional<double>& value) {
  static const std::string outside = outsideText();
  if (!value || std::isnan(*value)) return "not a number";
  if (!std::isfinite(*value)) return "not a finite number";
  if (*value <= 0) return "must be above zero";
  if (!loads::inWorkingRange(*value)) return outside.c_str();
  return nullptr;
}

// text read as a number above zero; an error quotes shown, the option's whole value.
double positivePart(const std::string& option, const std::string& shown, const std::string& text) {
  const std::optional<double> value = wholeNumber(text);
  if (const char* problem = positiveProblem(value))
    throw UsageError(valueError(option, shown, problem));
  return *value;
}

}  // namespace

std::string shownValue(std::string_view text) {
  constexpr std::size_t kQuotedLength = 80;
  if (text.size() <= kQuotedLength) return std::string(text);
  return std::string(text.substr(0, kQuotedLength)) + "...";
}

std::string valueError(const std::string& option, const std::string& text,
                       const std::string& problem) {
  return option + " '" + shownValue(text) + "': " + problem;
}

void requireGiven(const CLI::Option* option) {
  if (option->count() == 0) throw UsageError(option->get_name() + " is required");
}

double positiveValue(const std::string& option, const std::string& text) {
  return positivePart(option, text, text);
}

double swrMaxValue(const std::string& option, const std::string& text) {
  const double swr = positiveValue(option, text);
  if (swr < 1) throw UsageError(valueError(option, text, "an SWR is 1 or more"));
  return swr;
}

QReading readQ(const std::string& text) {
  if (isInfinityWord(text)) return {circuit::kLossless, nullptr};
  const std::optional<double> value = wholeNumber(text);
  if (const char* problem = positiveProblem(value)) return {0, problem};
  return {*value, nullptr};
}

double qValue(const std::string& option, const std::string& text) {
  const QReading q = readQ(text);
  if (q.problem) throw UsageError(valueError(option, text, q.problem));
  return q.q;
}

Range rangeValue(const std::string& option, const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) throw UsageError(valueError(option, text, "not a range MIN:MAX"));
  // Splitting at the first colon leaves "2:3" as the upper end of "1:2:3", which is refused as not
  // a whole number. Both ends quote the full text in their errors.
  const Range range{positivePart(option, text, text.substr(0, colon)),
                    positivePart(option, text, text.substr(colon + 1))};
  if (range.min > range.max) throw UsageError(valueError(option, text, "MIN exceeds MAX"));
  return range;
}

std::vector<double> listValue(const std::string& option, const std::string& text) {
  std::vector<double> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // On the last item comma is npos and substr cuts the oversized count at the end of the text:
    // "3,5" gives substr(0, 1) = "3", then everything from index 2, "5".
    values.push_back(positivePart(option, text, text.substr(start, comma - start)));
    if (comma == std::string::npos) return values;
    start = comma + 1;
  }
}

circuit::Complex loadValue(const std::string& option, const std::string& text) {
  const std::optional<circuit::Complex> load = loads::parseTypedLoad(text);
  if (!load)
    throw UsageError(valueError(option, text, "not a load R+jX (50, 25-j30, 12.5+j80, 25-30j)"));
  if (!loads::inWorkingSize(load->real()) || !loads::inWorkingSize(load->imag()))
    throw UsageError(valueError(option, text, outsideText() + " ohm"));
  return *load;
}

}  // namespace peldor::cli
