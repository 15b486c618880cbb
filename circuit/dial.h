// SPDX-License-Identifier: GPL-3.0-or-later
// A tuner's dials: what its capacitors' dials and its roller coil's turns counter read at a
// setting, from a calibration of readings against values (pF or µH), linear between points;
// and a tapped coil's tap number.
#pragma once

#include <optional>
#include <vector>

#include "circuit/tune.h"

namespace peldor::circuit {

struct DialPoint {
  double reading = 0;
  double value = 0;  // pF or µH
};

// Readings and values each strictly rising or falling, point by point.
struct Dial {
  std::vector<DialPoint> points;
};

// A dial linear over a range: atMin at its least value, atMax at its greatest.
Dial linearDial(double atMin, double atMax, const Range& range);

// The reading at a value, none outside the calibrated values (beyond a rounding's slack).
std::optional<double> dialReading(const Dial& dial, double value);

// Why points cannot be a dial's calibration ("fewer than two points", ...), or none.
const char* dialProblem(const std::vector<DialPoint>& points);

struct TunerDials {
  std::optional<Dial> c1;
  std::optional<Dial> c2;
  std::optional<Dial> l;        // a roller coil's turns counter
  std::vector<double> lTapsUh;  // a tapped coil's taps, in the order the tuner numbers them

  bool any() const { return c1 || c2 || l || !lTapsUh.empty(); }
};

// The tap (from 1, in the order of the taps) whose inductance the setting has, or none.
std::optional<int> tapNumber(const std::vector<double>& tapsUh, double lUh);

}  // namespace peldor::circuit
