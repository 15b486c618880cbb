// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons' texts, from the result alone: a binding part is at the end of its range, so its
// value in the setting is the end.
#include "output/tune_reason.h"

#include <algorithm>
#include <array>

#include "output/number_text.h"

namespace peldor::output {

namespace {

using circuit::RangeEnd;
using circuit::TuneOutcome;

struct EndText {
  RangeEnd end;
  const char* name;
  const char* part;
  const char* where;
  const char* shortWhere;
  double circuit::Network::*value;
  const char* unit;
};

constexpr std::array<EndText, 7> kEnds{{
    {RangeEnd::C1Min, "c1_min", "C1", "at its minimum", "min", &circuit::Network::c1Pf, "pF"},
    {RangeEnd::C1Max, "c1_max", "C1", "at its maximum", "max", &circuit::Network::c1Pf, "pF"},
    {RangeEnd::C2Min, "c2_min", "C2", "at its minimum", "min", &circuit::Network::c2Pf, "pF"},
    {RangeEnd::C2Max, "c2_max", "C2", "at its maximum", "max", &circuit::Network::c2Pf, "pF"},
    {RangeEnd::LMin, "l_min", "L", "at its minimum", "min", &circuit::Network::lUh, "µH"},
    {RangeEnd::LMax, "l_max", "L", "at its maximum", "max", &circuit::Network::lUh, "µH"},
    {RangeEnd::LTap, "l_tap", "L", "on a tap", "tap", &circuit::Network::lUh, "µH"},
}};

double peak(const circuit::Analysis& a) {
  return std::max(a.c1.vPeakV, a.c2.vPeakV);
}

}  // namespace

std::optional<std::string> reasonName(const circuit::TuneResult& result) {
  switch (result.outcome) {
    case TuneOutcome::Matched:
      return std::nullopt;
    case TuneOutcome::NoMatchInRange:
      return "out_of_range";
    case TuneOutcome::OverVoltage:
      return "over_voltage";
    case TuneOutcome::NoPowerToLoad:
      return "no_power_to_load";
  }
  return std::nullopt;
}

std::string rangeEndNames(unsigned ends) {
  std::string names;
  for (const EndText& e : kEnds)
    if (ends & static_cast<unsigned>(e.end))
      names += (names.empty() ? "" : ",") + std::string(e.name);
  return names;
}

std::string rangeEndCell(unsigned ends) {
  std::string cell;
  for (const EndText& e : kEnds)
    if (ends & static_cast<unsigned>(e.end))
      cell += (cell.empty() ? "" : ", ") + std::string(e.part) + " " + e.shortWhere;
  return cell;
}

std::optional<std::string> bindingNames(const circuit::TuneResult& result) {
  if (result.outcome != TuneOutcome::NoMatchInRange) return std::nullopt;
  return rangeEndNames(result.bindingEnds);
}

std::optional<double> voltageNeeded(const circuit::TuneResult& result) {
  if (result.outcome != TuneOutcome::OverVoltage) return std::nullopt;
  return peak(result.analysis);
}

std::string reasonSentence(const circuit::TuneResult& result) {
  switch (result.outcome) {
    case TuneOutcome::Matched:
      return "";
    case TuneOutcome::NoMatchInRange: {
      std::string parts;
      int count = 0;
      for (const EndText& e : kEnds) {
        if (!result.binds(e.end)) continue;
        parts += (count++ == 0 ? "" : " and ") + std::string(e.part) + " " + e.where + " (" +
                 compactText(result.analysis.network.*e.value, 6) + " " + e.unit + ")";
      }
      if (count == 0) return "no range end holds it: no setting of these parts matches";
      return parts + (count == 1 ? " holds" : " hold") + " the nearest setting back";
    }
    case TuneOutcome::OverVoltage:
      return "every match puts at least " + significantFigure(peak(result.analysis), 4) +
             " V peak across a capacitor, over the limit";
    case TuneOutcome::NoPowerToLoad:
      return "its resistance is " + shortestText(result.analysis.conditions.loadOhm.real()) +
             " ohm, so the whole power would heat the parts";
  }
  return "";
}

std::string reasonCell(const circuit::TuneResult& result) {
  switch (result.outcome) {
    case TuneOutcome::Matched:
      return "";
    case TuneOutcome::NoMatchInRange: {
      const std::string cell = rangeEndCell(result.bindingEnds);
      return cell.empty() ? "out of range" : cell;
    }
    case TuneOutcome::OverVoltage:
      return "over V max: " + significantFigure(peak(result.analysis), 4) + " V";
    case TuneOutcome::NoPowerToLoad:
      return "no power to load";
  }
  return "";
}

}  // namespace peldor::output
