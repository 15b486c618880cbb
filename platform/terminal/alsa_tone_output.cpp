// AlsaToneOutput: requests go to the sound thread through a mutex and an eventfd; the thread
// opens the device non-blocking, fills it as it drains and sleeps in poll() when idle.
#include "platform/terminal/alsa_tone_output.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/terminal/square_wave.h"

namespace peldor {
namespace {

constexpr unsigned kLatencyMicroseconds = 40'000;
constexpr std::int16_t kAmplitude = 6000;  // about a fifth of full scale
constexpr int kStallLimit = 50;            // polls in a row that let nothing be written

// ALSA reports its errors on stderr unless told otherwise; the terminal belongs to the screen.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound device as the sound thread uses it.
class Playback {
 public:
  explicit Playback(const std::string& device) : device_(device) {}
  ~Playback() {
    if (pcm_) snd_pcm_close(pcm_);
  }

  bool playing() const { return pcm_ != nullptr && framesLeft_ > 0; }

  void start(int frequencyHz, std::int64_t frames) {
    if (!pcm_ && !unavailable_) open();
    if (!pcm_) return;
    frequencyHz_ = frequencyHz;
    framesLeft_ = frames;
    position_ = 0;
    stalls_ = 0;
  }

  void stop() {
    framesLeft_ = 0;
    if (!pcm_) return;
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
  }

  // Writes as much of the tone as the device takes now.
  void fill() {
    snd_pcm_sframes_t room = snd_pcm_avail_update(pcm_);
    if (room < 0) {
      if (snd_pcm_recover(pcm_, static_cast<int>(room), 1) < 0) return giveUp();
      room = snd_pcm_avail_update(pcm_);
      if (room < 0) return giveUp();
    }
    auto count = static_cast<std::size_t>(
        std::min<std::int64_t>({room, framesLeft_, static_cast<std::int64_t>(samples_.size())}));
    snd_pcm_sframes_t written = 0;
    if (count > 0) {
      fillSquareWave(samples_.data(), count, position_, frequencyHz_, AlsaToneOutput::kSampleRate,
                     kAmplitude);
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

  // The device's descriptors to poll while a tone is being written.
  void pollDescriptors(std::vector<pollfd>& fds) {
    int count = snd_pcm_poll_descriptors_count(pcm_);
    if (count <= 0) return;
    std::size_t first = fds.size();
    fds.resize(first + static_cast<std::size_t>(count));
    snd_pcm_poll_descriptors(pcm_, &fds[first], static_cast<unsigned>(count));
  }

 private:
  void open() {
    snd_lib_error_set_handler(&ignoreAlsaError);
    // Some ALSA plugins (JACK, PipeWire) print on stderr themselves while they connect.
    int savedStderr = dup(STDERR_FILENO);
    int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (savedStderr >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
    bool opened =
        snd_pcm_open(&pcm_, device_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0;
    if (opened && snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                     AlsaToneOutput::kSampleRate, 1, kLatencyMicroseconds) != 0) {
      snd_pcm_close(pcm_);
      opened = false;
    }
    if (savedStderr >= 0 && devNull >= 0) dup2(savedStderr, STDERR_FILENO);
    if (savedStderr >= 0) close(savedStderr);
    if (devNull >= 0) close(devNull);
    if (!opened) {
      pcm_ = nullptr;
      unavailable_ = true;  // silent from now on; the console's timing holds without sound
    }
  }

  void giveUp() {
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
    unavailable_ = true;
    framesLeft_ = 0;
  }

  std::string device_;
  snd_pcm_t* pcm_ = nullptr;
  bool unavailable_ = false;
  int frequencyHz_ = 0;
  std::int64_t framesLeft_ = 0;
  std::int64_t position_ = 0;
  int stalls_ = 0;
  std::array<std::int16_t, 4096> samples_{};
};

}  // namespace

AlsaToneOutput::AlsaToneOutput(std::function<void()> bell, std::string device)
    : bell_(std::move(bell)), device_(std::move(device)) {}

AlsaToneOutput::~AlsaToneOutput() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  std::uint64_t one = 1;
  ssize_t ignored = write(wakeFd_, &one, sizeof one);
  (void)ignored;
  thread_.join();
  close(wakeFd_);
}

void AlsaToneOutput::start(int frequencyHz, Nanos duration) {
  std::int64_t frames = duration.count() * kSampleRate / 1'000'000'000;
  post(Request{frequencyHz, frames > 0 ? frames : 0});
}

void AlsaToneOutput::stop() {
  if (thread_.joinable()) post(Request{});
}

void AlsaToneOutput::post(Request request) {
  if (!thread_.joinable()) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return;
    // The sound thread takes no signals: they are the program thread's to handle.
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  {
    std::lock_guard lock(mutex_);
    request_ = request;
  }
  std::uint64_t one = 1;
  ssize_t ignored = write(wakeFd_, &one, sizeof one);
  (void)ignored;
}

void AlsaToneOutput::run() {
  Playback playback(device_);
  std::vector<pollfd> fds;
  for (;;) {
    std::optional<Request> request;
    {
      std::lock_guard lock(mutex_);
      if (quit_) return;
      request.swap(request_);
    }
    if (request) {
      if (request->frames > 0)
        playback.start(request->frequencyHz, request->frames);
      else
        playback.stop();
    }
    if (playback.playing()) playback.fill();
    fds.assign(1, pollfd{wakeFd_, POLLIN, 0});
    if (playback.playing()) playback.pollDescriptors(fds);
    // Idle, this waits for the next request only; playing, also for room in the device.
    poll(fds.data(), fds.size(), -1);
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      ssize_t ignored = read(wakeFd_, &count, sizeof count);
      (void)ignored;
    }
  }
}

}  // namespace peldor
