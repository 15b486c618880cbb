// SPDX-License-Identifier: GPL-3.0-or-later
// Heap allocations per key, counted by a replacement of the global operator new: the design path
// to the tuning screen, then Up arrows (each followed by a Down that takes C1 back), Down arrows
// and F10 reports, each counted from its bytes reaching the program to the program waiting again,
// in two parts: the key decoder's turning the bytes into a key press, and the rest (the press
// taken, the key action, the render).
// Usage: peldor_key_allocations [keys of each kind, default 100]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "bench/bench_session.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}

int main(int argc, char** argv) {
  using namespace peldor::bench;
  const int keys = argc > 1 ? std::atoi(argv[1]) : 100;

  struct Part {
    std::uint64_t allocations = 0;
    std::uint64_t most = 0;
    void add(std::uint64_t made) {
      allocations += made;
      if (made > most) most = made;
    }
  };
  struct Count {
    int keys = 0;
    Part decoding;
    Part action;
  };
  std::map<std::string, Count> counts;
  BenchSession session;
  session.typeDesignEntry();
  for (int i = 0; i < keys; ++i) {
    session.keyboard.send(sent::kUp, "Up arrow on the tuning screen", true);
    session.keyboard.send(sent::kDown, "Down arrow on the tuning screen", true);
  }
  for (int i = 0; i < keys; ++i) session.keyboard.send(sent::kF10, "F10 report", true);

  std::string counting;
  std::uint64_t sent = 0;
  std::uint64_t decoded = 0;
  session.keyboard.onKeySent = [&](const std::string& label, bool timed) {
    counting = timed ? label : "";
    sent = allocations.load();
  };
  session.keyboard.onKeyDecoded = [&] { decoded = allocations.load(); };
  session.keyboard.onTimedDone = [&](std::chrono::nanoseconds) {
    const std::uint64_t inAction = allocations.load() - decoded;  // before the map allocates
    Count& count = counts[counting];
    ++count.keys;
    count.decoding.add(decoded - sent);
    count.action.add(inAction);
  };
  session.run();

  std::printf(
      "| key | keys | allocations per key: decoding its bytes | most | the key action and its "
      "render | most |\n");
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  for (const auto& [label, count] : counts) {
    const auto counted = static_cast<double>(count.keys);
    std::printf("| %s | %d | %.2f | %llu | %.2f | %llu |\n", label.c_str(), count.keys,
                static_cast<double>(count.decoding.allocations) / counted,
                static_cast<unsigned long long>(count.decoding.most),
                static_cast<double>(count.action.allocations) / counted,
                static_cast<unsigned long long>(count.action.most));
  }
  return 0;
}
