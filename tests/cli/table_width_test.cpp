// SPDX-License-Identifier: GPL-3.0-or-later
// Every command's default table keeps to 80 columns in its widest everyday case: four-digit
// loads, a tapped coil's list of taps, fine frequency steps, a feed line, loads the tuner misses
// by a two-digit SWR, many SWRs across the bands. --wide gives every column, wider than that.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "output/aligned_table.h"
#include "tests/cli/run_peldor.h"

namespace peldor::cli::testing {
namespace {

// Thirty antennas near 1.8 MHz, 1.23 kHz apart, of about 2000 - j3000 ohm.
std::string wideLoads() {
  std::ostringstream text;
  text << "frequency_mhz,r_ohm,x_ohm\n";
  for (int i = 0; i < 30; ++i) {
    text << 1.8 + 0.00123 * i << "," << 2000 + 100 * std::sin(i) << "," << -3000 + 200 * std::cos(i)
         << "\n";
  }
  return text.str();
}

// The lines of the output wider than 80 display columns, with their widths.
std::string linesPast80(const std::string& out) {
  std::string past;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t width = output::displayWidth(line);
    if (width > 80) past += std::to_string(width) + ": " + line + "\n";
  }
  return past;
}

std::size_t widest(const std::string& out) {
  std::size_t most = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    most = std::max(most, output::displayWidth(line));
  return most;
}

TEST(TableWidth, EveryDefaultTableKeepsTo80Columns) {
  const TemporaryFile loads(wideLoads(), "antenna.csv");
  const std::string file = loads.path();
  const std::string tuner =
      " --c1-range 20:250 --c2-range 20:250 --l-taps 0.3,0.6,1.2,2.5,5,7.5,10,15,20,26"
      " --v-max 1000";
  const std::string network = " --c1 400 --c2 20 --l 28 --power 1500";
  const std::string big = " --load 3000-j3000";
  const std::string line = " --line window-450:20";
  struct Case {
    std::string arguments;
    bool widerWhenWide;  // the table has columns that only --wide shows, or a long line folded
  };
  const Case cases[] = {
      {"analyse --freq 1.8 --coil-q 300 --cap-q 5000" + network + big, false},
      {"analyse --freq 1.8" + network + big + line, true},
      {"design --freq 29.7 --load 2500-j3000 --r0 8000 --power 1500", false},
      {"tune --freq 3.6 --load 25-j30 --v-max 100 --power 1500", true},
      {"tune --freq 1.8 --load 3000+j3000 --v-max 100 --power 1500", false},
      {"tune --freq 1.8 --load 3000+j3000" + tuner + line, true},
      {"tune --freq 3.6 --load 200+j300 --all --v-max 100", true},
      {"tune --freq 1.8 --load 3000+j3000 --all" + tuner, true},
      {"sweep --from 1.8 --to 1.80001 --points 11" + network + big, true},
      {"sweep --load-file " + file + network, true},
      {"sweep --load-file " + file + network + line, true},
      {"coverage --freq 1.8 --r-range 1:3000 --x-range=-3000:3000 --steps 32" + tuner, true},
      {"coverage --freq 1.8 --swr 60" + tuner + line, true},
      {"coverage --load-file " + file + tuner, true},
      {"coverage --load-file " + file + tuner + line, true},
      {"coverage --bands hf --swr 2,3,5 --phases 4" + tuner + line, true},
      {"coverage --freq 3.6,7.1 --swr 2,3,5,10 --phases 4" + tuner, true},
      {"coverage --freq 3.6,7.1 --swr 1.5,2,3,5,10,20 --phases 4" + tuner + line, true},
      {"coverage --bands hf --swr 1.5,2,2.5,3,4,5,7.5,10,15,20 --phases 2" + tuner + line, true},
      {"line --list", true},
      {"line --from 1.8 --to 30" + line + big, true},
      {"line --from 1.8 --to 30 --measured 3000-j3000" + line, true},
      {"line --freq 1.8 --measured 3000-j3000" + line, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = runPeldor(words(c.arguments));
    ASSERT_TRUE(run.status == 0 || run.status == 3) << run.err;  // 3: tune found no match
    EXPECT_EQ(linesPast80(run.out), "");
    const ProgramRun wide = runPeldor(words(c.arguments + " --wide"));
    ASSERT_EQ(wide.status, run.status) << wide.err;
    if (c.widerWhenWide)
      EXPECT_GT(widest(wide.out), 80u);
    else
      EXPECT_EQ(wide.out, run.out);
  }
}

// At a glance, a coverage row from a file is named by its frequency, and the Matched cell says
// why not in short; the wide table keeps the number, the voltage and the binding ends.
TEST(TableWidth, CoverageColumnsAtAGlanceAndWide) {
  const TemporaryFile loads("frequency_mhz,r_ohm,x_ohm\n3.6,25,-30\n7.1,2500,0\n28.5,1,-200\n",
                            "ant.csv");
  const std::string command = "coverage --load-file " + loads.path() +
                              " --c1-range 20:100 --c2-range 20:100 --l-range 0.2:28 --v-max 1000";
  const auto table = [](const std::string& out) { return out.substr(out.find("\n\n") + 2); };
  EXPECT_EQ(table(runPeldor(words(command)).out),
            "f (MHz)         Load (ohm)       Matched  C1 (pF)  L (µH)  C2 (pF)  Loss (dB)\n"
            "3.6        25.00 - j30.00     over V max    76.93   11.51    100.0\n"
            "7.1      2500.00 + j0.00             yes    66.14   7.667    100.0       0.31\n"
            "28.5        1.00 - j200.00  no, SWR 6.97    20.00  0.7546    100.0\n"
            "\n"
            "Matched 1 of 3 loads (33.3 %)\n"
            "Not matched: 1 out of range, 1 over the voltage limit, 0 taking no power\n");
  EXPECT_EQ(table(runPeldor(words(command + " --wide")).out),
            "#   f (MHz)          Load (ohm)        Matched   C1 (pF)   L (µH)   C2 (pF)   "
            "Loss (dB)   Cap Vpk (V)              Why not\n"
            "1       3.6     25.00 - j30.00      over V max     76.93    11.51     100.0       "
            "               1149   over V max: 1149 V\n"
            "2       7.1   2500.00 + j0.00              yes     66.14    7.667     100.0       "
            " 0.31         677.8\n"
            "3      28.5      1.00 - j200.00   no, SWR 6.97     20.00   0.7546     100.0       "
            "               1460       C1 min, C2 max\n"
            "\n"
            "Matched 1 of 3 loads (33.3 %)\n"
            "Not matched: 1 out of range, 1 over the voltage limit, 0 taking no power\n");
}

}  // namespace
}  // namespace peldor::cli::testing
