// SPDX-License-Identifier: GPL-3.0-or-later
// The reference renderer: ncurses, the classic optimising screen library, drawing the same
// images on an xterm-256color terminal of 80 x 25 whose output goes to a temporary file, so that
// the bytes of each refresh can be counted.
#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/screen_image.h"

struct screen;

namespace peldor::bench {

class NcursesReference {
 public:
  NcursesReference();
  ~NcursesReference();
  NcursesReference(const NcursesReference&) = delete;
  NcursesReference& operator=(const NcursesReference&) = delete;

  // Draws the cells that differ from the last image, places or hides the cursor and refreshes.
  // Returns the bytes ncurses wrote for it.
  std::size_t render(const ScreenImage& image);

 private:
  std::size_t written();

  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  screen* screen_ = nullptr;
  ScreenImage last_;
  bool drawn_ = false;
  std::size_t writtenBefore_ = 0;
};

}  // namespace peldor::bench
