// SPDX-License-Identifier: GPL-3.0-or-later
// tune --all: every exact match along each branch beside the search's answer, as a table, CSV
// or JSON, and with --svg a plot of C1, C2 and the loss against L.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "circuit/tune.h"
#include "cli/line_options.h"
#include "cli/output_options.h"
#include "cli/svg_option.h"
#include "cli/tuner_options.h"
#include "output/power_record.h"

namespace peldor::cli {

// The default number of values of L along a roller coil.
inline constexpr int kDefaultFamilyPoints = 50;

struct FamilyOptions {
  bool all = false;
  std::string points = std::to_string(kDefaultFamilyPoints);
  CLI::Option* allOption = nullptr;
  CLI::Option* pointsOption = nullptr;
  CLI::Option* svgOption = nullptr;
  SvgOption svg;

  void add(CLI::App& app);
  bool wanted() const { return all; }
};

// What the tune found and how it was asked, for the family around it.
struct FamilyRun {
  const circuit::Conditions& conditions;  // the load as the tuner sees it
  const TunerChoice& choice;
  const circuit::TuneResult& unfed;  // the search's answer, at the input's power
  const output::PowerFacts& power;
  std::vector<std::string> leadLines;
  std::string title;     // the plot's: the load and frequency
  std::string subtitle;  // the plot's: the tuner and conditions
};

// Checks the options against the tuner (a UsageError before any output) and opens the plot.
void checkFamily(FamilyOptions& options, const TunerChoice& choice,
                 const std::vector<std::string>& inputs);

// Writes the family in the output's format, and the plot; the status is tune's.
int writeFamily(std::ostream& out, FamilyOptions& options, const OutputOptions& output,
                const FamilyRun& run, const output::Record& optimumRecord,
                const output::Record& described);

}  // namespace peldor::cli
