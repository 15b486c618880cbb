// The tune schema: the analysis of the setting found, then `matched` and `objective`.
#pragma once

#include "circuit/tune.h"
#include "output/record.h"

namespace peldor::output {

Record tuneRecord(const circuit::TuneResult& result, circuit::Objective objective);

// "loss" or "min-l", as --objective takes it.
const char* objectiveName(circuit::Objective objective);

}  // namespace peldor::output
