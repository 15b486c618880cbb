// SPDX-License-Identifier: GPL-3.0-or-later
// A load as the workbench takes it in: the frequency it was measured or asked at and its
// impedance. Every source of loads (typed, generated, read from a file) gives a list of these, in
// the order given: several loads may share a frequency.
#pragma once

#include <complex>
#include <vector>

namespace peldor::loads {

struct LoadPoint {
  double frequencyMhz;
  std::complex<double> impedanceOhm;
  int line = 0;  // the line of the file it was read from; 0 when it comes from no file
};

using LoadList = std::vector<LoadPoint>;

}  // namespace peldor::loads
