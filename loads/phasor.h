// SPDX-License-Identifier: GPL-3.0-or-later
// A unit phasor from an angle in degrees, exact at the quarter turns, so that a load written as
// magnitude and angle 90 has no stray real part.
#pragma once

#include <complex>

namespace peldor::loads {

std::complex<double> unitPhasor(double degrees);

}  // namespace peldor::loads
