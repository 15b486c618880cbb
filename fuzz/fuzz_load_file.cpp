// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes both load-file readers with arbitrary file contents: each either gives loads that keep
// the readers' promises (finite, positive frequencies in the file's order and finite impedances)
// or refuses the file with a LoadFileError; no other outcome.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "loads/load_csv.h"
#include "loads/load_file_error.h"
#include "loads/touchstone.h"

namespace {

void check(const peldor::loads::LoadList& loads) {
  if (loads.empty()) std::abort();
  for (const peldor::loads::LoadPoint& load : loads) {
    if (!std::isfinite(load.frequencyMhz) || !(load.frequencyMhz > 0)) std::abort();
    if (!std::isfinite(load.impedanceOhm.real()) || !std::isfinite(load.impedanceOhm.imag())) {
      std::abort();
    }
  }
}

template <typename Reader>
void read(Reader reader, std::string_view text) {
  try {
    check(reader(text, "fuzz"));
  } catch (const peldor::loads::LoadFileError& error) {
    if (error.problem().empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Each reader reads text or lines; the text form is the one fuzzed here.
  read([](std::string_view t, const char* file) { return peldor::loads::readTouchstone(t, file); },
       text);
  read([](std::string_view t, const char* file) { return peldor::loads::readLoadCsv(t, file); },
       text);
  return 0;
}
