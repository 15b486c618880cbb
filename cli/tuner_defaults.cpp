// SPDX-License-Identifier: GPL-3.0-or-later
// The default tuner in words.
#include "cli/tuner_defaults.h"

#include "cli/shared_conditions.h"
#include "output/number_text.h"

namespace peldor::cli {

std::string rangeOptionText(const circuit::Range& range) {
  return output::shortestText(range.min) + ":" + output::shortestText(range.max);
}

std::string rangeText(const circuit::Range& range) {
  return output::shortestText(range.min) + " to " + output::shortestText(range.max);
}

std::string defaultTunerText() {
  return "C1 and C2 " + rangeText(kDefaultCapacitorPf) + " pF, a roller coil " +
         rangeText(kDefaultCoilUh) + " µH, " + partQsText(SharedConditionOptions{}.resolve().q) +
         ", no voltage limit";
}

}  // namespace peldor::cli
