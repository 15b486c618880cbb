// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/power_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "output/number_text.h"

namespace peldor::output {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double forwardOf(const circuit::Analysis& analysis, const PowerFacts& facts) {
  return facts.source.basis == circuit::PowerBasis::Transmitter ? facts.source.watts
                                                                : circuit::forwardPowerW(analysis);
}

}  // namespace

std::string basisName(circuit::PowerBasis basis) {
  return basis == circuit::PowerBasis::Input ? "input" : "transmitter";
}

std::string limitingPartName(circuit::LimitingPart part) {
  switch (part) {
    case circuit::LimitingPart::C1:
      return "c1_voltage";
    case circuit::LimitingPart::C2:
      return "c2_voltage";
    case circuit::LimitingPart::Coil:
      return "coil_current";
    case circuit::LimitingPart::None:
      break;
  }
  return "";
}

circuit::PowerLimit maxPowerIn(const circuit::Analysis& analysis, const PowerFacts& facts) {
  circuit::PowerLimit limit = circuit::maxPower(analysis, facts.ratings);
  if (facts.source.basis == circuit::PowerBasis::Transmitter &&
      limit.part != circuit::LimitingPart::None)
    limit.powerW /= circuit::acceptedFraction(analysis.zinOhm, analysis.conditions.z0Ohm);
  return limit;
}

void addPowerFields(Record& record, const circuit::Analysis& analysis, const PowerFacts& facts) {
  const double forward = forwardOf(analysis, facts);
  const circuit::PowerLimit limit = maxPowerIn(analysis, facts);
  const bool limited = limit.part != circuit::LimitingPart::None;
  record.push_back({{"power_basis"}, basisName(facts.source.basis)});
  record.push_back({{"forward_power_w"}, forward});
  // Off by a rounding at a match, never below nothing.
  record.push_back({{"reflected_power_w"}, std::max(0.0, forward - analysis.conditions.powerW)});
  record.push_back({{"max_power_w"}, limited ? limit.powerW : kNone});
  record.push_back({{"max_power_limited_by"},
                    limited ? FieldValue(limitingPartName(limit.part)) : FieldValue(kNone)});
}

Record poweredAnalysisRecord(const circuit::Analysis& analysis, const PowerFacts& facts) {
  Record record = analysisRecord(analysis);
  addPowerFields(record, analysis, facts);
  return record;
}

std::vector<std::string> powerLines(const circuit::Analysis& analysis, const PowerFacts& facts) {
  std::vector<std::string> lines;
  const double z0 = analysis.conditions.z0Ohm;
  const bool fromTransmitter = facts.source.basis == circuit::PowerBasis::Transmitter;
  if (fromTransmitter)
    lines.push_back("Power: " + shortestText(facts.source.watts) +
                    " W forward from a transmitter into " + shortestText(z0) +
                    " ohm; the input takes " + significantFigure(analysis.conditions.powerW, 4) +
                    " W");
  const circuit::PowerLimit limit = maxPowerIn(analysis, facts);
  if (limit.part == circuit::LimitingPart::None) return lines;
  const std::string rating = limit.part == circuit::LimitingPart::Coil
                                 ? shortestText(facts.ratings.iMaxRmsA) + " A RMS in the coil"
                                 : shortestText(facts.ratings.vMaxPeakV) + " V peak across " +
                                       (limit.part == circuit::LimitingPart::C1 ? "C1" : "C2");
  lines.push_back(rating + " is reached at " + significantFigure(limit.powerW, 4) + " W" +
                  (fromTransmitter ? " forward" : " into the input"));
  return lines;
}

}  // namespace peldor::output
