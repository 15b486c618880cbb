// SPDX-License-Identifier: GPL-3.0-or-later
// A reference for the tuner search, written apart from the engine: its own model of the T
// network in reactances, its own way to the exact matches (with L held, C1's reactance scanned
// over C1's range and each sign change of the remaining equation bisected), and brute-force
// scans: a fine grid of L with the matches followed between grid points to the voltage limit
// and to local optima; a dense three-dimensional grid refined by compass steps for the nearest
// setting by SWR. Whatever it finds is a real setting, so it can only ever be as good as the
// true optimum: a reference better than the search is a fault of the search.
#pragma once

#include <optional>
#include <vector>

#include "circuit/tune.h"

namespace peldor::reference {

using circuit::Complex;

// A setting as reactances in ohms, and what the reference's own model makes of it.
struct Setting {
  double x1 = 0;
  double xl = 0;
  double x2 = 0;
};

struct Figures {
  double reflection = 1;  // |G| against Z0
  double efficiency = 0;
  double peakV = 0;  // the higher of the two capacitors' peak voltages
  double c1PeakV = 0;
  double c2PeakV = 0;
};

class Model {
 public:
  Model(const circuit::Conditions& conditions, const circuit::Tuner& tuner);

  Figures figures(const Setting& s) const;
  circuit::Network network(const Setting& s) const;

  // The exact matches with the coil's reactance held at xl and C1 and C2 inside their ranges.
  std::vector<Setting> matchesAt(double xl, int c1Points = 240) const;
  // The one nearest (by C1) to the hint, searched in a narrow window around it.
  std::optional<Setting> matchNear(double xl, const Setting& hint) const;

  double coilReactance(double lUh) const;
  double capacitorReactance(double cPf) const;
  const circuit::Tuner& tuner() const { return tuner_; }
  const circuit::Conditions& conditions() const { return conditions_; }

 private:
  std::vector<Setting> rootsBetween(double xl, double x1Low, double x1High, int points) const;

  circuit::Conditions conditions_;
  circuit::Tuner tuner_;
  double omega_;
  Complex capacitorPerOhm_;
  Complex coilPerOhm_;
};

struct Found {
  Setting setting;
  Figures figures;
  circuit::Network network;
};

// The best feasible match by the objective (under the voltage limit), if any.
std::optional<Found> bestMatch(const Model& model, circuit::Objective objective, int coilPoints);
// The match with the least capacitor peak voltage, the limit ignored.
std::optional<Found> leastVoltageMatch(const Model& model, int coilPoints);
// The setting inside the ranges with the least reflection.
Found nearestBySwr(const Model& model, int points);

}  // namespace peldor::reference
