// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis against ngspice's AC analysis: for a table of networks (lossless and lossy parts,
// resistive and reactive loads, 1.8 to 30 MHz) Zin and each part's current and voltage agree to
// 1e-8 relative. ngspice is driven with 1 V and its figures scaled to the power wanted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "circuit/analysis.h"
#include "tests/circuit/ngspice_ac.h"

namespace peldor::circuit {
namespace {

struct SpiceCase {
  const char* name;
  Network network;
  Conditions conditions;
};

// Conditions{frequency MHz, load, Z0, {coil Q, capacitor Q}, power W}
const SpiceCase kCases[] = {
    {"Lossless160m", {300, 150, 10}, {1.85, {12.5, 80}, 50, {kLossless, kLossless}, 100}},
    {"CoilLoss80m", {76, 120, 2.2}, {3.573, {25, -30}, 50, {100, kLossless}, 1000}},
    {"BothLosses40m", {454.7, 1709.3, 0.832}, {7, {25, -30}, 50, {200, 1000}, 400}},
    {"HighLoad20m", {85.9, 45.5, 1.25}, {14.2, {200, 50}, 50, {150, 500}, 100}},
    {"CapacitiveLoad15m", {60, 35, 0.9}, {21.1, {300, -150}, 50, {100, 2000}, 1500}},
    {"LowLoad10m", {220, 410, 0.35}, {29.7, {10, 5}, 75, {300, kLossless}, 50}},
    {"Resistive30MHz", {40, 40, 0.5}, {30, {50, 0}, 50, {kLossless, 800}, 100}},
};

double relativeError(Complex ours, Complex theirs) {
  return std::abs(ours - theirs) / std::abs(theirs);
}

void PrintTo(const SpiceCase& c, std::ostream* out) {
  *out << c.name;
}

class AgainstNgspice : public ::testing::TestWithParam<SpiceCase> {};

TEST_P(AgainstNgspice, ZinCurrentsAndVoltagesAgree) {
  const SpiceCase& c = GetParam();
  const testing_spice::SpiceTee spice = testing_spice::simulateTee(c.network, c.conditions);
  const Analysis ours = analyse(c.network, c.conditions);
  constexpr double kTolerance = 1e-8;
  EXPECT_LT(relativeError(ours.zinOhm, spice.zinOhm), kTolerance);
  EXPECT_LT(relativeError(ours.c1.current, spice.c1Current), kTolerance);
  EXPECT_LT(relativeError(ours.l.current, spice.lCurrent), kTolerance);
  EXPECT_LT(relativeError(ours.c2.current, spice.c2Current), kTolerance);
  EXPECT_LT(relativeError(ours.c1.voltage, spice.c1Voltage), kTolerance);
  EXPECT_LT(relativeError(ours.l.voltage, spice.lVoltage), kTolerance);
  EXPECT_LT(relativeError(ours.c2.voltage, spice.c2Voltage), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Networks, AgainstNgspice, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace peldor::circuit
