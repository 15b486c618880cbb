// Numbers in pictures such as "####.#": width, rounding of the 16-digit form, sign, and the "%"
// overflow forms.
#pragma once

#include <string>
#include <string_view>

namespace peldor {

// A picture is "#" characters with at most one "." among them, fewer than 25 characters.
bool isValidPicture(std::string_view picture);

// The printed field for the value; the picture must be valid.
std::string formatPicture(float value, std::string_view picture);

}  // namespace peldor
