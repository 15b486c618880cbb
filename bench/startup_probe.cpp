// Starts the built program in a pseudo-terminal of 80 x 25 and times it from the fork to the
// title box text "PELDOR, version 1.50" in its output; reads its peak resident memory (VmHWM)
// there, presses ESC and waits for it to end. Answers the queries a terminal answers (device
// attributes, cursor position); the kitty keyboard query goes unanswered, as from a terminal
// without that protocol.
// Usage: peldor_startup_probe <runs> <program> [arguments...]
// (with /bin/echo "PELDOR, version 1.50" it gives the cost of the pty, fork and exec alone)
#include <errno.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

long statusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

void reply(int master, const std::string& bytes) {
  if (write(master, bytes.data(), bytes.size()) < 0) std::perror("write to the terminal");
}

std::string printable(const std::string& sequence) {
  std::string text;
  for (const char c : sequence) text += c == '\x1b' ? std::string("ESC") : std::string(1, c);
  return text;
}

// Answers each complete CSI query in the output from `from` on; leaves `from` at the first byte
// of a sequence that has not come whole yet.
void answerQueries(int master, const std::string& output, std::size_t& from, Run& run) {
  while (from < output.size()) {
    const std::size_t escape = output.find('\x1b', from);
    if (escape == std::string::npos || escape + 1 >= output.size()) {
      from = escape == std::string::npos ? output.size() : escape;
      return;
    }
    if (output[escape + 1] != '[') {
      from = escape + 1;
      continue;
    }
    std::size_t end = escape + 2;
    while (end < output.size() && (output[end] < 0x40 || output[end] > 0x7E)) ++end;
    if (end >= output.size()) {
      from = escape;
      return;
    }
    const std::string sequence = output.substr(escape, end + 1 - escape);
    if (sequence == "\x1b[c" || sequence == "\x1b[0c") {
      reply(master, "\x1b[?62;22c");  // a VT220-class terminal with ANSI colour
      run.queries.push_back(printable(sequence));
    } else if (sequence == "\x1b[6n") {
      reply(master, "\x1b[1;1R");
      run.queries.push_back(printable(sequence));
    } else if (sequence == "\x1b[?u") {
      run.queries.push_back(printable(sequence) + " (not answered)");
    }
    from = end + 1;
  }
}

Run probe(char** command) {
  Run run;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execv(command[0], command);
    _exit(127);
  }

  std::string output;
  std::size_t answered = 0;
  int status = 0;
  bool exited = false;
  while (!exited && Clock::now() - start < kGiveUpAfter) {
    pollfd terminal{master, POLLIN, 0};
    if (poll(&terminal, 1, 10) > 0) {
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
    }
    answerQueries(master, output, answered, run);
    if (!run.titleSeen && output.find(kTitleText) != std::string::npos) {
      run.titleSeen = true;
      run.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.peakKb = statusField(child, "VmHWM");
      run.residentKb = statusField(child, "VmRSS");
      reply(master, "\x1b");
    }
    exited = waitpid(child, &status, WNOHANG) == child;
  }
  if (!exited) {
    run.killed = true;
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }
  close(master);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
