// SPDX-License-Identifier: GPL-3.0-or-later
// The adjustment keys: each binding's action on the tuning screen, the fields it rewrites and
// those it leaves, and the worked values of the steps, bit for bit.
#include "screens/adjustments.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "tests/support/program_run.h"
#include "tests/support/program_screens.h"

namespace peldor::testing {
namespace {

using namespace modifier;

// The manual entry of C1 = C2 = 100 pF, L = 5 uH, Q 1000000, load 50 + j0 at 3.5 MHz.
constexpr const char* kManualEntry = "an\r\r\r5\r\r50\r\r3.5\r";

TuningFields manualFields() {
  return {" 5.000", "%1000000", "   50",    "    0",       "  3.50",
          " 100.0", " 100.0",   "397.0690", "    4.98099", " -310.42822"};
}

// The keys are pressed in order after the manual entry, and change then edits a fresh
// manualFields() into the screen expected at the end. A field that change does not name must still
// show its old text.
struct KeyCase {
  std::string name;
  std::vector<KeyPress> keys;
  void (*change)(TuningFields&);
  std::size_t typedKeys = 0;  // presses that no binding takes
};

TEST(AdjustmentKeys, EachBindingChangesItsFieldsAndLeavesTheRest) {
  const KeyCase cases[] = {
      {"keypad up",
       {keys::keypadUp()},
       [](TuningFields& f) { f.c1 = " 101.0", f.swr = "385.9284", f.xin = " -305.92596"; }},
      {"cursor up",
       {keys::up()},
       [](TuningFields& f) { f.c1 = " 101.0", f.swr = "385.9284", f.xin = " -305.92596"; }},
      {"keypad 8 with num lock and shift",
       {keys::keypadUp(kNumLock | kShift)},
       [](TuningFields& f) { f.c1 = " 101.0", f.swr = "385.9284", f.xin = " -305.92596"; }},
      {"F3 then up",
       {keys::function(3), keys::up()},
       [](TuningFields& f) { f.c1 = " 100.1", f.swr = "395.9388", f.xin = " -309.97400"; }},
      {"F3, F4 then up",
       {keys::function(3), keys::function(4), keys::keypadUp()},
       [](TuningFields& f) { f.c1 = " 101.0", f.swr = "385.9284", f.xin = " -305.92596"; }},
      {"keypad down",
       {keys::keypadDown()},
       [](TuningFields& f) { f.c1 = "  99.0", f.swr = "408.6050", f.xin = " -315.02148"; }},
      {"cursor down",
       {keys::down()},
       [](TuningFields& f) { f.c1 = "  99.0", f.swr = "408.6050", f.xin = " -315.02148"; }},
      {"keypad left",
       {keys::keypadLeft()},
       [](TuningFields& f) {
         // C2 lies on the load side of the coil, so a step changes Rin as well as Xin. C1 is in
         // series with the input and shifts Xin alone: from 100 to 101 pF its reactance falls from
         // 454.73 to 450.23 ohms, which takes Xin from -310.43 to -305.93.
         f.c2 = "  99.0", f.swr = "408.6050", f.rin = "    4.85349", f.xin = " -310.86151";
       }},
      {"cursor left",
       {keys::left()},
       [](TuningFields& f) {
         f.c2 = "  99.0", f.swr = "408.6050", f.rin = "    4.85349", f.xin = " -310.86151";
       }},
      {"keypad right",
       {keys::keypadRight()},
       [](TuningFields& f) {
         f.c2 = " 101.0", f.swr = "385.9284", f.rin = "    5.11086", f.xin = " -309.99289";
       }},
      {"cursor right",
       {keys::right()},
       [](TuningFields& f) {
         f.c2 = " 101.0", f.swr = "385.9284", f.rin = "    5.11086", f.xin = " -309.99289";
       }},
      {"F5",
       {keys::function(5)},
       [](TuningFields& f) {
         // One press is 0.1 uH, whatever capacitor step F3 or F4 has chosen. The coil lies between
         // the two capacitors, so SWR, Rin and Xin all move.
         f.inductance = " 4.900", f.swr = "428.5517", f.rin = "    4.72453", f.xin = " -314.18793";
       }},
      {"F6 with ctrl",
       {keys::function(6, kCtrl)},
       [](TuningFields& f) {
         // Ctrl does not keep F6 from its binding, whereas num lock on the cursor key or alt on
         // escape, in the last case, leaves the press a typed key.
         f.inductance = " 5.100", f.swr = "367.9571", f.rin = "    5.24757", f.xin = " -306.62177";
       }},
      // The load resistance keys run no analysis: SWR, Rin and Xin stay as they were.
      {"F7", {keys::function(7)}, [](TuningFields& f) { f.loadR = "   49"; }},
      {"F8", {keys::function(8)}, [](TuningFields& f) { f.loadR = "   51"; }},
      // The load branch keeps its reactance: only C2 and load X change.
      {"X", {keys::typed('x')}, [](TuningFields& f) { f.loadX = "    1", f.c2 = "  99.8"; }},
      {"Z", {keys::typed('z')}, [](TuningFields& f) { f.loadX = "   -1", f.c2 = " 100.2"; }},
      {"F3 and F4 alone", {keys::function(3), keys::function(4)}, [](TuningFields&) {}},
      // Keys the table does not take, or not in this state, stay typed keys.
      {"unbound and unmatched keys",
       {keys::typed('Z'), keys::typed('X'), keys::typed('z', kCapsLock), keys::up(kNumLock),
        keys::end(kShift), keys::escape(kAlt), keys::function(2), keys::function(9), keys::home()},
       [](TuningFields&) {},
       9},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole h;
    h.keyboard.type(kManualEntry);
    // The adjustment keys are timed, not typed with the entry, so that they meet the finished
    // tuning screen. Each one comes a nanosecond after the one before, which keeps their order.
    h.keyboard.at(Nanos{1});
    for (const KeyPress& key : c.keys) h.keyboard.after(Nanos{1}).press(key);
    EXPECT_EQ(runProgram(h), std::nullopt);
    TuningFields expected = manualFields();
    c.change(expected);
    // The whole screen is compared, so an action that rewrites one field too many fails here as
    // surely as one that misses its own.
    EXPECT_TRUE(screenIs(h.rows(), tuningScreen(expected).rows()));
    // A press taken by a binding leaves the type-ahead buffer and an unbound one stays in it: nine
    // are left in the last case, none in the others.
    EXPECT_EQ(h.console.typeAheadSize(), c.typedKeys);
  }
}

// F7 twice takes the load from 50 to 48 ohms on the screen while SWR, Rin and Xin still belong to
// 50. Only the capacitor steps that follow bring them up to date, so the expected fields differ
// from the manual ones in four places and C2 reads 100.0 again.
TEST(AdjustmentKeys, TheLoadResistanceKeysLeaveTheResultsUntilTheNextAnalysis) {
  HeadlessConsole h;
  h.keyboard.type(kManualEntry);
  h.keyboard.at(Nanos{1}).press(keys::function(7));
  h.keyboard.after(Nanos{1}).press(keys::function(7));
  // Left and right bring C2 back to 100 pF; their analyses see the 48 ohm load.
  h.keyboard.after(Nanos{1}).press(keys::left());
  h.keyboard.after(Nanos{1}).press(keys::right());
  EXPECT_EQ(runProgram(h), std::nullopt);
  TuningFields expected = manualFields();
  expected.loadR = "   48";
  expected.swr = "412.7925";
  expected.rin = "    4.78949";
  expected.xin = " -310.37268";
  EXPECT_TRUE(screenIs(h.rows(), tuningScreen(expected).rows()));
}

// ---- The steps themselves, on a network set up directly ----

std::uint32_t bits(float value) {
  // Comparing the bits also tells 0 from -0 and lets a NaN equal itself, neither of which a float
  // comparison does.
  return std::bit_cast<std::uint32_t>(value);
}

// C1 = C2 = 100 pF, L = 5 uH, Q 100, load 50 + j0 at 3.5 MHz (omega 21991130).
TeeNetwork tuned() {
  TeeNetwork net;
  net.capCount = 2;
  net.indCount = 1;
  net.capStep = 1;
  // Element 0 is a filler: the branches are counted from 1, C1 first and then C2, and the coil
  // likewise is indUH[1].
  net.capPF = {0, 100, 100};
  net.indUH = {0, 5};
  net.coilQ = 100;
  net.loadR = 50;
  // This is 6.28318 x 3.5e6; a longer 2 pi would give about 21991149. It is set apart from
  // frequencyMHz, and the coil loss expected further down, 1.0995564 ohms, depends on it to the
  // last bit.
  net.omega = 21991130;
  net.frequencyMHz = 3.5f;
  return net;
}

// setUp alters the tuned() record before the actions run in order on one Program, and read picks
// the single value that is compared. The function pointers take only lambdas without captures.
struct Step {
  std::string name;
  void (*setUp)(TeeNetwork&);
  std::vector<void (*)(Program&)> actions;
  float (*read)(const TeeNetwork&);
  float expected;
};

float c1(const TeeNetwork& n) {
  return n.capPF[1];
}
float c2(const TeeNetwork& n) {
  return n.capPF[2];
}
float inductance(const TeeNetwork& n) {
  return n.indUH[1];
}
float loadR(const TeeNetwork& n) {
  return n.loadR;
}
float loadX(const TeeNetwork& n) {
  return n.loadX;
}

// The guards look at the value before the step, not at its result. From 1.5 pF one step down gives
// 0.5, below the limit of 1, and the next does nothing. In single precision 0.3 - 0.1 is
// 0.20000002, just above the 0.2 uH limit, so a second F5 still goes through to 0.10000002, while
// a coil at exactly 0.2f stays.
TEST(AdjustmentSteps, GiveTheWorkedSingles) {
  // X and Z hold the sum of load X and C2's reactance. X makes the load 1 ohm more positive, so C2
  // goes from -454.73 to -455.73 ohms, and 100 x 454.73 / 455.73 is 99.7806 pF.
  const Step steps[] = {
      {"up", [](TeeNetwork&) {}, {increaseC1}, c1, 101},
      {"fine up", [](TeeNetwork&) {}, {setFineCapStep, increaseC1}, c1, 100.0999984741211f},
      {"fine then coarse up",
       [](TeeNetwork&) {},
       {setFineCapStep, setCoarseCapStep, increaseC1},
       c1,
       101},
      {"down at 1 pF stays", [](TeeNetwork& n) { n.capPF[1] = 1; }, {decreaseC1}, c1, 1},
      {"left at 1 pF stays", [](TeeNetwork& n) { n.capPF[2] = 1; }, {decreaseC2}, c2, 1},
      {"down from 1.5 pF twice",
       [](TeeNetwork& n) { n.capPF[1] = 1.5f; },
       {decreaseC1, decreaseC1},
       c1,
       0.5f},
      {"fine down from 1.05 pF twice",
       [](TeeNetwork& n) { n.capPF[1] = 1.05f; },
       {setFineCapStep, decreaseC1, decreaseC1},
       c1,
       1.05f - 0.1f},
      {"right", [](TeeNetwork&) {}, {increaseC2}, c2, 101},
      {"F5 from 0.3 uH",
       [](TeeNetwork& n) { n.indUH[1] = 0.3f; },
       {decreaseInductance},
       inductance,
       0.20000002f},
      {"F5 from 0.3 uH twice",
       [](TeeNetwork& n) { n.indUH[1] = 0.3f; },
       {decreaseInductance, decreaseInductance},
       inductance,
       0.10000002f},
      {"F5 from 0.3 uH three times",
       [](TeeNetwork& n) { n.indUH[1] = 0.3f; },
       {decreaseInductance, decreaseInductance, decreaseInductance},
       inductance,
       0.10000002f},
      {"F5 at 0.2 uH stays",
       [](TeeNetwork& n) { n.indUH[1] = 0.2f; },
       {decreaseInductance},
       inductance,
       0.2f},
      {"F6", [](TeeNetwork&) {}, {increaseInductance}, inductance, 5.1f},
      {"F7 at 1 ohm stays", [](TeeNetwork& n) { n.loadR = 1; }, {decreaseLoadResistance}, loadR, 1},
      {"F7", [](TeeNetwork&) {}, {decreaseLoadResistance}, loadR, 49},
      {"F8", [](TeeNetwork&) {}, {increaseLoadResistance}, loadR, 51},
      {"X moves C2", [](TeeNetwork&) {}, {increaseLoadReactance}, c2, 99.78057098388672f},
      {"X moves load X", [](TeeNetwork&) {}, {increaseLoadReactance}, loadX, 1},
      {"Z moves C2", [](TeeNetwork&) {}, {decreaseLoadReactance}, c2, 100.22039794921875f},
      {"Z moves load X", [](TeeNetwork&) {}, {decreaseLoadReactance}, loadX, -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    HeadlessConsole h;
    Program p(h.console, {});
    p.net = tuned();
    step.setUp(p.net);
    // The actions share one record, so a step size set by the first holds for those after it.
    for (auto action : step.actions) action(p);
    EXPECT_EQ(bits(step.read(p.net)), bits(step.expected))
        << step.read(p.net) << " instead of " << step.expected;
  }
}

TEST(AdjustmentSteps, ZOnAHugeC2GivesANegativeCapacitanceAndGoesOn) {
  HeadlessConsole h;
  Program p(h.console, {});
  p.net = tuned();
  p.net.capPF[2] = 100000;  // about -0.45 ohm at 3.5 MHz
  // C2's reactance goes from -0.455 to about +0.545 ohm to make up for load X of -1. Turned back
  // into a capacitance, that is about -83400 pF; the step has no guard against it.
  decreaseLoadReactance(p);
  EXPECT_LT(p.net.capPF[2], 0);
  EXPECT_GT(p.net.capReactance[2], 0);
  EXPECT_EQ(p.net.loadX, -1);
}

TEST(AdjustmentSteps, TheLoadResistanceKeysRunNoAnalysis) {
  HeadlessConsole h;
  Program p(h.console, {});
  p.net = tuned();
  // This step runs an analysis, so the SWR kept below is a computed figure and not the zero of a
  // new record.
  increaseC1(p);
  const float swr = p.net.swr;
  increaseLoadResistance(p);
  decreaseLoadResistance(p);
  decreaseLoadResistance(p);
  EXPECT_EQ(bits(p.net.swr), bits(swr));
  EXPECT_EQ(p.net.loadR, 49);
  // showSettings renewed the coil loss by the coil rule: omega L 1e-6 / Q.
  EXPECT_EQ(bits(p.net.coilLossR), bits(1.0995564460754395f));
}

// Pressed before the entry is complete, the actions meet a record of zeros: the run goes on,
// the guarded steps do nothing and the steps set what they set.
TEST(AdjustmentSteps, ActionsOnAZeroRecordDoNotStopTheRun) {
  HeadlessConsole h;
  Program p(h.console, {});
  // Zero is already below both limits, so these two must change nothing. They come before the
  // increases, which would lift the values off zero.
  decreaseInductance(p);
  decreaseLoadResistance(p);
  EXPECT_EQ(p.net.indUH[1], 0);
  EXPECT_EQ(p.net.loadR, 0);
  for (auto action : {increaseInductance, increaseLoadResistance, increaseC1, decreaseC1,
                      decreaseC2, increaseC2, decreaseLoadReactance, increaseLoadReactance})
    action(p);
  EXPECT_EQ(bits(p.net.indUH[1]), bits(0.1f));
  EXPECT_EQ(p.net.loadR, 1);
  // The step keys assign 0.1 or 1 outright; scaling the old step would have left a zero record at
  // zero.
  setFineCapStep(p);
  EXPECT_EQ(bits(p.net.capStep), bits(0.1f));
  setCoarseCapStep(p);
  EXPECT_EQ(p.net.capStep, 1);
}

}  // namespace
}  // namespace peldor::testing
