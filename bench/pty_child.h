// SPDX-License-Identifier: GPL-3.0-or-later
// A program started in a pseudo-terminal of 80 x 25 for the probes: its output collected, the
// queries a terminal answers (device attributes, cursor position) answered as a VT220-class
// terminal does, the kitty keyboard query left unanswered, and bytes sent as typed keys.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace peldor::bench {

class PtyChild {
 public:
  // Forks and executes the command (argv style, ending in nullptr) with TERM=xterm-256color.
  explicit PtyChild(char** command);
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  pid_t pid() const { return pid_; }
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }
  // The queries it sent, as text, in order.
  const std::vector<std::string>& queries() const { return queries_; }

  // Reads what arrives within `timeout` (0: only what is there) and answers the queries in it.
  // Returns the number of bytes read.
  std::size_t read(std::chrono::milliseconds timeout);
  // Reads until the output holds `text` after the offset, or `limit` passes; true when it came.
  bool readUntil(std::string_view text, std::size_t from, std::chrono::milliseconds limit);
  // Reads until nothing more came for `quiet`; returns the bytes read.
  std::size_t readUntilQuiet(std::chrono::milliseconds quiet);
  void send(std::string_view bytes);

  // Whether it has ended; when it has, its exit status (128 + signal for a signal).
  bool ended();
  int exitStatus() const { return exitStatus_; }
  // Ends it with SIGTERM when it does not end within `limit`; returns its exit status.
  int waitForEnd(std::chrono::milliseconds limit);

 private:
  void answerQueries();

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
  std::size_t answered_ = 0;  // output up to here has been looked at for queries
  std::vector<std::string> queries_;
  bool ended_ = false;
  int exitStatus_ = -1;
};

// A field of /proc/<pid>/status in kB (VmHWM, VmRSS), -1 when not there.
long statusField(pid_t pid, const std::string& name);

}  // namespace peldor::bench
