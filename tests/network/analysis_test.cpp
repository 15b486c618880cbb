// SPDX-License-Identifier: GPL-3.0-or-later
// analyseNetwork on the matched network and on the same network with a lossy coil: the
// reactances it recomputes, the four results, and the one showResults after all of them.
#include <gtest/gtest.h>

#include "network/network.h"
#include "tests/network/bits.h"
#include "tests/network/network_fixture.h"

namespace peldor::testing {
namespace {

using AnalyseNetwork = NetworkRoutines;

TEST_F(AnalyseNetwork, MatchedNetworkIsExact) {
  net = matchedNetwork();
  runRoutine([&](Console& con) { analyseNetwork(net, con, view); });
  EXPECT_TRUE(sameBits(net.capReactance[1], -100));
  EXPECT_TRUE(sameBits(net.capReactance[2], -100));
  EXPECT_TRUE(sameBits(net.indReactance[1], 62.5f));
  EXPECT_TRUE(sameBits(net.rin, 50));
  EXPECT_TRUE(sameBits(net.xin, 0));
  EXPECT_TRUE(sameBits(net.reflectionMag, 0));
  EXPECT_TRUE(sameBits(net.swr, 1));
}

// Expected reflection and SWR bits from tests/network/reference_values.py.
TEST_F(AnalyseNetwork, LossyCoilAndTheResultsShown) {
  net = matchedNetwork();
  net.coilLossR = 0.0625f;
  net.rin = net.xin = net.reflectionMag = net.swr = -7;  // a stale analysis
  runRoutine([&](Console& con) { analyseNetwork(net, con, view); });
  EXPECT_TRUE(sameBits(net.rin, 50.11981201171875f));
  EXPECT_TRUE(sameBits(net.xin, -0.159942626953125f));
  EXPECT_TRUE(sameBits(net.reflectionMag, fromBits(0x3b02cfa6)));  // 0.0019960194
  EXPECT_TRUE(sameBits(net.swr, fromBits(0x3f808313)));            // 1.0040001

  ASSERT_EQ(view.shown.size(), 1u);
  const TeeNetwork& shown = view.shown.front();
  EXPECT_TRUE(sameBits(shown.rin, net.rin));
  EXPECT_TRUE(sameBits(shown.xin, net.xin));
  EXPECT_TRUE(sameBits(shown.swr, net.swr));
}

}  // namespace
}  // namespace peldor::testing
