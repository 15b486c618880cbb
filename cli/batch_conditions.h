// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a batch line that give the conditions (frequency, load, Qs, power, Z0), shared
// by analyse --batch and tune --batch, and the conditions a row's values make.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "circuit/power_source.h"
#include "circuit/types.h"
#include "cli/batch_file.h"
#include "cli/circuit_options.h"

namespace peldor::cli {

// The first eight columns of a row, with the command line's --freq and --load, and `shared`
// (the Qs and Z0 resolved from it), for a file that lacks them. A row's power is its power_w
// (the input's) or its tx_power_w (a transmitter's); a row with neither takes the command
// line's --power or --tx-power.
std::vector<BatchColumn> conditionColumns(const CircuitOptions& options,
                                          const circuit::Conditions& shared);

// Refuses, naming its line, a row that gives both power_w and tx_power_w.
void checkRowPowers(const BatchTable& table, const std::string& path);

// The power a row's input is fed, its own or else `commandLine`.
circuit::PowerSource powerSourceOf(std::span<const double> row,
                                   const circuit::PowerSource& commandLine);
// The row's conditions at the watts of its power source.
circuit::Conditions conditionsOf(std::span<const double> row, const circuit::PowerSource& source);

// Where the command's own columns start in a row.
inline constexpr std::size_t kFirstCommandColumn = 8;

}  // namespace peldor::cli
