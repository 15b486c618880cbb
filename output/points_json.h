// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON documents of the many-point commands: an object whose "points" array holds one
// record object per point, followed by fields of the command's own.
#pragma once

#include <ostream>
#include <span>

#include "output/record.h"

namespace peldor::output {

// Writes `{` and the "points" array, leaving the object open for the fields that follow (each
// starting with ",\n  ") and the closing "\n}\n".
void writePointsArray(std::ostream& out, std::span<const Record> points);

}  // namespace peldor::output
