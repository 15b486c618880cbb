// SPDX-License-Identifier: GPL-3.0-or-later
// The model's key rules and the comparison with the screen's fields.
#include "tests/hardening/tuning_model.h"

#include <cstdio>
#include <string_view>

#include "console/picture.h"

namespace peldor::testing {
namespace {

// Follows the values behind the tuning screen key by key and compares them with what the screen
// shows. apply makes one key's change in single precision, and changesModel names the keys that
// have such a change, so its list and the cases of apply must stay the same set. mismatch formats
// each value through kFields and reads the same cells back from the screen. c2 and omega must be
// set before a load reactance key, since both are divisors there.
struct Field {
  const char* name;
  int row, column;
  const char* picture;
  float TuningModel::*value;
};

// The picture fixes both the rounding and the number of cells compared. omega and capStep have no
// entry, so a wrong step comes to light only through a later change of C1 or C2.
constexpr Field kFields[] = {
    {"L", 4, 20, "##.###", &TuningModel::inductance},
    {"Q", 4, 34, "####", &TuningModel::coilQ},
    {"load R", 4, 60, "#####", &TuningModel::loadR},
    {"load X", 5, 60, "#####", &TuningModel::loadX},
    {"frequency", 6, 60, "###.##", &TuningModel::frequencyMHz},
    {"C1", 6, 15, "####.#", &TuningModel::c1},
    {"C2", 7, 15, "####.#", &TuningModel::c2},
};

// Z and X: the load reactance moves by the step and C2's reactance the other way, through
// picofarads at omega.
void shiftLoadReactance(TuningModel& m, float step) {
  constexpr float kPicofaradOhms = 1e12f;
  m.loadX = m.loadX + step;
  // With c2 at 1000 pF and omega at 1e7 the reactance is 100 ohms; a step of 1 makes it 101 and c2
  // about 990.1 pF, so the load's gain is offset by the capacitor. The casts fix where rounding to
  // single happens, and moving them can change the digits shown.
  const auto grown =
      static_cast<float>(kPicofaradOhms / (static_cast<long double>(m.c2) * m.omega) + step);
  m.c2 = static_cast<float>(kPicofaradOhms / (static_cast<long double>(grown) * m.omega));
}

}  // namespace

bool changesModel(Action action) {
  switch (action) {
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right:
    case Action::FineStep:
    case Action::CoarseStep:
    case Action::CoilDown:
    case Action::CoilUp:
    case Action::LoadRDown:
    case Action::LoadRUp:
    case Action::LoadXDown:
    case Action::LoadXUp:
      return true;
    default:
      return false;
  }
}

void TuningModel::apply(Action action) {
  switch (action) {
    case Action::Up:
      c1 = c1 + capStep;
      break;
    case Action::Down:
      // The guard looks at the value before the step: 1.5 with a step of 1 still goes to 0.5, and
      // only then does the key stop working.
      if (c1 > 1) c1 = c1 - capStep;
      break;
    case Action::Left:
      if (c2 > 1) c2 = c2 - capStep;
      break;
    case Action::Right:
      c2 = c2 + capStep;
      break;
    case Action::FineStep:
      capStep = 0.1f;
      break;
    case Action::CoarseStep:
      capStep = 1;
      break;
    case Action::CoilDown:
      if (inductance > 0.2f) inductance = inductance + -0.1f;
      break;
    case Action::CoilUp:
      inductance = inductance + 0.1f;
      break;
    case Action::LoadRDown:
      if (loadR > 1) loadR = loadR + -1.0f;
      break;
    case Action::LoadRUp:
      loadR = loadR + 1;
      break;
    case Action::LoadXDown:
      shiftLoadReactance(*this, -1);
      break;
    case Action::LoadXUp:
      shiftLoadReactance(*this, 1);
      break;
    default:
      break;
  }
}

std::string TuningModel::mismatch(const ScreenImage& screen) const {
  std::string differences;
  for (const Field& field : kFields) {
    const std::string expected(formatPicture(this->*field.value, field.picture).text());
    std::string shown;
    // Columns count from 1, so kColumns itself is still on the screen. A field that would run past
    // it gives a shorter text and so is reported as a difference.
    for (std::size_t i = 0; i < expected.size() && field.column + static_cast<int>(i) <= kColumns;
         ++i)
      shown += static_cast<char>(screen.at(field.row, field.column + static_cast<int>(i)).glyph);
    if (shown != expected)
      differences +=
          std::string(field.name) + " shows [" + shown + "], the keys imply [" + expected + "]\n";
  }
  return differences;
}

std::string TuningModel::describe() const {
  char text[256];
  // Hexadecimal floats print each value exactly, so a failing state can be set up again to the
  // bit.
  std::snprintf(
      text, sizeof text, "C1 %a, C2 %a, L %a, load R %a, load X %a, Q %a, f %a, omega %a, step %a",
      static_cast<double>(c1), static_cast<double>(c2), static_cast<double>(inductance),
      static_cast<double>(loadR), static_cast<double>(loadX), static_cast<double>(coilQ),
      static_cast<double>(frequencyMHz), static_cast<double>(omega), static_cast<double>(capStep));
  return text;
}

}  // namespace peldor::testing
