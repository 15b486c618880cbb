// SPDX-License-Identifier: GPL-3.0-or-later
// The browser devices' C++ side: the waits suspend the program (ASYNCIFY) until the page has a
// key or the deadline passes; everything else is one call into the page's script.
#include "platform/web/browser_devices.h"

#include <emscripten.h>

#include <cmath>

#include "platform/web/dom_keys.h"

// clang-format off
EM_JS(void, peldorPageWrite, (const char* bytes, int length), {
  Module.peldorPage.write(HEAPU8.subarray(bytes, bytes + length));
});
EM_ASYNC_JS(void, peldorPageWait, (double timeoutMs), {
  await Module.peldorPage.wait(timeoutMs);
});
// The next key the page has kept: its code and key into the buffers, its modifier bits as the
// result (-1 for none left).
EM_JS(int, peldorPageTakeKey, (char* code, int codeSize, char* key, int keySize), {
  return Module.peldorPage.takeKey(code, codeSize, key, keySize);
});
EM_JS(void, peldorPageToneStart, (int frequencyHz, double durationMs), {
  Module.peldorPage.toneStart(frequencyHz, durationMs);
});
EM_JS(void, peldorPageToneStop, (), { Module.peldorPage.toneStop(); });
EM_JS(void, peldorPageBell, (), { Module.peldorPage.bell(); });
EM_JS(void, peldorPageRunEnded, (int status), { Module.peldorPage.runEnded(status); });
// clang-format on

namespace peldor {

BrowserDisplay::BrowserDisplay() {
  renderer_.resize(kRows, kColumns);
}

void BrowserDisplay::flush() {
  if (!pending_) return;
  bytes_.clear();
  renderer_.render(*pending_, pendingRows_, bytes_);
  pending_ = nullptr;
  pendingRows_ = RowSet{};
  if (!bytes_.empty()) peldorPageWrite(bytes_.data(), static_cast<int>(bytes_.size()));
}

// Bits of the page's modifier word.
constexpr int kShiftBit = 1, kAltBit = 2, kCtrlBit = 4, kCapsLockBit = 8, kNumLockBit = 16,
              kAltGraphBit = 32;

void BrowserKeyboard::takeFromPage() {
  char code[32];
  char key[32];
  for (int bits; (bits = peldorPageTakeKey(code, sizeof code, key, sizeof key)) >= 0;) {
    const DomModifiers m{(bits & kShiftBit) != 0,   (bits & kAltBit) != 0,
                         (bits & kCtrlBit) != 0,    (bits & kCapsLockBit) != 0,
                         (bits & kNumLockBit) != 0, (bits & kAltGraphBit) != 0};
    const std::vector<KeyPress> presses = pressesOf(code, key, m);
    arrived_.insert(arrived_.end(), presses.begin(), presses.end());
  }
}

void BrowserKeyboard::takePresses(std::vector<KeyPress>& out) {
  takeFromPage();
  out.insert(out.end(), arrived_.begin(), arrived_.end());
  arrived_.clear();
}

void BrowserKeyboard::waitForInput(std::optional<Nanos> deadline) {
  takeFromPage();
  if (!arrived_.empty()) return;
  display_.flush();
  double timeoutMs = -1;  // none
  if (deadline) {
    const Nanos left = *deadline - clock_.now();
    if (left <= Nanos{0}) return;
    timeoutMs = std::ceil(static_cast<double>(left.count()) / 1e6);
  }
  peldorPageWait(timeoutMs);
}

void BrowserKeyboard::waitForKey(std::uint8_t scanCode) {
  for (;;) {
    waitForInput(std::nullopt);
    std::vector<KeyPress> presses;
    takePresses(presses);
    for (const KeyPress& press : presses)
      if (press.scanCode == scanCode) return;
  }
}

void BrowserTones::start(int frequencyHz, Nanos duration) {
  peldorPageToneStart(frequencyHz, static_cast<double>(duration.count()) / 1e6);
}

void BrowserTones::stop() {
  peldorPageToneStop();
}

void BrowserTones::bell() {
  peldorPageBell();
}

Nanos BrowserClock::now() {
  return Nanos{static_cast<Nanos::rep>(emscripten_get_now() * 1e6)};
}

void reportRunEnded(int status) {
  peldorPageRunEnded(status);
}

}  // namespace peldor
