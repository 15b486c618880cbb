// SPDX-License-Identifier: GPL-3.0-or-later
// The title box, the design question and both ways of entering the network, up to the tuning
// screen: texts, places, defaults, repeated prompts and the R0 rule.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

// Plays typed answers into the program and compares the text screen it leaves, from the title box
// through the design or manual questions to the tuning screen. A script opens with one key that
// ends the title wait, then the answer to the design question, then the network values, with \r
// closing an answer. The run stops when the program waits for a key that the script lacks, so the
// script's length decides which screen is compared. Refused answers are followed by their
// replacements in the same script, and expected rows include what later prompts print over earlier
// ones.
TEST(TitleScreen, ShowsTheBoxAndWaitsForAKey) {
  HeadlessConsole h;
  // Nothing is scripted, so the run stops at the title's own wait. An empty result means the
  // program was still waiting for keys; a run that ended by itself would give an outcome instead.
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(screenIs(h.rows(), titleScreen()));
}

// The script has no \r, so the answer is still open when the run stops and the typed n can be seen
// in its place.
TEST(TitleScreen, AnyKeyLeadsToTheChoiceBoxWithTheAnswerAtColumn60) {
  HeadlessConsole h;
  h.keyboard.type("xn");  // x ends the title wait; n is typed into the answer
  EXPECT_EQ(runProgram(h), std::nullopt);
  EXPECT_TRUE(
      screenIs(h.rows(), {
                             "",
                             "",
                             "      ╔════════════════════════════════════════════════════════╗",
                             "      ║         Parameter initialisation:                      ║",
                             "      ║ Shall I DESIGN the tee section for you?  (y or n)  n   ║",
                             "      ╚════════════════════════════════════════════════════════╝",
                         }));
  // The n stands at column 60 of row 5, so the cursor waits one column to its right, at 61.
  EXPECT_EQ(h.console.screen().cursorRow, 5);
  EXPECT_EQ(h.console.screen().cursorColumn, 61);
}

// Only the one small letter n takes the typed values; blanks around it do not count.
TEST(TitleScreen, OnlyASmallNChoosesTheManualEntry) {
  // Both ways of entry ask their first question on row 5 of the box, so that one row tells which
  // way the answer chose.
  const std::string designPrompt = "    ║ Load resistance, ohms? (un-normalised)                ║";
  const std::string manualPrompt = "    ║ start value, input cap? (pf)                          ║";
  const struct {
    std::string answer;
    std::string row5;
  } cases[] = {
      {"n", manualPrompt}, {"  n ", manualPrompt}, {"N", designPrompt},
      {"y", designPrompt}, {"no", designPrompt},   {"", designPrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("answer [" + c.answer + "]");
    HeadlessConsole h;
    // The leading a only ends the title wait. For the empty answer the script is "a\r", which
    // makes the \r the whole reply to the design question.
    h.keyboard.type("a" + c.answer + "\r");
    EXPECT_EQ(runProgram(h), std::nullopt);
    EXPECT_EQ(h.row(5), c.row5);
  }
}

// The five closed answers after the a are the load resistance 50, the load reactance 0, R0 100,
// then an empty frequency and an empty Q. The design question itself is answered by the first of
// the \r keys, as the script reads a, then 50, only if the prompts come in the expected order.
TEST(DesignEntry, DefaultsLeadToTheDesignedTuningScreen) {
  HeadlessConsole h;
  // Load 50 + j0, R0 100; empty answers give 3.5 MHz and Q 100.
  h.keyboard.type("a\r50\r0\r100\r\r\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // The figures can be checked by hand. At 3.5 MHz, 909.5 pF and 2.274 uH each have a reactance of
  // about 50 ohms, and Q 100 puts 50 / 100 = 0.5 ohm in series with the coil. Then (0.5 + j50) in
  // parallel with (50 - j50) is 50 + j49.0099, and the -j50 of C1 leaves Rin 50.00000 and Xin
  // -0.99010. Against 50 ohms that is an SWR of 1.0200.
  EXPECT_TRUE(screenIs(
      h.rows(), {
                    "",
                    "",
                    "      ╔════════════════════════════════════╗  ╔════════════════════════╗",
                    "      ║  Inductor = 2.274 uH, Q = 100      ║  ║    Load R =   50   Ohm ║",
                    "      ║                                    ║  ║    Load X =    0   Ohm ║",
                    "      ║  C1 =  909.5 pF                    ║  ║ Frequency =  3.50  MHz ║",
                    "      ║  C2 =  909.5 pF                    ║  ╚════════════════════════╝",
                    "      ║                                    ║  ╔═══════════════════════╗",
                    "      ║  SWR =   1.0200                    ║  ║     Arrow keys:       ║",
                    "      ║                                    ║  ║ left/right C2 down/up ║",
                    "      ║  Rin =   50.00000                  ║  ║ down/up    C1 down/up ║",
                    "      ║  Xin =   -0.99010                  ║  ║                       ║",
                    "      ╚════════════════════════════════════╝  ║    Function keys:     ║",
                    "                                              ║ F1    Help            ║",
                    "                                              ║ F3,f4 DeltaC = .1,1   ║",
                    "                                              ║ f5,f6 L down/up       ║",
                    "                                              ║ f7,f8 Load R down/up  ║",
                    "                                              ║ Z,X   Load X down/up  ║",
                    "                                              ║ F10   Show loss, R0   ║",
                    "                                              ║ ESC   Stop            ║",
                    "                                              ║ END   Restart         ║",
                    "                                              ╚═══════════════════════╝",
                }));
}

// The bound itself is refused too: 200 and 250 both fail against 250, and 300 is the first value
// taken. The script stops there, so the frequency question is the one left open.
TEST(DesignEntry, R0NotAboveTheBoundIsRefusedWithTheMessageAndAskedAgainAtRow7) {
  HeadlessConsole h;
  // Load 50 - j100: R0 must exceed 100^2 / 50 + 50 = 250.
  h.keyboard.type("a\r50\r-100\r200\r250\r300\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // The repeated question starts at column 1 of row 7 and the box's borders are gone from that
  // row, while rows 6 and 8 keep theirs. The message stays on row 15 after 300 has been accepted.
  EXPECT_TRUE(
      screenIs(h.rows(), {
                             "",
                             "",
                             "",
                             "    ╔═══════════════════════════════════════════════════════╗",
                             "    ║ Load resistance, ohms? (un-normalised) 50             ║",
                             "    ║ Load reactance? (signed, ohms) -100                   ║",
                             "Characteristic impedance, ohms?  (un-normalised) 300",
                             "    ║ Frequency, MHz?                                       ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ╚═══════════════════════════════════════════════════════╝",
                             "",
                             "",
                             "R0 must be larger than    250.0   Enter another value:",
                         }));
  EXPECT_EQ(h.tones.bells.size(), 2u);  // 200 and 250, each with the beep
}

// This refusal looks different from the one under a negative reactance: the first question and its
// -5 stay on row 7, and the repeat goes to row 8 instead of replacing them.
TEST(DesignEntry, WithNoNegativeReactanceANegativeR0IsAskedAgainBelowWithoutAMessage) {
  HeadlessConsole h;
  h.keyboard.type("a\r50\r0\r-5\r100\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // Row 8 holds two prompts. The repeated R0 question is printed from column 1, then the frequency
  // question from column 7, its usual place inside the box. Six letters, "Charac", survive on the
  // left, and the tail with the answer 100 survives on the right.
  EXPECT_TRUE(
      screenIs(h.rows(), {
                             "",
                             "",
                             "",
                             "    ╔═══════════════════════════════════════════════════════╗",
                             "    ║ Load resistance, ohms? (un-normalised) 50             ║",
                             "    ║ Load reactance? (signed, ohms) 0                      ║",
                             "    ║ Characteristic impedance, ohms?  (un-normalised) -5   ║",
                             "CharacFrequency, MHz?  e, ohms?  (un-normalised) 100        ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ╚═══════════════════════════════════════════════════════╝",
                         }));
  // The silence is part of the behaviour: this repeat gives neither the beep nor the message on
  // row 15.
  EXPECT_TRUE(h.tones.bells.empty());
}

// Past the R0 rule, the design still needs R0 above 50 and above the load resistance, and a
// load with resistance: such answers are asked for again, R0 with the rule's beep and message.
TEST(DesignEntry, AnR0NotAbove50AndTheLoadOrALoadWithoutResistanceIsAskedAgain) {
  // In order, -5 is refused as load resistance and 50 replaces it, 0 is the reactance, 30 is
  // refused as R0 and 100 replaces it. The run then stops at the frequency question.
  HeadlessConsole h;
  h.keyboard.type("a\r-5\r50\r0\r30\r100\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // On row 6 the repeated load question begins at column 1 and the reactance question is printed
  // over it from column 7. The 0 at column 38 is the reactance; the 50 at columns 40 and 41 is
  // left from the load answer beneath.
  EXPECT_TRUE(
      screenIs(h.rows(), {
                             "",
                             "",
                             "",
                             "    ╔═══════════════════════════════════════════════════════╗",
                             "    ║ Load resistance, ohms? (un-normalised) -5             ║",
                             "Load rLoad reactance? (signed, ohms) 0 50                   ║",
                             "Characteristic impedance, ohms?  (un-normalised) 100",
                             "    ║ Frequency, MHz?                                       ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ╚═══════════════════════════════════════════════════════╝",
                             "",
                             "",
                             "R0 must be larger than     50.0   Enter another value:",
                         }));
  // Two answers were refused but only the 30 for R0 sounds the bell; the load resistance is asked
  // again silently.
  EXPECT_EQ(h.tones.bells.size(), 1u);
}

// The bound shown is the larger of 50 and the load resistance, also past a negative reactance's.
TEST(DesignEntry, TheR0RefusedPastTheRuleShowsTheLargerOf50AndTheLoad) {
  // A load of 10 - j5 has the rule's bound 5^2 / 10 + 10 = 12.5. An R0 of 30 passes that but not
  // 50, so 50.0 is shown; 12.5 only equals the rule's bound, so the rule refuses it first and
  // shows 12.5. With a load of 100 and no reactance, the load is larger than 50 and becomes the
  // bound.
  const struct {
    std::string load;  // resistance and reactance
    std::string refused, taken;
    std::string bound;
  } cases[] = {
      {"100\r0\r", "100", "101", "  100.0"},
      {"10\r-5\r", "30", "60", "   50.0"},    // above the rule's bound of 12.5
      {"10\r-5\r", "12.5", "60", "   12.5"},  // the rule's own refusal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    HeadlessConsole h;
    h.keyboard.type("a\r" + c.load + c.refused + "\r" + c.taken + "\r");
    EXPECT_EQ(runProgram(h), std::nullopt);
    // The bound is right-aligned in seven characters, which is why the table's strings carry
    // leading blanks.
    EXPECT_EQ(h.row(15), "R0 must be larger than  " + c.bound + "   Enter another value:");
    EXPECT_EQ(h.row(7), "Characteristic impedance, ohms?  (un-normalised) " + c.taken);
    EXPECT_EQ(h.tones.bells.size(), 1u);
  }
}

// The % in the Q field marks a value too wide for its picture; the digits are still printed in
// full after it.
TEST(ManualEntry, EmptyAnswersTakeTheDefaultsAndTheHugeQOverflowsItsField) {
  HeadlessConsole h;
  // C1 and C2 empty (100 pF), L 5 uH, Q empty (1000000), load 50, reactance empty, 3.5 MHz.
  h.keyboard.type("an\r\r\r5\r\r50\r\r3.5\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // At 3.5 MHz the coil has about 109.96 ohms and each 100 pF capacitor about 454.73. The load
  // branch and coil together leave 454.73 - 109.96 = 344.77 ohms of reactance, so Rin is about
  // 109.96^2 * 50 / (50^2 + 344.77^2) = 4.981, the coil's loss being negligible at this Q.
  EXPECT_TRUE(screenIs(
      h.rows(), {
                    "",
                    "",
                    "      ╔════════════════════════════════════╗  ╔════════════════════════╗",
                    "      ║  Inductor = 5.000 uH, Q =%1000000  ║  ║    Load R =   50   Ohm ║",
                    "      ║                                    ║  ║    Load X =    0   Ohm ║",
                    "      ║  C1 =  100.0 pF                    ║  ║ Frequency =  3.50  MHz ║",
                    "      ║  C2 =  100.0 pF                    ║  ╚════════════════════════╝",
                    "      ║                                    ║  ╔═══════════════════════╗",
                    "      ║  SWR = 397.0690                    ║  ║     Arrow keys:       ║",
                    "      ║                                    ║  ║ left/right C2 down/up ║",
                    "      ║  Rin =    4.98099                  ║  ║ down/up    C1 down/up ║",
                    "      ║  Xin = -310.42822                  ║  ║                       ║",
                    "      ╚════════════════════════════════════╝  ║    Function keys:     ║",
                    "                                              ║ F1    Help            ║",
                    "                                              ║ F3,f4 DeltaC = .1,1   ║",
                    "                                              ║ f5,f6 L down/up       ║",
                    "                                              ║ f7,f8 Load R down/up  ║",
                    "                                              ║ Z,X   Load X down/up  ║",
                    "                                              ║ F10   Show loss, R0   ║",
                    "                                              ║ ESC   Stop            ║",
                    "                                              ║ END   Restart         ║",
                    "                                              ╚═══════════════════════╝",
                }));
}

// At 7.1 MHz the manual rule's two roundings give omega 44610580, not the design rule's
// 44610576; near the load branch's resonance the difference shows in Rin and Xin (the design
// rule's omega would show 994.55823 and 20.95213). Figures from tests/network/reference_values.py.
TEST(ManualEntry, TheFiguresFollowTheTwoRoundingOmega) {
  HeadlessConsole h;
  h.keyboard.type("an\r\r\r5\r\r50\r\r7.1\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // The strings are the fields in the order L, Q, load R, load X, frequency, C1, C2, SWR, Rin,
  // Xin, padded as they appear on screen. At 7.1 MHz the coil's 223.05 ohms and C2's 224.16 nearly
  // cancel, leaving about -1.1 beside the 50 ohm load, so a small change of omega moves Xin
  // visibly.
  EXPECT_TRUE(
      screenIs(h.rows(), tuningScreen({" 5.000", "%1000000", "   50", "    0", "  7.10", " 100.0",
                                       " 100.0", " 19.9000", "  994.55841", "   20.95126"})
                             .rows()));
}

// C1 and C2 take their defaults on an empty answer, but an empty inductance is refused. The fourth
// \r is that empty answer, 5 is the replacement, and the last \r takes the default Q.
TEST(ManualEntry, AZeroInductanceIsAskedAgainAtColumn1OfTheRowBelow) {
  HeadlessConsole h;
  // The repeated prompt lands on row 8, where the Q prompt is then printed over it.
  h.keyboard.type("an\r\r\r\r5\r\r");
  EXPECT_EQ(runProgram(h), std::nullopt);
  // The Q question starts at column 7, so only "Induct" is left of the repeated prompt. The
  // accepted 5 stood at column 18 and is covered as well.
  EXPECT_TRUE(
      screenIs(h.rows(), {
                             "",
                             "",
                             "",
                             "    ╔═══════════════════════════════════════════════════════╗",
                             "    ║ start value, input cap? (pf)                          ║",
                             "    ║ Start value, output cap? (pf)                         ║",
                             "    ║ Inductance? (uH)                                      ║",
                             "InductQ of inductor?                                        ║",
                             "    ║ Load resistance?                                      ║",
                             "    ║                                                       ║",
                             "    ║                                                       ║",
                             "    ╚═══════════════════════════════════════════════════════╝",
                         }));
  // The cursor waits for the load resistance on row 9. Its answer starts at column 38, well past
  // the visible question, which ends at column 22.
  EXPECT_EQ(h.console.screen().cursorRow, 9);
  EXPECT_EQ(h.console.screen().cursorColumn, 38);
}

}  // namespace
}  // namespace peldor::testing
