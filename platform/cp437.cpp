// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 text at run time.
#include "platform/cp437.h"

namespace peldor {
std::string utf8ToCp437(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  out.resize(utf8ToCp437(utf8, out.data()));
  return out;
}

}  // namespace peldor
