// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on its real terminal devices, in a pseudo-terminal of 80 x 25: the design
// path to the tuning screen, then Up and Down arrows in turn and F10 reports (with C1 changed
// between them, so that each report shows other figures), one key at a time,
// each read back until the program has been quiet for a while. For each kind of key: the CPU it
// cost the program by the kernel's own accounting (the sum_exec_runtime of all its threads, from
// /proc/<pid>/task/*/schedstat, read before the key and after its output), the bytes it wrote,
// and, in a second session with strace -c -f attached for the keys alone, its system calls.
// Usage: peldor_pty_keys [--bare] <program> [keys of each kind, default 200]
//        peldor_pty_keys --beside <program> <reference> [keys of each kind [program...]]
// With "cat" for the program, the same keys go to cat on a raw terminal, which reads each and
// writes it back: the cost of the pseudo-terminal, the read, the write and the wait alone.
// With --bare the program is not this one: the keys go to it as soon as it is quiet (for
// peldor_pty_reference, which answers each key with one wait, one read and one write).
// With --beside the program, the reference and cat run at once, each in its own pseudo-terminal,
// all on the one CPU the probe runs on, and each key (Up, F10, Down, F10 in turn) goes to all
// three in turn (the order turned round every key), so that all three pay for the same state of
// the machine (the reference and cat answer F10 as they answer an arrow): the
// same CPU, caches emptied by the same work in between. The report sets the program's medians
// beside theirs and gives what the program costs above the reference, key by key. Programs
// named after the count of keys (builds of the program made otherwise, or
// "peldor_pty_footprint_reference <what> <count>" with its arguments) join them, each on its own
// tuning screen, so that builds are compared in the same state of the machine.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pty_child.h"

namespace {

using peldor::bench::PtyChild;
using std::chrono::milliseconds;

// How long the program must stay quiet after a key before the key counts as done: far longer
// than any key takes, so that every byte of it is in.
constexpr milliseconds kQuiet(5);
constexpr milliseconds kQuietTraced(20);

struct KeyKind {
  const char* name;
  std::string_view bytes;
  bool counted = true;
};
constexpr KeyKind kUp{"Up arrow on the tuning screen", "\x1b[A"};
constexpr KeyKind kDown{"Down arrow on the tuning screen", "\x1b[B"};
constexpr KeyKind kF10{"F10 report on the tuning screen (C1 changed before each)", "\x1b[21~"};
// Between the F10 reports, so that each report has other figures to show.
constexpr KeyKind kUpUncounted{"", "\x1b[A", false};
constexpr KeyKind kDownUncounted{"", "\x1b[B", false};

// The CPU time the kernel has accounted to all the threads of the process, in nanoseconds.
long long cpuNanos(pid_t pid) {
  long long total = 0;
  std::error_code error;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long runtime = 0;
    if (schedstat >> runtime) total += runtime;
  }
  return total;
}

double medianOf(std::vector<long long> nanos) {
  std::sort(nanos.begin(), nanos.end());
  const std::size_t n = nanos.size();
  if (n == 0) return 0;
  const double middle =
      n % 2 == 1 ? static_cast<double>(nanos[n / 2])
                 : (static_cast<double>(nanos[n / 2 - 1]) + static_cast<double>(nanos[n / 2])) / 2;
  return middle / 1000.0;
}

constexpr std::string_view kTitle = "PELDOR, version 1.50";

bool toTuningScreen(PtyChild& child) {
  if (!child.readUntil(kTitle, 0, milliseconds(5000))) return false;
  // Not x: X and Z are bound from start-up.
  for (const char* answer : {"a", "\r", "50\r", "0\r", "100\r", "3.5\r", "100\r"}) {
    child.readUntilQuiet(milliseconds(50));
    child.send(answer);
  }
  return child.readUntil("Function keys", 0, milliseconds(5000));
}

struct Figures {
  std::vector<long long> cpuNanos;  // of each key
  std::size_t bytes = 0;

  double medianMicros() const { return medianOf(cpuNanos); }
  double meanMicros() const {
    long long total = 0;
    for (const long long nanos : cpuNanos) total += nanos;
    return static_cast<double>(total) / static_cast<double>(cpuNanos.size()) / 1000.0;
  }
};

void pressInTurn(PtyChild& child, const std::vector<KeyKind>& kinds, int rounds, milliseconds quiet,
                 std::map<std::string, Figures>* figures) {
  for (int i = 0; i < rounds; ++i) {
    for (const KeyKind& kind : kinds) {
      const long long before = figures ? cpuNanos(child.pid()) : 0;
      child.send(kind.bytes);
      const std::size_t bytes = child.readUntilQuiet(quiet);
      if (!figures || !kind.counted) continue;
      Figures& f = (*figures)[kind.name];
      f.cpuNanos.push_back(cpuNanos(child.pid()) - before);
      f.bytes += bytes;
    }
  }
}

// Runs strace -c -f on the program while the keys are pressed; returns the calls by name.
std::map<std::string, long> countSystemCalls(PtyChild& child, const std::vector<KeyKind>& kinds,
                                             int rounds) {
  const std::string report = std::filesystem::temp_directory_path() /
                             ("peldor_pty_keys." + std::to_string(getpid()) + ".strace");
  int messages[2];
  if (pipe(messages) != 0) return {};
  const pid_t tracer = fork();
  if (tracer == 0) {
    dup2(messages[1], STDERR_FILENO);
    close(messages[0]);
    const std::string pid = std::to_string(child.pid());
    execlp("strace", "strace", "-f", "-c", "-o", report.c_str(), "-p", pid.c_str(), nullptr);
    _exit(127);
  }
  close(messages[1]);
  // strace says on its standard error when it has attached.
  std::string said;
  char buffer[256];
  ssize_t got;
  while (said.find("attached") == std::string::npos &&
         (got = read(messages[0], buffer, sizeof buffer)) > 0)
    said.append(buffer, static_cast<std::size_t>(got));
  if (said.find("attached") == std::string::npos) {
    waitpid(tracer, nullptr, 0);
    return {};
  }
  child.readUntilQuiet(kQuietTraced);
  pressInTurn(child, kinds, rounds, kQuietTraced, nullptr);
  kill(tracer, SIGINT);
  waitpid(tracer, nullptr, 0);
  close(messages[0]);

  std::map<std::string, long> calls;
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.size() < 5 || words[0].find_first_not_of("0123456789.") != std::string::npos)
      continue;
    calls[words.back()] = std::atol(words[3].c_str());
  }
  std::filesystem::remove(report);
  return calls;
}

void printSystemCalls(const char* name, const std::map<std::string, long>& calls, int keys) {
  if (calls.empty()) {
    std::printf("| %s | not measured (strace could not attach) | |\n", name);
    return;
  }
  std::string which;
  for (const auto& [call, count] : calls) {
    if (call == "total") continue;
    if (!which.empty()) which += ", ";
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", call.c_str(), static_cast<double>(count) / keys);
    which += text;
  }
  const auto total = calls.find("total");
  std::printf("| %s | %.2f | %s |\n", name,
              total == calls.end() ? 0.0 : static_cast<double>(total->second) / keys,
              which.c_str());
}

char** catCommand() {
  static std::string shell = "/bin/sh";
  static std::string dashC = "-c";
  static std::string rawCat = "stty raw -echo && exec cat";
  static char* command[] = {shell.data(), dashC.data(), rawCat.data(), nullptr};
  return command;
}

// The CPU one key costs a child: sent, read back until quiet.
long long keyCost(PtyChild& child, std::string_view bytes) {
  const long long before = cpuNanos(child.pid());
  child.send(bytes);
  child.readUntilQuiet(kQuiet);
  return cpuNanos(child.pid()) - before;
}

int beside(const std::vector<char*>& programs, char* reference, int keys) {
  // Where a process runs changes what its keys cost by more than the program's own work does:
  // the probe and the others run on one CPU, which the children take over from the probe.
  if (const int cpu = sched_getcpu(); cpu >= 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  std::vector<std::unique_ptr<PtyChild>> children;
  for (char* program : programs) {
    // A program named with its arguments, separated by spaces.
    std::vector<std::string> words;
    std::istringstream named(program);
    for (std::string word; named >> word;) words.push_back(word);
    std::vector<char*> command;
    for (std::string& word : words) command.push_back(word.data());
    command.push_back(nullptr);
    children.push_back(std::make_unique<PtyChild>(command.data()));
  }
  char* referenceCommand[] = {reference, nullptr};
  children.push_back(std::make_unique<PtyChild>(referenceCommand));
  children.push_back(std::make_unique<PtyChild>(catCommand()));
  const std::size_t programCount = programs.size();
  // A program's start-up queries are answered only when its output is read, and an answer that
  // comes too late reads as typed keys: all of them are read in turn until each shows its title.
  const auto started = std::chrono::steady_clock::now();
  for (std::size_t shown = 0;
       shown < programCount && std::chrono::steady_clock::now() - started < milliseconds(5000);) {
    shown = 0;
    for (std::size_t p = 0; p < programCount; ++p) {
      children[p]->read(milliseconds(0));
      if (children[p]->output().find(kTitle) != std::string::npos) ++shown;
    }
  }
  for (std::size_t p = 0; p < programCount; ++p)
    if (!toTuningScreen(*children[p])) {
      std::printf("Not measured: the tuning screen did not appear.\n");
      return 1;
    }
  for (std::size_t p = programCount; p < children.size(); ++p)
    children[p]->readUntilQuiet(milliseconds(200));

  // costs[kind][child]: the CPU of each key; the reference is programCount, cat the last.
  std::map<std::string, std::vector<std::vector<long long>>> costs;
  const std::size_t n = children.size();
  // An F10 report after each arrow, so that each report has other figures to show.
  const std::array<const KeyKind*, 4> cycle{&kUp, &kF10, &kDown, &kF10};
  for (int i = 0; i < keys; ++i) {
    for (std::size_t k = 0; k < cycle.size(); ++k) {
      const KeyKind& kind = *cycle[k];
      auto& c = costs[kind.name];
      c.resize(n);
      // Each child in each place in turn, forwards and backwards, so that none of them always
      // comes after another.
      const std::size_t turn = cycle.size() * static_cast<std::size_t>(i) + k;
      const bool backwards = (turn / n) % 2 == 1;
      for (std::size_t j = 0; j < n; ++j) {
        const std::size_t place = (turn + (backwards ? n - 1 - j : j)) % n;
        c[place].push_back(keyCost(*children[place], kind.bytes));
      }
    }
  }
  for (std::size_t p = 0; p < programCount; ++p) {
    children[p]->send("\x1b");
    children[p]->waitForEnd(milliseconds(2000));
  }
  children[programCount]->send("\x04");
  children[programCount + 1]->send("\x04");

  std::printf(
      "| key, interleaved | keys | program, median | reference, median | cat, median | program "
      "less reference: medians | key by key, median |\n"
      "|---|---:|---:|---:|---:|---:|---:|\n");
  for (std::size_t p = 0; p < programCount; ++p) {
    for (const KeyKind& kind : {kUp, kDown, kF10}) {
      const auto& c = costs[kind.name];
      std::vector<long long> above;
      for (std::size_t key = 0; key < c[p].size(); ++key)
        above.push_back(c[p][key] - c[programCount][key]);
      const double ours = medianOf(c[p]);
      const double least = medianOf(c[programCount]);
      const std::string name =
          programCount == 1 ? kind.name : std::string(programs[p]) + ": " + kind.name;
      std::printf("| %s | %zu | %.1f us | %.1f us | %.1f us | %.1f us | %.1f us |\n", name.c_str(),
                  c[p].size(), ours, least, medianOf(c[programCount + 1]), ours - least,
                  medianOf(above));
    }
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--beside") {
    if (argc < 4) {
      std::fprintf(stderr,
                   "usage: %s --beside <program> <reference> [keys of each kind [program...]]\n",
                   argv[0]);
      return 2;
    }
    std::vector<char*> programs{argv[2]};
    for (int more = 5; more < argc; ++more) programs.push_back(argv[more]);
    return beside(programs, argv[3], argc > 4 ? std::atoi(argv[4]) : 200);
  }
  const bool bare = argc > 1 && std::string_view(argv[1]) == "--bare";
  if (bare) {
    --argc;
    ++argv;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [--bare] <program> [keys of each kind]\n", argv[0]);
    return 2;
  }
  const int keys = argc > 2 ? std::atoi(argv[2]) : 200;
  const bool cat = std::string_view(argv[1]) == "cat";
  char* programCommand[] = {argv[1], nullptr};
  char** command = cat ? catCommand() : programCommand;
  auto ready = [cat, bare](PtyChild& child) {
    if (!cat && !bare) return toTuningScreen(child);
    child.readUntilQuiet(milliseconds(200));
    return true;
  };
  auto end = [cat, bare](PtyChild& child) {
    child.send(cat || bare ? "\x04" : "\x1b");  // those on a raw terminal end by SIGTERM
    child.waitForEnd(milliseconds(cat || bare ? 100 : 2000));
  };

  std::map<std::string, Figures> figures;
  {
    PtyChild child(command);
    if (!ready(child)) {
      std::printf("Not measured: the tuning screen did not appear.\n");
      return 1;
    }
    pressInTurn(child, {kUp, kDown}, keys, kQuiet, &figures);
    pressInTurn(child, {kUpUncounted, kF10, kDownUncounted, kF10}, keys / 8, kQuiet, &figures);
    end(child);
  }
  std::printf(
      "| key | keys | CPU per key, median | CPU per key, mean | bytes per key |\n"
      "|---|---:|---:|---:|---:|\n");
  for (const KeyKind& kind : {kUp, kDown, kF10}) {
    const Figures& f = figures[kind.name];
    const auto count = static_cast<double>(f.cpuNanos.size());
    std::printf("| %s | %zu | %.1f us | %.1f us | %.1f |\n", kind.name, f.cpuNanos.size(),
                f.medianMicros(), f.meanMicros(), static_cast<double>(f.bytes) / count);
  }

  std::printf("\n| keys | system calls per key | by name |\n|---|---:|---|\n");
  PtyChild child(command);
  if (!ready(child)) return 1;
  const int traced = keys / 4 > 0 ? keys / 4 : 1;
  printSystemCalls("Up and Down arrows in turn", countSystemCalls(child, {kUp, kDown}, traced),
                   2 * traced);
  printSystemCalls("Up, F10, Down, F10 in turn",
                   countSystemCalls(child, {kUp, kF10, kDown, kF10}, traced / 2 + 1),
                   4 * (traced / 2 + 1));
  end(child);
  return 0;
}
