// SPDX-License-Identifier: GPL-3.0-or-later
// A feed line between the tuner and the antenna: a uniform lossy line of per-metre R, L, G, C.
// Its model comes from a maker's figures (nominal Z0, velocity factor and the matched loss
// k1 sqrt(f) + k2 f); from the per-metre constants at a frequency follow the complex
// characteristic impedance and propagation constant, the impedance seen through the line in
// either direction, and the voltage, current and power along it. Pure functions of value types.
#pragma once

#include "circuit/types.h"

namespace peldor::circuit {

// The matched attenuation A(f) = k1 sqrt(f) + k2 f in dB per 100 m, f in MHz: k1 the
// conductors' skin-effect loss, k2 the dielectric's.
struct LineModel {
  double z0Ohm = 50;          // the nominal, lossless characteristic impedance
  double velocityFactor = 1;  // above 0, at most 1
  double k1 = 0;              // dB per 100 m per sqrt(MHz)
  double k2 = 0;              // dB per 100 m per MHz
};

// The matched loss of the model in dB per 100 m at a frequency.
double modelAttenuationDbPer100m(const LineModel& model, double frequencyMhz);

// Per metre: ohm, henry, siemens, farad.
struct LineConstants {
  double rOhmPerM = 0;
  double lHenryPerM = 0;
  double gSiemensPerM = 0;
  double cFaradPerM = 0;
};

// R = 2 Z0 alpha_c, G = 2 alpha_d / Z0, L = Z0 / v, C = 1 / (Z0 v), v = VF c: the line whose
// matched loss is the model's to first order in the loss.
LineConstants lineConstants(const LineModel& model, double frequencyMhz);

// Zc = sqrt((R + jwL) / (G + jwC)) and gamma = alpha + j beta = sqrt((R + jwL)(G + jwC)).
struct Propagation {
  Complex zcOhm;
  Complex gammaPerM;
};
Propagation propagation(const LineConstants& constants, double frequencyMhz);

// The impedance at the input of `lengthM` of line whose far end sees `loadOhm`.
Complex impedanceThroughLine(const Propagation& line, double lengthM, Complex loadOhm);
// The load at the far end that shows `inputOhm` at the input: the same map run backwards.
Complex loadBehindLine(const Propagation& line, double lengthM, Complex inputOhm);

// A point on the line, `fromLoadM` metres from the load, with RMS phasors.
struct LinePoint {
  double fromLoadM = 0;
  Complex voltage;
  Complex current;  // towards the load
};

// The greatest |V| or |I| on the line (RMS), ends included, and where it lies.
struct LineMaximum {
  double fromLoadM = 0;
  double rms = 0;
};

// Everything about a line of a given length between a source and a load, at the power that
// enters the line's input. The phasors take the input voltage's phase as reference. Where no
// power can enter (a lossless line into a pure reactance) the figures at the given power are
// quiet NaNs.
struct LineFigures {
  double frequencyMhz = 0;
  double lengthM = 0;
  double nominalZ0Ohm = 0;
  double velocityFactor = 0;
  Propagation propagation;
  Complex loadOhm;
  Complex inputOhm;
  double matchedLossDb = 0;  // 20 log10(e) alpha l
  double lossDb = 0;         // 10 log10(P_input / P_load) at this load
  double swrAtLoad = 0;      // against the nominal Z0
  double swrAtInput = 0;
  double inputW = 0;
  double loadW = 0;
  LinePoint input;
  LinePoint load;
  LineMaximum vMax;
  LineMaximum iMax;
};

LineFigures lineFigures(const LineModel& model, double lengthM, double frequencyMhz,
                        Complex loadOhm, double inputW);

// The voltage and current `fromLoadM` metres from the load of `lengthM` of line when the forward
// wave at the input is `forwardAtInput`: V = V+ (e^{gamma d} + G e^{-gamma d}) and
// I = (V+ / Zc)(e^{gamma d} - G e^{-gamma d}), G the load's reflection against Zc, written with
// the forward wave at the input so that no length of line overflows it.
LinePoint pointOnLine(const Propagation& line, double lengthM, Complex loadOhm,
                      Complex forwardAtInput, double fromLoadM);

}  // namespace peldor::circuit
