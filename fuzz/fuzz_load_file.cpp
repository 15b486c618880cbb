// Fuzzes both load-file readers with arbitrary file contents: each either gives loads that keep
// the readers' promises (finite, positive, strictly increasing frequencies and finite impedances)
// or refuses the file with a LoadFileError; no other outcome.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "loads/load_csv.h"
#include "loads/load_file_error.h"
#include "loads/touchstone.h"

namespace {

void check(const peldor::LoadList& loads) {
  if (loads.empty()) std::abort();
  double last = 0.0;
  for (const peldor::LoadPoint& load : loads) {
    if (!std::isfinite(load.frequency_mhz) || !(load.frequency_mhz > last)) std::abort();
    if (!std::isfinite(load.impedance_ohm.real()) || !std::isfinite(load.impedance_ohm.imag())) {
      std::abort();
    }
    last = load.frequency_mhz;
  }
}

template <typename Reader>
void read(Reader reader, std::string_view text) {
  try {
    check(reader(text, "fuzz"));
  } catch (const peldor::LoadFileError& error) {
    if (error.problem().empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  read(peldor::readTouchstone, text);
  read(peldor::readLoadCsv, text);
  return 0;
}
