// SPDX-License-Identifier: GPL-3.0-or-later
// The options that describe a tuner, shared by tune and coverage: its ranges or coil taps, its
// voltage limit, the objective, and a --tuner profile that the command line overrides.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "circuit/dial.h"
#include "circuit/tune.h"
#include "cli/shared_conditions.h"
#include "output/tuner_record.h"

namespace peldor::cli {

struct TunerChoice {
  circuit::Tuner tuner;
  circuit::Objective objective = circuit::Objective::LeastLoss;
  std::string name;                      // the profile's, when it has one
  double iMaxRmsA = circuit::kLossless;  // the coil's rating: reported, not searched
  circuit::TunerDials dials;             // the profile's, over the ranges resolved
};

// The tuner and the criteria, for a result that describes itself.
output::TunerDescription describe(const TunerChoice& choice, const circuit::Conditions& conditions);
// The power's source, the parts' ratings and the dials, for the records of its results.
output::TunerFacts tunerFacts(const SharedConditionOptions& shared, const TunerChoice& choice);

struct TunerOptions {
  std::string c1Range;
  std::string c2Range;
  std::string lRange;
  std::string lTaps;
  std::string objective = "loss";
  std::string vMax;
  std::string swrMax;
  std::string iMax;
  std::string profilePath;
  CLI::Option* c1RangeOption = nullptr;
  CLI::Option* c2RangeOption = nullptr;
  CLI::Option* lRangeOption = nullptr;
  CLI::Option* lTapsOption = nullptr;
  CLI::Option* vMaxOption = nullptr;
  CLI::Option* swrMaxOption = nullptr;
  CLI::Option* iMaxOption = nullptr;

  void add(CLI::App& app);
  // Command line over profile over defaults, for each setting on its own; the profile's Qs go
  // into `conditions` where `shared` was not given them.
  TunerChoice resolve(circuit::Conditions& conditions, const SharedConditionOptions& shared) const;

 private:
  void warnOfUnits(const circuit::Tuner& tuner) const;
};

}  // namespace peldor::cli
