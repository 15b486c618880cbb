// SPDX-License-Identifier: GPL-3.0-or-later
// The adjustment actions. Every change is one store, so one rounding to single precision; the
// guards compare singles strictly, so a value at its limit stays.
#include "screens/adjustments.h"

#include "network/formulas.h"
#include "network/network.h"
#include "screens/tuning_screen.h"

namespace peldor {
namespace {

constexpr float kFineStep = 0.1f;
constexpr float kCoarseStep = 1;
constexpr float kLowestInductance = 0.2f;
constexpr float kInductanceStep = 0.1f;

void analyse(Program& p) {
  p.con.stepBoundary();
  analyseNetwork(p.net, p.con, p);
}

void settings(Program& p) {
  p.con.stepBoundary();
  showSettings(p);
}

// Up and Right: the capacitance grows by the step, with no limit.
void raiseCapacitance(Program& p, std::size_t capacitor) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  net.capPF[capacitor] = net.capPF[capacitor] + net.capStep;
  analyse(p);
  p.con.stepBoundary();
}

// Down and Left: only a capacitance above 1 pF shrinks, but the analysis runs either way.
void lowerCapacitance(Program& p, std::size_t capacitor) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  if (net.capPF[capacitor] > 1) {
    p.con.stepBoundary();
    net.capPF[capacitor] = net.capPF[capacitor] - net.capStep;
  }
  analyse(p);
  p.con.stepBoundary();
}

}  // namespace

void setFineCapStep(Program& p) {
  p.con.stepBoundary();
  p.net.capStep = kFineStep;
  p.con.stepBoundary();
}

void setCoarseCapStep(Program& p) {
  p.con.stepBoundary();
  p.net.capStep = kCoarseStep;
  p.con.stepBoundary();
}

void decreaseInductance(Program& p) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  if (net.indUH[1] > kLowestInductance) {
    p.con.stepBoundary();
    net.indUH[1] = net.indUH[1] + -kInductanceStep;
    settings(p);
    analyse(p);
  }
  p.con.stepBoundary();
}

void increaseInductance(Program& p) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  net.indUH[1] = net.indUH[1] + kInductanceStep;
  settings(p);
  analyse(p);
  p.con.stepBoundary();
}

void decreaseLoadResistance(Program& p) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  if (net.loadR > 1) {
    p.con.stepBoundary();
    net.loadR = net.loadR + -1.0f;
    settings(p);
  }
  p.con.stepBoundary();
}

void increaseLoadResistance(Program& p) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  net.loadR = net.loadR + 1;
  settings(p);
  p.con.stepBoundary();
}

void increaseC1(Program& p) {
  raiseCapacitance(p, 1);
}
void decreaseC1(Program& p) {
  lowerCapacitance(p, 1);
}
void decreaseC2(Program& p) {
  lowerCapacitance(p, 2);
}
void increaseC2(Program& p) {
  raiseCapacitance(p, 2);
}

void decreaseLoadReactance(Program& p) {
  p.con.stepBoundary();
  p.net.loadXStep = -1;
  p.con.stepBoundary();
  shiftLoadReactance(p);
  p.con.stepBoundary();
}

void increaseLoadReactance(Program& p) {
  p.con.stepBoundary();
  p.net.loadXStep = 1;
  p.con.stepBoundary();
  shiftLoadReactance(p);
  p.con.stepBoundary();
}

void shiftLoadReactance(Program& p) {
  TeeNetwork& net = p.net;
  p.con.stepBoundary();
  net.loadX = net.loadX + net.loadXStep;
  p.con.stepBoundary();
  // The magnitude of C2's reactance, grown by the step, and the capacitance that has it.
  const float t = steppedCapacitorReactance(net.capPF[2], net.omega, net.loadXStep);
  p.con.stepBoundary();
  net.capPF[2] = capacitanceFor(t, net.omega);
  analyse(p);
  settings(p);
  p.con.stepBoundary();
}

}  // namespace peldor
