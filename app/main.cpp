// SPDX-License-Identifier: GPL-3.0-or-later
// PELDOR's entry: with no arguments, the interactive program in a terminal (the terminal session
// gives the devices, the console runs the program on them, and the session puts the terminal
// back as it was found however the program ends); with any argument, the workbench, which
// never needs a terminal.
#include <cstdio>
#include <memory>
#include <string>

#include "app/run_peldor.h"
#include "cli/workbench.h"
#include "console/console.h"
#include "platform/terminal/terminal_session.h"

int main(int argc, char** argv) {
  using namespace peldor;
  if (argc > 1) return cli::runWorkbenchOnStandardOutput(argc, argv);

  std::string error;
  std::unique_ptr<TerminalSession> session;
  try {
    session = TerminalSession::open(error);
  } catch (const TerminationRequested& request) {
    return 128 + request.signalNumber;
  }
  if (!session) {
    std::fprintf(stderr, "%s\n", error.c_str());  // a whole line, naming the program
    return 1;
  }
  int status;
  try {
    Console console(session->devices());
    status = runPeldor(console);
  } catch (const TerminationRequested& request) {
    status = 128 + request.signalNumber;
  }
  session.reset();  // the terminal is restored before the process ends
  return status;
}
