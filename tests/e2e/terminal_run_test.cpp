// The built program in a real terminal: tmux runs it at 80 x 25, keys go in by send-keys, and the
// captured pane must show what the program's own screen model shows for the same keys. The
// terminal's modes after the run must equal those before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/tmux_pane.h"
#include "tests/support/headless_console.h"
#include "tests/support/program_run.h"

namespace peldor {
namespace {

namespace fs = std::filesystem;
using e2e::shellQuote;
using e2e::TmuxPane;
using testing::HeadlessConsole;
using testing::runProgram;
using testing::screenIs;

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A directory of the test's own, holding a copy of the program with or without its help file.
class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("peldor-e2e-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    fs::copy_file(PELDOR_BINARY, dir / "peldor");
  }
  void TearDown() override { fs::remove_all(dir); }

  void withHelpFile() {
    fs::copy_file(fs::path(PELDOR_SOURCE_DIR) / "data" / "peldor.doc", dir / "peldor.doc");
  }

  // Runs the program in a shell that notes the terminal's modes before and after it, and its
  // exit status, then keeps the pane open for the last screen to be read.
  std::unique_ptr<TmuxPane> start() {
    // The files appear whole, by a rename, so that a test never reads one half written.
    const std::string script = "stty -g > modes.before; " + shellQuote((dir / "peldor").string()) +
                               "; echo $? > status.tmp; stty -g > modes.tmp; mv status.tmp status;"
                               " mv modes.tmp modes.after; sleep 600";
    return std::make_unique<TmuxPane>("sh -c " + shellQuote(script), dir);
  }

  bool finished() {
    for (int i = 0; i < 200 && !fs::exists(dir / "modes.after"); ++i) usleep(50'000);
    return fs::exists(dir / "modes.after");
  }

  // The rows the program's screen model shows after the same typed text and keys.
  std::vector<std::string> modelAfter(const std::function<void(ScriptedKeyboard&)>& script) {
    HeadlessConsole h;
    script(h.keyboard);
    runProgram(h, {dir.string()});
    std::vector<std::string> rows = h.rows();
    return rows;
  }

  fs::path dir;
};

const std::vector<std::string> kDesignedTuningScreen = {
    "",
    "",
    "      ╔════════════════════════════════════╗  ╔════════════════════════╗",
    "      ║  Inductor = 2.274 uH, Q = 100      ║  ║    Load R =   50   Ohm ║",
    "      ║                                    ║  ║    Load X =    0   Ohm ║",
    "      ║  C1 =  909.5 pF                    ║  ║ Frequency =  3.50  MHz ║",
    "      ║  C2 =  909.5 pF                    ║  ╚════════════════════════╝",
    "      ║                                    ║  ╔═══════════════════════╗",
    "      ║  SWR =   1.0200                    ║  ║     Arrow keys:       ║",
    "      ║                                    ║  ║ left/right C2 down/up ║",
    "      ║  Rin =   50.00000                  ║  ║ down/up    C1 down/up ║",
    "      ║  Xin =   -0.99010                  ║  ║                       ║",
    "      ╚════════════════════════════════════╝  ║    Function keys:     ║",
    "                                              ║ F1    Help            ║",
    "                                              ║ F3,f4 DeltaC = .1,1   ║",
    "                                              ║ f5,f6 L down/up       ║",
    "                                              ║ f7,f8 Load R down/up  ║",
    "                                              ║ Z,X   Load X down/up  ║",
    "                                              ║ F10   Show loss, R0   ║",
    "                                              ║ ESC   Stop            ║",
    "                                              ║ END   Restart         ║",
    "                                              ╚═══════════════════════╝",
};

TEST_F(TerminalRun, DesignTuneReportHelpRestartAndStop) {
  withHelpFile();
  auto pane = start();
  ASSERT_TRUE(pane->waitFor("PELDOR, version 1.50, 5 January 1996"));
  pane->text("a");
  ASSERT_TRUE(pane->waitFor("Shall I DESIGN"));
  pane->keys({"Enter"});
  ASSERT_TRUE(pane->waitFor("Load resistance, ohms?"));
  for (const char* answer : {"50", "0", "100", "3.5", "100"}) {
    pane->text(answer);
    pane->keys({"Enter"});
  }
  ASSERT_TRUE(pane->waitFor("F10   Show loss, R0"));
  EXPECT_TRUE(screenIs(pane->rows(), kDesignedTuningScreen));

  const auto designed = [](ScriptedKeyboard& k) { k.type("a\r50\r0\r100\r3.5\r100\r"); };
  pane->keys({"Up"});
  ASSERT_TRUE(pane->waitFor(" 910.5 pF"));
  EXPECT_TRUE(screenIs(pane->rows(), modelAfter([&](ScriptedKeyboard& k) {
                         designed(k);
                         k.whenScreenShows("END   Restart").press(keys::up());
                       })));

  pane->keys({"F10"});
  ASSERT_TRUE(pane->waitFor("min load reactance is"));
  EXPECT_TRUE(screenIs(pane->rows(), modelAfter([&](ScriptedKeyboard& k) {
                         designed(k);
                         k.whenScreenShows("END   Restart").press(keys::up());
                         k.whenScreenShows(" 910.5 pF").press(keys::function(10));
                       })));

  // F1: the help file's first page, 22 lines, and the prompt below it.
  pane->keys({"F1"});
  ASSERT_TRUE(pane->waitFor("press any key to continue  or  Q to restart program"));
  std::vector<std::string> page;
  {
    std::istringstream doc(slurp(dir / "peldor.doc"));
    for (std::string line; page.size() < 22 && std::getline(doc, line);) {
      line.erase(line.find_last_not_of(" \r") + 1);
      page.push_back(line);
    }
  }
  page.push_back("              press any key to continue  or  Q to restart program");
  EXPECT_TRUE(screenIs(pane->rows(), page));

  pane->text(" ");
  ASSERT_TRUE(pane->waitFor("page 2 of"));
  pane->text("q");
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"End"});  // a restart at the title shows the title again
  usleep(300'000);
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"Escape"});
  ASSERT_TRUE(finished());
  EXPECT_EQ(slurp(dir / "status"), "0\n");
  EXPECT_EQ(slurp(dir / "modes.after"), slurp(dir / "modes.before"));
  // The last screen stays in the terminal after the run.
  EXPECT_TRUE(pane->waitFor("Press <f1> any time for more detailed help."));
}

TEST_F(TerminalRun, AFatalErrorReportRestoresTheTerminal) {
  auto pane = start();  // no help file anywhere near the program
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  pane->keys({"F1"});
  ASSERT_TRUE(pane->waitFor("Hit any key to return to system"));
  EXPECT_TRUE(pane->waitFor("File not found in module PELDOR   at address "));
  usleep(600'000);  // past the report's pause
  pane->text("k");
  ASSERT_TRUE(finished());
  EXPECT_EQ(slurp(dir / "status"), "1\n");
  EXPECT_EQ(slurp(dir / "modes.after"), slurp(dir / "modes.before"));
}

TEST_F(TerminalRun, SigtermFromOutsideRestoresTheTerminal) {
  auto pane = start();
  ASSERT_TRUE(pane->waitFor("Press any key to proceed."));
  const std::string program = (dir / "peldor").string();
  ASSERT_EQ(std::system(("pkill -TERM -f -x " + shellQuote(program)).c_str()), 0);
  ASSERT_TRUE(finished());
  EXPECT_EQ(slurp(dir / "status"), "143\n");
  EXPECT_EQ(slurp(dir / "modes.after"), slurp(dir / "modes.before"));
}

}  // namespace
}  // namespace peldor
