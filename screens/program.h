// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one run of the program: the console it works on, the run's one TeeNetwork, and
// the places where the help file is looked for. Every screen routine and key action works on it.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "network/results_view.h"
#include "network/tee_network.h"

namespace peldor {

class Program final : public ResultsView {
 public:
  // helpPlaces: where "peldor.doc" is looked for after the current directory, in order.
  Program(Console& console, std::vector<std::string> helpPlaces)
      : con(console), helpDirectories(std::move(helpPlaces)) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The closing step of every analysis: C1, C2, SWR, Rin and Xin on the tuning screen.
  void showResults() override;

  Console& con;
  TeeNetwork net;
  const std::vector<std::string> helpDirectories;
};

}  // namespace peldor
