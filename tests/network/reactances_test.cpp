// SPDX-License-Identifier: GPL-3.0-or-later
// refreshReactances: which fields its loops write, as far as the counts reach.
#include <gtest/gtest.h>

#include "network/network.h"
#include "tests/network/bits.h"
#include "tests/network/network_fixture.h"

namespace peldor::testing {
namespace {

using RefreshReactances = NetworkRoutines;

TEST_F(RefreshReactances, WriteC1C2AndLOnly) {
  net.capCount = 2;
  net.indCount = 1;
  net.omega = 21991130;  // 3.5 MHz
  net.capPF = {7, 100, 200};
  net.indUH = {7, 5};
  net.capReactance = {-1, -1, -1};
  net.indReactance = {-1, -1};
  runRoutine([&](Console& con) { refreshReactances(net, con); });
  EXPECT_TRUE(sameBits(net.capReactance[0], -1));
  EXPECT_TRUE(sameBits(net.capReactance[1], -454.7287902832031f));
  EXPECT_TRUE(sameBits(net.capReactance[2], -454.7287902832031f / 2));
  EXPECT_TRUE(sameBits(net.indReactance[0], -1));
  EXPECT_TRUE(sameBits(net.indReactance[1], 109.95565032958984f));
}

TEST_F(RefreshReactances, CountsOfZeroWriteNothing) {
  net.omega = 21991130;
  net.capPF = {0, 100, 100};
  net.indUH = {0, 5};
  net.capReactance = {-1, -1, -1};
  net.indReactance = {-1, -1};
  runRoutine([&](Console& con) { refreshReactances(net, con); });
  for (float x : net.capReactance) EXPECT_TRUE(sameBits(x, -1));
  for (float x : net.indReactance) EXPECT_TRUE(sameBits(x, -1));
}

// A count beyond the components the record holds stops at the last one instead of running past.
TEST_F(RefreshReactances, CountsBeyondTheRecordStopAtItsEnd) {
  net = matchedNetwork();
  net.capCount = 9;
  net.indCount = 9;
  runRoutine([&](Console& con) { refreshReactances(net, con); });
  EXPECT_TRUE(sameBits(net.capReactance[2], -100));
  EXPECT_TRUE(sameBits(net.indReactance[1], 62.5f));
}

}  // namespace
}  // namespace peldor::testing
