// SPDX-License-Identifier: GPL-3.0-or-later
// The meaning of one complete CSI or SS3 sequence from the terminal: a key (kitty protocol, xterm,
// VT220, rxvt and Linux console forms), a reply to a query, or the start of a paste.
#pragma once

#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace peldor {

// What a sequence means besides its key presses.
struct SequenceMeaning {
  std::optional<TerminalReply> reply;
  bool pasteStarts = false;
};

// `parameters` holds the bytes between CSI and the final byte, at most kLongestSequence of them;
// `alt` is set when an ESC prefix came before the sequence; `cursorReportOwed` while the
// terminal owes the answer to a cursor position query, when CSI 1 ; m R is that answer and not
// F3 with modifiers. The presses the sequence makes (usually one; several for kitty text
// of several characters) are appended to `presses`. An unknown or malformed sequence means
// nothing. Nothing is allocated but what `presses` may need.
SequenceMeaning interpretCsi(std::string_view parameters, char final, bool alt,
                             bool cursorReportOwed, std::vector<KeyPress>& presses);
void interpretSs3(std::string_view parameters, char final, bool alt,
                  std::vector<KeyPress>& presses);

}  // namespace peldor
