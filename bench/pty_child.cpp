// SPDX-License-Identifier: GPL-3.0-or-later
// PtyChild: forkpty, the output read and its queries answered, the end of the program.
#include "bench/pty_child.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace peldor::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Makes a query readable in a report: the bytes 1B 5B 36 6E become "ESC[6n".
std::string printable(std::string_view sequence) {
  std::string text;
  for (const char c : sequence) text += c == '\x1b' ? std::string("ESC") : std::string(1, c);
  return text;
}

}  // namespace

PtyChild::PtyChild(char** command) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  // Returns in both processes: the parent keeps the master end, while the child gets 0 and has the
  // terminal as its standard input, output and error.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    execv(command[0], command);
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and 127 then shows up as the exit status.
    _exit(127);
  }
}

PtyChild::~PtyChild() {
  // A limit of zero sends SIGTERM to a program still running and reaps it, so no zombie stays
  // behind.
  if (!ended()) waitForEnd(std::chrono::milliseconds(0));
  close(master_);
}

std::size_t PtyChild::read(std::chrono::milliseconds timeout) {
  pollfd terminal{master_, POLLIN, 0};
  if (poll(&terminal, 1, static_cast<int>(timeout.count())) <= 0) return 0;
  char buffer[4096];
  const ssize_t got = ::read(master_, buffer, sizeof buffer);
  // Timeout, end of output and error all give 0, so callers ask ended() to tell whether the
  // program is gone.
  if (got <= 0) return 0;
  output_.append(buffer, static_cast<std::size_t>(got));
  answerQueries();
  return static_cast<std::size_t>(got);
}

bool PtyChild::readUntil(std::string_view text, std::size_t from, std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (output_.find(text, from) == std::string::npos) {
    if (Clock::now() >= end || ended()) return false;
    // Short slices let the loop check the limit and the program's end between reads.
    read(std::chrono::milliseconds(10));
  }
  return true;
}

std::size_t PtyChild::readUntilQuiet(std::chrono::milliseconds quiet) {
  std::size_t total = 0;
  while (const std::size_t got = read(quiet)) total += got;
  return total;
}

void PtyChild::send(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) < 0) std::perror("write to the terminal");
}

bool PtyChild::ended() {
  // waitpid hands over a status only once, so the first result is kept and the pid is not waited
  // for again.
  if (ended_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = true;
  // A program ended by SIGTERM (15) gives 143.
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

int PtyChild::waitForEnd(std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (!ended() && Clock::now() < end) read(std::chrono::milliseconds(10));
  if (!ended()) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return exitStatus_;
}

// Answers each complete CSI query in the output not yet looked at; a sequence that has not come
// whole yet is looked at again after the next read.
void PtyChild::answerQueries() {
  while (answered_ < output_.size()) {
    // An ESC that is the last byte so far stays unanswered, since its next byte decides what it
    // is.
    const std::size_t escape = output_.find('\x1b', answered_);
    if (escape == std::string::npos || escape + 1 >= output_.size()) {
      answered_ = escape == std::string::npos ? output_.size() : escape;
      return;
    }
    if (output_[escape + 1] != '[') {
      answered_ = escape + 1;
      continue;
    }
    // Parameters lie below 0x40 and the final byte in 0x40 to 0x7E: in ESC[6n the scan skips 6 and
    // stops at n, giving four bytes.
    std::size_t end = escape + 2;
    while (end < output_.size() && (output_[end] < 0x40 || output_[end] > 0x7E)) ++end;
    if (end >= output_.size()) {
      answered_ = escape;
      return;
    }
    const std::string_view sequence = std::string_view(output_).substr(escape, end + 1 - escape);
    if (sequence == "\x1b[c" || sequence == "\x1b[0c") {
      send("\x1b[?62;22c");  // a VT220-class terminal with ANSI colour
      queries_.push_back(printable(sequence));
    } else if (sequence == "\x1b[6n") {
      // The reply is fixed at row 1, column 1, because no cursor is tracked here.
      send("\x1b[1;1R");
      queries_.push_back(printable(sequence));
    } else if (sequence == "\x1b[?u") {
      queries_.push_back(printable(sequence) + " (not answered)");
    }
    answered_ = end + 1;
  }
}

long statusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The colon makes the whole name match; atol then skips the blanks and stops before the unit.
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

}  // namespace peldor::bench
