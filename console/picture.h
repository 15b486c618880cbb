// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in pictures such as "####.#": width, rounding of the 16-digit form, sign, and the "%"
// overflow forms.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace peldor {

// What a picture asks for: places before the point, whether it has a point, places after it.
struct PictureShape {
  int before = 0;
  bool hasPoint = false;
  int after = 0;
};

// A picture is "#" characters with at most one "." among them, fewer than 25 characters; any
// other has no shape.
std::optional<PictureShape> shapeOf(std::string_view picture);
inline bool isValidPicture(std::string_view picture) {
  return shapeOf(picture).has_value();
}

// A printed field, held in place. The longest a valid picture gives is 30 characters: the "%"
// form of a picture of 24, with "%", the sign and four digits more than its places before the
// point.
class PictureField {
 public:
  static constexpr std::size_t kCapacity = 32;

  std::string_view text() const { return {chars_.data(), size_}; }

  void append(char c) { chars_[size_++] = c; }
  void append(std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) append(c);
  }
  void append(std::string_view text) {
    for (const char c : text) append(c);
  }

 private:
  std::array<char, kCapacity> chars_{};
  std::size_t size_ = 0;
};

// The printed field for the value.
PictureField formatPicture(float value, const PictureShape& shape);
// The same for a picture that must be valid.
inline PictureField formatPicture(float value, std::string_view picture) {
  return formatPicture(value, *shapeOf(picture));
}

}  // namespace peldor
