// SPDX-License-Identifier: GPL-3.0-or-later
// The soak player: where the program stands, what must hold there, and the next presses.
#include "tests/hardening/soak_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "console/conversion.h"
#include "network/formulas.h"
#include "network/network.h"
#include "platform/cp437.h"
#include "platform/headless/key_names.h"
#include "platform/headless/scripted_keyboard.h"

namespace peldor::testing {
namespace {

constexpr std::size_t kMostLeftovers = 16;  // typed keys left waiting on the tuning screen
constexpr int kAlarmTones = 20;
constexpr const char* kHelpPrompt = "press any key to continue  or  Q to restart program";

struct Label {
  const char* text;  // as printed, trailing blanks included
  Entered field;
};

// The entry prompts of both paths; "Q of inductor?" is in both, with its own padding.
constexpr Label kLabels[] = {
    {"start value, input cap? (pf)   ", Entered::C1},
    {"Start value, output cap? (pf)  ", Entered::C2},
    {"Inductance? (uH)               ", Entered::L},
    {"Q of inductor?                 ", Entered::Q},
    {"Load resistance?               ", Entered::LoadR},
    {"load reactance? (signed)       ", Entered::LoadX},
    {"Frequency? (MHz)               ", Entered::Frequency},
    {"Load resistance, ohms? (un-normalised) ", Entered::LoadR},
    {"Load reactance? (signed, ohms) ", Entered::LoadX},
    {"Characteristic impedance, ohms?  (un-normalised) ", Entered::R0},
    {"Frequency, MHz?  ", Entered::Frequency},
    {"Q of inductor?  ", Entered::Q},
};

const char* nameOf(Where where) {
  constexpr const char* kNames[] = {"title", "choice", "entry", "tuning", "help", "report"};
  return kNames[static_cast<int>(where)];
}

// A row as its code page 437 bytes, all 80 columns.
std::string glyphs(const ScreenImage& screen, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += char(screen.at(row, column).glyph);
  return text;
}

bool shows(const ScreenImage& screen, std::string_view cp437) {
  for (int row = 1; row <= kRows; ++row)
    if (glyphs(screen, row).find(cp437) != std::string::npos) return true;
  return false;
}

// The key help box of the tuning screen from row 14 to 22 at column 47: no key action prints
// there, so it stays whole while the screen is up.
const std::vector<std::string>& keyHelpTail() {
  static const std::vector<std::string> rows = {
      "║ F1    Help            ║"_cp437, "║ F3,f4 DeltaC = .1,1   ║"_cp437,
      "║ f5,f6 L down/up       ║"_cp437, "║ f7,f8 Load R down/up  ║"_cp437,
      "║ Z,X   Load X down/up  ║"_cp437, "║ F10   Show loss, R0   ║"_cp437,
      "║ ESC   Stop            ║"_cp437, "║ END   Restart         ║"_cp437,
      "╚═══════════════════════╝"_cp437,
  };
  return rows;
}

std::string describe(const KeyPress& press) {
  char text[64];
  std::snprintf(text, sizeof text, "{scan %02X mods %02X char %d%s}", press.scanCode,
                press.modifiers, press.character, press.isBreak ? " break" : "");
  return text;
}

std::string numberText(Random& random, int low, int high, bool withFraction) {
  const int whole = std::uniform_int_distribution<int>(low, high)(random);
  std::string text = std::to_string(whole);
  if (withFraction) {
    text += '.';
    text += std::to_string(below(random, 100));
  }
  return text;
}

}  // namespace

SoakDriver::SoakDriver(Console& console, VirtualClock& clock, CountingTones& tones, Random& random,
                       SoakStats& stats, Console& designConsole, std::uint64_t pressBudget)
    : con_(console),
      clock_(clock),
      tones_(tones),
      random_(random),
      stats_(stats),
      designConsole_(designConsole),
      budget_(pressBudget) {
  newRun();
}

void SoakDriver::newRun() {
  model_ = TuningModel{};
  modelValid_ = true;
  tuning_ = false;
  designing_.reset();
  answers_.clear();
  pendingCapStep_.reset();
  pendingEnd_ = pendingStop_ = false;
  field_.reset();
  line_.clear();
  plan_.clear();
  tonesBeforeLoss_.reset();
  lossAlone_ = false;
  note("-- a new run of the program");
}

void SoakDriver::note(const std::string& event) {
  recent_.push_back(event);
  if (recent_.size() > 150) recent_.pop_front();
}

std::string SoakDriver::context() const {
  std::string text = "last events:\n";
  for (const std::string& event : recent_) text += "  " + event + "\n";
  text += "model: " + model_.describe() + (modelValid_ ? "" : " (not followed)") + "\n";
  text += "screen:\n";
  for (const std::string& row : screenRows(con_.screen())) text += "  |" + row + "\n";
  return text;
}

void SoakDriver::fail(const std::string& what) {
  if (stats_.failures.empty()) stats_.failures.push_back(what + "\n" + context());
}

KeyPress SoakDriver::press(const SoakKey& key) {
  ++stats_.presses;
  note(std::string(nameOf(where_)) + ": " + describe(key.press) +
       (key.keyNumber ? " key " + std::to_string(key.keyNumber) : ""));
  return key.press;
}

std::vector<KeyPress> SoakDriver::onWait(std::optional<Nanos> deadline) {
  if (!stats_.failures.empty()) return {};
  if (deadline) return duringTones(*deadline);
  if (stats_.presses >= budget_) return {};
  // Someone's pause between keys: a tone still sounding ends meanwhile.
  clock_.advanceTo(clock_.now() + std::chrono::milliseconds(30 + below(random_, 400)));

  const Where previous = where_;
  const std::optional<Where> now = detect();
  if (!now) return {};
  where_ = *now;
  ++stats_.visits[static_cast<std::size_t>(where_)];
  if (con_.typeAheadSize() > 64) fail("the type-ahead buffer outgrew its 64 keys");
  if (where_ != previous) plan_.clear();
  // A run starts at the title; the design question right after a restart means that a key
  // left in the buffer ended the title's wait.
  if ((where_ == Where::Title && previous != Where::Title) ||
      (where_ == Where::Choice && previous != Where::Title && previous != Where::Choice))
    newRun();

  switch (where_) {
    case Where::Title:
      return atTitle();
    case Where::Choice:
      return atChoice();
    case Where::Entry:
      return atEntry();
    case Where::Tuning:
      return atTuning();
    case Where::Help:
      return atHelp();
    default: {
      expectedExit_ = shows(con_.screen(), "*Break*") ? 130 : 1;
      return {press(unboundKey(random_, true))};
    }
  }
}

std::optional<Where> SoakDriver::detect() {
  const ScreenImage& screen = con_.screen();
  if (shows(screen, "Hit any key to return to system")) return Where::Report;
  if (screen.cursorShape != CursorShape::Hidden)
    return shows(screen, "Shall I DESIGN the tee section for you?") ? Where::Choice : Where::Entry;
  if (shows(screen, kHelpPrompt)) return Where::Help;
  if (glyphs(screen, 21).substr(46, keyHelpTail()[7].size()) == keyHelpTail()[7])
    return Where::Tuning;
  if (screen.at(5, 7).glyph == 0xC9 && screen.at(5, 68).glyph == 0xBB &&
      screen.at(19, 68).glyph == 0xBC)
    return Where::Title;
  // Keys at the help prompt may print over it, the loss panel above all.
  if (where_ == Where::Help) return Where::Help;
  fail("a screen that is none of the program's states");
  return std::nullopt;
}

// ---- The title ----

std::vector<KeyPress> SoakDriver::atTitle() {
  const double r = std::uniform_real_distribution<double>(0, 1)(random_);
  SoakKey key = unboundKey(random_, true);  // any typed key ends the wait
  if (r < 0.08) {
    key = capStepKey(random_);
  } else if (r < 0.16) {
    key = adjustmentKey(random_);  // works on the record of zeros, which the entry overwrites
  } else if (r < 0.21) {
    key = lossKey(random_);
  } else if (r < 0.28) {
    key = helpKey(random_);
  } else if (r < 0.34) {
    key = restartKey(random_);
  } else if (r < 0.36) {
    key = stopKey();
    expectedExit_ = 0;
  } else if (r < 0.38) {
    key = {keys::ctrlBreak(), 0, Action::None};
  }
  const KeyPress made = press(key);
  if (key.action == Action::FineStep || key.action == Action::CoarseStep) model_.apply(key.action);
  if (key.action == Action::Restart) newRun();
  return {made};
}

// ---- Typed answers ----

void SoakDriver::planAnswer(const std::string& answer, bool mayAddBoundKeys) {
  std::vector<SoakKey> keys;
  // A plain z or x is the load reactance key even inside an answer.
  auto typed = [](char c) {
    if (c == 'z') return SoakKey{keys::typed(c), 23, Action::LoadXDown};
    if (c == 'x') return SoakKey{keys::typed(c), 24, Action::LoadXUp};
    return SoakKey{keys::typed(c), 0, Action::None};
  };
  for (const char c : answer) {
    if (chance(random_, 0.08)) {
      keys.push_back(typed(static_cast<char>('0' + below(random_, 10))));
      keys.push_back({keys::backspace(), 0, Action::None});
    }
    keys.push_back(typed(c));
  }
  if (chance(random_, 0.04)) {
    keys.push_back({keys::ctrl('u'), 0, Action::None});
    for (const char c : answer) keys.push_back(typed(c));
  }
  if (mayAddBoundKeys) {
    // Bound keys typed into an answer act once it is accepted. One step key and one key that
    // ends the run at most, so that the order in which they act does not matter.
    std::vector<SoakKey> bound;
    if (chance(random_, 0.06)) bound.push_back(capStepKey(random_));
    if (chance(random_, 0.03)) bound.push_back(lossKey(random_));
    if (chance(random_, 0.01)) {
      SoakKey adjustment = adjustmentKey(random_);
      if (changesModel(adjustment.action)) bound.push_back(adjustment);
    }
    if (!pendingEnd_) {
      const double r = std::uniform_real_distribution<double>(0, 1)(random_);
      if (r < 0.006)
        bound.push_back(restartKey(random_));
      else if (r < 0.009)
        bound.push_back(stopKey());
      else if (r < 0.015)
        bound.push_back(helpKey(random_));
    }
    if (chance(random_, 0.004)) bound.push_back({keys::ctrlBreak(), 0, Action::None});
    for (const SoakKey& key : bound)
      keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(below(random_, keys.size() + 1)), key);
  }
  keys.push_back(chance(random_, 0.008) ? SoakKey{keys::ctrl('c'), 0, Action::None}
                                        : SoakKey{keys::enter(), 0, Action::None});
  plan_.assign(keys.begin(), keys.end());
}

std::vector<KeyPress> SoakDriver::nextFromPlan() {
  std::vector<KeyPress> presses;
  for (std::size_t n = 1 + below(random_, 4); n > 0 && !plan_.empty(); --n) {
    const SoakKey key = plan_.front();
    plan_.pop_front();
    presses.push_back(press(key));
    const KeyPress& p = key.press;
    if (key.action == Action::FineStep || key.action == Action::CoarseStep) {
      // A second step key waiting beside the first acts first: not followed.
      if (pendingCapStep_) modelValid_ = false;
      pendingCapStep_ = key.action == Action::FineStep ? 0.1f : 1.0f;
    } else if (changesModel(key.action)) {
      modelValid_ = false;  // it acts in the middle of the entry
    } else if (key.action == Action::Restart || key.action == Action::Help ||
               key.action == Action::Stop) {
      pendingEnd_ = true;
      if (key.action == Action::Stop) pendingStop_ = true;
    } else if (p.character == 13 && !(p.modifiers & modifier::kAlt)) {
      accept();
    } else if (p.character == 8) {
      if (!line_.empty()) line_.pop_back();
    } else if (p.character == 21) {
      line_.clear();
    } else if (p.character >= 32 && p.character < 127) {
      line_ += static_cast<char>(p.character);
    }
  }
  return presses;
}

// Enter: the answer is taken when it converts; keys that waited in it act then.
void SoakDriver::accept() {
  bool taken;
  if (field_) {
    const NumberConversion number = convertNumber(line_);
    taken = number.status == NumberStatus::Ok;
    if (taken) answers_[*field_] = number.value;
  } else {
    const std::optional<std::string> text = convertText(line_);
    taken = text.has_value();
    if (taken) designing_ = *text != "n";
  }
  note("accepted [" + line_ + "]" + (taken ? "" : ": redo"));
  line_.clear();
  if (!taken) return;
  if (pendingCapStep_) model_.capStep = *pendingCapStep_;
  pendingCapStep_.reset();
  if (pendingStop_) expectedExit_ = 0;
  pendingEnd_ = pendingStop_ = false;
}

std::vector<KeyPress> SoakDriver::atChoice() {
  if (plan_.empty()) {
    field_.reset();
    static const char* const kAnswers[] = {"n",   "n",     "n",   "",   "y",   "N",   " n",
                                           "n  ", "\"n\"", "yes", "no", "a,b", "\"n", "design"};
    planAnswer(kAnswers[below(random_, std::size(kAnswers))], true);
    // Typed keys left from the tuning screen may stand in the line: Ctrl+U clears it first.
    if (leftovers_) {
      plan_.push_front({keys::ctrl('u'), 0, Action::None});
      leftovers_ = false;
    }
  }
  return nextFromPlan();
}

std::string SoakDriver::numberAnswer(Entered field) {
  static const char* const kOddAnswers[] = {"abc", "1x",  "--5",  "1e99", "&H",  "12,5", ".",
                                            "e5",  "1 2", "&H1F", "+7",   "1d2", "-0",   "0.0"};
  if (chance(random_, 0.08)) return kOddAnswers[below(random_, std::size(kOddAnswers))];
  const bool fraction = chance(random_, 0.3);
  switch (field) {
    case Entered::C1:
    case Entered::C2:
      if (chance(random_, 0.15)) return "";
      if (chance(random_, 0.05)) return "0";
      return numberText(random_, 1, 2000, fraction);
    case Entered::L:
      if (chance(random_, 0.1)) return "0";
      return numberText(random_, 0, 40, true);
    case Entered::Q:
      if (chance(random_, 0.3)) return "";
      return numberText(random_, 5, 2000, false);
    case Entered::LoadR:
      if (chance(random_, 0.05)) return "0";
      if (chance(random_, 0.05)) return std::string("-").append(numberText(random_, 1, 100, false));
      return numberText(random_, 1, 800, fraction);
    case Entered::LoadX:
      if (chance(random_, 0.2)) return "";
      return numberText(random_, -600, 600, fraction);
    case Entered::Frequency:
      if (chance(random_, 0.1)) return "";
      return numberText(random_, 1, 30, true);
    default:  // R0
      if (chance(random_, 0.05)) return "0";
      return numberText(random_, 20, 3000, fraction);
  }
}

std::vector<KeyPress> SoakDriver::atEntry() {
  const ScreenImage& screen = con_.screen();
  const std::string row = glyphs(screen, screen.cursorRow);
  // The label nearest to the left of the cursor on its row.
  std::optional<Entered> found;
  int start = 0;
  for (const Label& label : kLabels) {
    const std::string_view text = label.text;
    const std::string_view trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
    for (std::size_t at = row.find(trimmed); at != std::string::npos;
         at = row.find(trimmed, at + 1)) {
      const int column = static_cast<int>(at + text.size()) + 1;
      if (column <= screen.cursorColumn && column > start) {
        found = label.field;
        start = column;
      }
    }
  }
  if (plan_.empty()) {
    // A new prompt. A re-asked one whose label went past the row's end (the cursor was left
    // far right by a loss report that acted in between) is the field asked before.
    if (found) {
      field_ = found;
      lineRow_ = screen.cursorRow;
      lineStartColumn_ = start;
    } else if (!field_) {
      fail("an entry prompt that is none of the program's");
      return {};
    } else {
      lineRow_ = 0;
    }
    line_.clear();
    planAnswer(numberAnswer(*field_), true);
  } else {
    checkLine();
  }
  return nextFromPlan();
}

// The line editor shows what was typed, from where the line began, with the cursor after it.
void SoakDriver::checkLine() {
  const ScreenImage& screen = con_.screen();
  if (lineRow_ == 0 || lineStartColumn_ + static_cast<int>(line_.size()) > kColumns) return;
  const std::string shown =
      glyphs(screen, lineRow_).substr(static_cast<std::size_t>(lineStartColumn_ - 1), line_.size());
  if (shown != line_ || screen.cursorRow != lineRow_ ||
      screen.cursorColumn != lineStartColumn_ + static_cast<int>(line_.size()))
    fail("the typed line shows [" + shown + "], the keys typed [" + line_ + "]");
}

// ---- The tuning screen ----

void SoakDriver::startTuningModel() {
  tuning_ = true;
  if (!modelValid_) return;
  const auto answer = [this](Entered field) {
    const auto it = answers_.find(field);
    if (it == answers_.end()) fail("the tuning screen came before every answer was given");
    return it == answers_.end() ? 0.0f : it->second;
  };
  if (!designing_) {
    fail("the tuning screen came before the design question was answered");
    return;
  }
  const auto orDefault = [](float value, float fallback) { return value == 0 ? fallback : value; };
  if (*designing_) {
    TeeNetwork net;
    net.loadR = answer(Entered::LoadR);
    net.loadX = answer(Entered::LoadX);
    net.r0 = answer(Entered::R0);
    model_.frequencyMHz = orDefault(answer(Entered::Frequency), 3.5f);
    model_.coilQ = orDefault(answer(Entered::Q), 100);
    net.omega = designOmega(model_.frequencyMHz);
    designTee(net, designConsole_);
    model_.c1 = net.capPF[1];
    model_.c2 = net.capPF[2];
    model_.inductance = net.indUH[1];
    model_.loadR = net.loadR;
    model_.loadX = net.loadX;
    model_.omega = net.omega;
    ++stats_.designedScreens;
  } else {
    model_.c1 = orDefault(answer(Entered::C1), 100);
    model_.c2 = orDefault(answer(Entered::C2), 100);
    model_.inductance = answer(Entered::L);
    model_.coilQ = orDefault(answer(Entered::Q), 1000000);
    model_.loadR = answer(Entered::LoadR);
    model_.loadX = answer(Entered::LoadX);
    model_.frequencyMHz = answer(Entered::Frequency);
    model_.omega = hertzToOmega(megahertzToHertz(model_.frequencyMHz));
    ++stats_.typedScreens;
  }
}

void SoakDriver::checkTuningScreen() {
  const ScreenImage& screen = con_.screen();
  for (std::size_t i = 0; i < keyHelpTail().size(); ++i) {
    const std::string& expected = keyHelpTail()[i];
    if (glyphs(screen, 14 + static_cast<int>(i)).substr(46, expected.size()) != expected)
      fail("the key help box of the tuning screen is no longer whole");
  }
  if (!modelValid_) return;
  ++stats_.modelChecks;
  if (const std::string differences = model_.mismatch(screen); !differences.empty())
    fail("the tuning screen does not show the values the keys imply:\n" + differences);
}

std::vector<KeyPress> SoakDriver::atTuning() {
  if (!tuning_) startTuningModel();
  if (tonesBeforeLoss_) {
    const std::uint64_t tones = tones_.started - *tonesBeforeLoss_;
    if (tones == 0) ++stats_.lossPassed;
    if (tones == kAlarmTones) ++stats_.lossFailed;
    tonesBeforeLoss_.reset();
  }
  lossAlone_ = false;
  checkTuningScreen();

  std::vector<KeyPress> presses;
  const double r = std::uniform_real_distribution<double>(0, 1)(random_);
  if (r < 0.55) {
    const SoakKey key = adjustmentKey(random_);
    presses.push_back(press(key));
    model_.apply(key.action);
  } else if (r < 0.67) {
    // Several keys at once: the first starts and the others start inside it at its first step
    // boundary, each inside the one before; so they act last key first, and a key pressed twice
    // acts once.
    ++stats_.bursts;
    note("a burst of keys:");
    std::vector<SoakKey> burst;
    for (std::size_t n = 2 + below(random_, 5); n > 0; --n)
      burst.push_back(chance(random_, 0.85) ? adjustmentKey(random_) : lossKey(random_));
    std::vector<Action> acting;
    std::vector<int> seen;
    for (const SoakKey& key : burst) {
      presses.push_back(press(key));
      if (std::find(seen.begin(), seen.end(), key.keyNumber) != seen.end()) continue;
      seen.push_back(key.keyNumber);
      acting.push_back(key.action);
    }
    for (auto it = acting.rbegin(); it != acting.rend(); ++it) model_.apply(*it);
  } else if (r < 0.77) {
    note("F10 alone:");
    presses.push_back(press(lossKey(random_)));
    tonesBeforeLoss_ = tones_.started;
    lossAlone_ = true;
  } else if (r < 0.90 && con_.typeAheadSize() + 3 <= kMostLeftovers) {
    for (std::size_t n = 1 + below(random_, 3); n > 0; --n)
      presses.push_back(press(unboundKey(random_, false)));
    leftovers_ = true;
  } else if (r < 0.915) {
    presses.push_back(press(helpKey(random_)));
  } else if (r < 0.93) {
    presses.push_back(press(restartKey(random_)));
  } else if (r < 0.934) {
    presses.push_back(press(stopKey()));
    expectedExit_ = 0;
  } else if (r < 0.938) {
    presses.push_back(press({keys::ctrlBreak(), 0, Action::None}));
  } else {
    const SoakKey key = adjustmentKey(random_);
    presses.push_back(press(key));
    model_.apply(key.action);
  }
  return presses;
}

// The waits of the R0 alarm's tones, after F10 pressed on its own: its text stands meanwhile,
// and a key pressed now acts after everything before it.
std::vector<KeyPress> SoakDriver::duringTones(Nanos deadline) {
  if (where_ != Where::Tuning || !lossAlone_ || stats_.presses >= budget_) return {};
  const ScreenImage& screen = con_.screen();
  if (shows(screen, "Hit any key to return to system")) return {};
  if (glyphs(screen, 20).substr(29, 13) != "R0 too low!!!")
    fail("the R0 alarm's tones sound without its text");
  // One key for each tone at most: two keys taken in one wait would both be waiting at the next
  // step boundary, and act the later one first.
  if (deadline == lastAlarmKeyDeadline_ || !chance(random_, 0.15)) return {};
  lastAlarmKeyDeadline_ = deadline;
  ++stats_.keysDuringAlarm;
  note("during the alarm:");
  const double r = std::uniform_real_distribution<double>(0, 1)(random_);
  SoakKey key = adjustmentKey(random_);
  if (r < 0.1) {
    key = lossKey(random_);
  } else if (r < 0.3 && con_.typeAheadSize() < kMostLeftovers) {
    key = unboundKey(random_, false);
    leftovers_ = true;
  }
  const KeyPress made = press(key);
  model_.apply(key.action);
  return {made};
}

// ---- The help viewer ----

std::vector<KeyPress> SoakDriver::atHelp() {
  const double r = std::uniform_real_distribution<double>(0, 1)(random_);
  SoakKey key = unboundKey(random_, true);
  if (r < 0.1) {
    key = {keys::typed(chance(random_, 0.5) ? 'q' : 'Q'), 0, Action::None};
  } else if (r < 0.2) {
    key = adjustmentKey(random_);
  } else if (r < 0.25) {
    key = lossKey(random_);
  } else if (r < 0.29) {
    key = helpKey(random_);
  } else if (r < 0.35) {
    key = restartKey(random_);
  } else if (r < 0.36) {
    key = stopKey();
    expectedExit_ = 0;
  }
  return {press(key)};
}

}  // namespace peldor::testing
