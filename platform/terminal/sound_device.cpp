// SPDX-License-Identifier: GPL-3.0-or-later
// SoundDevice: ALSA playback of the square wave, mono 16-bit at 48 kHz, with about 40 ms queued.
#include "platform/terminal/sound_device.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/terminal/square_wave.h"

namespace peldor {
namespace {

constexpr unsigned kLatencyMicroseconds = 40'000;
constexpr std::int16_t kAmplitude = 6000;  // about a fifth of full scale
constexpr int kStallLimit = 50;            // fills in a row that could write nothing

// ALSA reports its errors on stderr unless told otherwise; the terminal belongs to the screen.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SoundDevice::~SoundDevice() {
  if (pcm_) snd_pcm_close(pcm_);
  // Opening reads ALSA's configuration into a cache of the library's own, which lives until it
  // is freed: the process has no other sound device, so it goes with this one.
  if (triedToOpen_) snd_config_update_free_global();
}

void SoundDevice::start(int frequencyHz, std::int64_t frames) {
  if (!pcm_ && !unavailable_) open();
  if (!pcm_) return;
  frequencyHz_ = frequencyHz;
  framesLeft_ = frames;
  position_ = 0;
  stalls_ = 0;
}

void SoundDevice::stop() {
  framesLeft_ = 0;
  if (!pcm_) return;
  snd_pcm_drop(pcm_);
  snd_pcm_prepare(pcm_);
}

void SoundDevice::fill() {
  if (!playing()) return;
  snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
  if (room < 0) {  // an underrun after the last tone ran out, or a suspended device
    if (snd_pcm_recover(pcm_, static_cast<int>(room), 1) < 0) return giveUp();
    room = snd_pcm_avail_update(pcm_);
    if (room < 0) return giveUp();
  }
  auto count = static_cast<std::size_t>(
      std::min<std::int64_t>({room, framesLeft_, static_cast<std::int64_t>(samples_.size())}));
  snd_pcm_sframes_t written = 0;
  if (count > 0) {
    fillSquareWave(samples_.data(), count, position_, frequencyHz_, kSampleRate, kAmplitude);
    written = snd_pcm_writei(pcm_, samples_.data(), count);
    if (written == -EAGAIN) written = 0;
    if (written < 0) {
      if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return giveUp();
      written = 0;
    }
  }
  position_ += written;
  framesLeft_ -= written;
  // A tone shorter than the start threshold would never start by itself.
  if (written > 0 && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
  stalls_ = written > 0 ? 0 : stalls_ + 1;
  if (stalls_ > kStallLimit) giveUp();  // a device that takes nothing is no device
}

void SoundDevice::pollDescriptors(std::vector<pollfd>& fds) {
  if (!pcm_) return;
  int count = snd_pcm_poll_descriptors_count(pcm_);
  if (count <= 0) return;
  std::size_t first = fds.size();
  fds.resize(first + static_cast<std::size_t>(count));
  snd_pcm_poll_descriptors(pcm_, &fds[first], static_cast<unsigned>(count));
}

void SoundDevice::open() {
  triedToOpen_ = true;
  snd_lib_error_set_handler(&ignoreAlsaError);
  // Some ALSA plugins (JACK, PipeWire) print on stderr themselves while they connect.
  int savedStderr = dup(STDERR_FILENO);
  int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  bool quiet = savedStderr >= 0 && devNull >= 0 && dup2(devNull, STDERR_FILENO) >= 0;
  bool opened = snd_pcm_open(&pcm_, name_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0;
  if (opened && snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                   kSampleRate, 1, kLatencyMicroseconds) != 0) {
    snd_pcm_close(pcm_);
    opened = false;
  }
  if (quiet) dup2(savedStderr, STDERR_FILENO);
  if (savedStderr >= 0) close(savedStderr);
  if (devNull >= 0) close(devNull);
  if (!opened) {
    pcm_ = nullptr;
    unavailable_ = true;  // silent from now on; the console's timing holds without sound
  }
}

void SoundDevice::giveUp() {
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
  unavailable_ = true;
  framesLeft_ = 0;
}

}  // namespace peldor
