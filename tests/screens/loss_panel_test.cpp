// SPDX-License-Identifier: GPL-3.0-or-later
// The F10 loss report: the worked panel, the R0-too-low alarm with its twenty rising tones, the
// voltages kept from the last passing test, and F10 starting inside another action.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

// C1 = C2 = 1000 pF, L = 6.25 uH, Q 1000, at the frequency that makes omega exactly 1e7: the
// reactances are -100, -100 and 62.5 ohms and the coil loss 0.0625 ohm.
std::string lossyMatchedEntry(std::string_view loadR) {
  // The answers go in the order C1, C2, L, Q, load R, load X, MHz, and the empty one leaves load X
  // at 0. Only load R varies between the tests, to put it below or above the true R0 of 250 ohms.
  return "an\r1000\r1000\r6.25\r1000\r" + std::string(loadR) + "\r\r1.5915507\r";
}

// These are the figures for a 50 ohm load. The frequency shows two decimals, so 1.5915507 reads
// 1.59.
TuningFields lossyMatchedFields() {
  return {" 6.250", "1000",   "   50",    "    0",       "  1.59",
          "1000.0", "1000.0", "  1.0040", "   50.11981", "   -0.15994"};
}

// The loss must be four characters and the voltage five, or the right border moves. One voltage
// serves both capacitors because both are 100 ohms here. The R0 lines are fixed, as R0 does not
// follow the load: 250 ohms is 5.00 times 50.
std::vector<std::string> lossPanel(std::string_view loss, std::string_view voltage) {
  const std::string v(voltage);
  return {
      "╔══════════════════════════════════╗",
      "║  power loss, percent is    " + std::string(loss) + "  ║",
      "║  Normalised R0 is          5.00  ║",
      "║        True R0 is        250.00  ║",
      "║  For input power of 100 watts:   ║",
      "║  Voltage across C1 is     " + v + "  ║",
      "║  Voltage across C2 is     " + v + "  ║",
      "║  min load reactance is    -100   ║",
      "╚══════════════════════════════════╝",
  };
}

// 100 watts in 50 ohms is 1.414 A, which across 100 ohms gives 141.4 V. The same current puts
// 158.1 V across the load branch of 50 - j100 and so across the 62.5 ohm coil; its 2.53 A in
// 0.0625 ohm burns 0.40 W, the 0.40 percent shown.
TEST(LossPanel, ShowsTheWorkedFiguresBelowTheLeftBox) {
  HeadlessConsole h;
  h.keyboard.type(lossyMatchedEntry("50"));
  h.keyboard.at(Nanos{1}).press(keys::function(10));
  EXPECT_EQ(runProgram(h), std::nullopt);
  // The screen is written out in full, not built with tuningScreen() and lossPanel(), so this test
  // also holds the layout that those helpers give the later ones.
  EXPECT_TRUE(screenIs(
      h.rows(), {
                    "",
                    "",
                    "      ╔════════════════════════════════════╗  ╔════════════════════════╗",
                    "      ║  Inductor = 6.250 uH, Q =1000      ║  ║    Load R =   50   Ohm ║",
                    "      ║                                    ║  ║    Load X =    0   Ohm ║",
                    "      ║  C1 = 1000.0 pF                    ║  ║ Frequency =  1.59  MHz ║",
                    "      ║  C2 = 1000.0 pF                    ║  ╚════════════════════════╝",
                    "      ║                                    ║  ╔═══════════════════════╗",
                    "      ║  SWR =   1.0040                    ║  ║     Arrow keys:       ║",
                    "      ║                                    ║  ║ left/right C2 down/up ║",
                    "      ║  Rin =   50.11981                  ║  ║ down/up    C1 down/up ║",
                    "      ║  Xin =   -0.15994                  ║  ║                       ║",
                    "      ╚════════════════════════════════════╝  ║    Function keys:     ║",
                    "      ╔══════════════════════════════════╗    ║ F1    Help            ║",
                    "      ║  power loss, percent is    0.40  ║    ║ F3,f4 DeltaC = .1,1   ║",
                    "      ║  Normalised R0 is          5.00  ║    ║ f5,f6 L down/up       ║",
                    "      ║        True R0 is        250.00  ║    ║ f7,f8 Load R down/up  ║",
                    "      ║  For input power of 100 watts:   ║    ║ Z,X   Load X down/up  ║",
                    "      ║  Voltage across C1 is     141.4  ║    ║ F10   Show loss, R0   ║",
                    "      ║  Voltage across C2 is     141.4  ║    ║ ESC   Stop            ║",
                    "      ║  min load reactance is    -100   ║    ║ END   Restart         ║",
                    "      ╚══════════════════════════════════╝    ╚═══════════════════════╝",
                }));
  // R0 of 250 ohms is above the 50 ohm load, so the alarm must stay quiet.
  EXPECT_TRUE(h.tones.tones.empty());
}

// A 300 ohm load exceeds the R0 of 250, so the test fails. No earlier test has passed in this run,
// so the voltages are still the 0.0 they started from.
TEST(LossPanel, R0NotAboveTheLoadSoundsTheAlarmAndShowsNoVoltages) {
  HeadlessConsole h;
  bool alarmShown = false;
  // The warning is gone from the final screen, where row 20 holds the C2 voltage, so each shown
  // image is searched and one sighting is enough. The offset 29 counts bytes, and a box character
  // to its left takes three of them in UTF-8.
  h.display.onShow = [&](const ScreenImage& image) {
    alarmShown = alarmShown || screenRow(image, 20).substr(29, 13) == "R0 too low!!!";
  };
  h.keyboard.type(lossyMatchedEntry("300"));
  h.keyboard.at(Nanos{1}).press(keys::function(10));
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(alarmShown);
  // This one is an ASSERT because the loop below indexes twenty entries and would read past the
  // end of a shorter list.
  ASSERT_EQ(h.tones.tones.size(), 20u);
  for (std::size_t i = 0; i < 20; ++i) {
    // The tones climb in steps of 100 Hz, from 100 for the first to 2000 for the twentieth, each
    // lasting one tick.
    EXPECT_EQ(h.tones.tones[i].frequencyHz, static_cast<int>(100 * (i + 1)));
    EXPECT_EQ(h.tones.tones[i].duration, ticks(1));
  }
  EXPECT_TRUE(screenIs(
      h.rows(), {
                    "",
                    "",
                    "      ╔════════════════════════════════════╗  ╔════════════════════════╗",
                    "      ║  Inductor = 6.250 uH, Q =1000      ║  ║    Load R =  300   Ohm ║",
                    "      ║                                    ║  ║    Load X =    0   Ohm ║",
                    "      ║  C1 = 1000.0 pF                    ║  ║ Frequency =  1.59  MHz ║",
                    "      ║  C2 = 1000.0 pF                    ║  ╚════════════════════════╝",
                    "      ║                                    ║  ╔═══════════════════════╗",
                    "      ║  SWR =   5.9745                    ║  ║     Arrow keys:       ║",
                    "      ║                                    ║  ║ left/right C2 down/up ║",
                    "      ║  Rin =   12.88362                  ║  ║ down/up    C1 down/up ║",
                    "      ║  Xin =  -35.92373                  ║  ║                       ║",
                    "      ╚════════════════════════════════════╝  ║    Function keys:     ║",
                    "      ╔══════════════════════════════════╗    ║ F1    Help            ║",
                    "      ║  power loss, percent is    0.53  ║    ║ F3,f4 DeltaC = .1,1   ║",
                    "      ║  Normalised R0 is          5.00  ║    ║ f5,f6 L down/up       ║",
                    "      ║        True R0 is        250.00  ║    ║ f7,f8 Load R down/up  ║",
                    "      ║  For input power of 100 watts:   ║    ║ Z,X   Load X down/up  ║",
                    "      ║  Voltage across C1 is       0.0  ║    ║ F10   Show loss, R0   ║",
                    "      ║  Voltage across C2 is       0.0  ║    ║ ESC   Stop            ║",
                    "      ║  min load reactance is    -100   ║    ║ END   Restart         ║",
                    "      ╚══════════════════════════════════╝    ╚═══════════════════════╝",
                }));
}

// The first F10 passes at 50 ohms and stores 141.4 V for both capacitors. The second fails at 300
// ohms and leaves those voltages alone, but its loss of 0.53 percent is new, so the panel mixes
// figures of two loads.
TEST(LossPanel, AFailedTestShowsTheVoltagesOfTheLastPassingOne) {
  HeadlessConsole h;
  h.keyboard.type(lossyMatchedEntry("50"));
  h.keyboard.at(Nanos{1}).press(keys::function(10));
  // Each F8 adds 1 ohm, so 250 presses bring the load from 50 to 300, the value that the alarm
  // test types in.
  for (int i = 0; i < 250; ++i) h.keyboard.after(Nanos{1}).press(keys::function(8));
  h.keyboard.after(Nanos{1}).press(keys::function(10));
  EXPECT_EQ(runProgram(h), std::nullopt);
  // All twenty belong to the second F10, since the first one passes without a sound.
  EXPECT_EQ(h.tones.tones.size(), 20u);
  TuningFields fields = lossyMatchedFields();
  fields.loadR = "  300";
  // F8 runs no analysis, so these three figures show that F10 runs one itself and rewrites the
  // tuning fields too.
  fields.swr = "  5.9745";
  fields.rin = "   12.88362";
  fields.xin = "  -35.92373";
  EXPECT_TRUE(
      screenIs(h.rows(), tuningScreen(fields).put(14, 7, lossPanel("0.53", "141.4")).rows()));
}

// F10 pressed with Up runs inside the Up action, before C1 changes: the panel shows the
// figures of C1 = 1000 pF, the tuning screen those of 1001 pF.
TEST(LossPanel, F10RunsInsideARunningUpAction) {
  HeadlessConsole h;
  h.keyboard.type(lossyMatchedEntry("50"));
  h.keyboard.at(Nanos{1}).press(keys::keypadUp());
  // With no delay of its own, F10 is already waiting when the Up action starts. Had it run after
  // the step, C1 at 99.9 ohms would show about 141.3 V instead of 141.4.
  h.keyboard.press(keys::function(10));
  EXPECT_EQ(runProgram(h), std::nullopt);
  TuningFields fields = lossyMatchedFields();
  fields.c1 = "1001.0";
  fields.swr = "  1.0027";
  // C1 goes from -100 to -99.9 ohms, and Xin moves by the same 0.1 from -0.15994. Rin stays, as C1
  // is in series with the input.
  fields.xin = "   -0.06004";
  EXPECT_TRUE(
      screenIs(h.rows(), tuningScreen(fields).put(14, 7, lossPanel("0.40", "141.4")).rows()));
}

// A second F10 draws the panel afresh; its first step blanks most of the old top border.
TEST(LossPanel, ASecondF10BlanksTheTopBorderFromColumn5To34First) {
  HeadlessConsole h;
  bool blanked = false;
  // The blanked border lasts only until the panel is drawn again, so it is looked for in the image
  // handed over at each key taken, not in the final screen.
  h.keyboard.onTake = [&](const ScreenImage& image) {
    // The 34 spaces reach the end of the blanked part; the last seven bars and the corner of the
    // old border still stand in columns 35 to 42.
    const std::string blankedBorder = std::string(34, ' ') + "═══════╗    ║ F1    Help";
    blanked = blanked || screenRow(image, 14).starts_with(blankedBorder);
  };
  h.keyboard.type(lossyMatchedEntry("50"));
  h.keyboard.at(Nanos{1}).press(keys::function(10));
  h.keyboard.after(Nanos{1}).press(keys::function(10));
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(blanked);
  // The redrawn panel must match the one a single F10 gives, with nothing left of the blanking.
  EXPECT_TRUE(screenIs(
      h.rows(), tuningScreen(lossyMatchedFields()).put(14, 7, lossPanel("0.40", "141.4")).rows()));
}

// F10 before any entry: the record is still zeros, so the figures have no finite value. They are
// shown in readable overflow forms over the title box, which goes on waiting.
TEST(LossPanel, F10AtTheTitleShowsOverflowFormsAndTheRunGoesOn) {
  // F10 also rewrites the tuning fields at their usual places, here over the title text: C1 and C2
  // as 0.0 in rows 6 and 7, then SWR, Rin and Xin as %NaN in rows 9, 11 and 12. The title box
  // shows on wherever neither those fields nor the panel covers it.
  HeadlessConsole h;
  h.keyboard.at(Nanos{1}).press(keys::function(10));
  // Dividing by the zeros of the empty record gives infinities and NaNs, which must reach the
  // screen as text and not end the run with an error.
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(
      screenIs(h.rows(), {
                             "",
                             "",
                             "",
                             "",
                             "      ╔════════════════════════════════════════════════════════════╗",
                             "      ║          0.0 LDOR, version 1.50, 5 January 1996            ║",
                             "      ║ PELDOR   0.0 s, balances high-pass TEE matching sections   ║",
                             "      ║ for transmatch use, determines power dissipated for coils  ║",
                             "      ║ of fini%NaN                                                ║",
                             "      ║                                                            ║",
                             "      ║    Wri%NaN           amateurs; free to use and to share.   ║",
                             "      ║   You %NaN                                                 ║",
                             "      ║        1. Let PELDOR design a transmatch for you           ║",
                             "      ╔══════════════════════════════════╗                         ║",
                             "      ║  power loss, percent is  %NaN    ║h values.                ║",
                             "      ║  Normalised R0 is        %Inf    ║                         ║",
                             "      ║        True R0 is      %Inf      ║                         ║",
                             "      ║  For input power of 100 watts:   ║e detailed help.         ║",
                             "      ║  Voltage across C1 is    %Inf    ║═════════════════════════╝",
                             "      ║  Voltage across C2 is    %NaN    ║",
                             "      ║  min load reactance is    %-Inf  ║",
                             "      ╚══════════════════════════════════╝",
                         }));
}

}  // namespace
}  // namespace peldor::testing
