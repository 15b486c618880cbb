// SPDX-License-Identifier: GPL-3.0-or-later
// The tuner assumed where no range is given, a typical T tuner, home-built or commercial: two
// variable capacitors of about 20 to 400 pF and a roller coil of about 0.2 to 28 µH. The help
// texts are written from these figures, and tests hold README.md, the manual page and the
// browser page's sample profile to them.
#pragma once

#include <string>

#include "circuit/tune.h"

namespace peldor::cli {

inline constexpr circuit::Range kDefaultCapacitorPf{20, 400};
inline constexpr circuit::Range kDefaultCoilUh{0.2, 28};

// "20:400", as a range option is written.
std::string rangeOptionText(const circuit::Range& range);
// "20 to 400", as a sentence says it.
std::string rangeText(const circuit::Range& range);
// "C1 and C2 20 to 400 pF, a roller coil 0.2 to 28 µH, coil Q 100, lossless capacitors, no
// voltage limit": the whole default tuner, with the default Qs.
std::string defaultTunerText();

}  // namespace peldor::cli
