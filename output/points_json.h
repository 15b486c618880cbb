// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON documents of the many-point commands: an object whose "points" array holds one
// record object per point, followed by fields of the command's own. Written in three parts, so
// that the points go out as they are made: the opening, each point, and the array's close.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "output/record.h"

namespace peldor::output {

// `{` and the opening of the "points" array.
void appendPointsStart(std::string& out);
// Point number `index` (from 0) of the array.
void appendPoint(std::string& out, const Record& point, std::size_t index);
// The array's close after `count` points, leaving the object open for the fields that follow
// (each starting with ",\n  ") and the closing "\n}\n".
void appendPointsEnd(std::string& out, std::size_t count);

// The three at once, for points held whole.
void writePointsArray(std::ostream& out, const std::vector<Record>& points);

}  // namespace peldor::output
