// SPDX-License-Identifier: GPL-3.0-or-later
// A sweep's load file: rising frequencies pass; a repeat or a fall names its line.
#include "loads/rising_frequencies.h"

#include <gtest/gtest.h>

#include "loads/load_file_error.h"

namespace peldor::loads {
namespace {

std::string errorOf(const LoadList& loads) {
  try {
    requireRisingFrequencies(loads, "ant.s1p");
  } catch (const LoadFileError& error) {
    return error.what();
  }
  return "no error";
}

TEST(RisingFrequencies, NamesTheFirstLoadThatDoesNotRise) {
  EXPECT_EQ(errorOf({{3.5, 50, 2}, {3.6, 50, 3}, {7.1, 50, 5}}), "no error");
  EXPECT_EQ(errorOf({{3.5, 50, 2}}), "no error");
  EXPECT_EQ(errorOf({{3.5, 50, 2}, {3.6, 50, 3}, {3.6, 25, 4}, {3.5, 50, 7}}),
            "ant.s1p:4: frequency 3.6 MHz again: a sweep takes each frequency once, rising "
            "(several loads at one frequency are for coverage)");
  EXPECT_EQ(errorOf({{7.1, 50, 2}, {3.6000001, 50, 3}}),
            "ant.s1p:3: frequency 3.6000001 MHz is below the one before it: a sweep takes each "
            "frequency once, rising (several loads at one frequency are for coverage)");
}

}  // namespace
}  // namespace peldor::loads
