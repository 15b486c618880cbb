// The tone output: the square wave's samples exactly, and the sound device's failures kept off
// the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/terminal/alsa_tone_output.h"
#include "platform/terminal/square_wave.h"

namespace peldor {
namespace {

TEST(SquareWave, HalfPeriodsOfExactlyTheFrequency) {
  // 1000 Hz at 8000 samples a second: four samples high, four low.
  std::array<std::int16_t, 16> samples{};
  fillSquareWave(samples.data(), samples.size(), 0, 1000, 8000, 100);
  EXPECT_EQ(samples, (std::array<std::int16_t, 16>{100, 100, 100, 100, -100, -100, -100, -100, 100,
                                                   100, 100, 100, -100, -100, -100, -100}));
  // 3000 Hz: the half periods are 4/3 samples, so the edges fall where floor(6000 n / 8000)
  // changes between even and odd.
  std::array<std::int16_t, 8> odd{};
  fillSquareWave(odd.data(), odd.size(), 0, 3000, 8000, 1);
  EXPECT_EQ(odd, (std::array<std::int16_t, 8>{1, 1, -1, 1, -1, -1, 1, -1}));
}

TEST(SquareWave, PiecesJoinWithoutASeam) {
  std::vector<std::int16_t> whole(1000);
  fillSquareWave(whole.data(), whole.size(), 0, 440, 48000, 7);
  std::vector<std::int16_t> pieces(1000);
  fillSquareWave(pieces.data(), 333, 0, 440, 48000, 7);
  fillSquareWave(pieces.data() + 333, 667, 333, 440, 48000, 7);
  EXPECT_EQ(pieces, whole);
}

TEST(SquareWave, InaudibleFrequenciesAreSilence) {
  std::array<std::int16_t, 4> samples{1, 1, 1, 1};
  fillSquareWave(samples.data(), samples.size(), 0, 0, 8000, 100);
  EXPECT_EQ(samples, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
  fillSquareWave(samples.data(), samples.size(), 0, 4001, 8000, 100);
  EXPECT_EQ(samples, (std::array<std::int16_t, 4>{0, 0, 0, 0}));
}

// Runs tones on the named device with standard error sent to a file; what was written there.
std::string stderrOfTones(const char* device) {
  std::FILE* capture = std::tmpfile();
  int saved = dup(STDERR_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  int bells = 0;
  {
    AlsaToneOutput tones([&] { ++bells; }, device);
    tones.start(1000, std::chrono::milliseconds(55));
    tones.start(2000, std::chrono::milliseconds(55));
    tones.bell();
    tones.stop();
    tones.start(500, std::chrono::seconds(5));
  }  // the destructor ends the sound thread without waiting for the tone
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(capture);
  int c;
  while ((c = std::fgetc(capture)) != EOF) text += static_cast<char>(c);
  std::fclose(capture);
  EXPECT_EQ(bells, 1);
  return text;
}

TEST(AlsaToneOutput, AMissingDeviceIsSilentAndSaysNothing) {
  EXPECT_EQ(stderrOfTones("no_such_device_for_peldor"), "");
}

TEST(AlsaToneOutput, ADeviceThatTakesEverythingNeitherBlocksNorSpeaks) {
  EXPECT_EQ(stderrOfTones("null"), "");
}

}  // namespace
}  // namespace peldor
