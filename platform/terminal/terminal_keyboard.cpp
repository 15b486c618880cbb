// SPDX-License-Identifier: GPL-3.0-or-later
// TerminalKeyboard: epoll on the terminal and the signal pipe, reads into the decoder, and the
// signals handled in the program's own thread.
#include "platform/terminal/terminal_keyboard.h"

#include <signal.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/terminal/pc_keys.h"

namespace peldor {
namespace {

// A step boundary costs a few instructions; the clock is read at one in so many of them, and
// the kernel asked at most once in this time.
constexpr int kBoundariesPerLook = 32;
constexpr Nanos kLookInterval{1'000'000};

}  // namespace

TerminalKeyboard::TerminalKeyboard(int inFd, int signalFd, Clock& clock, Events& events)
    : inFd_(inFd), signalFd_(signalFd), clock_(clock), events_(events) {
  // The terminal and the signal pipe are registered once, so that a wait costs one system call
  // and no setting up.
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  for (const int fd : {inFd_, signalFd_}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    if (epollFd_ >= 0 && epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
      close(epollFd_);
      epollFd_ = -1;
    }
  }
}

TerminalKeyboard::~TerminalKeyboard() {
  if (epollFd_ >= 0) close(epollFd_);
}

void TerminalKeyboard::takePresses(std::vector<KeyPress>& out) {
  if (--boundariesUntilLook_ <= 0) lookForInput();
  throwIfEnding();
  if (decoder_.hasPresses()) decoder_.takePresses(out);
}

void TerminalKeyboard::lookForInput() {
  boundariesUntilLook_ = kBoundariesPerLook;
  const Nanos now = clock_.now();
  if (now - lastLook_ < kLookInterval) return;
  lastLook_ = now;
  if (poll(Nanos{0})) readTerminal(now);
  if (decoder_.deadline()) expireSequence(now);
  passOnReplies();
}

template <typename Done>
void TerminalKeyboard::waitUntil(std::optional<Nanos> deadline, const Done& done) {
  // One reading of the clock after each wake serves the bytes read, the deadlines and the next
  // look between waits; before the first wait it is read only when a deadline needs it.
  Nanos now = deadline || decoder_.deadline() ? clock_.now() : lastLook_;
  for (;;) {
    expireSequence(now);
    passOnReplies();
    throwIfEnding();
    if (done() || (deadline && now >= *deadline)) break;
    // Wake for the caller's deadline or for the decoder's, whichever comes first: a lone ESC
    // becomes the Esc key when its time is up.
    std::optional<Nanos> wake = deadline;
    if (auto due = decoder_.deadline()) wake = wake ? std::min(*wake, *due) : *due;
    const bool readable =
        poll(wake ? std::optional<Nanos>(std::max(*wake - now, Nanos{0})) : std::nullopt);
    now = clock_.now();
    if (readable) readTerminal(now);
  }
  // What came while waiting has just been read.
  lastLook_ = now;
  boundariesUntilLook_ = kBoundariesPerLook;
}

bool TerminalKeyboard::poll(std::optional<Nanos> timeout) {
  if (epollFd_ < 0) {
    endingSignal_ = SIGHUP;  // the terminal cannot be watched
    return false;
  }
  // Whole milliseconds, rounded up: the caller looks at the clock again and waits on if early.
  int milliseconds = -1;
  if (timeout) milliseconds = static_cast<int>((timeout->count() + 999'999) / 1'000'000);
  std::array<epoll_event, 2> events{};
  int ready = epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), milliseconds);
  if (ready < 0 && errno != EINTR) endingSignal_ = SIGHUP;  // the terminal cannot be watched
  if (ready <= 0) return false;  // the time is up, or a signal broke in: its byte waits in the pipe
  std::uint32_t terminal = 0;
  bool signals = false;
  for (int i = 0; i < ready; ++i) {
    const epoll_event& event = events[static_cast<std::size_t>(i)];
    if (event.data.fd == inFd_) terminal = event.events;
    if (event.data.fd == signalFd_ && (event.events & EPOLLIN)) signals = true;
  }
  if (signals) readSignals();
  if (terminal & EPOLLIN) return true;
  if (terminal & (EPOLLHUP | EPOLLERR)) endingSignal_ = SIGHUP;  // the terminal is gone
  return false;
}

void TerminalKeyboard::readTerminal(Nanos now) {
  ssize_t n = read(inFd_, bytes_.data(), bytes_.size());
  if (n > 0) {
    decoder_.feed(std::string_view(bytes_.data(), static_cast<std::size_t>(n)), now);
    dropIgnoredPresses();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    endingSignal_ = SIGHUP;  // end of input or an I/O error: the terminal hung up
  }
}

void TerminalKeyboard::expireSequence(Nanos now) {
  decoder_.expire(now);
  dropIgnoredPresses();
}

void TerminalKeyboard::dropIgnoredPresses() {
  if (ignoreKeysButEsc_ && decoder_.hasPresses())
    decoder_.keepPresses([](const KeyPress& press) { return press.scanCode == pc::kEsc; });
}

void TerminalKeyboard::readSignals() {
  std::array<unsigned char, 64> numbers;
  ssize_t n;
  while ((n = read(signalFd_, numbers.data(), numbers.size())) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      int sig = numbers[static_cast<std::size_t>(i)];
      if (sig == SIGWINCH) {
        events_.resized();
      } else if (sig == SIGCONT) {
        events_.continued();
      } else if (sig == SIGTSTP) {
        events_.stopRequested();
      } else if (endingSignal_ == 0) {
        endingSignal_ = sig;
      }
    }
  }
}

void TerminalKeyboard::waitForInput(std::optional<Nanos> deadline) {
  waitUntil(deadline, [this] { return decoder_.hasPresses(); });
}

void TerminalKeyboard::waitForReplies(Nanos deadline, const std::function<bool()>& answered) {
  waitUntil(deadline, answered);
}

void TerminalKeyboard::passOnReplies() {
  if (!decoder_.hasReplies()) return;
  replies_.clear();
  decoder_.takeReplies(replies_);
  for (const TerminalReply& reply : replies_) events_.replied(reply);
}

void TerminalKeyboard::throwIfEnding() const {
  if (endingSignal_ != 0) throw TerminationRequested{endingSignal_};
}

}  // namespace peldor
