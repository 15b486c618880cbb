// SPDX-License-Identifier: GPL-3.0-or-later
// A tuner against many loads: a big tuner matches the whole SWR 10 circle at 3.5 MHz, a tuner of
// small capacitors fails a stated share of it, and the answers are the same on one thread as on
// many, in the order of the loads.
#include "circuit/coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <mutex>
#include <utility>
#include <vector>

#include "loads/generated_loads.h"

namespace peldor::circuit {
namespace {

std::vector<FrequencyLoad> asFrequencyLoads(const loads::LoadList& list) {
  std::vector<FrequencyLoad> all;
  for (const loads::LoadPoint& load : list) all.push_back({load.frequencyMhz, load.impedanceOhm});
  return all;
}

Conditions coilQ100() {
  Conditions conditions;
  conditions.q.coil = 100;
  return conditions;
}

const std::vector<FrequencyLoad> kCircle = asFrequencyLoads(loads::swrCircleLoads(3.5, 50, 10, 72));

void expectInRange(const Network& n, const Tuner& tuner) {
  EXPECT_TRUE(tuner.c1Pf.contains(n.c1Pf)) << n.c1Pf;
  EXPECT_TRUE(tuner.c2Pf.contains(n.c2Pf)) << n.c2Pf;
  EXPECT_TRUE(tuner.lUh.contains(n.lUh)) << n.lUh;
}

TEST(Coverage, TwoBigCapacitorsAndTenMicrohenriesMatchTheWholeSwr10Circle) {
  const Tuner tuner{{5, 500}, {5, 500}, {0.1, 10}, {}};
  const std::vector<TuneResult> results =
      tuneEach(coilQ100(), kCircle, tuner, Objective::LeastLoss);
  ASSERT_EQ(results.size(), 72u);
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(results[i].matched());
    EXPECT_EQ(results[i].analysis.conditions.loadOhm, kCircle[i].loadOhm);
    EXPECT_LE(results[i].analysis.swr, 1 + kMatchedSwrTolerance);
    expectInRange(results[i].analysis.network, tuner);
  }
}

TEST(Coverage, TwoSmallCapacitorsMatch46OfThe72) {
  // 5 to 150 pF: the high-resistance loads near phase 0 and the low-resistance, capacitive
  // ones below phase 180 are out of reach: 26 of 72 (36 %) fail.
  const Tuner tuner{{5, 150}, {5, 150}, {0.1, 10}, {}};
  const std::vector<TuneResult> results =
      tuneEach(coilQ100(), kCircle, tuner, Objective::LeastLoss);
  std::size_t matched = 0;
  for (const TuneResult& result : results) {
    if (result.matched()) {
      ++matched;
    } else {
      EXPECT_GT(result.analysis.swr, 1 + kMatchedSwrTolerance);
    }
    expectInRange(result.analysis.network, tuner);
  }
  EXPECT_EQ(matched, 46u);
  EXPECT_FALSE(results[0].matched());  // 500 ohm
  EXPECT_TRUE(results[18].matched());  // phase 90
}

TEST(Coverage, OneThreadGivesTheSameAnswersAsMany) {
  std::vector<FrequencyLoad> loads = kCircle;
  for (const loads::LoadPoint& load : loads::gridLoads(7.1, {5, 800}, {-600, 600}, 8)) {
    loads.push_back({load.frequencyMhz, load.impedanceOhm});
  }
  const Tuner tuner{{5, 150}, {5, 150}, {0.1, 10}, {}};
  std::atomic<std::size_t> done = 0;
  const std::vector<TuneResult> one =
      tuneEach(coilQ100(), loads, tuner, Objective::LeastLoss, {1, nullptr});
  const std::vector<TuneResult> many =
      tuneEach(coilQ100(), loads, tuner, Objective::LeastLoss, {8, &done});
  EXPECT_EQ(done, loads.size());
  ASSERT_EQ(one.size(), many.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(one[i].outcome, many[i].outcome);
    const Network& a = one[i].analysis.network;
    const Network& b = many[i].analysis.network;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.c1Pf), std::bit_cast<std::uint64_t>(b.c1Pf));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.c2Pf), std::bit_cast<std::uint64_t>(b.c2Pf));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.lUh), std::bit_cast<std::uint64_t>(b.lUh));
    EXPECT_EQ(many[i].analysis.conditions.loadOhm, loads[i].loadOhm);
  }
}

// Each count from 1 to the number of loads is told once, with the total, whatever the thread.
std::mutex toldMutex;
std::vector<std::pair<std::size_t, std::size_t>> told;
void tell(std::size_t done, std::size_t total) {
  const std::lock_guard lock(toldMutex);
  told.emplace_back(done, total);
}

TEST(Coverage, TellsItsProgressAfterEachLoad) {
  const Tuner tuner{{5, 150}, {5, 150}, {0.1, 10}, {}};
  std::atomic<std::size_t> done = 0;
  tuneEach(coilQ100(), kCircle, tuner, Objective::LeastLoss, {4, &done, tell});
  std::sort(told.begin(), told.end());
  std::vector<std::pair<std::size_t, std::size_t>> expected;
  for (std::size_t n = 1; n <= kCircle.size(); ++n) expected.emplace_back(n, kCircle.size());
  EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace peldor::circuit
