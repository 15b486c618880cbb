// SPDX-License-Identifier: GPL-3.0-or-later
// Every formula of the network in the web build's arithmetic (binary128 steps, the extended x^2)
// against the x87's long double, a million inputs each in the long sweeps: the singles must be the
// same bit for bit, so that a double rounding in any step shows. The one exception is r + x^2 / r
// (R0 from C1, the design's least R0) at an exact tie: where the exact x^2 puts it on the midpoint
// of two singles, the x87's own error in x^2 (its log2 is not correctly rounded, and differs
// between processors) picks the neighbour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "network/formula_steps.h"
#include "network/formulas.h"
#include "tests/network/binary128.h"
#include "tests/network/sweep_inputs.h"

namespace peldor::testing {
namespace {

using Web = steps::Formulas<WebArithmetic>;

constexpr int kInputs = sweepInputs(1'000'000);

bool same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

// Draws the arguments of one formula: magnitudes from 2^-12 to 2^24, the signs where the
// formula takes either.
template <std::size_t N>
std::array<float, N> draw(SingleSource& source, bool anySign) {
  std::array<float, N> args{};
  for (float& a : args) a = source.next(anySign);
  return args;
}

// A difference is allowed only at a tie: one unit apart, with the exact value (given by `exact`)
// within 2^-60 of the midpoint of the two, relatively.
bool allowedTie(float a, float b, Binary128 exact) {
  if (exact == 0 || std::nextafter(a, b) != b) return false;
  const Binary128 midpoint = (static_cast<Binary128>(a) + static_cast<Binary128>(b)) / 2;
  const Binary128 distance = (exact - midpoint) / midpoint;
  return distance < 0x1p-60 && distance > -0x1p-60;
}

// r + x^2 / r with the exact square (the square of a single fits binary128 exactly).
Binary128 exactParallelFormResistance(float r, float x) {
  return static_cast<Binary128>(x) * x / r + r;
}

Binary128 exactR0FromC1(float c1) {
  return exactParallelFormResistance(50, c1);
}

template <class... Args>
void compare(const char* name, float (*native)(Args...), float (*web)(Args...), bool anySign,
             Binary128 (*exact)(Args...) = nullptr) {
  SCOPED_TRACE(name);
  SingleSource source(std::hash<std::string>{}(name), -12, 24);
  int differing = 0;
  for (int i = 0; i < kInputs; ++i) {
    const auto args = draw<sizeof...(Args)>(source, anySign);
    const float a = std::apply(native, args);
    const float b = std::apply(web, args);
    if (same(a, b) || (exact && allowedTie(a, b, std::apply(exact, args)))) continue;
    if (++differing <= 3) {
      std::string shown;
      for (float v : args) shown += std::to_string(v) + " ";
      ADD_FAILURE() << "arguments " << shown << "x87 " << a << ", web " << b;
    }
  }
  EXPECT_EQ(differing, 0);
}

struct Formula {
  const char* name;
  void (*check)();
};

void PrintTo(const Formula& formula, std::ostream* os) {
  *os << formula.name;
}

const Formula kFormulas[] = {
    {"seriesToParallel",
     [] { compare("seriesToParallel", &seriesToParallel, &Web::seriesToParallel, true); }},
    {"megahertzToHertz",
     [] { compare("megahertzToHertz", &megahertzToHertz, &Web::megahertzToHertz, false); }},
    {"hertzToOmega", [] { compare("hertzToOmega", &hertzToOmega, &Web::hertzToOmega, false); }},
    {"designOmega", [] { compare("designOmega", &designOmega, &Web::designOmega, false); }},
    {"coilLossFromCoil",
     [] { compare("coilLossFromCoil", &coilLossFromCoil, &Web::coilLossFromCoil, false); }},
    {"coilLossFromDesign",
     [] { compare("coilLossFromDesign", &coilLossFromDesign, &Web::coilLossFromDesign, true); }},
    {"capacitorReactance",
     [] { compare("capacitorReactance", &capacitorReactance, &Web::capacitorReactance, false); }},
    {"coilReactance", [] { compare("coilReactance", &coilReactance, &Web::coilReactance, false); }},
    {"steppedCapacitorReactance",
     [] {
       compare("steppedCapacitorReactance", &steppedCapacitorReactance,
               &Web::steppedCapacitorReactance, true);
     }},
    {"seriesSum", [] { compare("seriesSum", &seriesSum, &Web::seriesSum, true); }},
    {"reflectionMagnitude",
     [] { compare("reflectionMagnitude", &reflectionMagnitude, &Web::reflectionMagnitude, true); }},
    {"standingWaveRatio",
     [] { compare("standingWaveRatio", &standingWaveRatio, &Web::standingWaveRatio, false); }},
    {"conductanceSum",
     [] { compare("conductanceSum", &conductanceSum, &Web::conductanceSum, false); }},
    {"conductance", [] { compare("conductance", &conductance, &Web::conductance, false); }},
    {"lossShare", [] { compare("lossShare", &lossShare, &Web::lossShare, false); }},
    {"lossPercent", [] { compare("lossPercent", &lossPercent, &Web::lossPercent, false); }},
    {"parallelFormResistance",
     [] {
       compare("parallelFormResistance", &parallelFormResistance, &Web::parallelFormResistance,
               true, &exactParallelFormResistance);
     }},
    {"r0FromC1", [] { compare("r0FromC1", &r0FromC1, &Web::r0FromC1, true, &exactR0FromC1); }},
    {"normaliseR0", [] { compare("normaliseR0", &normaliseR0, &Web::normaliseR0, false); }},
    {"trueR0", [] { compare("trueR0", &trueR0, &Web::trueR0, false); }},
    {"voltageAcrossC1",
     [] { compare("voltageAcrossC1", &voltageAcrossC1, &Web::voltageAcrossC1, false); }},
    {"voltageAcrossC2",
     [] { compare("voltageAcrossC2", &voltageAcrossC2, &Web::voltageAcrossC2, true); }},
    {"sourceSeriesReactance",
     [] {
       compare("sourceSeriesReactance", &sourceSeriesReactance, &Web::sourceSeriesReactance, false);
     }},
    {"loadSeriesReactance",
     [] {
       compare("loadSeriesReactance", &loadSeriesReactance, &Web::loadSeriesReactance, false);
     }},
    {"shuntReactance",
     [] { compare("shuntReactance", &shuntReactance, &Web::shuntReactance, true); }},
    {"mergedShuntReactance",
     [] {
       compare("mergedShuntReactance", &mergedShuntReactance, &Web::mergedShuntReactance, true);
     }},
    {"capacitanceFor",
     [] { compare("capacitanceFor", &capacitanceFor, &Web::capacitanceFor, false); }},
    {"inductanceFor", [] { compare("inductanceFor", &inductanceFor, &Web::inductanceFor, true); }}};

class WebArithmeticFormula : public ::testing::TestWithParam<Formula> {};

TEST_P(WebArithmeticFormula, GivesTheX87Singles) {
  GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(EveryFormula, WebArithmeticFormula, ::testing::ValuesIn(kFormulas),
                         [](const ::testing::TestParamInfo<Formula>& formula) {
                           return std::string(formula.param.name);
                         });

TEST(WebArithmetic, TheParallelCombinationGivesTheX87Singles) {
  SingleSource source(11, -12, 24);
  int differing = 0;
  for (int i = 0; i < kInputs; ++i) {
    const auto [ra, xa, rb, xb] = draw<4>(source, true);
    const Impedance a = parallelCombine(ra, xa, rb, xb);
    const Impedance b = Web::parallelCombine(ra, xa, rb, xb);
    if (!same(a.r, b.r) || !same(a.x, b.x)) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace peldor::testing
