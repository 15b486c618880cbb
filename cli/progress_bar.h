// SPDX-License-Identifier: GPL-3.0-or-later
// A progress bar on standard error for long work: drawn only when standard error is a terminal
// and the work has already taken half a second, redrawn a few times a second by a thread of its
// own, and erased when the work is done, so that a pipe or a quick run never sees it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace peldor::cli {

// Where no thread can draw the bar (the browser page's worker), the work tells its progress
// itself: when set, it is called with the items done and the total after each item.
using ProgressListener = void (*)(std::size_t done, std::size_t total);
extern ProgressListener progressListener;

class ProgressBar {
 public:
  ProgressBar(const std::atomic<std::size_t>& done, std::size_t total, std::string unit);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar();

 private:
  void watch();
  void draw() const;

  const std::atomic<std::size_t>& done_;
  std::size_t total_;
  std::string unit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool finished_ = false;
  std::thread watcher_;
};

}  // namespace peldor::cli
