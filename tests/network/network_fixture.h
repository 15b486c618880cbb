// SPDX-License-Identifier: GPL-3.0-or-later
// A headless console to run the network routines on, a results view that records what it was
// asked to show, and the matched test network.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "network/network.h"
#include "network/tee_network.h"
#include "tests/support/headless_console.h"

namespace peldor::testing {

// Records the record's results at each showResults, so a test sees what the screen was given.
class RecordingView : public ResultsView {
 public:
  explicit RecordingView(const TeeNetwork& net) : net_(net) {}
  void showResults() override { shown.push_back(net_); }

  std::vector<TeeNetwork> shown;

 private:
  const TeeNetwork& net_;
};

class NetworkRoutines : public ::testing::Test {
 protected:
  // Runs the body as a whole run on the headless console, then ends the run.
  void runRoutine(const std::function<void(Console&)>& body) {
    const auto outcome = headless.run([&](Console& con) {
      body(con);
      con.endProgram();
    });
    ASSERT_EQ(outcome, RunOutcome::Ended);
  }

  HeadlessConsole headless;
  TeeNetwork net;
  RecordingView view{net};
};

// The matched network at omega = 1e7: C1 and C2 of 1000 pF (-100 ohms each), L of 6.25 uH
// (62.5 ohms), a lossless coil and a 50 ohm load.
inline TeeNetwork matchedNetwork() {
  TeeNetwork net;
  net.capCount = 2;
  net.indCount = 1;
  net.omega = 10000000;
  net.capPF = {0, 1000, 1000};
  net.indUH = {0, 6.25f};
  net.loadR = 50;
  net.loadX = 0;
  net.coilLossR = 0;
  return net;
}

}  // namespace peldor::testing
