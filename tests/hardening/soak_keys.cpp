// SPDX-License-Identifier: GPL-3.0-or-later
// The soak's key catalogue.
#include "tests/hardening/soak_keys.h"

#include <array>
#include <string_view>

#include "platform/headless/key_names.h"

namespace peldor::testing {
namespace {

using namespace modifier;

// F1 to F10 and the keypad arrows work whatever is held.
constexpr std::uint8_t kAnyModifiers[] = {0,         kShift,           kCtrl, kAlt, kNumLock,
                                          kCapsLock, kNumLock | kShift};

// Draws one of the seven entries, each as likely as the next, so plain presses come up about once
// in seven.
std::uint8_t anyModifiers(Random& random) {
  return kAnyModifiers[below(random, std::size(kAnyModifiers))];
}

// The function key's number doubles as its trapped key number: F3 carries 3, F10 carries 10.
SoakKey function(Random& random, int number, Action action) {
  return {keys::function(number, anyModifiers(random)), number, action};
}

}  // namespace

// The draw lies in [0, 1) and the comparison is strict, so a probability of 0 never succeeds and 1
// succeeds.
bool chance(Random& random, double probability) {
  return std::uniform_real_distribution<double>(0, 1)(random) < probability;
}

// The distribution includes both its bounds, hence the minus one: a count of 12 gives 0 to 11. The
// count must be at least 1, since 0 would wrap round to the largest size_t.
std::size_t below(Random& random, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// Twelve actions share the draw evenly, and an arrow then splits in half between keypad and cursor
// block. The two forms carry different key numbers, 11 and 18 for Up, so a burst on the tuning
// screen that holds both counts two steps, while one form pressed twice counts one.
SoakKey adjustmentKey(Random& random) {
  const bool keypad = chance(random, 0.5);
  const std::uint8_t mods = anyModifiers(random);
  switch (below(random, 12)) {
    case 0:
      // Only the keypad form takes the drawn modifiers; a cursor-block arrow stays plain, as its
      // shifted form counts as unbound in unboundKey.
      return keypad ? SoakKey{keys::keypadUp(mods), 11, Action::Up}
                    : SoakKey{keys::up(), 18, Action::Up};
    case 1:
      return keypad ? SoakKey{keys::keypadDown(mods), 14, Action::Down}
                    : SoakKey{keys::down(), 19, Action::Down};
    case 2:
      return keypad ? SoakKey{keys::keypadLeft(mods), 12, Action::Left}
                    : SoakKey{keys::left(), 20, Action::Left};
    case 3:
      return keypad ? SoakKey{keys::keypadRight(mods), 13, Action::Right}
                    : SoakKey{keys::right(), 21, Action::Right};
    case 4:
      return function(random, 3, Action::FineStep);
    case 5:
      return function(random, 4, Action::CoarseStep);
    case 6:
      return function(random, 5, Action::CoilDown);
    case 7:
      return function(random, 6, Action::CoilUp);
    case 8:
      return function(random, 7, Action::LoadRDown);
    case 9:
      return function(random, 8, Action::LoadRUp);
    case 10:
      // Lower case and without modifiers: a capital Z, or z with Caps Lock in its modifiers, is
      // among the unbound keys.
      return {keys::typed('z'), 23, Action::LoadXDown};
    default:
      return {keys::typed('x'), 24, Action::LoadXUp};
  }
}

SoakKey lossKey(Random& random) {
  return function(random, 10, Action::Loss);
}

SoakKey helpKey(Random& random) {
  return function(random, 1, Action::Help);
}

SoakKey capStepKey(Random& random) {
  return chance(random, 0.5) ? function(random, 3, Action::FineStep)
                             : function(random, 4, Action::CoarseStep);
}

// Both forms go without modifiers, because keypad End with Num Lock and cursor-block End with Ctrl
// are listed as unbound.
SoakKey restartKey(Random& random) {
  return chance(random, 0.5) ? SoakKey{keys::keypadEnd(), 16, Action::Restart}
                             : SoakKey{keys::end(), 22, Action::Restart};
}

SoakKey stopKey() {
  return {keys::escape(), 15, Action::Stop};
}

// Each result has key number 0 and Action::None, so applying it must leave the tuning model as it
// was.
SoakKey unboundKey(Random& random, bool mayBeEnter) {
  // Printable characters but the plain z and x, which are bound.
  static constexpr std::string_view kTyped =
      " !\"#$%&'()*+,-./"
      "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwy{|}~";
  switch (below(random, 10)) {
    case 0:
      // These are the function keys that none of the bound-key makers above produces.
      return {keys::function(std::array{2, 9, 11, 12}[below(random, 4)], anyModifiers(random)), 0,
              Action::None};
    case 1: {
      // Keys of the cursor block and their modified forms, which the table does not take.
      const KeyPress special[] = {keys::home(),
                                  keys::pageUp(),
                                  keys::pageDown(),
                                  keys::insert(),
                                  keys::del(),
                                  keys::up(kShift),
                                  keys::left(kCtrl),
                                  keys::end(kCtrl),
                                  keys::escape(kShift),
                                  keys::escape(kAlt),
                                  keys::keypadEnd(kNumLock),
                                  keys::typed('z', kCapsLock),
                                  keys::typed('x', kNumLock),
                                  keys::tab(),
                                  keys::backspace()};
      return {special[below(random, std::size(special))], 0, Action::None};
    }
    case 2: {
      char letter = static_cast<char>('a' + below(random, 26));
      // Ctrl+M types character 13 just as Enter does. Ctrl+N takes its place, and so comes up
      // twice as often as another letter.
      if (letter == 'm' && !mayBeEnter) letter = 'n';
      return {keys::ctrl(letter), 0, Action::None};
    }
    case 3:
      // Keys left over from the tuning screen wait for the next prompt, where an Enter among them
      // would submit the line before the driver's Ctrl+U could clear it. Without Enter this share
      // goes to the printable characters, seven draws in ten instead of six.
      if (mayBeEnter) return {keys::enter(), 0, Action::None};
      [[fallthrough]];
    default:
      return {keys::typed(kTyped[below(random, kTyped.size())]), 0, Action::None};
  }
}

}  // namespace peldor::testing
