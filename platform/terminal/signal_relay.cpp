// SPDX-License-Identifier: GPL-3.0-or-later
// The signal handlers, the self-pipe and the emergency restore. Everything a handler touches is
// static storage, and it calls only async-signal-safe functions (write, tcsetattr, sigaction,
// raise).
#include "platform/terminal/signal_relay.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace peldor::signal_relay {
namespace {

// Passed on to the keyboard through the pipe.
constexpr std::array<int, 6> kRelayed = {SIGWINCH, SIGCONT, SIGTSTP, SIGTERM, SIGHUP, SIGINT};
// Signals that end the process at once: the terminal is restored first. SIGQUIT and the rest can
// only come from outside, since raw mode makes no signal from keys.
constexpr std::array<int, 13> kFatal = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,
                                        SIGQUIT, SIGSYS,  SIGXCPU, SIGXFSZ, SIGUSR1,
                                        SIGUSR2, SIGALRM, SIGPIPE};

struct Emergency {
  int outFd = -1;
  int inFd = -1;
  termios modes{};
  std::array<char, 512> bytes{};
  std::size_t length = 0;
};

// Two slots, so that a handler always reads a complete one while the other is being filled.
std::array<Emergency, 2> emergency;
volatile sig_atomic_t emergencySlot = -1;
std::atomic<bool> restoreDone{false};
volatile sig_atomic_t terminationSeen = 0;
int pipeRead = -1;
int pipeWrite = -1;
std::array<struct sigaction, NSIG> previous{};
std::array<bool, NSIG> installed{};

void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void restoreFromHandler() {
  int slot = emergencySlot;
  if (slot < 0 || restoreDone.exchange(true)) return;
  const Emergency& e = emergency[static_cast<std::size_t>(slot)];
  writeAll(e.outFd, e.bytes.data(), e.length);
  tcsetattr(e.inFd, TCSANOW, &e.modes);
}

bool isTermination(int sig) {
  return sig == SIGTERM || sig == SIGHUP || sig == SIGINT;
}

void onRelayed(int sig) {
  int savedErrno = errno;
  if (isTermination(sig)) {
    if (terminationSeen) {
      // Told twice: the program did not get to its way out, so the terminal is restored here
      // and the signal ends the process.
      restoreFromHandler();
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigaction(sig, &fallback, nullptr);
      raise(sig);
      errno = savedErrno;
      return;
    }
    terminationSeen = 1;
  }
  unsigned char byte = static_cast<unsigned char>(sig);
  ssize_t ignored = write(pipeWrite, &byte, 1);
  (void)ignored;  // a full pipe already holds enough wake-ups
  errno = savedErrno;
}

void onFatal(int sig, siginfo_t* info, void*) {
  restoreFromHandler();
  // The handler found at install() (the default, or a sanitizer's) takes the signal from here.
  sigaction(sig, &previous[static_cast<std::size_t>(sig)], nullptr);
  bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) &&
               info != nullptr && info->si_code > 0;
  // A fault comes again when the instruction is retried; a sent signal is raised once more.
  if (!fault) raise(sig);
}

bool installHandler(int sig, struct sigaction& action, std::string& error) {
  struct sigaction found {};
  if (sigaction(sig, nullptr, &found) != 0) {
    error = std::string("cannot query signal ") + strsignal(sig);
    return false;
  }
  if (found.sa_handler == SIG_IGN) return true;  // ignored by whoever started us: it stays so
  if (sigaction(sig, &action, &previous[static_cast<std::size_t>(sig)]) != 0) {
    error = std::string("cannot handle signal ") + strsignal(sig);
    return false;
  }
  installed[static_cast<std::size_t>(sig)] = true;
  return true;
}

}  // namespace

bool install(std::string& error) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot create a pipe: ") + strerror(errno);
    return false;
  }
  pipeRead = fds[0];
  pipeWrite = fds[1];
  terminationSeen = 0;
  restoreDone = false;

  struct sigaction relay {};
  relay.sa_handler = &onRelayed;
  relay.sa_flags = SA_RESTART;
  sigemptyset(&relay.sa_mask);
  for (int sig : kRelayed)
    if (!installHandler(sig, relay, error)) return false;

  struct sigaction fatal {};
  fatal.sa_sigaction = &onFatal;
  fatal.sa_flags = SA_SIGINFO;
  sigemptyset(&fatal.sa_mask);
  for (int sig : kFatal)
    if (!installHandler(sig, fatal, error)) return false;
  return true;
}

void uninstall() {
  for (std::size_t sig = 0; sig < installed.size(); ++sig) {
    if (!installed[sig]) continue;
    sigaction(static_cast<int>(sig), &previous[sig], nullptr);
    installed[sig] = false;
  }
  clearEmergencyRestore();
  if (pipeRead >= 0) close(pipeRead);
  if (pipeWrite >= 0) close(pipeWrite);
  pipeRead = pipeWrite = -1;
}

int pipeFd() {
  return pipeRead;
}

void setEmergencyRestore(int outFd, int inFd, const termios& modes, std::string_view bytes) {
  int slot = emergencySlot == 0 ? 1 : 0;
  Emergency& e = emergency[static_cast<std::size_t>(slot)];
  e.outFd = outFd;
  e.inFd = inFd;
  e.modes = modes;
  e.length = bytes.size() < e.bytes.size() ? bytes.size() : e.bytes.size();
  std::memcpy(e.bytes.data(), bytes.data(), e.length);
  emergencySlot = slot;
  restoreDone = false;
}

void clearEmergencyRestore() {
  emergencySlot = -1;
}

void stopProcess() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &standard, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // the process stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace peldor::signal_relay
