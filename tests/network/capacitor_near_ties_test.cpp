// SPDX-License-Identifier: GPL-3.0-or-later
// The capacitor steps of the load reactance keys (C2's reactance grown by the step, and the
// capacitance for a reactance) in the web build's arithmetic against the x87's: over the
// program's ranges, and at near ties built by tests/network/near_ties.py, where 1e12 / (a b)
// lies within 2^-64 of the midpoint of two singles. There the x87 rounds onto the midpoint and
// the store goes to the even single, so binary128 steps that are not rounded to the extended
// format give the other single: the near ties tell the two arithmetics apart.
#include <gtest/gtest.h>

#include <cmath>

#include "network/formula_steps.h"
#include "network/formulas.h"
#include "tests/network/binary128.h"
#include "tests/network/bits.h"
#include "tests/network/sweep_inputs.h"

namespace peldor::testing {
namespace {

using Web = steps::Formulas<WebArithmetic>;

// binary128 steps left as they are: what plain long double arithmetic gives in WebAssembly.
struct UnroundedBinary128Arithmetic {
  using Ext = Binary128;
  static Ext square(Ext x) { return soft::square(x); }
  static Ext sqrt(Ext x) { return sqrtf128(x); }
};
using Unrounded = steps::Formulas<UnroundedBinary128Arithmetic>;

struct NearTie {
  float first;  // the capacitance in pF, or the reactance in ohms
  float omega;
};

// C2 in pF and omega: 1e12 / (C2 omega) is within 2^-64 of a midpoint once 1 ohm is added or
// taken away.
constexpr NearTie kSteppedNearTies[] = {{0x1.b52f1cp+3f, 0x1.fdbe26p+22f},
                                        {0x1.8c77eap+3f, 0x1.ef2a92p+22f},
                                        {0x1.3ea58ep+4f, 0x1.d94afap+22f},
                                        {0x1.6b427ep+3f, 0x1.f9617ep+22f}};
constexpr float kSteps[] = {1, -1};

// A reactance in ohms and omega: the capacitance 1e12 / (X omega) is within 2^-64 of a midpoint.
constexpr NearTie kCapacitanceNearTies[] = {{0x1.b52f1cp+1f, 0x1.fdbe26p+27f},
                                            {0x1.8c77eap+1f, 0x1.ef2a92p+27f},
                                            {0x1.3ea58ep+1f, 0x1.d94afap+27f},
                                            {0x1.6b427ep+1f, 0x1.f9617ep+27f}};

// How far `exact` lies from the nearest midpoint of two singles, relative to it.
Binary128 distanceFromMidpoint(Binary128 exact) {
  const auto nearest = static_cast<float>(exact);
  Binary128 least = 1;
  for (float neighbour : {std::nextafter(nearest, 0.0f), std::nextafter(nearest, 2 * nearest)}) {
    const Binary128 midpoint = (static_cast<Binary128>(nearest) + neighbour) / 2;
    const Binary128 distance = (exact > midpoint ? exact - midpoint : midpoint - exact) / midpoint;
    if (distance < least) least = distance;
  }
  return least;
}

Binary128 exactQuotient(float a, float b) {
  return static_cast<Binary128>(steps::kPicoInverse) / (static_cast<Binary128>(a) * b);
}

TEST(CapacitorNearTies, AreWithinTwoToTheMinus64OfAMidpoint) {
  for (const NearTie& tie : kSteppedNearTies) {
    for (float step : kSteps) {
      const Binary128 distance = distanceFromMidpoint(exactQuotient(tie.first, tie.omega) + step);
      EXPECT_TRUE(distance > 0 && distance < 0x1p-64) << describe(tie.first) << " " << step;
    }
  }
  for (const NearTie& tie : kCapacitanceNearTies) {
    const Binary128 distance = distanceFromMidpoint(exactQuotient(tie.first, tie.omega));
    EXPECT_TRUE(distance > 0 && distance < 0x1p-64) << describe(tie.first);
  }
}

TEST(CapacitorNearTies, GiveTheX87SinglesInTheWebArithmetic) {
  for (const NearTie& tie : kSteppedNearTies) {
    for (float step : kSteps) {
      SCOPED_TRACE(describe(tie.first) + " " + describe(step));
      EXPECT_TRUE(sameBits(Web::steppedCapacitorReactance(tie.first, tie.omega, step),
                           steppedCapacitorReactance(tie.first, tie.omega, step)));
    }
  }
  for (const NearTie& tie : kCapacitanceNearTies) {
    SCOPED_TRACE(describe(tie.first));
    EXPECT_TRUE(
        sameBits(Web::capacitanceFor(tie.first, tie.omega), capacitanceFor(tie.first, tie.omega)));
  }
}

TEST(CapacitorNearTies, GiveOtherSinglesInUnroundedBinary128) {
  for (const NearTie& tie : kSteppedNearTies) {
    for (float step : kSteps) {
      EXPECT_NE(bitsOf(Unrounded::steppedCapacitorReactance(tie.first, tie.omega, step)),
                bitsOf(steppedCapacitorReactance(tie.first, tie.omega, step)))
          << describe(tie.first) << " " << step;
    }
  }
  for (const NearTie& tie : kCapacitanceNearTies) {
    EXPECT_NE(bitsOf(Unrounded::capacitanceFor(tie.first, tie.omega)),
              bitsOf(capacitanceFor(tie.first, tie.omega)))
        << describe(tie.first);
  }
}

// C2 from 8 to 2048 pF, omega from 4.2e6 to 5.4e8 (0.7 to 85 MHz), reactances from 1 ohm to
// 131 kohm, and the steps of the keys.
TEST(CapacitorSteps, GiveTheX87SinglesOverTheProgramsRanges) {
  SingleSource capacitance(21, 3, 10);
  SingleSource omega(22, 22, 28);
  SingleSource reactance(23, 0, 16);
  int differing = 0;
  for (int i = 0; i < sweepInputs(1'000'000); ++i) {
    const float c = capacitance.next(false);
    const float w = omega.next(false);
    const float x = reactance.next(false);
    const float step = kSteps[i % 2];
    if (bitsOf(Web::steppedCapacitorReactance(c, w, step)) !=
            bitsOf(steppedCapacitorReactance(c, w, step)) ||
        bitsOf(Web::capacitanceFor(x, w)) != bitsOf(capacitanceFor(x, w)))
      ++differing;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace peldor::testing
