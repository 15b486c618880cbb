// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal session in a real pseudo-terminal: a child process shows a screen and waits for a
// key; the test plays the terminal (answering its queries, typing, sending signals) and checks
// that the terminal's modes after the run equal those before it, however the run ends.
#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "tests/platform/emulated_terminal.h"

namespace peldor {
namespace {

// How the child's run ends.
enum class Ending {
  Key,             // the key it waits for: exit 0
  ShiftF3ThenEsc,  // Esc after Shift+F3 and no other key: exit 0
  FatalError,      // the body gives up like the fatal error report: exit 1
  Crash,           // abort() while the terminal is raw
};

// What the child shows: white on black, with a line in blue on white.
ScreenImage readyImage() {
  ScreenImage image;
  const std::string ready = "READY to tune";
  for (std::size_t i = 0; i < ready.size(); ++i)
    image.at(1, 1 + static_cast<int>(i)).glyph = static_cast<std::uint8_t>(ready[i]);
  for (int c = 1; c <= 80; ++c)
    image.at(3, c) = Cell{static_cast<std::uint8_t>(c < 40 ? '-' : ' '), 1, 7};
  image.at(25, 80).glyph = '#';
  return image;
}

int runBody(Ending ending) {
  std::string error;
  try {
    auto session = TerminalSession::open(error);
    if (!session) return 3;
    Devices devices = session->devices();
    devices.display.show(readyImage(), RowSet::all());
    std::vector<KeyPress> presses;
    if (ending == Ending::ShiftF3ThenEsc) {
      while (presses.empty() || presses.back().scanCode != 0x01) {
        devices.keyboard.waitForInput(std::nullopt);
        devices.keyboard.takePresses(presses);
      }
      const std::vector<KeyPress> expected = {KeyPress{0x3D, 0x03, kNoCharacter},
                                              KeyPress{0x01, 0x00, 27}};
      return presses == expected ? 0 : 10 + static_cast<int>(presses.size());
    }
    while (presses.empty()) {
      devices.keyboard.waitForInput(std::nullopt);
      devices.keyboard.takePresses(presses);
    }
    if (ending == Ending::Crash) std::abort();
    if (ending == Ending::FatalError) return 1;
    return presses[0].scanCode == 0x01 && presses[0].character == 27 ? 0 : 2;
  } catch (const TerminationRequested& request) {
    return 128 + request.signalNumber;
  }
}

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// The test's side of a pseudo-terminal of 30 rows and 80 columns, with a child run in it.
class PtyRun {
 public:
  // `answersWhereTheCursorIs`: the cursor query is answered at once; otherwise the test types
  // the answer when it likes.
  // `term` is the child's TERM; the emulator erases in colour as its terminfo entry says.
  explicit PtyRun(bool kitty, bool answersWhereTheCursorIs = true,
                  std::string term = "xterm-256color", bool backColourErase = true)
      : kitty_(kitty),
        answersWhereTheCursorIs_(answersWhereTheCursorIs),
        term_(std::move(term)),
        screen_(30, 80, backColourErase) {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 80;
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    tcgetattr(slave_, &before_);
  }
  ~PtyRun() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }

  void start(const std::function<int()>& body) {
    pid_ = fork();
    if (pid_ == 0) {
      // A process group of its own under the test, as a shell starts a job: a stop signal stops
      // it (the job of an orphaned group, as after setsid(), would ignore SIGTSTP).
      setpgid(0, 0);
      setenv("TERM", term_.c_str(), 1);  // whatever runs the tests: this pty is what it names
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      dup2(slave_, STDERR_FILENO);
      close(master_);
      close(slave_);
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      _exit(body());
    }
  }

  // Reads what the child writes (answering the terminal queries in it) until `text` has come
  // after the output seen so far.
  bool waitFor(const std::string& text) {
    std::size_t from = output_.size();
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      readSome();
    }
    return true;
  }

  void type(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads until the child has ended; its wait status.
  int waitForEnd() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < giveUp) {
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exited_ = true;
        while (readSome(0)) {
        }
        return status;
      }
      readSome(50);
    }
    ADD_FAILURE() << "the child did not end";

    return -1;
  }

  int waitForStop() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (std::chrono::steady_clock::now() < giveUp) {
      if (waitpid(pid_, &status, WUNTRACED | WNOHANG) == pid_) return status;
      readSome(50);
    }
    return 0;
  }

  termios modesNow() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
  }
  const termios& modesBefore() const { return before_; }
  const std::string& output() const { return output_; }
  // Reads what the child writes for that long.
  void readFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) readSome(10);
  }
  const EmulatedTerminal& screen() const { return screen_; }
  pid_t pid() const { return pid_; }

 private:
  bool readSome(int timeoutMs = 100) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char bytes[4096];
    ssize_t n = read(master_, bytes, sizeof bytes);
    if (n <= 0) return false;
    output_.append(bytes, static_cast<std::size_t>(n));
    screen_.write(std::string_view(bytes, static_cast<std::size_t>(n)));
    answerQueries();
    return true;
  }

  void answerQueries() {
    // A terminal answers the flags query only when it has kitty's protocol, and DA1 always.
    for (;;) {
      std::size_t flags = output_.find("\x1b[?u", answered_);
      std::size_t position = output_.find("\x1b[6n", answered_);
      std::size_t attributes = output_.find("\x1b[c", answered_);
      std::size_t next = std::min({flags, position, attributes});
      if (next == std::string::npos) return;
      if (next == flags && kitty_) type("\x1b[?0u");
      if (next == position && answersWhereTheCursorIs_) type("\x1b[3;1R");
      if (next == attributes) type("\x1b[?62;22c");
      answered_ = next + 3;
    }
  }

  bool kitty_;
  bool answersWhereTheCursorIs_;
  std::string term_;
  int master_ = -1;
  int slave_ = -1;
  termios before_{};
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string output_;
  std::size_t answered_ = 0;
  EmulatedTerminal screen_;
};

constexpr const char* kRestore = "\x1b[?2004l\x1b[0 q\x1b[?25h\x1b[0m";

class SessionInPty : public testing::TestWithParam<bool> {
 protected:
  bool kitty() const { return GetParam(); }
  std::string escKey() const { return kitty() ? "\x1b[27u" : "\x1b"; }
};

TEST_P(SessionInPty, EscEndsWithTheModesRestoredAndTheCursorBelow) {
  PtyRun run(kitty());
  run.start([] { return runBody(Ending::Key); });
  ASSERT_TRUE(run.waitFor("READY"));
  EXPECT_FALSE(sameModes(run.modesNow(), run.modesBefore())) << "the run is in raw mode";
  run.type(escKey());
  int status = run.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore()));
  std::string restore = (kitty() ? std::string("\x1b[<u") : std::string()) + kRestore;
  EXPECT_NE(run.output().find(restore), std::string::npos);
  EXPECT_EQ(run.output().find("\x1b[>29u") != std::string::npos, kitty());
  // The last screen stays, with the shell's next line below the program's 25 rows.
  EXPECT_EQ(run.screen().rowText(1).substr(0, 13), "READY to tune");
  EXPECT_EQ(run.screen().rowText(25).substr(79), "#");
  EXPECT_EQ(run.screen().cursorRow(), 26);
  EXPECT_EQ(run.screen().cursorColumn(), 1);
  EXPECT_TRUE(run.screen().cursorVisible());
}

TEST_P(SessionInPty, FatalErrorEndRestoresTheModes) {
  PtyRun run(kitty());
  run.start([] { return runBody(Ending::FatalError); });
  ASSERT_TRUE(run.waitFor("READY"));
  run.type(kitty() ? "\x1b[97u" : "a");
  int status = run.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore()));
}

TEST_P(SessionInPty, SigtermFromOutsideRestoresTheModes) {
  PtyRun run(kitty());
  run.start([] { return runBody(Ending::Key); });
  ASSERT_TRUE(run.waitFor("READY"));
  kill(run.pid(), SIGTERM);
  int status = run.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore()));
  EXPECT_EQ(run.screen().cursorRow(), 26);
}

TEST_P(SessionInPty, CrashRestoresTheModesBeforeTheSignalEndsIt) {
  PtyRun run(kitty());
  run.start([] { return runBody(Ending::Crash); });
  ASSERT_TRUE(run.waitFor("READY"));
  run.type(escKey());
  int status = run.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore()));
  EXPECT_TRUE(run.screen().cursorVisible());
}

TEST_P(SessionInPty, StopRestoresTheModesAndContinueTakesTheTerminalBack) {
  PtyRun run(kitty());
  run.start([] { return runBody(Ending::Key); });
  ASSERT_TRUE(run.waitFor("READY"));
  kill(run.pid(), SIGTSTP);
  ASSERT_TRUE(run.waitFor(kRestore));
  int status = run.waitForStop();
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore())) << "the shell gets its modes back";
  kill(run.pid(), SIGCONT);
  ASSERT_TRUE(run.waitFor("READY")) << "the screen is drawn again";
  EXPECT_FALSE(sameModes(run.modesNow(), run.modesBefore()));
  run.type(escKey());
  status = run.waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore()));
}

// GNU screen's default TERM has no back-colour erase: the screen must come out the same in a
// terminal that erases in its own colours, where screen-bce's would not.
TEST_P(SessionInPty, ATerminalWithoutBceShowsTheScreensColours) {
  for (const char* term : {"screen", "xterm-256color"}) {
    SCOPED_TRACE(term);
    const bool bce = std::string(term) != "screen";
    PtyRun run(kitty(), true, term, bce);
    run.start([] { return runBody(Ending::Key); });
    ASSERT_TRUE(run.waitFor("#"));
    run.readFor(std::chrono::milliseconds(100));
    EXPECT_EQ(run.screen().differenceFrom(readyImage(), 25), "");
    run.type(escKey());
    int status = run.waitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// The answer to the cursor query comes late (a slow link): half a second, two seconds, or after
// DA1's answer. It is never a key; Shift+F3 typed after it is.
TEST_P(SessionInPty, ALateCursorReportIsNoKeyAndShiftF3AfterItIs) {
  for (const int lateMs : {0, 500, 2000}) {
    SCOPED_TRACE(lateMs == 0 ? "just after DA1's answer" : std::to_string(lateMs) + " ms late");
    PtyRun run(kitty(), false);
    run.start([] { return runBody(Ending::ShiftF3ThenEsc); });
    ASSERT_TRUE(run.waitFor("\x1b[c"));
    run.readFor(std::chrono::milliseconds(lateMs));
    // At 2 s, a report of the same bytes as Ctrl+F3: the cursor stood after a prompt on row 1.
    run.type(lateMs == 2000 ? "\x1b[1;5R" : "\x1b[1;1R");
    run.readFor(std::chrono::milliseconds(100));
    run.type("\x1b[1;2R");
    run.type(escKey());
    int status = run.waitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Protocols, SessionInPty, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "Kitty" : "Legacy");
                         });

// A terminal TERM says nothing of, or calls dumb, gets no escape sequence and keeps its modes.
TEST(TerminalSession, RefusesATerminalWithoutCursorControl) {
  const struct {
    const char* term;  // nullptr: unset
    const char* reason;
  } cases[] = {{"dumb", "TERM is dumb"}, {"", "TERM is not set"}, {nullptr, "TERM is not set"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    PtyRun run(false);
    run.start([&c] {
      if (c.term != nullptr)
        setenv("TERM", c.term, 1);
      else
        unsetenv("TERM");
      std::string error;
      auto session = TerminalSession::open(error);
      const std::string expected =
          std::string("peldor: the terminal cannot place the cursor (") + c.reason + ")";
      return session == nullptr && error == expected ? 0 : 2;
    });
    int status = run.waitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(run.output(), "");
    EXPECT_TRUE(sameModes(run.modesNow(), run.modesBefore()));
  }
}

TEST(TerminalSession, RefusesAStandardInputThatIsNoTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    std::string error;
    auto session = TerminalSession::open(error);
    ssize_t written = write(fds[1], error.data(), error.size());
    _exit(session == nullptr && written >= 0 ? 0 : 1);
  }
  close(fds[1]);
  std::string error;
  char bytes[256];
  ssize_t n;
  while ((n = read(fds[0], bytes, sizeof bytes)) > 0) error.append(bytes, std::size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(error, "peldor: standard input is not a terminal");
}

}  // namespace
}  // namespace peldor
