// SPDX-License-Identifier: GPL-3.0-or-later
// A run of blanks as spaces() gives it: a view of a row of blanks kept for the whole run, so
// that rewriting a field costs no allocation; a run longer than that row holds its own string,
// so keep the Blanks, not a view of it, as long as the text is wanted.
#pragma once

#include <string>
#include <string_view>

namespace peldor {

class Blanks {
 public:
  explicit Blanks(std::size_t count);

  std::string_view text() const { return long_.empty() ? kRow.substr(0, count_) : long_; }
  // Not explicit: the blanks stand where a view or a string is wanted.
  operator std::string_view() const { return text(); }
  operator std::string() const { return std::string(text()); }

 private:
  static constexpr std::string_view kRow =
      "                                                                                "
      "                                                                                ";
  std::size_t count_;
  std::string long_;
};

inline Blanks::Blanks(std::size_t count) : count_(count) {
  if (count > kRow.size()) long_.assign(count, ' ');
}

}  // namespace peldor
