// SPDX-License-Identifier: GPL-3.0-or-later
// The network's formulas and routines on pseudo-random singles, in the build's own extended
// arithmetic, one case a line in hex bits: the browser tests run it natively (the x87's long
// double) and as WebAssembly in node (binary128 steps, the extended x^2) and compare the lines.
// The routines run as the screens run them: the design entry's designTee, the tuning screen's
// reactances and analysis after an adjustment of each part, and the loss panel's analyseLoss.
// Usage: web_network_values CASES > values.txt
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "network/formulas.h"
#include "network/network.h"
#include "platform/headless/virtual_clock.h"

namespace peldor {
namespace {

// Devices for routines that never wait for a key: the clock runs on to each deadline.
class NoDisplay : public Display {
 public:
  void show(const ScreenImage&, RowSet) override {}
};
class NoKeys : public Keyboard {
 public:
  explicit NoKeys(VirtualClock& clock) : clock_(clock) {}
  void takePresses(std::vector<KeyPress>&) override {}
  void waitForInput(std::optional<Nanos> deadline) override {
    if (!deadline) throw std::logic_error("a routine waited for a key");
    clock_.advanceTo(*deadline);
  }

 private:
  VirtualClock& clock_;
};
class NoTones : public ToneOutput {
 public:
  void start(int, Nanos) override {}
  void stop() override {}
  void bell() override {}
};
class NoView : public ResultsView {
 public:
  void showResults() override {}
};

// The same sequence in every build: xorshift64*, not the standard distributions, whose
// algorithms differ between standard libraries.
class Singles {
 public:
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // A single of either sign (or positive) with an exponent from -12 to 24.
  float any(bool anySign = true) {
    const std::uint64_t r = next();
    const auto exponent = static_cast<std::uint32_t>(127 - 12 + (r >> 40) % 37);
    const auto sign = anySign ? static_cast<std::uint32_t>(r >> 63) << 31 : 0u;
    const auto bits = sign | exponent << 23 | static_cast<std::uint32_t>(r & 0x7FFFFF);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // A single from low to high, of a uniformly random significand.
  float within(float low, float high) {
    return low + (high - low) * static_cast<float>(next() >> 40) / 16777216.0f;
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

std::uint32_t bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// A NaN is "nan" whatever its sign and payload, which the x87 and WebAssembly make differently
// and the program never shows.
void printSingle(float f) {
  if (std::isnan(f))
    std::printf(" nan");
  else
    std::printf(" %08" PRIx32, bits(f));
}

void print(const char* name, std::initializer_list<float> args,
           std::initializer_list<float> results) {
  std::printf("%s", name);
  for (float a : args) printSingle(a);
  std::printf(" ->");
  for (float r : results) printSingle(r);
  std::printf("\n");
}

void printNetwork(const char* step, const TeeNetwork& n) {
  print(step, {},
        {n.capPF[1], n.capPF[2], n.indUH[1], n.omega, n.capReactance[1], n.capReactance[2],
         n.indReactance[1], n.coilLossR, n.designXL, n.rin, n.xin, n.reflectionMag, n.swr,
         n.lossFraction, n.r0True, n.r0Normalised, n.vC1, n.vC2});
}

void formulas(Singles& s) {
  float a = s.any(), b = s.any(), c = s.any(), d = s.any();
  const float pa = s.any(false), pb = s.any(false), pc = s.any(false);
  const Impedance z = parallelCombine(a, b, c, d);
  print("parallelCombine", {a, b, c, d}, {z.r, z.x});
  print("seriesToParallel", {a, b}, {seriesToParallel(a, b)});
  print("megahertzToHertz", {pa}, {megahertzToHertz(pa)});
  print("hertzToOmega", {pa}, {hertzToOmega(pa)});
  print("designOmega", {pa}, {designOmega(pa)});
  print("coilLossFromCoil", {pa, pb, pc}, {coilLossFromCoil(pa, pb, pc)});
  print("coilLossFromDesign", {a, pb}, {coilLossFromDesign(a, pb)});
  print("capacitorReactance", {pa, pb}, {capacitorReactance(pa, pb)});
  print("coilReactance", {pa, pb}, {coilReactance(pa, pb)});
  print("steppedCapacitorReactance", {a, b, c}, {steppedCapacitorReactance(a, b, c)});
  print("seriesSum", {a, b}, {seriesSum(a, b)});
  print("reflectionMagnitude", {a, b}, {reflectionMagnitude(a, b)});
  print("standingWaveRatio", {pa}, {standingWaveRatio(pa)});
  print("conductanceSum", {pa, pb}, {conductanceSum(pa, pb)});
  print("conductance", {pa}, {conductance(pa)});
  print("lossShare", {pa, pb}, {lossShare(pa, pb)});
  print("lossPercent", {pa}, {lossPercent(pa)});
  print("parallelFormResistance", {a, b}, {parallelFormResistance(a, b)});
  print("r0FromC1", {a}, {r0FromC1(a)});
  print("normaliseR0", {pa}, {normaliseR0(pa)});
  print("trueR0", {pa}, {trueR0(pa)});
  print("voltageAcrossC1", {pa}, {voltageAcrossC1(pa)});
  print("voltageAcrossC2", {a, b, c, d}, {voltageAcrossC2(a, b, c, d)});
  print("sourceSeriesReactance", {pa}, {sourceSeriesReactance(pa)});
  print("loadSeriesReactance", {pa, pb}, {loadSeriesReactance(pa, pb)});
  print("shuntReactance", {a, b, c}, {shuntReactance(a, b, c)});
  print("mergedShuntReactance", {a, b}, {mergedShuntReactance(a, b)});
  print("capacitanceFor", {pa, pb}, {capacitanceFor(pa, pb)});
  print("inductanceFor", {a, pb}, {inductanceFor(a, pb)});
}

// A design at a random load, R0 and frequency, then an adjustment of each part as the tuning
// screen's keys make them, each followed by the reactances, the analysis and the losses.
void routines(Singles& s, Console& con) {
  TeeNetwork net;
  net.capCount = 2;
  net.indCount = 1;
  net.loadR = s.within(1, 1000);
  net.loadX = s.within(-1000, 1000);
  net.frequencyMHz = s.within(1.8f, 30);
  net.r0 = s.within(1000, 5000);  // above the load and Z0, as the design entry asks
  net.coilQ = s.within(20, 500);
  net.omega = designOmega(net.frequencyMHz);
  designTee(net, con);
  net.coilLossR = coilLossFromDesign(net.designXL, net.coilQ);
  printNetwork("design", net);
  NoView view;
  const auto analyse = [&](const char* step) {
    refreshReactances(net, con);
    analyseNetwork(net, con, view);
    analyseLoss(net, con);
    printNetwork(step, net);
  };
  analyse("analysed");
  net.capPF[1] = net.capPF[1] + s.within(-10, 10);
  analyse("C1 stepped");
  net.capPF[2] = net.capPF[2] + s.within(-10, 10);
  analyse("C2 stepped");
  net.indUH[1] = net.indUH[1] + s.within(-0.5f, 0.5f);
  net.coilLossR = coilLossFromCoil(net.omega, net.indUH[1], net.coilQ);
  analyse("L stepped");
  net.loadXStep = s.within(-5, 5);
  net.capReactance[2] = steppedCapacitorReactance(net.capPF[2], net.omega, net.loadXStep);
  net.loadX = net.loadX + net.loadXStep;
  analyse("load X stepped");
}

}  // namespace
}  // namespace peldor

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_network_values CASES\n");
    return 2;
  }
  using namespace peldor;
  const long cases = std::strtol(argv[1], nullptr, 10);
  VirtualClock clock;
  NoDisplay display;
  NoKeys keys(clock);
  NoTones tones;
  Console con(Devices{display, keys, tones, clock});
  con.beginRun();
  Singles singles;
  for (long i = 0; i < cases; ++i) {
    formulas(singles);
    routines(singles, con);
  }
  return 0;
}
