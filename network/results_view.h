// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the analysis reaches up to the screen: it ends by having its results shown.
#pragma once

namespace peldor {

class ResultsView {
 public:
  virtual ~ResultsView() = default;
  // Rewrites C1, C2, SWR, Rin and Xin on the tuning screen.
  virtual void showResults() = 0;
};

}  // namespace peldor
