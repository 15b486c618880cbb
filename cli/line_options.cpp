// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the line options. Every value is checked before the line is built, so that each error
// names the option (or the profile's field) and the value at fault.
#include "cli/line_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cli/line_catalogue.h"
#include "cli/option_values.h"
#include "cli/tuner_profile.h"
#include "cli/usage_error.h"
#include "loads/text_lines.h"
#include "output/number_text.h"

namespace peldor::cli {

namespace {

constexpr const char* kCustom = "custom";

std::string lowered(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return low;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The number before a unit's suffix, if the text ends with it.
std::optional<std::string> beforeSuffix(const std::string& text, const std::string& suffix) {
  const std::string low = lowered(text);
  if (!endsWith(low, suffix)) return std::nullopt;
  std::string number = text.substr(0, text.size() - suffix.size());
  while (!number.empty() && number.back() == ' ') number.pop_back();
  return number;
}

circuit::LossPoint lossPoint(const std::string& option, const std::string& whole,
                             const std::string& item) {
  const std::size_t at = item.find('@');
  if (at == std::string::npos)
    throw UsageError(valueError(option, whole, "not a loss DB@MHZ, e.g. 1.9@100 or 0.6/100ft@10"));
  std::string db = item.substr(0, at);
  double toPer100m = 1;
  if (const auto feet = beforeSuffix(db, "/100ft")) {
    db = *feet;
    toPer100m = 1 / kMetresPerFoot;
  } else if (const auto metres = beforeSuffix(db, "/100m")) {
    db = *metres;
  }
  const auto loss = loads::parseNumber(db);
  const auto mhz = loads::parseNumber(item.substr(at + 1));
  if (!loss || !mhz || !std::isfinite(*loss) || !std::isfinite(*mhz))
    throw UsageError(valueError(option, whole, "not a loss DB@MHZ, e.g. 1.9@100 or 0.6/100ft@10"));
  if (*loss < 0) throw UsageError(valueError(option, whole, "a loss is not below 0 dB"));
  if (!(*mhz > 0)) throw UsageError(valueError(option, whole, "a frequency is above 0 MHz"));
  return {*mhz, *loss * toPer100m};
}

}  // namespace

LineChoice lineChoiceValue(const std::string& option, const std::string& text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0)
    throw UsageError(
        valueError(option, text, "not TYPE:LENGTH, e.g. RG-213:30 or window-450:65ft"));
  LineChoice choice;
  choice.type = text.substr(0, colon);
  std::string length = text.substr(colon + 1);
  double scale = 1;
  std::string unit = "m";
  if (const auto feet = beforeSuffix(length, "ft")) {
    length = *feet;
    scale = kMetresPerFoot;
    unit = "ft";
  } else if (const auto metres = beforeSuffix(length, "m")) {
    length = *metres;
  }
  const auto value = loads::parseNumber(length);
  if (!value || !std::isfinite(*value))
    throw UsageError(valueError(option, text, "the length is not a number of m or ft"));
  if (!(*value > 0))
    throw UsageError(
        valueError(option, text, "the length must be above 0 (give no line for none)"));
  choice.lengthM = *value * scale;
  choice.lengthText = output::shortestText(*value) + " " + unit;
  return choice;
}

std::vector<circuit::LossPoint> lossPointsValue(const std::string& option,
                                                const std::string& text) {
  std::vector<circuit::LossPoint> points;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    points.push_back(lossPoint(option, text, text.substr(start, comma - start)));
    start = comma + 1;
  }
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j)
      if (points[i].frequencyMhz == points[j].frequencyMhz)
        throw UsageError(valueError(option, text, "two losses at one frequency"));
  const bool anyLossless = std::any_of(
      points.begin(), points.end(), [](const circuit::LossPoint& p) { return p.dbPer100m == 0; });
  if (anyLossless && points.size() > 1)
    throw UsageError(valueError(option, text, "a loss of 0 dB stands alone (a lossless line)"));
  return points;
}

double velocityFactorValue(const std::string& option, double value, const std::string& text) {
  if (!(value > 0 && value <= 1))
    throw UsageError(valueError(option, text, "a velocity factor is above 0 and at most 1"));
  return value;
}

ProfileLine profileLine(const std::string& path) {
  if (path.empty()) return {};
  const TunerProfile profile = readTunerProfile(path);
  return {path, profile.line, profile.lineZ0Ohm, profile.lineVelocityFactor, profile.lineLoss};
}

void LineOptions::add(CLI::App& app) {
  lineOption = app.add_option("--line", line,
                              "A feed line from the tuner to the antenna, TYPE:LENGTH in m or ft "
                              "(RG-213:30, window-450:65ft; 'peldor line --list' for the types); "
                              "the load is then the antenna")
                   ->type_name("TYPE:LENGTH");
  z0Option = app.add_option("--line-z0", z0,
                            "The line's impedance in ohm (for custom, or in place "
                            "of the catalogue's)")
                 ->type_name("OHM");
  vfOption = app.add_option("--line-vf", vf, "The line's velocity factor, above 0 and at most 1")
                 ->type_name("VF");
  lossOption = app.add_option("--line-loss", loss,
                              "The line's matched loss, dB per 100 m at MHz: DB@MHZ[,DB@MHZ...]; "
                              "DB/100ft@MHZ per 100 ft. One point is all conductor loss; two or "
                              "more fit conductor and dielectric loss")
                   ->type_name("DB@MHZ");
  for (CLI::Option* figure : {z0Option, vfOption, lossOption}) figure->needs(lineOption);
}

std::optional<FeedLine> LineOptions::resolve(const ProfileLine& profile) const {
  const std::string profileField = profile.path + ": field ";
  std::string label = "--line";
  std::string text = line;
  if (lineOption->count() == 0) {
    if (!profile.line) return std::nullopt;
    label = profileField + "'line'";
    text = *profile.line;
  }
  const LineChoice choice = lineChoiceValue(label, text);
  const bool custom = lowered(choice.type) == kCustom;
  const std::optional<CatalogueLine> known = findCatalogueLine(choice.type);
  if (!custom && !known) {
    throw UsageError(valueError(
        label, text,
        "unknown line type '" + choice.type + "' (known: " + catalogueTypes() + ", custom)"));
  }

  std::optional<double> lineZ0 = profile.z0Ohm;
  std::optional<double> lineVf = profile.velocityFactor;
  std::optional<std::vector<circuit::LossPoint>> points;
  if (profile.loss) points = lossPointsValue(profileField + "'line_loss'", *profile.loss);
  if (lineVf)
    velocityFactorValue(profileField + "'line_vf'", *lineVf, output::shortestText(*lineVf));
  if (z0Option->count() > 0) lineZ0 = positiveValue("--line-z0", z0);
  if (vfOption->count() > 0)
    lineVf = velocityFactorValue("--line-vf", positiveValue("--line-vf", vf), vf);
  if (lossOption->count() > 0) points = lossPointsValue("--line-loss", loss);

  FeedLine result;
  if (custom) {
    if (!lineZ0) throw UsageError("--line-z0 is required with --line custom:LENGTH");
    if (!lineVf) throw UsageError("--line-vf is required with --line custom:LENGTH");
    if (!points) throw UsageError("--line-loss is required with --line custom:LENGTH");
    result.type = kCustom;
    result.name = "custom line";
  } else {
    result.type = known->type;
    result.name = known->name;
    lineZ0 = lineZ0.value_or(known->z0Ohm);
    lineVf = lineVf.value_or(known->velocityFactor);
    if (!points) points = known->points;
  }
  result.spec = {lineModel(*lineZ0, *lineVf, *points), choice.lengthM};
  result.lengthText = choice.lengthText;
  return result;
}

}  // namespace peldor::cli
