// SPDX-License-Identifier: GPL-3.0-or-later
// The exact-match solvers: every setting they give presents Z0 to the last bits with the held
// part exactly as given, and they find both branches where there are two.
#include "circuit/exact_match.h"

#include <gtest/gtest.h>

#include "circuit/analysis.h"

namespace peldor::circuit {
namespace {

struct Held {
  const char* name;
  Conditions conditions;
  double value;
  std::size_t count;
};

void PrintTo(const Held& h, std::ostream* out) {
  *out << h.name;
}

// Each found by hand on the matches' curves: where two branches meet, beside them, and where
// there are none.
const Held kCoil[] = {
    {"TwoBranches", {28, {200, 300}, 50, {100, 1000}, 100}, 1.0, 2},
    {"OneBranch", {3.6, {25, -30}, 50, {100, 1000}, 100}, 5.0, 1},
    {"None", {3.6, {25, -30}, 50, {100, 1000}, 100}, 0.05, 0},
};
const Held kC1[] = {
    {"Lossy", {3.6, {25, -30}, 50, {100, 1000}, 100}, 200, 1},
    {"Lossless", {1.85, {12.5, 80}, 50, {kLossless, kLossless}, 100}, 250, 1},
};
const Held kC2[] = {
    {"Lossy", {3.6, {25, -30}, 50, {100, 1000}, 100}, 200, 1},
    {"HighLoad", {14.2, {2000, -500}, 50, {150, 500}, 100}, 15, 1},
};

void expectExact(const Matches& matches, const Held& h) {
  EXPECT_EQ(matches.count, h.count);
  for (const Network& n : matches) {
    const Analysis a = analyse(n, h.conditions);
    EXPECT_LT(a.swr - 1, 1e-12) << n.c1Pf << " " << n.c2Pf << " " << n.lUh;
    EXPECT_GT(n.c1Pf, 0);
    EXPECT_GT(n.c2Pf, 0);
    EXPECT_GT(n.lUh, 0);
  }
}

class CoilHeld : public ::testing::TestWithParam<Held> {};
TEST_P(CoilHeld, MatchesExactly) {
  const Matches matches = matchesWithCoil(GetParam().value, GetParam().conditions);
  expectExact(matches, GetParam());
  for (const Network& n : matches) EXPECT_EQ(n.lUh, GetParam().value);
}

class C1Held : public ::testing::TestWithParam<Held> {};
TEST_P(C1Held, MatchesExactly) {
  const Matches matches = matchesWithC1(GetParam().value, GetParam().conditions);
  expectExact(matches, GetParam());
  for (const Network& n : matches) EXPECT_EQ(n.c1Pf, GetParam().value);
}

class C2Held : public ::testing::TestWithParam<Held> {};
TEST_P(C2Held, MatchesExactly) {
  const Matches matches = matchesWithC2(GetParam().value, GetParam().conditions);
  expectExact(matches, GetParam());
  for (const Network& n : matches) EXPECT_EQ(n.c2Pf, GetParam().value);
}

const auto kName = [](const auto& param) { return std::string(param.param.name); };
INSTANTIATE_TEST_SUITE_P(Cases, CoilHeld, ::testing::ValuesIn(kCoil), kName);
INSTANTIATE_TEST_SUITE_P(Cases, C1Held, ::testing::ValuesIn(kC1), kName);
INSTANTIATE_TEST_SUITE_P(Cases, C2Held, ::testing::ValuesIn(kC2), kName);

}  // namespace
}  // namespace peldor::circuit
