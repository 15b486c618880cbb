// SPDX-License-Identifier: GPL-3.0-or-later
// The reference picture formatter, built on snprintf's exact expansion of a double: slow, and
// plainly right. The console's formatter is compared with it in the tests, the bench and the
// fuzzer.
#pragma once

#include <string>
#include <string_view>

namespace peldor::reference {

// The printed field for the value in a valid picture.
std::string snprintfPicture(float value, std::string_view picture);

}  // namespace peldor::reference
