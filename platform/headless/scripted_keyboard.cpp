// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted key presses.
#include "platform/headless/scripted_keyboard.h"

#include "platform/cp437.h"
#include "platform/headless/key_names.h"

namespace peldor {

void ScriptedKeyboard::observe(std::function<const ScreenImage&()> screen,
                               std::function<std::uint64_t()> steps) {
  screen_ = std::move(screen);
  steps_ = std::move(steps);
}

ScriptedKeyboard& ScriptedKeyboard::press(KeyPress key) {
  condition_.key = key;
  script_.push_back(condition_);
  condition_ = Entry{};
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::press(const std::vector<KeyPress>& keys) {
  for (const KeyPress& key : keys) press(key);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view characters) {
  for (const char c : characters) press(keys::typed(c));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::at(Nanos time) {
  condition_.time = time;
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::after(Nanos delay) {
  condition_.delay = delay;
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::whenScreenShows(std::string utf8) {
  condition_.screenText = std::move(utf8);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::atStepBoundary(std::uint64_t n) {
  condition_.step = n;
  return *this;
}

bool ScriptedKeyboard::due(Entry& entry) {
  if (entry.delay) {  // a delay counts from the press before, once that has been made
    entry.time = lastPress_ + *entry.delay;
    entry.delay.reset();
  }
  if (entry.time && clock_.now() < *entry.time) return false;
  if (entry.step && (!steps_ || steps_() < *entry.step)) return false;
  if (!entry.screenText.empty()) {
    if (!screen_) return false;
    const ScreenImage& image = screen_();
    bool shown = false;
    for (int row = 1; row <= kRows && !shown; ++row)
      shown = screenRow(image, row).find(entry.screenText) != std::string::npos;
    if (!shown) return false;
  }
  return true;
}

void ScriptedKeyboard::takePresses(std::vector<KeyPress>& out) {
  if (onTake && screen_) onTake(screen_());
  while (!script_.empty() && due(script_.front())) {
    out.push_back(script_.front().key);
    script_.pop_front();
    lastPress_ = clock_.now();
  }
}

void ScriptedKeyboard::waitForInput(std::optional<Nanos> deadline) {
  if (!script_.empty()) {
    Entry& entry = script_.front();
    if (due(entry)) return;
    // A press at a later time: the clock runs to it, or to the deadline if that comes first.
    if (entry.time && clock_.now() < *entry.time) {
      clock_.advanceTo(deadline ? std::min(*deadline, *entry.time) : *entry.time);
      return;
    }
    // A press at a step boundary comes while the program waits, as it would while it spins.
    if (entry.step && entry.screenText.empty()) {
      entry.step.reset();
      return;
    }
  }
  // Nothing the script holds can happen while the program only waits.
  if (!deadline) throw ScriptFinished{};
  clock_.advanceTo(*deadline);
}

std::string screenRow(const ScreenImage& image, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column)
    text += cp437ToUtf8(image.at(row, column).glyph);
  return text;
}

std::vector<std::string> screenRows(const ScreenImage& image) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) {
    std::string text = screenRow(image, row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

}  // namespace peldor
