// SPDX-License-Identifier: GPL-3.0-or-later
// The long differential run of the web build's arithmetic against the x87: x^2 on 10^8 singles
// of every exponent (equal results, and the singles of R0 from C1 and of the reflection that use
// it), spread over the machine's cores. Prints a Markdown table.
// Usage: peldor_extended_square_agreement [inputs]   (default 100000000)
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "network/formula_steps.h"
#include "network/formulas.h"
#include "tests/network/binary128.h"

namespace {

using namespace peldor;
using testing::Binary128;
using Web = steps::Formulas<testing::WebArithmetic>;

struct Counts {
  long inputs = 0;
  long squareEqual = 0;
  long r0Equal = 0;
  long r0Ties = 0;  // differing where the exact x^2 puts R0 on a midpoint of two singles
  long reflectionEqual = 0;
};

bool same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

// One unit apart, with the exact value within 2^-60 of their midpoint, relatively.
bool atTie(float a, float b, Binary128 exact) {
  if (std::nextafter(a, b) != b) return false;
  const Binary128 midpoint = (static_cast<Binary128>(a) + static_cast<Binary128>(b)) / 2;
  const Binary128 distance = (exact - midpoint) / midpoint;
  return distance < 0x1p-60 && distance > -0x1p-60;
}

Counts run(std::uint64_t seed, long inputs) {
  Counts c;
  testing::SingleSource singles(seed, -126, 127);
  testing::SingleSource figures(seed + 1, -12, 24);
  for (long i = 0; i < inputs; ++i) {
    const float x = singles.next();
    const long double native = square(x);
    if (native == static_cast<long double>(soft::square(static_cast<Binary128>(x))))
      ++c.squareEqual;
    const float c1 = figures.next();
    const float nativeR0 = r0FromC1(c1);
    const float webR0 = Web::r0FromC1(c1);
    if (same(nativeR0, webR0))
      ++c.r0Equal;
    else if (atTie(nativeR0, webR0, static_cast<Binary128>(c1) * c1 / 50 + 50))
      ++c.r0Ties;
    const float rin = figures.next(false);
    if (same(reflectionMagnitude(rin, c1), Web::reflectionMagnitude(rin, c1))) ++c.reflectionEqual;
    ++c.inputs;
  }
  return c;
}

void row(const char* what, long equal, long inputs) {
  std::printf("| %s | %ld | %ld | %.7f %% |\n", what, inputs, inputs - equal,
              100.0 * static_cast<double>(equal) / static_cast<double>(inputs));
}

}  // namespace

int main(int argc, char** argv) {
  const long inputs = argc > 1 ? std::atol(argv[1]) : 100'000'000L;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<Counts> parts(threads);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      const long share = inputs / threads + (t < inputs % threads ? 1 : 0);
      parts[t] = run(1000 + 2 * t, share);
    });
  for (std::thread& w : workers) w.join();
  Counts total;
  for (const Counts& p : parts) {
    total.inputs += p.inputs;
    total.squareEqual += p.squareEqual;
    total.r0Equal += p.r0Equal;
    total.r0Ties += p.r0Ties;
    total.reflectionEqual += p.reflectionEqual;
  }
  std::printf("| quantity | inputs | differing | equal |\n|---|---:|---:|---:|\n");
  row("x^2, extended (64-bit significand)", total.squareEqual, total.inputs);
  row("R0 from C1, single", total.r0Equal, total.inputs);
  row("R0 from C1, single, where the exact x^2 does not put it on a tie",
      total.r0Equal + total.r0Ties, total.inputs);
  row("reflection magnitude, single", total.reflectionEqual, total.inputs);
  return 0;
}
