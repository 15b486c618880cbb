// SPDX-License-Identifier: GPL-3.0-or-later
// Two checks of the analysis against plain circuit theory, on random networks: a designed
// network with a lossless coil presents 50 ohms and no reactance, and for any network rin, xin
// and swr agree with a std::complex<long double> evaluation of the tee.
//
// "A few ulps" is measured on the scale at which the single-precision steps work: rin and xin
// come out of products of the size of the centre-node impedance |Zcentre| (and xin adds C1's
// reactance), so their errors are counted in ulps of that size, not of the result, which can
// cancel to nearly 0. The SWR is counted in ulps of itself plus what one ulp of the stored
// reflection coefficient moves it by, 2 ulp(G) / (1 - G)^2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>

#include "network/formulas.h"
#include "network/network.h"
#include "tests/network/bits.h"
#include "tests/network/network_fixture.h"

namespace peldor::testing {
namespace {

using Complex = std::complex<long double>;
using Agreement = NetworkRoutines;

constexpr int kNetworks = 2000;
constexpr long double kFewUlps = 6;

float uniform(std::mt19937& random, float low, float high) {
  return std::uniform_real_distribution<float>(low, high)(random);
}

long double ext(float v) {
  return static_cast<long double>(v);
}

// The two branches as the analysis forms them from the record: the load-branch reactance is a
// stored sum, so the reference starts from the same single.
Complex loadBranch(const TeeNetwork& net) {
  return {ext(net.loadR), ext(static_cast<float>(ext(net.capReactance[2]) + ext(net.loadX)))};
}
Complex coilBranch(const TeeNetwork& net) {
  return {ext(net.coilLossR), ext(net.indReactance[1])};
}

// Designs that rounding does not unbalance: R0 well above 50 ohms and the load, and a load
// reactance no larger than the load resistance. (Close to those limits one L-section's series
// reactance is small beside the value it is a difference of, and the rounding of the designed
// capacitances to singles alone moves the match by far more than the analysis does.)
TEST_F(Agreement, DesignedNetworksPresentFiftyOhms) {
  std::mt19937 random(20240611);
  for (int n = 0; n < kNetworks; ++n) {
    net = TeeNetwork{};
    net.capCount = 2;
    net.indCount = 1;
    net.loadR = uniform(random, 2, 2000);
    net.loadX = uniform(random, -1, 1) * net.loadR;
    float lowest = std::max(50.0f, net.loadR);
    if (net.loadX < 0) lowest = std::max(lowest, net.loadR + net.loadX * net.loadX / net.loadR);
    net.r0 = lowest * uniform(random, 1.5f, 10);
    net.omega = designOmega(uniform(random, 1.8f, 30));
    runRoutine([&](Console& con) {
      designTee(net, con);
      analyseNetwork(net, con, view);
    });

    const Complex load = loadBranch(net), coil = coilBranch(net);
    const long double centre = std::abs(load * coil / (load + coil));
    const long double scaleX = std::max(centre, std::fabs(ext(net.capReactance[1])));
    SCOPED_TRACE(::testing::Message() << "load " << net.loadR << " " << net.loadX << " R0 "
                                      << net.r0 << " omega " << net.omega);
    EXPECT_LE(std::fabs(ext(net.rin) - 50) / ulpOf(centre), kFewUlps) << net.rin;
    EXPECT_LE(std::fabs(ext(net.xin)) / ulpOf(scaleX), kFewUlps) << net.xin;
    if (HasFailure()) break;
  }
}

TEST_F(Agreement, AnalysisAgreesWithComplexArithmetic) {
  std::mt19937 random(7);
  for (int n = 0; n < kNetworks; ++n) {
    net = TeeNetwork{};
    net.capCount = 2;
    net.indCount = 1;
    net.omega = designOmega(uniform(random, 1.8f, 30));
    net.capPF = {0, uniform(random, 10, 2000), uniform(random, 10, 2000)};
    net.indUH = {0, uniform(random, 0.1f, 30)};
    net.coilLossR = coilLossFromCoil(net.omega, net.indUH[1], uniform(random, 50, 1000));
    net.loadR = uniform(random, 2, 2000);
    net.loadX = uniform(random, -1000, 1000);
    runRoutine([&](Console& con) { analyseNetwork(net, con, view); });

    const Complex load = loadBranch(net), coil = coilBranch(net);
    const Complex centre = load * coil / (load + coil);
    const Complex in = centre + Complex(0, ext(net.capReactance[1]));
    const long double gamma = std::abs((in - 50.0L) / (in + 50.0L));
    const long double swr = (1 + gamma) / (1 - gamma);

    const long double scaleX = std::max(std::abs(centre), std::fabs(ext(net.capReactance[1])));
    const long double swrUlp = ulpOf(swr) + 2 * ulpOf(gamma) / ((1 - gamma) * (1 - gamma));
    SCOPED_TRACE(::testing::Message() << "network " << n);
    EXPECT_LE(std::fabs(ext(net.rin) - in.real()) / ulpOf(std::abs(centre)), kFewUlps);
    EXPECT_LE(std::fabs(ext(net.xin) - in.imag()) / ulpOf(scaleX), kFewUlps);
    EXPECT_LE(std::fabs(ext(net.swr) - swr) / swrUlp, kFewUlps);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace peldor::testing
