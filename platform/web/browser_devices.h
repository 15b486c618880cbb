// SPDX-License-Identifier: GPL-3.0-or-later
// The devices of the browser page (WebAssembly only): the display is xterm.js fed with the
// terminal renderer's bytes, the keyboard the page's KeyboardEvents, the tones a WebAudio square
// wave, the clock performance.now(). The page's script (web/page/peldor-page.js) holds the other
// side of each call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/terminal/renderer.h"

namespace peldor {

// Renders when the program is about to wait: nothing reaches the page before the program yields
// to it, so one write per wait shows everything that changed meanwhile.
class BrowserDisplay : public Display {
 public:
  BrowserDisplay();
  void show(const ScreenImage& image, RowSet changed) override {
    pending_ = &image;
    pendingRows_.add(changed);
  }
  void flush();

 private:
  Renderer renderer_;
  const ScreenImage* pending_ = nullptr;
  RowSet pendingRows_;  // changed since the last flush
  std::string bytes_;
};

class BrowserKeyboard : public Keyboard {
 public:
  BrowserKeyboard(BrowserDisplay& display, Clock& clock) : display_(display), clock_(clock) {}
  void takePresses(std::vector<KeyPress>& out) override;
  void waitForInput(std::optional<Nanos> deadline) override;

  // Waits for a press of the key with this scan code, after a run has ended; drops the others.
  void waitForKey(std::uint8_t scanCode);

 private:
  void takeFromPage();

  BrowserDisplay& display_;
  Clock& clock_;
  std::vector<KeyPress> arrived_;
};

class BrowserTones : public ToneOutput {
 public:
  void start(int frequencyHz, Nanos duration) override;
  void stop() override;
  void bell() override;
};

class BrowserClock : public Clock {
 public:
  Nanos now() override;
};

// Tells the page that the run ended with this exit status; the page shows the notice below the
// last screen.
void reportRunEnded(int status);

}  // namespace peldor
