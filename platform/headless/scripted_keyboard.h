// SPDX-License-Identifier: GPL-3.0-or-later
// A keyboard that presses scripted keys: at once, at a time on the virtual clock, when the screen
// shows a text, or at the n-th step boundary. The script runs in order: each entry waits for its
// moment after the entries before it have been pressed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/headless/virtual_clock.h"

namespace peldor {

// Thrown when the program waits for input that the script will never give: the scripted run is
// over and the test looks at what it left.
struct ScriptFinished {};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  // What the conditions look at: the screen, and the count of step boundaries so far.
  void observe(std::function<const ScreenImage&()> screen, std::function<std::uint64_t()> steps);

  ScriptedKeyboard& press(KeyPress key);
  ScriptedKeyboard& press(const std::vector<KeyPress>& keys);
  ScriptedKeyboard& type(std::string_view characters);  // "\r" is Enter
  ScriptedKeyboard& at(Nanos time);                     // the next press waits for this time
  ScriptedKeyboard& after(Nanos delay);                 // ... this long after the one before
  ScriptedKeyboard& whenScreenShows(std::string utf8);  // ... for this text on the screen
  ScriptedKeyboard& atStepBoundary(std::uint64_t n);    // ... for the n-th step boundary

  bool finished() const { return script_.empty(); }

  // Sees the screen each time the console takes presses: at every step boundary and after every
  // wait, so at every state of the screen between two steps, whether shown or not.
  std::function<void(const ScreenImage&)> onTake;

  void takePresses(std::vector<KeyPress>& out) override;
  void waitForInput(std::optional<Nanos> deadline) override;

 private:
  struct Entry {
    KeyPress key;
    std::optional<Nanos> time;
    std::optional<Nanos> delay;
    std::string screenText;
    std::optional<std::uint64_t> step;
  };

  bool due(Entry& entry);
  Entry& next();

  VirtualClock& clock_;
  std::function<const ScreenImage&()> screen_;
  std::function<std::uint64_t()> steps_;
  std::deque<Entry> script_;
  Entry condition_;  // the condition for the next press being added
  Nanos lastPress_{0};
};

// The screen as 25 lines of UTF-8 text, trailing blanks removed.
std::vector<std::string> screenRows(const ScreenImage& image);
// One row as UTF-8, all 80 columns.
std::string screenRow(const ScreenImage& image, int row);

}  // namespace peldor
