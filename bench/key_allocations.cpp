// Heap allocations per key, counted by a replacement of the global operator new: the design path
// to the tuning screen, then Up arrows (each followed by a Down that takes C1 back), Down arrows
// and F10 reports, each counted from its bytes reaching the program to the program waiting again.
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

  struct Count {
    int keys = 0;
    std::uint64_t allocations = 0;
    std::uint64_t most = 0;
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
  std::uint64_t before = 0;
  session.keyboard.onKeySent = [&](const std::string& label, bool timed) {
    if (!timed) return;
    counting = label;
    before = allocations.load();
  };
  session.keyboard.onTimedDone = [&](std::chrono::nanoseconds) {
    const std::uint64_t made = allocations.load() - before;
    Count& count = counts[counting];
    ++count.keys;
    count.allocations += made;
    if (made > count.most) count.most = made;
  };
  session.run();

  std::printf("| key | keys | heap allocations per key | most in one key |\n");
  std::printf("|---|---:|---:|---:|\n");
  for (const auto& [label, count] : counts)
    std::printf("| %s | %d | %.2f | %llu |\n", label.c_str(), count.keys,
                static_cast<double>(count.allocations) / count.keys,
                static_cast<unsigned long long>(count.most));
  return 0;
}
