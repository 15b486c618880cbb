// SPDX-License-Identifier: GPL-3.0-or-later
// The title box and its key wait, the design question, and the order of the entry.
#include "platform/cp437.h"
#include "screens/title_entry.h"
#include "screens/tuning_screen.h"

namespace peldor {
namespace {

// Fifteen strings of 68 characters, printed without line ends: each starts its own row because
// it does not fit in the 12 columns the one before leaves.
const std::string kTitle[] = {
    "      ╔════════════════════════════════════════════════════════════╗"_cp437,
    "      ║            PELDOR, version 1.50, 5 January 1996            ║"_cp437,
    "      ║ PELDOR designs, balances high-pass TEE matching sections   ║"_cp437,
    "      ║ for transmatch use, determines power dissipated for coils  ║"_cp437,
    "      ║ of finite Q.                                               ║"_cp437,
    "      ║                                                            ║"_cp437,
    "      ║    Written for radio amateurs; free to use and to share.   ║"_cp437,
    "      ║   You can                                                  ║"_cp437,
    "      ║        1. Let PELDOR design a transmatch for you           ║"_cp437,
    "      ║           to investigate, or                               ║"_cp437,
    "      ║        2. Enter your own transmatch values.                ║"_cp437,
    "      ║                                                            ║"_cp437,
    "      ║        Press any key to proceed.                           ║"_cp437,
    "      ║        Press <f1> any time for more detailed help.         ║"_cp437,
    "      ╚════════════════════════════════════════════════════════════╝"_cp437,
};

const std::string kChoiceBox[] = {
    "      ╔════════════════════════════════════════════════════════╗"_cp437,
    "      ║         Parameter initialisation:                      ║"_cp437,
    "      ║ Shall I DESIGN the tee section for you?  (y or n)      ║"_cp437,
    "      ╚════════════════════════════════════════════════════════╝"_cp437,
};

}  // namespace

void initialiseParameters(Program& p) {
  Console& con = p.con;
  TeeNetwork& net = p.net;
  con.stepBoundary();
  net.indCount = 1;
  con.stepBoundary();
  net.capCount = 2;
  con.stepBoundary();
  net.capStep = 1;
  con.stepBoundary();
  showTitle(p);

  con.printText("", true);
  con.printText("", true);
  for (const std::string& line : kChoiceBox) con.printText(line, true);
  con.moveCursor(5, 60);
  const std::string answer = con.promptText("");
  // Only the one small letter takes the typed values; anything else, even "N", designs.
  con.stepBoundary();
  if (answer != "n") {
    con.stepBoundary();
    net.designMode = 1;
    con.stepBoundary();
    enterDesignTargets(p);
  }
  con.stepBoundary();
  if (net.designMode == 0) {
    con.stepBoundary();
    enterComponentValues(p);
  }
  con.stepBoundary();
  drawTuningScreen(p);
  con.stepBoundary();
}

void showTitle(Program& p) {
  Console& con = p.con;
  con.moveCursor(5, 1);
  for (const std::string& line : kTitle) con.printText(line, false);
  // Any key ends the wait; a bound key runs its action instead and the wait goes on.
  for (;;) {
    const std::string key = con.readKeyNoWait();
    con.stepBoundary();
    if (!key.empty()) break;
  }
  con.clearScreen();
  con.stepBoundary();
}

}  // namespace peldor
