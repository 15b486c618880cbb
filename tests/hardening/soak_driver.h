// SPDX-License-Identifier: GPL-3.0-or-later
// The soak's player: at every wait it tells from the screen where the program stands (title,
// the design question, an entry prompt, the tuning screen, the help viewer, a report), checks
// what it can there, and picks the next random presses. It keeps the values the keys imply and
// holds the tuning screen to them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/headless/virtual_clock.h"
#include "tests/hardening/soak_keys.h"
#include "tests/hardening/tuning_model.h"

namespace peldor::testing {

enum class Where { Title, Choice, Entry, Tuning, Help, Report, Count };

// A tone output that counts, so that a long soak keeps no record of every tone.
class CountingTones : public ToneOutput {
 public:
  void start(int, Nanos) override { ++started; }
  void stop() override {}
  void bell() override { ++bells; }
  std::uint64_t started = 0;
  std::uint64_t bells = 0;
};

struct SoakStats {
  std::uint64_t presses = 0;
  std::array<std::uint64_t, static_cast<std::size_t>(Where::Count)> visits{};
  std::uint64_t modelChecks = 0;
  std::uint64_t designedScreens = 0, typedScreens = 0;
  std::uint64_t lossPassed = 0, lossFailed = 0;
  std::uint64_t keysDuringAlarm = 0, bursts = 0;
  std::map<int, std::uint64_t> exits;
  std::vector<std::string> failures;  // the soak stops at the first
};

// The fields typed in at the entry prompts.
enum class Entered { C1, C2, L, Q, LoadR, LoadX, Frequency, R0 };

class SoakDriver {
 public:
  SoakDriver(Console& console, VirtualClock& clock, CountingTones& tones, Random& random,
             SoakStats& stats, Console& designConsole, std::uint64_t pressBudget);

  std::vector<KeyPress> onWait(std::optional<Nanos> deadline);
  // The exit status the run must end with, as far as the keys and the screen tell.
  std::optional<int> expectedExit() const { return expectedExit_; }
  // The last events, the model and the screen, for a failure's report.
  std::string context() const;

 private:
  std::optional<Where> detect();
  void fail(const std::string& what);
  void newRun();
  void startTuningModel();
  void checkTuningScreen();
  void checkLine();

  std::vector<KeyPress> atTitle();
  std::vector<KeyPress> atChoice();
  std::vector<KeyPress> atEntry();
  std::vector<KeyPress> atTuning();
  std::vector<KeyPress> atHelp();
  std::vector<KeyPress> duringTones(Nanos deadline);

  // Plans the keys of one answer, ending with Enter (or Ctrl+C, which breaks).
  void planAnswer(const std::string& answer, bool mayAddBoundKeys);
  std::vector<KeyPress> nextFromPlan();
  void accept();
  std::string numberAnswer(Entered field);

  void note(const std::string& event);
  KeyPress press(const SoakKey& key);

  Console& con_;
  VirtualClock& clock_;
  CountingTones& tones_;
  Random& random_;
  SoakStats& stats_;
  Console& designConsole_;
  std::uint64_t budget_;

  Where where_ = Where::Title;
  std::optional<int> expectedExit_;

  // This run of the program (from its start or restart).
  TuningModel model_;
  bool modelValid_ = true;
  bool tuning_ = false;  // the tuning screen has been reached in this run
  std::optional<bool> designing_;
  std::map<Entered, float> answers_;
  std::optional<float> pendingCapStep_;  // F3 or F4 typed into an answer, acting once it is taken
  bool pendingEnd_ = false;              // End, F1 or Esc typed into an answer
  bool pendingStop_ = false;             // ... and it was Esc
  bool leftovers_ = false;               // typed keys may wait in the buffer for the next prompt

  // The prompt being answered.
  std::optional<Entered> field_;
  int lineStartColumn_ = 0, lineRow_ = 0;
  std::string line_;
  std::deque<SoakKey> plan_;

  // F10 pressed alone on the tuning screen: the tones it started, to tell a failing R0 test.
  std::optional<std::uint64_t> tonesBeforeLoss_;
  bool lossAlone_ = false;
  Nanos lastAlarmKeyDeadline_{-1};

  std::deque<std::string> recent_;  // the last events, for a failure's report
};

}  // namespace peldor::testing
