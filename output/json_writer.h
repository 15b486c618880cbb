// SPDX-License-Identifier: GPL-3.0-or-later
// Records as JSON: one object, or an array of objects, two-space indented, numbers in their
// shortest round-trip form and null where a number has no finite value.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "output/record.h"

namespace peldor::output {

void writeJson(std::ostream& out, const Record& record);
// One object indented at `level`, without a line end after its closing brace: for documents that
// hold records inside an object of their own.
void writeJsonObject(std::ostream& out, const Record& record, std::size_t level);
void appendJsonObject(std::string& out, const Record& record, std::size_t level);
// The record's fields as members of a top-level object that is already open and has members:
// a comma, then each member on its own line; no line end after the last.
void appendJsonMembers(std::string& out, const Record& record);
// The object on one line, then a line end: a line of JSON Lines.
void appendJsonLine(std::string& out, const Record& record);
void writeJson(std::ostream& out, std::span<const Record> records);
// An array of objects whose brackets stand at `level`, without a line end after its closing
// bracket.
void writeJsonArray(std::ostream& out, std::span<const Record> records, std::size_t level);

// The text of a JSON string.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace peldor::output
