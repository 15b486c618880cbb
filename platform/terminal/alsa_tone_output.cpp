// SPDX-License-Identifier: GPL-3.0-or-later
// AlsaToneOutput: requests go to the sound thread through a mutex and an eventfd; the thread
// opens the device non-blocking, fills it as it drains and sleeps in poll() when idle.
#include "platform/terminal/alsa_tone_output.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <vector>

#include "platform/terminal/sound_device.h"

namespace peldor {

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
  std::int64_t frames = duration.count() * SoundDevice::kSampleRate / 1'000'000'000;
  post(Request{frequencyHz, frames > 0 ? frames : 0});
}

void AlsaToneOutput::stop() {
  if (thread_.joinable()) post(Request{});
}

void AlsaToneOutput::post(Request request) {
  if (!thread_.joinable()) {
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return;
    // The sound thread takes no signals sent to the process: they are the program thread's to
    // handle. Faults stay open, so that a crash here still restores the terminal.
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&all, fault);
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
  SoundDevice playback(device_);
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
