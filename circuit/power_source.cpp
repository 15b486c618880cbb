// SPDX-License-Identifier: GPL-3.0-or-later
#include "circuit/power_source.h"

#include <cmath>
#include <limits>

#include "circuit/analysis.h"

namespace peldor::circuit {

double acceptedFraction(Complex z, double z0) {
  if (!(z.real() > 0)) return 0;
  return 4 * z.real() * z0 / std::norm(z + z0);
}

Analysis analyseFrom(const Network& network, Conditions conditions, const PowerSource& source) {
  conditions.powerW = source.watts;
  const Analysis atInput = analyse(network, conditions);
  return source.basis == PowerBasis::Input ? atInput : fedFrom(atInput, source);
}

Analysis fedFrom(const Analysis& analysis, const PowerSource& source) {
  Conditions conditions = analysis.conditions;
  conditions.powerW = source.watts;
  if (source.basis == PowerBasis::Transmitter)
    conditions.powerW *= acceptedFraction(analysis.zinOhm, conditions.z0Ohm);
  return analyse(analysis.network, conditions);
}

double forwardPowerW(const Analysis& analysis) {
  const double fraction = acceptedFraction(analysis.zinOhm, analysis.conditions.z0Ohm);
  if (fraction == 0) return std::numeric_limits<double>::infinity();
  return analysis.conditions.powerW / fraction;
}

}  // namespace peldor::circuit
