// SPDX-License-Identifier: GPL-3.0-or-later
// The default tuner is written down in one place: the help says it from there, and README.md, the
// manual page and the browser page's sample profile say the same.
#include "cli/tuner_defaults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "output/number_text.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::runPeldor;
using testing::words;

// The words of a text one blank apart, so that a sentence reads the same however it is filled.
std::string filled(std::istream& in) {
  std::string text, word;
  while (in >> word) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::string sourceText(const std::string& path) {
  std::ifstream file(std::string(PELDOR_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file) << path;
  return filled(file);
}

std::string without(std::string text, char removed) {
  std::erase(text, removed);
  return text;
}

TEST(TunerDefaults, TheHelpAndTheDocumentsSayThem) {
  const std::string capacitors = "(default " + rangeOptionText(kDefaultCapacitorPf) + ")";
  const std::string coil = "(default " + rangeOptionText(kDefaultCoilUh) + ")";
  std::string manualTuner = defaultTunerText();
  manualTuner.replace(manualTuner.find("µ"), std::string("µ").size(), "\\(*m");

  std::istringstream helpText(runPeldor(words("tune --help")).out);
  const std::string help = filled(helpText);
  const std::string readme = sourceText("README.md");
  const std::string manual = sourceText("doc/peldor.1.in");
  EXPECT_NE(help.find("C1 range in pF " + capacitors), std::string::npos) << help;
  EXPECT_NE(help.find("Coil range in µH " + coil), std::string::npos) << help;
  EXPECT_NE(help.find(defaultTunerText() + "."), std::string::npos) << help;
  EXPECT_NE(manual.find("pF " + capacitors), std::string::npos);
  EXPECT_NE(manual.find("roller inductor " + coil), std::string::npos);
  EXPECT_NE(manual.find(manualTuner + "."), std::string::npos) << manualTuner;
  const std::string ranges = defaultTunerText().substr(0, defaultTunerText().find(" µH") + 4);
  EXPECT_NE(readme.find("typical T tuner: " + ranges), std::string::npos) << ranges;
}

TEST(TunerDefaults, TheBrowserPagesSampleProfileIsTheDefaultTuner) {
  const std::string page = without(sourceText("web/page/peldor-workbench-page.js"), ' ');
  const auto range = [](const char* name, const circuit::Range& r) {
    return std::string(name) + ":{min:" + output::shortestText(r.min) +
           ",max:" + output::shortestText(r.max) + "}";
  };
  for (const std::string& field :
       {range("c1_pf", kDefaultCapacitorPf), range("c2_pf", kDefaultCapacitorPf),
        range("l_uh", kDefaultCoilUh)})
    EXPECT_NE(page.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace peldor::cli
