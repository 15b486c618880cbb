// SPDX-License-Identifier: GPL-3.0-or-later
// The program's copy, its shell wrapper and its files.
#include "tests/e2e/program_copy.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace peldor::e2e {

namespace fs = std::filesystem;

// Runs a private copy of the built program in a tmux pane and reports how it ended. A shell
// wrapper around the program leaves its exit status and the terminal modes from before and after
// as files in the copy's directory. Call start first, then wait for finished before asking for
// status or modesRestored.
ProgramCopy::ProgramCopy(const std::string& name, bool withHelpFile) {
  dir_ = fs::temp_directory_path() / ("peldor-e2e-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  fs::copy_file(PELDOR_BINARY, dir_ / "peldor");
  if (withHelpFile)
    fs::copy_file(fs::path(PELDOR_SOURCE_DIR) / "data" / "peldor.doc", dir_ / "peldor.doc");
}

// The error_code overload keeps a failed removal from throwing out of the destructor, which would
// terminate the test program.
ProgramCopy::~ProgramCopy() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::unique_ptr<TmuxPane> ProgramCopy::start(const std::string& environment) {
  // The files appear whole, by a rename, so that the test never reads one half written.
  const std::string script = "stty -g > modes.before; " + environment + " " +
                             shellQuote((dir_ / "peldor").string()) +
                             "; echo $? > status.tmp; stty -g > modes.tmp; mv status.tmp status;"
                             " mv modes.tmp modes.after; sleep 600";
  return std::make_unique<TmuxPane>("sh -c " + shellQuote(script), dir_);
}

// With -f -x the whole command line must match, so the wrapping shell, whose line merely contains
// the path, is not signalled.
bool ProgramCopy::signal(const std::string& name) {
  const std::string command = "pkill -" + name + " -f -x " + shellQuote((dir_ / "peldor").string());
  return std::system(command.c_str()) == 0;
}

// modes.after is renamed last, so once it exists status is complete too. Gives up after 20
// seconds.
bool ProgramCopy::finished() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(dir_ / "modes.after") && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return fs::exists(dir_ / "modes.after");
}

// A file that cannot be opened reads as an empty string.
std::string ProgramCopy::read(const std::string& file) const {
  std::ifstream in(dir_ / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ProgramCopy::status() const {
  return read("status");
}

bool ProgramCopy::modesRestored() const {
  const std::string before = read("modes.before");
  // Without the emptiness check, two missing files would compare equal and pass as restored.
  return !before.empty() && read("modes.after") == before;
}

bool enterDesignedNetwork(TmuxPane& pane) {
  if (!pane.waitFor("Press any key to proceed.")) return false;
  pane.text("a");  // not x or z: those adjust the load reactance wherever they are pressed
  if (!pane.waitFor("Shall I DESIGN")) return false;
  pane.keys({"Enter"});
  if (!pane.waitFor("Load resistance, ohms?")) return false;
  for (const char* answer : {"50", "0", "100", "3.5", "100"}) {
    pane.text(answer);
    pane.keys({"Enter"});
  }
  return pane.waitFor("F10   Show loss, R0");
}

}  // namespace peldor::e2e
