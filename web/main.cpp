// SPDX-License-Identifier: GPL-3.0-or-later
// PELDOR in a browser page: the program on the browser devices, run after run. A run that ends
// leaves its last screen; the page says below it how to start again, and Enter does.
#include "app/run_peldor.h"
#include "console/console.h"
#include "platform/terminal/pc_keys.h"
#include "platform/web/browser_devices.h"

int main() {
  using namespace peldor;
  BrowserClock clock;
  BrowserDisplay display;
  BrowserKeyboard keyboard(display, clock);
  BrowserTones tones;
  for (;;) {
    int status;
    {
      Console console(Devices{display, keyboard, tones, clock});
      status = runPeldor(console, {});  // the help file is built in, in the current directory
    }
    display.flush();
    reportRunEnded(status);
    keyboard.waitForKey(pc::kEnter);
  }
}
