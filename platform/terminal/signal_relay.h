// SPDX-License-Identifier: GPL-3.0-or-later
// Signals while the program owns the terminal. Handlers do no work: the window, stop, continue
// and termination signals write their number into a pipe that the keyboard watches. Crash
// signals restore the terminal with async-signal-safe calls and then take their course.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace peldor::signal_relay {

// Installs the handlers and creates the pipe; false, with a reason, when that fails.
bool install(std::string& error);
// Puts back the handlers found at install() and closes the pipe.
void uninstall();
// The pipe's end to poll; each byte read from it is one signal's number.
int pipeFd();

// What a crash (or a second termination signal) writes to the terminal and the modes it
// restores before the signal goes on. Kept up to date by the session.
void setEmergencyRestore(int outFd, int inFd, const termios& modes, std::string_view bytes);
void clearEmergencyRestore();

// Stops the process as SIGTSTP would have and returns when it is continued.
void stopProcess();

}  // namespace peldor::signal_relay
