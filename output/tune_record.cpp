// The tune record: the analysis fields and the two of the search.
#include "output/tune_record.h"

#include <string>

namespace peldor::output {

const char* objectiveName(circuit::Objective objective) {
  return objective == circuit::Objective::LeastLoss ? "loss" : "min-l";
}

Record tuneRecord(const circuit::TuneResult& result, circuit::Objective objective) {
  Record record = analysisRecord(result.analysis);
  record.push_back({{"matched"}, result.matched()});
  record.push_back({{"objective"}, std::string(objectiveName(objective))});
  return record;
}

}  // namespace peldor::output
