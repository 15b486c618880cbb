// SPDX-License-Identifier: GPL-3.0-or-later
// A tune result with what the tuner shows: the dial readings and the tap number beside the
// parts' values; and the tuner and the search's criteria, so that a result describes itself.
#pragma once

#include <string>
#include <vector>

#include "circuit/dial.h"
#include "circuit/tune.h"
#include "output/power_record.h"
#include "output/record.h"
#include "output/table_columns.h"

namespace peldor::output {

struct TunerFacts {
  PowerFacts power;
  circuit::TunerDials dials;
};

// network.c1_dial, network.c2_dial, network.l_dial (each where its dial is given; null off its
// calibration) and network.l_tap (a tapped coil).
Record dialFields(const circuit::Network& network, const circuit::TunerDials& dials);

// tuneRecord with network.c1_dial, network.c2_dial, network.l_dial (each where its dial is
// given; null off its calibration) and network.l_tap (a tapped coil) after the network's parts,
// then the power fields.
Record tunedRecord(const circuit::TuneResult& result, circuit::Objective objective,
                   const TunerFacts& facts);

// For a table: "Dials: C1 42.5, L 12.25, C2 61" and "Coil tap 3 of 6"; none without dials.
std::vector<std::string> dialLines(const circuit::Network& network,
                                   const circuit::TunerDials& dials);

// The setting's columns in a many-row table. At a glance, what the tuner is set by: a part with
// a dial shows its reading in place of its value ("C1 dial"; "off" outside the calibration), a
// tapped coil its tap number ("L tap"). All columns: each value with its reading or tap after it.
std::vector<std::string> settingHeading(const circuit::TunerDials& dials, TableColumns columns);
void appendSettingCells(std::vector<std::string>& row, const circuit::Network& network,
                        const circuit::TunerDials& dials, TableColumns columns);

struct TunerDescription {
  std::string name;
  circuit::Tuner tuner;
  circuit::PartQs q;
  double iMaxRmsA = circuit::kLossless;
  circuit::TunerDials dials;
  circuit::Objective objective = circuit::Objective::LeastLoss;
};

// "tuner": name, c1_pf, c2_pf, l_uh or l_taps_uh, coil_q, cap_q, v_max_v, i_max_a and the
// dials given ({"readings": [...], "pf" or "uh": [...]}); "criteria": objective and
// match_swr_tolerance.
Record tunerDescriptionRecord(const TunerDescription& description);

}  // namespace peldor::output
