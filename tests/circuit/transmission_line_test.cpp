// SPDX-License-Identifier: GPL-3.0-or-later
// The feed line against what is known of lines: the published total loss with mismatch for a real
// Z0, the lossless quarter- and half-wave identities, a round trip antenna -> tuner -> antenna,
// and the maxima of |V| and |I| against a dense scan along the line.
#include "circuit/transmission_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace peldor::circuit {
namespace {

constexpr double kSpeedOfLight = 299'792'458;

double relativeError(Complex ours, Complex expected) {
  return std::abs(ours - expected) / std::abs(expected);
}

// A line of a length at a frequency, and the antenna at its far end.
struct LineAt {
  LineModel model;
  double lengthM;
  double frequencyMhz;
  Complex load;
};

double wavelengthM(const LineModel& model, double frequencyMhz) {
  return model.velocityFactor * kSpeedOfLight / (frequencyMhz * 1e6);
}

// Equal conductor and dielectric loss at the frequency makes R/L = G/C, Heaviside's distortionless
// line, whose Zc is exactly the real Z0: the published formula then holds exactly.
TEST(TotalLoss, MatchesThePublishedFormulaForARealZ0) {
  constexpr double f = 3.6;
  constexpr double k1 = 0.15;
  const LineModel distortionless{450, 0.91, k1, k1 / std::sqrt(f)};  // k1 sqrt(f) = k2 f
  for (const Complex load : {Complex{50, 0}, Complex{800, 1200}, Complex{4000, -3000},
                             Complex{450, 0}, Complex{10, 300}}) {
    const LineFigures line = lineFigures(distortionless, 90, f, load, 100);
    EXPECT_NEAR(line.propagation.zcOhm.imag(), 0, 1e-12 * distortionless.z0Ohm);
    const double a = std::pow(10, line.matchedLossDb / 10);
    const double g2 = std::norm((load - 450.0) / (load + 450.0));
    const double published = 10 * std::log10((a * a - g2) / (a * (1 - g2)));
    EXPECT_NEAR(line.lossDb, published, 1e-10) << load;
  }
}

TEST(MatchedLoss, IsTheLossIntoZcAndTheLeastLoss) {
  const LineModel rg213{50, 0.66, 0.6, 0.01};
  const LineFigures matched = lineFigures(rg213, 30, 14, {50, 0}, 100);
  const Complex zc = matched.propagation.zcOhm;
  const LineFigures intoZc = lineFigures(rg213, 30, 14, zc, 100);
  EXPECT_NEAR(intoZc.lossDb, intoZc.matchedLossDb, 1e-12);
  EXPECT_NEAR(std::abs(intoZc.inputOhm - zc), 0, 1e-9);
  for (const Complex load : {Complex{25, 0}, Complex{100, 50}, Complex{5, -30}})
    EXPECT_GT(lineFigures(rg213, 30, 14, load, 100).lossDb, intoZc.matchedLossDb);
  // 8.686 alpha l is the model's k1 sqrt(f) + k2 f to first order in the loss.
  EXPECT_NEAR(matched.matchedLossDb, 0.3 * modelAttenuationDbPer100m(rg213, 14), 1e-4);
}

struct LosslessCase {
  double wavelengths;
  Complex load;
  bool inverts;  // a quarter wave: Zin = Z0^2 / ZL; a half wave: Zin = ZL
};

TEST(LosslessLine, QuarterAndHalfWaveIdentities) {
  const LineModel lossless{75, 0.66, 0, 0};
  constexpr double f = 7.05;
  const LosslessCase cases[] = {{0.25, {25, 0}, true},    {0.25, {100, -40}, true},
                                {0.75, {300, 150}, true}, {0.5, {12.5, 80}, false},
                                {10.25, {7, -200}, true}, {20, {2000, 900}, false},
                                {1.0, {75, 0}, false}};
  for (const LosslessCase& c : cases) {
    const double length = c.wavelengths * wavelengthM(lossless, f);
    const Propagation line = propagation(lineConstants(lossless, f), f);
    const Complex zin = impedanceThroughLine(line, length, c.load);
    const Complex expected = c.inverts ? 75.0 * 75.0 / c.load : c.load;
    EXPECT_LT(relativeError(zin, expected), 1e-9) << c.wavelengths << " " << c.load;
  }
}

TEST(LosslessLine, StandingWaveMaximaAreTheTextbookOnes) {
  const LineModel lossless{50, 1, 0, 0};
  const Complex load{150, 0};  // SWR 3, a voltage maximum at the load
  const LineFigures f = lineFigures(lossless, 0.8 * wavelengthM(lossless, 10), 10, load, 100);
  EXPECT_NEAR(f.swrAtLoad, 3, 1e-12);
  EXPECT_NEAR(f.swrAtInput, 3, 1e-9);
  EXPECT_NEAR(f.lossDb, 0, 1e-12);
  EXPECT_NEAR(f.loadW, 100, 1e-9);
  // |V+| (1 + |G|) and (|V+| / Z0)(1 + |G|), |V+|^2 (1 - |G|^2) / Z0 = P, |G| = 0.5.
  const double forward = std::sqrt(100 * 50 / 0.75);
  EXPECT_NEAR(f.vMax.rms, 1.5 * forward, 1e-9);
  EXPECT_NEAR(f.iMax.rms, 1.5 * forward / 50, 1e-12);
  // |V| peaks at the load and every half wave; |I| a quarter wave off.
  const double half = wavelengthM(lossless, 10) / 2;
  EXPECT_NEAR(std::remainder(f.vMax.fromLoadM, half), 0, 1e-9);
  EXPECT_NEAR(std::remainder(f.iMax.fromLoadM - half / 2, half), 0, 1e-9);
}

// antenna -> tuner -> antenna, for short and long, lossy and nearly lossless lines.
TEST(RoundTrip, ReturnsTheAntenna) {
  const LineAt cases[] = {
      {{450, 0.91, 0.09, 0.001}, 20, 7.1, {800, 1200}},
      {{50, 0.66, 1.5, 0.03}, 30, 1.8, {12.5, -300}},
      {{600, 0.97, 0.004, 0}, 300, 54, {3000, -2000}},
      {{75, 0.85, 1.4, 0.02}, 60, 28, {5, 20}},
      {{50, 0.85, 0.4, 0.01}, 45, 50, {50, 0}},
  };
  for (const LineAt& c : cases) {
    const Propagation line = propagation(lineConstants(c.model, c.frequencyMhz), c.frequencyMhz);
    const Complex atTuner = impedanceThroughLine(line, c.lengthM, c.load);
    EXPECT_LT(relativeError(loadBehindLine(line, c.lengthM, atTuner), c.load), 1e-9) << c.load;
  }
}

// The maxima found are at least as large as every point of a scan a thousand times denser than
// the standing wave, and are on the line.
TEST(Maxima, NoPointOfADenseScanIsLarger) {
  const LineAt cases[] = {
      {{450, 0.91, 0.09, 0.001}, 20, 7.1, {800, 1200}},
      {{50, 0.66, 1.5, 0.1}, 200, 28, {5, -30}},  // lossy: the peaks grow towards the input
      {{50, 0.66, 4, 0.3}, 80, 50, {500, 0}},
      {{600, 0.97, 0.004, 0}, 30, 54, {3000, -2000}},
      {{50, 0.66, 0.6, 0.01}, 3, 3.6, {50, 0}},  // shorter than any peak
      {{300, 0.8, 0.5, 0.02}, 25, 14, {300, 0}},
  };
  for (const LineAt& c : cases) {
    const LineFigures f = lineFigures(c.model, c.lengthM, c.frequencyMhz, c.load, 400);
    ASSERT_GE(f.vMax.fromLoadM, 0);
    ASSERT_LE(f.vMax.fromLoadM, c.lengthM);
    ASSERT_GE(f.iMax.fromLoadM, 0);
    ASSERT_LE(f.iMax.fromLoadM, c.lengthM);
    const double step = wavelengthM(c.model, c.frequencyMhz) / 2000;
    const int samples = static_cast<int>(c.lengthM / step) + 1;
    const Complex forward =
        f.input.voltage / pointOnLine(f.propagation, c.lengthM, c.load, 1.0, c.lengthM).voltage;
    for (int i = 0; i <= samples; ++i) {
      const double d = std::min(c.lengthM, i * step);
      const LinePoint p = pointOnLine(f.propagation, c.lengthM, c.load, forward, d);
      ASSERT_LE(std::abs(p.voltage), f.vMax.rms * (1 + 1e-12)) << c.load << " " << d;
      ASSERT_LE(std::abs(p.current), f.iMax.rms * (1 + 1e-12)) << c.load << " " << d;
    }
  }
}

TEST(Powers, AddUpAndFollowTheInputPower) {
  const LineModel model{50, 0.66, 1.5, 0.05};
  const LineFigures f = lineFigures(model, 40, 14.2, {30, -60}, 250);
  EXPECT_DOUBLE_EQ((f.input.voltage * std::conj(f.input.current)).real(), 250);
  EXPECT_NEAR(f.inputW / f.loadW, std::pow(10, f.lossDb / 10), 1e-12);
  EXPECT_NEAR(std::arg(f.input.voltage), 0, 1e-15);
  EXPECT_LT(relativeError(f.input.voltage / f.input.current, f.inputOhm), 1e-12);
  EXPECT_LT(relativeError(f.load.voltage / f.load.current, Complex{30, -60}), 1e-12);
}

// A lossless line into a load that takes no power takes none either: its input is a pure
// reactance, and the figures at a power do not exist, rather than come from a rounding of Re Zin.
TEST(Powers, NoneEntersALosslessLineIntoAReactance) {
  const LineFigures f = lineFigures({50, 0.66, 0, 0}, 10, 7, {0, 80}, 100);
  EXPECT_EQ(f.inputOhm.real(), 0);
  EXPECT_TRUE(std::isinf(f.swrAtInput));
  EXPECT_TRUE(std::isnan(f.lossDb));
  EXPECT_TRUE(std::isnan(f.loadW));
  EXPECT_TRUE(std::isnan(f.vMax.rms));
  // A lossy line into the same load takes power, and loses all of it.
  const LineFigures lossy = lineFigures({50, 0.66, 1, 0}, 10, 7, {0, 80}, 100);
  EXPECT_EQ(lossy.loadW, 0);
  EXPECT_TRUE(std::isinf(lossy.lossDb));
}

}  // namespace
}  // namespace peldor::circuit
