// SPDX-License-Identifier: GPL-3.0-or-later
// The family of matches for people and for scripts: a table with a row per setting, CSV with a
// row per setting, and JSON with a point per setting and the search's own answer beside them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "circuit/match_family.h"
#include "output/record.h"
#include "output/table_columns.h"
#include "output/tuner_record.h"

namespace peldor::output {

// Whether a member keeps to the ratings: each capacitor's peak voltage and the coil's current.
bool withinRatings(const circuit::Analysis& analysis, const circuit::PartRatings& ratings);

// One member: branch (null for a setting that matches nothing), network (the parts and their
// dials or tap), swr, efficiency_percent, loss_db, parts.c1.v_peak_v, parts.c2.v_peak_v,
// parts.l.i_rms_a, within_ratings, range_ends ("c1_min,c2_max", null for none), optimum.
Record familyMemberRecord(const circuit::FamilyMember& member, const TunerFacts& facts);

// The rows of the table: at a glance under a line naming their branch, L (and the tap), C1, C2,
// the loss, the higher capacitor peak voltage and a note (optimum, over a rating, the range
// ends); all columns give the branch in a column, and add the dial readings, the SWR, the
// efficiency, each capacitor's voltage and the coil's current.
void writeFamilyTable(std::ostream& out, const std::vector<circuit::FamilyMember>& members,
                      const TunerFacts& facts, const std::vector<std::string>& leadLines,
                      TableColumns columns);

void writeFamilyCsv(std::ostream& out, const std::vector<circuit::FamilyMember>& members,
                    const TunerFacts& facts);

// {"points": [...], "optimum": {the tune's record}, then `described` (tuner and criteria)}.
void writeFamilyJson(std::ostream& out, const std::vector<circuit::FamilyMember>& members,
                     const TunerFacts& facts, const Record& optimum, const Record& described);

}  // namespace peldor::output
