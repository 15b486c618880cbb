// SPDX-License-Identifier: GPL-3.0-or-later
// The option values as the workbench reads them: text first, checked and converted here, so
// each error names the option and the value it was given.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/tune.h"
#include "circuit/types.h"

namespace peldor::cli {

using circuit::Range;

// Options that must be given are checked here, after CLI11 has refused unknown ones, so that a
// mistyped option is reported as what it is.
void requireGiven(const CLI::Option* option);

// A finite number above zero.
double positiveValue(const std::string& option, const std::string& text);
// A Q as text, by the one rule of the command line and a tuner profile: a finite number above
// zero, or "inf" or "infinity" in any case for a lossless part. `problem` says what is wrong
// with any other text ("not a number").
struct QReading {
  double q = 0;
  const char* problem = nullptr;
};
QReading readQ(const std::string& text);
// A Q as readQ reads it; an error names the option and the value.
double qValue(const std::string& option, const std::string& text);
// An SWR limit: a finite number, 1 or more.
double swrMaxValue(const std::string& option, const std::string& text);
// MIN:MAX, both above zero, MIN not above MAX.
Range rangeValue(const std::string& option, const std::string& text);
// a,b,c...: values above zero.
std::vector<double> listValue(const std::string& option, const std::string& text);
// R+jX as the load parser reads it.
circuit::Complex loadValue(const std::string& option, const std::string& text);

// A value as an error quotes it: a long one by its first 80 characters, enough to find it by.
std::string shownValue(std::string_view text);

// "--freq 'abc': not a number": the option, the value quoted, what is wrong.
std::string valueError(const std::string& option, const std::string& text,
                       const std::string& problem);

}  // namespace peldor::cli
