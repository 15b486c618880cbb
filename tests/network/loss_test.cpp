// SPDX-License-Identifier: GPL-3.0-or-later
// analyseLoss: the loss share, R0 and the voltages when the R0 test passes; the alarm, with the
// voltages kept, when it fails. Expected "nearest single" bits from reference_values.py.
#include <gtest/gtest.h>

#include <string>

#include "network/network.h"
#include "tests/network/bits.h"
#include "tests/network/network_fixture.h"

namespace peldor::testing {
namespace {

constexpr float kRootOf20000 = std::bit_cast<float>(0x430d6bdeu);  // 141.42136

class AnalyseLoss : public NetworkRoutines {
 protected:
  void SetUp() override {
    net = matchedNetwork();
    net.coilLossR = 0.0625f;  // coil Q 1000
  }
};

TEST_F(AnalyseLoss, LossyMatchedNetwork) {
  runRoutine([&](Console& con) { analyseLoss(net, con); });
  EXPECT_TRUE(sameBits(net.lossFraction, fromBits(0x3b828cb7)));  // 0.0039840597
  EXPECT_TRUE(sameBits(net.r0True, 250));
  EXPECT_TRUE(sameBits(net.r0Normalised, 5));
  EXPECT_TRUE(sameBits(net.vC1, kRootOf20000));
  EXPECT_TRUE(sameBits(net.vC2, kRootOf20000));
  EXPECT_TRUE(headless.tones.tones.empty());
}

// C2's reactance plus a load reactance of 0.3 is no single: the voltage divides by the sum as it
// is (rounded first, it would end one unit higher).
TEST_F(AnalyseLoss, TheC2VoltageDividesByTheUnroundedLoadBranch) {
  net.loadX = 0.3f;
  runRoutine([&](Console& con) { analyseLoss(net, con); });
  EXPECT_TRUE(sameBits(net.vC2, fromBits(0x430dd8ce)));  // 141.84689
}

TEST_F(AnalyseLoss, R0BelowTheLoadSoundsTheAlarmAndKeepsTheVoltages) {
  net.loadR = 300;
  net.vC1 = 12.5f;  // from an earlier passing test
  net.vC2 = -3.25f;

  // Row 20 full, to see exactly which columns the alarm blanks.
  const std::string filler(80, '#');
  struct Shown {
    std::string alarmArea;
    std::size_t tonesSoFar;
  };
  std::vector<Shown> shown;
  runRoutine([&](Console& con) {
    con.moveCursor(20, 1);
    con.printText(filler, false);
    headless.keyboard.onTake = [&](const ScreenImage& image) {
      shown.push_back({screenRow(image, 20).substr(29, 15), headless.tones.tones.size()});
    };
    analyseLoss(net, con);
    headless.keyboard.onTake = nullptr;
  });

  EXPECT_TRUE(sameBits(net.lossFraction, fromBits(0x3badd5db)));  // 0.0053050346
  EXPECT_TRUE(sameBits(net.r0True, 250));
  EXPECT_TRUE(sameBits(net.r0Normalised, 5));
  EXPECT_TRUE(sameBits(net.vC1, 12.5f));
  EXPECT_TRUE(sameBits(net.vC2, -3.25f));

  const auto& tones = headless.tones.tones;
  ASSERT_EQ(tones.size(), 20u);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    EXPECT_EQ(tones[i].frequencyHz, static_cast<int>(100 * (i + 1)));
    EXPECT_EQ(tones[i].duration, ticks(1));
  }

  // The message stands at column 30 from before the first tone until after the last, and is
  // then blanked with the two columns after it; the rest of the row is untouched.
  ASSERT_FALSE(shown.empty());
  std::size_t firstMessage = shown.size();
  for (std::size_t i = 0; i < shown.size() && firstMessage == shown.size(); ++i)
    if (shown[i].alarmArea == "R0 too low!!!##") firstMessage = i;
  ASSERT_LT(firstMessage, shown.size());
  EXPECT_EQ(shown[firstMessage].tonesSoFar, 0u);
  for (std::size_t i = firstMessage; i + 1 < shown.size(); ++i)
    EXPECT_EQ(shown[i].alarmArea, "R0 too low!!!##") << "step " << i;
  EXPECT_EQ(shown.back().alarmArea, std::string(15, ' '));
  EXPECT_EQ(shown.back().tonesSoFar, 20u);
  EXPECT_EQ(headless.row(20), std::string(29, '#') + std::string(15, ' ') + std::string(36, '#'));
}

// With no passing test in the run the voltages stay 0.
TEST_F(AnalyseLoss, LoadEqualToR0FailsTheTest) {
  net.loadR = 250;
  runRoutine([&](Console& con) { analyseLoss(net, con); });
  EXPECT_TRUE(sameBits(net.r0True, 250));
  EXPECT_TRUE(sameBits(net.vC1, 0));
  EXPECT_TRUE(sameBits(net.vC2, 0));
  EXPECT_EQ(headless.tones.tones.size(), 20u);
}

// A key pressed while the alarm sounds has its action run between the alarm's steps; the
// figures of this run stay as computed even when the action changes the load.
TEST_F(AnalyseLoss, KeyActionRunsDuringTheAlarm) {
  net.loadR = 300;
  std::size_t tonesWhenActionRan = 0;
  headless.keyboard.whenScreenShows("R0 too low!!!").press(keys::function(2));
  runRoutine([&](Console& con) {
    con.enableKeyTrap(2);
    con.setKeyAction(2, [&] {
      tonesWhenActionRan = headless.tones.tones.size();
      net.loadR = 10;
    });
    analyseLoss(net, con);
  });
  EXPECT_TRUE(headless.keyboard.finished());
  EXPECT_LT(tonesWhenActionRan, 20u);
  EXPECT_EQ(headless.tones.tones.size(), 20u);
  EXPECT_TRUE(sameBits(net.loadR, 10));
  EXPECT_TRUE(sameBits(net.vC1, 0));
  EXPECT_TRUE(sameBits(net.lossFraction, fromBits(0x3badd5db)));
}

}  // namespace
}  // namespace peldor::testing
