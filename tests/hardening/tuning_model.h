// SPDX-License-Identifier: GPL-3.0-or-later
// What the tuning screen must show after a run of keys: the values the record holds by the keys'
// own rules, kept here apart from the program, and the fields of the screen they are compared
// with.
#pragma once

#include <string>

#include "platform/screen_image.h"

namespace peldor::testing {

// The adjustment keys and the others that the soak tells apart.
enum class Action {
  None,  // a key no binding takes: it waits in the type-ahead buffer
  Up,
  Down,
  Left,
  Right,
  FineStep,    // F3
  CoarseStep,  // F4
  CoilDown,    // F5
  CoilUp,      // F6
  LoadRDown,   // F7
  LoadRUp,     // F8
  LoadXDown,   // Z
  LoadXUp,     // X
  Loss,        // F10
  Help,        // F1
  Restart,     // END
  Stop,        // ESC
};

// True for the keys that change a value of the record that the model follows.
bool changesModel(Action action);

struct TuningModel {
  float c1 = 0, c2 = 0, inductance = 0, loadR = 0, loadX = 0;
  float coilQ = 0, frequencyMHz = 0, omega = 0;
  float capStep = 1;

  // The key's change, with the same single-precision steps and guards as the program's.
  void apply(Action action);
  // Empty when every value field of the screen shows the model's value; otherwise what differs.
  std::string mismatch(const ScreenImage& screen) const;
  std::string describe() const;
};

}  // namespace peldor::testing
