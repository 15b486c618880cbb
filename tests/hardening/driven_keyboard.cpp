// SPDX-License-Identifier: GPL-3.0-or-later
// The driven keyboard's waits and the hang guards.
#include "tests/hardening/driven_keyboard.h"

#include <chrono>

#include "platform/headless/scripted_keyboard.h"

namespace peldor::testing {
namespace {

// Far more step boundaries than any key action or help page takes between two waits.
constexpr std::uint64_t kMostTakesWithoutWaiting = 5'000'000;
// Far longer than the longest tone sequence (the R0 alarm is about a second).
constexpr Nanos kLongestWaitWithoutKeys = std::chrono::minutes(10);

}  // namespace

void DrivenKeyboard::takePresses(std::vector<KeyPress>& out) {
  if (++takesSinceWait_ > kMostTakesWithoutWaiting)
    throw ProgramHung{"the program ran on without ever waiting for input"};
  out.insert(out.end(), ready_.begin(), ready_.end());
  ready_.clear();
}

void DrivenKeyboard::waitForInput(std::optional<Nanos> deadline) {
  takesSinceWait_ = 0;
  if (!ready_.empty()) return;
  ready_ = driver_(deadline);
  if (!ready_.empty()) {
    lastPress_ = clock_.now();
    return;
  }
  if (!deadline) throw ScriptFinished{};
  if (*deadline - lastPress_ > kLongestWaitWithoutKeys)
    throw ProgramHung{"the program waited on and on for its own deadlines"};
  clock_.advanceTo(*deadline);
}

}  // namespace peldor::testing
