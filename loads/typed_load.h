// SPDX-License-Identifier: GPL-3.0-or-later
// A load typed on the command line: "50", "25-j30", "12.5+j80", "25-30j".
#pragma once

#include <optional>
#include <string_view>

#include "circuit/types.h"

namespace peldor::loads {

// R + jX in ohms, or nothing when the text is not a load: R and X must be finite and R not
// negative (a passive load).
std::optional<circuit::Complex> parseTypedLoad(std::string_view text);

}  // namespace peldor::loads
