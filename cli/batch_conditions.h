// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a batch line that give the conditions (frequency, load, Qs, power, Z0), shared
// by analyse --batch and tune --batch, and the conditions a row's values make.
#pragma once

#include <span>
#include <vector>

#include "circuit/types.h"
#include "cli/batch_file.h"
#include "cli/circuit_options.h"

namespace peldor::cli {

// The first seven columns of a row, with the command line's --freq and --load, and `shared`
// (the Qs, power and Z0 resolved from it), for a file that lacks them.
std::vector<BatchColumn> conditionColumns(const CircuitOptions& options,
                                          const circuit::Conditions& shared);
circuit::Conditions conditionsOf(std::span<const double> row);

// Where the command's own columns start in a row.
inline constexpr std::size_t kFirstCommandColumn = 7;

}  // namespace peldor::cli
