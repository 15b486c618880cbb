// SPDX-License-Identifier: GPL-3.0-or-later
// The meaning of one complete CSI or SS3 sequence from the terminal: a key (kitty protocol, xterm,
// VT220, rxvt and Linux console forms), a reply to a query, or the start of a paste.
#pragma once

#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace peldor {

struct SequenceMeaning {
  std::vector<KeyPress> presses;  // usually one; several for kitty text of several characters
  std::optional<TerminalReply> reply;
  bool pasteStarts = false;
};

// `parameters` holds the bytes between CSI and the final byte; `alt` is set when an ESC prefix
// came before the sequence; `cursorReportAwaited` while the terminal owes the answer to a cursor
// position query, the one time CSI 1 ; m R is that answer and not F3 with modifiers. An unknown
// or malformed sequence means nothing.
SequenceMeaning interpretCsi(std::string_view parameters, char final, bool alt,
                             bool cursorReportAwaited);
SequenceMeaning interpretSs3(std::string_view parameters, char final, bool alt);

}  // namespace peldor
