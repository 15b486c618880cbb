// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar's thread and its one line.
#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>

#include "cli/terminal_facts.h"

namespace peldor::cli {

ProgressListener progressListener = nullptr;

namespace {

// Shows how far a shared counter has got, from a thread the constructor starts only on a terminal.
// The destructor sets finished_ under the mutex, wakes that thread and joins it, so the counter
// must outlive the bar.
constexpr auto kFirstDrawAfter = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kBarWidth = 30;

}  // namespace

ProgressBar::ProgressBar(const std::atomic<std::size_t>& done, std::size_t total, std::string unit)
    : done_(done), total_(total), unit_(std::move(unit)) {
  if (isTerminal(STDERR_FILENO)) watcher_ = std::thread([this] { watch(); });
}

ProgressBar::~ProgressBar() {
  if (!watcher_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
  }
  wake_.notify_one();
  watcher_.join();
}

void ProgressBar::watch() {
  std::unique_lock lock(mutex_);
  // True means the work finished within the delay: nothing was drawn, so nothing needs erasing.
  if (wake_.wait_for(lock, kFirstDrawAfter, [this] { return finished_; })) return;
  do {
    draw();
  } while (!wake_.wait_for(lock, kRedrawEvery, [this] { return finished_; }));
  std::fputs("\r\033[K", stderr);
}

void ProgressBar::draw() const {
  const std::size_t done = done_.load();
  // 50 of 200 gives 30 * 50 / 200 = 7 marks; done must not exceed total_, since the padding is an
  // unsigned difference.
  const std::size_t filled = total_ == 0 ? kBarWidth : kBarWidth * done / total_;
  std::string bar = "\r[" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "] " +
                    std::to_string(done) + " of " + std::to_string(total_) + " " + unit_;
  std::fputs(bar.c_str(), stderr);
}

}  // namespace peldor::cli
