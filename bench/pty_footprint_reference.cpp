// SPDX-License-Identifier: GPL-3.0-or-later
// The pseudo-terminal reference with a footprint, for the probe to set beside the program: for
// each key, before its one write of 28 bytes, it runs code or reads data spread as asked, so that
// the probe tells what a cache line or a page brought back after the wait between keys costs.
// Usage: peldor_pty_footprint_reference <what> <count> [huge]
//   code-pages N: N functions, each on a page of its own;
//   code-lines N: N functions, one to a cache line, one after another (at most 4096);
//   data-pages N: N cache lines, each on a page of its own, read in a scattered chain;
//   data-lines N: N cache lines one after another, read in a scattered chain;
//   huge: the data in one transparent huge page (2 MB) in place of 4 KB pages.
// It shows the title and the tuning screen's last words at once, so that the probe takes it for a
// program on its tuning screen (peldor_pty_keys --beside), answers nothing but arrows and F10,
// and ends on a lone ESC.
#include <sys/epoll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/pty_raw_terminal.h"

namespace {

using Step = long (*)(long);

template <int N>
[[gnu::noinline, gnu::aligned(4096)]] long onItsPage(long x) {
  asm volatile("");
  return x * 3 + N;
}

template <int N>
[[gnu::noinline, gnu::aligned(64)]] long onItsLine(long x) {
  asm volatile("");
  return x * 5 + N;
}

template <int... N>
constexpr std::array<Step, sizeof...(N)> pageSteps(std::integer_sequence<int, N...>) {
  return {&onItsPage<N>...};
}

template <int... N>
constexpr std::array<Step, sizeof...(N)> lineSteps(std::integer_sequence<int, N...>) {
  return {&onItsLine<N>...};
}

constexpr auto kPageSteps = pageSteps(std::make_integer_sequence<int, 128>{});
constexpr auto kLineSteps = lineSteps(std::make_integer_sequence<int, 4096>{});

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHuge = 2 << 20;

// The data: `count` lines `stride` bytes apart, each holding the offset of the next in an order
// shuffled once, so that every read waits for the one before, as a walk through objects does.
char* chainedLines(std::size_t stride, std::size_t count, bool huge) {
  const std::size_t size = std::max(stride * count, kHuge);
  void* raw =
      mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto* data = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(raw) + kHuge - 1) &
                                       ~static_cast<std::uintptr_t>(kHuge - 1));
  if (huge && madvise(data, size, MADV_HUGEPAGE) != 0) return nullptr;
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(12));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t next = order[(i + 1) % count] * stride;
    std::memcpy(data + order[i] * stride, &next, sizeof next);
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  const long asked = argc > 2 ? std::atol(argv[2]) : 0;
  const bool huge = argc > 3 && std::string_view(argv[3]) == "huge";
  const auto count = static_cast<std::size_t>(std::max(asked, 0L));
  const Step* steps = nullptr;
  std::size_t stepCount = 0;
  char* data = nullptr;
  if (what == "code-pages") {
    steps = kPageSteps.data();
    stepCount = std::min(count, kPageSteps.size());
  } else if (what == "code-lines") {
    steps = kLineSteps.data();
    stepCount = std::min(count, kLineSteps.size());
  } else if (what == "data-pages" || what == "data-lines") {
    data = chainedLines(what == "data-pages" ? kPage : 64, count, huge);
    if (data == nullptr) return 1;
  } else {
    return 2;
  }

  const int waiting = peldor::bench::rawTerminalWaitSet();
  if (waiting < 0) return 1;
  constexpr std::string_view kShown = "PELDOR, version 1.50 Function keys";
  if (write(STDOUT_FILENO, kShown.data(), kShown.size()) < 0) return 1;
  using peldor::bench::kArrowUpdate;
  std::array<char, 64> keys{};
  long sink = 0;
  for (;;) {
    epoll_event ready{};
    if (epoll_wait(waiting, &ready, 1, -1) < 0) continue;
    const ssize_t got = read(STDIN_FILENO, keys.data(), keys.size());
    if (got <= 0 || (got == 1 && keys[0] == '\x1b')) return 0;
    if (got < 3 || keys[0] != '\x1b') continue;  // the answers on the way to the tuning screen
    for (std::size_t i = 0; i < stepCount; ++i) sink = steps[i](sink);
    std::size_t at = 0;
    for (std::size_t i = 0; data != nullptr && i < count; ++i)
      std::memcpy(&at, data + at, sizeof at);
    sink += static_cast<long>(at);
    if (write(STDOUT_FILENO, kArrowUpdate.data(), kArrowUpdate.size()) < 0)
      return static_cast<int>(sink);
  }
}
