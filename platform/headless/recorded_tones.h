// SPDX-License-Identifier: GPL-3.0-or-later
// A tone output that records what it was asked to play, with the clock time of each request.
#pragma once

#include <vector>

#include "platform/devices.h"

namespace peldor {

class RecordedTones : public ToneOutput {
 public:
  struct Tone {
    Nanos start;
    int frequencyHz;
    Nanos duration;
  };

  explicit RecordedTones(Clock& clock) : clock_(clock) {}

  void start(int frequencyHz, Nanos duration) override {
    tones.push_back({clock_.now(), frequencyHz, duration});
  }
  void stop() override { stops.push_back(clock_.now()); }
  void bell() override { bells.push_back(clock_.now()); }

  std::vector<Tone> tones;
  std::vector<Nanos> stops;
  std::vector<Nanos> bells;

 private:
  Clock& clock_;
};

}  // namespace peldor
