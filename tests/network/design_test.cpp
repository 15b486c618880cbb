// SPDX-License-Identifier: GPL-3.0-or-later
// designTee on the three worked designs. The expected singles come from
// tests/network/reference_values.py, which redoes every step in exact rational arithmetic with
// the program's roundings; they agree with the approximate figures of the worked designs
// (909.458 pF, 2.27364 uH, ...), and each lies far from a rounding boundary of a single.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "network/formulas.h"
#include "network/network.h"
#include "tests/network/bits.h"
#include "tests/network/network_fixture.h"

namespace peldor::testing {
namespace {

struct Design {
  const char* name;
  float loadR, loadX, r0, frequencyMHz;
  std::uint32_t c1, c2, l, designXL;
};

class DesignTee : public NetworkRoutines, public ::testing::WithParamInterface<Design> {};

TEST_P(DesignTee, WorkedDesign) {
  const Design& d = GetParam();
  net.loadR = d.loadR;
  net.loadX = d.loadX;
  net.r0 = d.r0;
  net.omega = designOmega(d.frequencyMHz);
  TeeNetwork before = net;
  runRoutine([&](Console& con) { designTee(net, con); });

  EXPECT_TRUE(sameBits(net.capPF[1], fromBits(d.c1)));
  EXPECT_TRUE(sameBits(net.capPF[2], fromBits(d.c2)));
  EXPECT_TRUE(sameBits(net.indUH[1], fromBits(d.l)));
  EXPECT_TRUE(sameBits(net.designXL, fromBits(d.designXL)));

  // Nothing else in the record changes.
  before.capPF = net.capPF;
  before.indUH = net.indUH;
  before.designXL = net.designXL;
  EXPECT_EQ(std::memcmp(&before, &net, sizeof net), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, DesignTee,
    ::testing::Values(
        // 909.4575805664062 pF twice, 2.273643970489502 uH, designXL 50
        Design{"Load50R0_100At3_5MHz", 50, 0, 100, 3.5f, 0x44635d49, 0x44635d49, 0x40118362,
               0x42480000},
        // 454.7287902832031 pF, 1709.3436279296875 pF, 0.832211434841156 uH, 36.6025390625
        Design{"Load25Minus30R0_100At7MHz", 25, -30, 100, 7, 0x43e35d49, 0x44d5aaff, 0x3f550bcf,
               0x42126900},
        // 85.93566131591797 pF, 45.472877502441406 pF, 1.247284173965454 uH, 109.71675872802734
        Design{"Load200Plus50R0_400At14MHz", 200, 50, 400, 14, 0x42abdf0f, 0x4235e43a, 0x3f9fa702,
               0x42db6efb}),
    [](const ::testing::TestParamInfo<Design>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace peldor::testing
