// SPDX-License-Identifier: GPL-3.0-or-later
// The tone output: the square wave's samples exactly, and the sound device's failures kept off
// the terminal.
#include <gtest/gtest.h>
#include <unistd.h>
#if PELDOR_ALSA
#include <alsa/asoundlib.h>
#endif

#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/terminal/alsa_tone_output.h"
#include "platform/terminal/sound_device.h"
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

// Standard error of the block, captured in a file.
template <typename Body>
std::string stderrOf(Body body) {
  std::FILE* capture = std::tmpfile();
  int saved = dup(STDERR_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  body();
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

TEST(SoundDevice, AMissingDeviceIsSilentAndSaysNothing) {
  std::string said = stderrOf([] {
    SoundDevice device("no_such_device_for_peldor");
    device.start(1000, 2640);
    device.fill();
    EXPECT_FALSE(device.available());
    EXPECT_FALSE(device.playing());
  });
  EXPECT_EQ(said, "");
}

TEST(SoundDevice, TakesTheWholeToneWithoutWaiting) {
  // ALSA's null device takes samples as fast as they come; fill() never waits for room.
  std::string said = stderrOf([] {
    SoundDevice device("null");
    device.start(1000, SoundDevice::kSampleRate / 2);
    if (!device.available()) GTEST_SKIP() << "this ALSA has no null device";
    for (int i = 0; i < 10000 && device.playing(); ++i) device.fill();
    EXPECT_FALSE(device.playing());
    EXPECT_TRUE(device.available());
    device.start(500, SoundDevice::kSampleRate);
    device.stop();
    EXPECT_FALSE(device.playing());
  });
  EXPECT_EQ(said, "");
}

// Opening reads ALSA's configuration into the library's global cache (snd_config); a memory
// check of the program counts what is still there at exit.
TEST(SoundDevice, FreesALSAsConfigurationWhenItGoes) {
#if PELDOR_ALSA
  {
    SoundDevice device("no_such_device_for_peldor");
    device.start(1000, 2640);
    EXPECT_NE(snd_config, nullptr);
  }
  EXPECT_EQ(snd_config, nullptr);
#else
  GTEST_SKIP() << "built without ALSA";
#endif
}

TEST(AlsaToneOutput, PlaysOnItsOwnThreadAndRingsTheTerminalsBell) {
  int bells = 0;
  std::string said = stderrOf([&] {
    AlsaToneOutput tones([&] { ++bells; }, "no_such_device_for_peldor");
    tones.start(1000, std::chrono::milliseconds(55));
    tones.start(2000, std::chrono::milliseconds(55));
    tones.bell();
    tones.stop();
    tones.start(500, std::chrono::seconds(5));
  });  // the destructor ends the sound thread without waiting for the tone
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace peldor
