// SPDX-License-Identifier: GPL-3.0-or-later
// Load files whose frequencies look read in the wrong unit are read as written, with one warning
// each; files in their everyday units give none.
#include "loads/unit_warnings.h"

#include <gtest/gtest.h>

#include "loads/load_csv.h"
#include "loads/touchstone.h"

namespace peldor::loads {
namespace {

struct FileCase {
  const char* name;
  const char* text;
  const char* warning;  // "" for none
};

std::vector<std::string> warningsOf(const FileCase& c) {
  std::vector<std::string> warnings;
  const std::string name = c.name;
  if (name.ends_with(".csv"))
    readLoadCsv(c.text, name, &warnings);
  else
    readTouchstone(c.text, name, &warnings);
  return warnings;
}

TEST(UnitWarnings, FrequenciesInALikelyWrongUnitAreNamedOnce) {
  const FileCase cases[] = {
      // No option line: GHz, so an analyser's 80 m band reads as 3.5 to 3.8 GHz.
      {"antenna.s1p", "! 80 m dipole\n3.5 0.5 10\n3.65 0.3 5\n3.8 0.4 20\n",
       "antenna.s1p: no option line, so frequencies are GHz (the Touchstone default): 3.5 to "
       "3.8 GHz; add '# MHz' for MHz?"},
      {"one.s1p", "14.2 0.2 0\n",
       "one.s1p: no option line, so frequencies are GHz (the Touchstone default): 14.2 GHz; add "
       "'# MHz' for MHz?"},
      // Up to 1 GHz a file without an option line may well mean GHz.
      {"uhf.s1p", "0.43 0.2 0\n1 0.3 0\n", ""},
      // An option line in MHz, or one that says GHz outright, is taken at its word.
      {"mhz.s1p", "# MHz S RI R 50\n3.5 0.5 0.1\n3.8 0.4 0.2\n", ""},
      {"ghz.s1p", "# GHz S MA R 50\n2.4 0.5 10\n5.8 0.4 20\n", ""},
      {"empty-option.s1p", "#\n3.5 0.5 10\n", ""},
      // A CSV in Hz: 7 MHz written as 7000000.
      {"ant.csv", "frequency_mhz,r_ohm,x_ohm\n7000000,50,10\n7200000,60,0\n",
       "ant.csv: frequency_mhz 7e+06 to 7.2e+06 MHz: Hz typed as MHz? (7.2e+06 Hz is 7.2 MHz)"},
      {"ant.csv", "frequency_mhz,r_ohm,x_ohm\n1.8,50,10\n29.7,60,0\n", ""},
      {"ant.csv", "1.8,50,10\n100000,60,0\n", ""},  // 100 GHz: not yet Hz
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> warnings = warningsOf(c);
    if (*c.warning == '\0') {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
  }
}

TEST(UnitWarnings, TheLoadsAreReadAsWritten) {
  std::vector<std::string> warnings;
  const LoadList loads = readTouchstone("3.5 0 0\n", "ghz.s1p", &warnings);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads.front().frequencyMhz, 3500.0);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace peldor::loads
