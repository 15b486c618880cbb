// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the built program in a pseudo-terminal of 80 x 25 and times it from the fork to the
// title box text "PELDOR, version 1.50" in its output; reads its peak resident memory (VmHWM)
// there, presses ESC and waits for it to end. Answers the queries a terminal answers (device
// attributes, cursor position); the kitty keyboard query goes unanswered, as from a terminal
// without that protocol.
// Usage: peldor_startup_probe <runs> <program> [arguments...]
// (with /bin/echo "PELDOR, version 1.50" it gives the cost of the pty, fork and exec alone)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/pty_child.h"

namespace {

using Clock = std::chrono::steady_clock;
using peldor::bench::PtyChild;

constexpr const char* kTitleText = "PELDOR, version 1.50";
constexpr auto kGiveUpAfter = std::chrono::seconds(10);

struct Run {
  bool titleSeen = false;
  double startupMs = 0;
  long peakKb = -1;      // VmHWM at the title box
  long residentKb = -1;  // VmRSS at the title box
  int exitStatus = -1;
  bool killed = false;               // it did not end by itself in time and was sent SIGTERM
  std::vector<std::string> queries;  // the terminal queries it sent, as text
};

Run probe(char** command) {
  Run run;
  const Clock::time_point start = Clock::now();
  PtyChild child(command);
  while (!child.ended() && Clock::now() - start < kGiveUpAfter) {
    child.read(std::chrono::milliseconds(10));
    if (!run.titleSeen && child.output().find(kTitleText) != std::string::npos) {
      run.titleSeen = true;
      run.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.peakKb = peldor::bench::statusField(child.pid(), "VmHWM");
      run.residentKb = peldor::bench::statusField(child.pid(), "VmRSS");
      child.send("\x1b");
    }
  }
  run.killed = !child.ended();
  run.exitStatus = child.waitForEnd(std::chrono::milliseconds(0));
  run.queries = child.queries();
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: %s <runs> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<double> startups;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    const Run run = probe(argv + 2);
    if (!run.titleSeen) {
      std::printf("run %d: no title box; %s, status %d\n", i + 1,
                  run.killed ? "ended by SIGTERM after 10 s" : "it ended by itself",
                  run.exitStatus);
      return 1;
    }
    std::printf("run %d: title box after %.2f ms, VmHWM %ld kB, VmRSS %ld kB, %s, exit status %d",
                i + 1, run.startupMs, run.peakKb, run.residentKb,
                run.killed ? "did not end after ESC (SIGTERM)" : "ended by ESC", run.exitStatus);
    for (const std::string& query : run.queries) std::printf("; query %s", query.c_str());
    std::printf("\n");
    startups.push_back(run.startupMs);
    peakKb = std::max(peakKb, run.peakKb);
  }
  std::printf("start-up to the title box: median %.2f ms, min %.2f ms, max %.2f ms over %d runs\n",
              median(startups), *std::min_element(startups.begin(), startups.end()),
              *std::max_element(startups.begin(), startups.end()), runs);
  std::printf("peak resident memory at the title box (VmHWM): %ld kB\n", peakKb);
  return 0;
}
