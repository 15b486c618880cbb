// SPDX-License-Identifier: GPL-3.0-or-later
// The native program's screens for the browser tests: replays each scenario of scenarios.json on
// the headless devices, run after run as the page does (a run that ends waits for Enter), and
// writes the screen (its text and its colours), the tones and the bells after every step as JSON.
// Usage: web_expected_screens scenarios.json help-directory > expected.json
#include <deque>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/run_peldor.h"
#include "platform/headless/key_names.h"
#include "platform/headless/recorded_tones.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/virtual_clock.h"

namespace peldor {
namespace {

using nlohmann::json;

constexpr std::pair<const char*, std::uint8_t> kPrefixes[] = {{"Shift+", modifier::kShift},
                                                              {"Ctrl+", modifier::kCtrl},
                                                              {"Alt+", modifier::kAlt},
                                                              {"NumLock+", modifier::kNumLock},
                                                              {"CapsLock+", modifier::kCapsLock}};

KeyPress keypadDigit(char digit, std::uint8_t m) {
  switch (digit) {
    case '8':
      return keys::keypadUp(m);
    case '2':
      return keys::keypadDown(m);
    case '4':
      return keys::keypadLeft(m);
    case '6':
      return keys::keypadRight(m);
    case '1':
      return keys::keypadEnd(m);
    default:
      throw std::invalid_argument(std::string("no keypad key KP") + digit + " in the scenarios");
  }
}

KeyPress keypad(char digit, std::uint8_t m) {
  KeyPress press = keypadDigit(digit, m);
  // Shift turns Num Lock round: the movement key, with no digit.
  if ((m & modifier::kShift) && (m & modifier::kNumLock)) press.character = kNoCharacter;
  return press;
}

// The presses a key name of the scenarios makes (see scenarios.json).
std::vector<KeyPress> pressesOf(std::string name) {
  if (name.rfind("text:", 0) == 0) return keys::text(name.substr(5));
  std::uint8_t m = 0;
  for (bool found = true; found;) {
    found = false;
    for (auto [prefix, bit] : kPrefixes)
      if (name.rfind(prefix, 0) == 0) {
        name.erase(0, std::string(prefix).size());
        m |= bit;
        found = true;
      }
  }
  if (name.size() == 1) return {keys::typed(name[0], m)};
  if (name.size() == 3 && name.rfind("KP", 0) == 0) return {keypad(name[2], m)};
  if (name[0] == 'F' && name.size() <= 3) return {keys::function(std::stoi(name.substr(1)), m)};
  if (name == "Pause" && m == modifier::kCtrl) return {keys::ctrlBreak()};
  const std::pair<const char*, KeyPress (*)(std::uint8_t)> named[] = {
      {"Up", keys::up},         {"Down", keys::down},
      {"Left", keys::left},     {"Right", keys::right},
      {"Home", keys::home},     {"End", keys::end},
      {"Insert", keys::insert}, {"Delete", keys::del},
      {"PageUp", keys::pageUp}, {"PageDown", keys::pageDown},
      {"Escape", keys::escape}};
  for (auto [n, key] : named)
    if (name == n) return {key(m)};
  if (name == "Enter" && m == 0) return {keys::enter()};
  if (name == "Backspace" && m == 0) return {keys::backspace()};
  if (name == "Tab" && m == 0) return {keys::tab()};
  throw std::invalid_argument("no key " + name + " in the scenarios");
}

// The colours of each row as a terminal of 16 ANSI colours shows them: for each cell its
// foreground (a hex digit, '.' for a blank, whose foreground nobody sees), its background and
// 'b' for blinking ('-' otherwise or blank), in ANSI numbers.
std::vector<std::string> colourRows(const ScreenImage& image) {
  static constexpr char kAnsi[] = "04261537";
  static constexpr char kHex[] = "0123456789abcdef";
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string row;
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = image.at(r, c);
      const bool blank = cell.glyph == ' ' || cell.glyph == 0;
      const int foreground = (cell.foreground & 8) + (kAnsi[cell.foreground & 7] - '0');
      row += blank ? '.' : kHex[foreground];
      row += kAnsi[cell.background & 7];
      row += !blank && cell.foreground >= 16 ? 'b' : '-';
    }
    rows.push_back(row);
  }
  return rows;
}

// Keeps the image the console shows.
class KeptDisplay : public Display {
 public:
  void show(const ScreenImage& image, RowSet) override { image_ = image; }
  const ScreenImage& image() const { return image_; }

 private:
  ScreenImage image_;
};

// Presses each step's keys when the program waits for a key with nothing else due, after the
// screen of the step before has been written down; runs the clock on to every other deadline.
class StepKeyboard : public Keyboard {
 public:
  StepKeyboard(VirtualClock& clock, std::deque<std::vector<KeyPress>> steps,
               std::function<void()> settled)
      : clock_(clock), steps_(std::move(steps)), settled_(std::move(settled)) {}

  void takePresses(std::vector<KeyPress>& out) override {
    out.insert(out.end(), released_.begin(), released_.end());
    released_.clear();
  }
  void waitForInput(std::optional<Nanos> deadline) override {
    if (!released_.empty()) return;
    if (deadline) {
      clock_.advanceTo(*deadline);
      return;
    }
    settle();
  }
  // The run ended: its screen is written down, and the next step's keys wait for Enter.
  bool awaitEnter() {
    for (;;) {
      if (released_.empty()) {
        if (steps_.empty()) return false;
        settle();
      }
      const KeyPress key = released_.front();
      released_.erase(released_.begin());
      if (key == keys::enter()) return true;
    }
  }

 private:
  void settle() {
    settled_();
    if (steps_.empty()) throw ScriptFinished{};
    released_ = steps_.front();
    steps_.pop_front();
  }

  VirtualClock& clock_;
  std::deque<std::vector<KeyPress>> steps_;
  std::function<void()> settled_;
  std::vector<KeyPress> released_;
};

json replay(const json& scenario, const std::string& helpDirectory) {
  std::deque<std::vector<KeyPress>> steps;
  for (const json& step : scenario["steps"]) {
    std::vector<KeyPress> presses;
    for (const json& key : step) {
      const std::vector<KeyPress> more = pressesOf(key.get<std::string>());
      presses.insert(presses.end(), more.begin(), more.end());
    }
    steps.push_back(presses);
  }
  VirtualClock clock;
  KeptDisplay display;
  RecordedTones tones(clock);
  std::optional<int> status;
  json screens = json::array();
  const auto settled = [&] {
    json tonesSoFar = json::array();
    for (const RecordedTones::Tone& t : tones.tones)
      tonesSoFar.push_back({t.frequencyHz, static_cast<double>(t.duration.count()) / 1e6});
    screens.push_back({{"rows", screenRows(display.image())},
                       {"colours", colourRows(display.image())},
                       {"tones", tonesSoFar},
                       {"bells", tones.bells.size()},
                       {"status", status ? json(*status) : json(nullptr)}});
    status.reset();
  };
  StepKeyboard keyboard(clock, steps, settled);
  try {
    for (;;) {
      {
        Console console(Devices{display, keyboard, tones, clock});
        status = runPeldor(console, {helpDirectory});
      }
      if (!keyboard.awaitEnter()) {
        settled();
        break;
      }
    }
  } catch (const ScriptFinished&) {
  }
  return {{"name", scenario["name"]},
          {"touch", scenario.value("touch", false)},
          {"steps", scenario["steps"]},
          {"screens", screens}};
}

}  // namespace
}  // namespace peldor

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: web_expected_screens scenarios.json help-directory\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  const nlohmann::json scenarios = nlohmann::json::parse(in);
  nlohmann::json out = nlohmann::json::array();
  for (const nlohmann::json& scenario : scenarios["scenarios"])
    out.push_back(peldor::replay(scenario, argv[2]));
  std::cout << out.dump(1) << "\n";
  return 0;
}
