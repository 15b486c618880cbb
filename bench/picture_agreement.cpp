// SPDX-License-Identifier: GPL-3.0-or-later
// The long comparison of the console's picture formatter with the reference built on snprintf:
// every picture compared on the special values, the rounding boundaries and millions of
// pseudo-random singles, on several threads; then the time of one field, ours and the
// reference's. Exits 1 at the first difference, which it prints.
// Usage: peldor_picture_agreement [millions of singles, default 20] [threads, default 4]
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "console/picture.h"
#include "tests/support/picture_cases.h"
#include "tests/support/snprintf_picture.h"

namespace {

using peldor::formatPicture;
using peldor::reference::snprintfPicture;
using peldor::testing::comparedPictures;

// Shared by all workers: the first difference sets it, and the other threads' loops then stop at
// their next pass.
std::atomic<bool> differed{false};

// Formats the value in every compared picture both ways and stops at the first picture whose texts
// differ, so one bad value gives at most one printed line.
bool agree(float value) {
  for (const std::string_view picture : comparedPictures()) {
    const std::string wanted = snprintfPicture(value, picture);
    if (formatPicture(value, picture).text() == wanted) continue;
    // exchange returns the old value, so only the thread that turns the flag from false to true
    // prints, even if two threads find differences at once.
    if (!differed.exchange(true))
      std::printf("differs: 0x%08X in \"%.*s\": [%.*s], the reference [%s]\n",
                  std::bit_cast<std::uint32_t>(value), static_cast<int>(picture.size()),
                  picture.data(), static_cast<int>(formatPicture(value, picture).text().size()),
                  formatPicture(value, picture).text().data(), wanted.c_str());
    return false;
  }
  return true;
}

// Nanoseconds per field of one formatter over the program's pictures.
template <typename Format>
double nanosPerField(Format format) {
  // The fixed seed gives both formatters the same values, and they are drawn before the clock
  // starts so that generating them is not timed.
  peldor::testing::RandomSingles random(7);
  std::vector<float> values(100'000);
  for (float& value : values) value = random.moderate();
  std::size_t sink = 0;
  const auto start = std::chrono::steady_clock::now();
  // Relies on the program's own pictures being the first kProgramPictures entries of
  // comparedPictures().
  for (const float value : values)
    for (std::size_t p = 0; p < peldor::testing::kProgramPictures; ++p)
      sink += format(value, comparedPictures()[p]);
  const auto took = std::chrono::steady_clock::now() - start;
  // Using the summed lengths keeps the compiler from discarding the formatting as dead work.
  if (sink == 0) std::printf(" ");
  return std::chrono::duration<double, std::nano>(took).count() /
         static_cast<double>(values.size() * peldor::testing::kProgramPictures);
}

}  // namespace

int main(int argc, char** argv) {
  const long millions = argc > 1 ? std::atol(argv[1]) : 20;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 4;
  const std::size_t pictures = comparedPictures().size();

  std::vector<float> fixed = peldor::testing::specialValues();
  const std::vector<float> boundaries = peldor::testing::roundingBoundaries();
  fixed.insert(fixed.end(), boundaries.begin(), boundaries.end());
  // The fixed values run on the main thread first, so a difference here ends the program before
  // any worker exists.
  for (const float value : fixed)
    if (!agree(value)) return 1;

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  // With the defaults, 20 million over 4 threads is 5,000,000 singles each.
  const long perThread = millions * 1'000'000 / threads;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([t, perThread] {
      // A seed per thread gives each its own sequence, repeatable for the same thread count.
      peldor::testing::RandomSingles random(1000 + static_cast<std::uint64_t>(t));
      // Each pass checks two singles, one of any bits and one moderate, hence the step of 2:
      // 5,000,000 singles take 2,500,000 passes.
      for (long i = 0; i < perThread && !differed; i += 2) {
        if (!agree(random.any())) return;
        if (!agree(random.moderate())) return;
      }
    });
  }
  // Joining comes before the flag is read, so that every worker's result is in; destroying a
  // thread still joinable would also terminate the program.
  for (std::thread& worker : workers) worker.join();
  if (differed) return 1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf(
      "%zu special and boundary singles and %ld million pseudo-random ones (half of any bits, "
      "half of magnitude 2^-24 to 2^24), each in %zu pictures: %.0f million fields, all equal to "
      "the reference (%.0f s on %d threads)\n",
      fixed.size(), millions, pictures,
      static_cast<double>(fixed.size() + static_cast<std::size_t>(perThread) * threads) *
          static_cast<double>(pictures) / 1e6,
      seconds, threads);
  // Timed only after the workers have finished, so that they do not compete with the measurement.
  const double ours =
      nanosPerField([](float v, std::string_view p) { return formatPicture(v, p).text().size(); });
  const double reference =
      nanosPerField([](float v, std::string_view p) { return snprintfPicture(v, p).size(); });
  std::printf("one field in the program's pictures: %.0f ns, the snprintf reference %.0f ns\n",
              ours, reference);
  return 0;
}
