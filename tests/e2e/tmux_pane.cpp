// SPDX-License-Identifier: GPL-3.0-or-later
// Driving tmux from a test.
#include "tests/e2e/tmux_pane.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace peldor::e2e {
namespace {

// Collects the command's standard output until end of file. The exit status is dropped, so a
// command that fails just gives whatever it printed, often nothing; only a failed popen() throws.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + command);
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

}  // namespace

std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

TmuxPane::TmuxPane(const std::string& command, const std::filesystem::path& directory, int columns,
                   int rows) {
  // Process id and clock reading give each pane its own socket, hence its own server, apart from
  // the user's sessions and other tests.
  socket_ = std::filesystem::temp_directory_path() /
            ("peldor-tmux-" + std::to_string(getpid()) + "-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  // With /dev/null as configuration, the user's tmux settings cannot change the keys or the
  // screen; -d is needed as the test has no terminal to attach.
  tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " -c " + shellQuote(directory.string()) + " " + shellQuote(command));
}

TmuxPane::~TmuxPane() {
  // Must come before the socket is removed, since tmux reaches the server through it.
  tmux("kill-server");
  std::error_code ignored;
  std::filesystem::remove(socket_, ignored);
}

std::string TmuxPane::tmux(const std::string& arguments) {
  return run("tmux -S " + shellQuote(socket_.string()) + " " + arguments + " 2>/dev/null");
}

void TmuxPane::keys(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    tmux("send-keys " + name);
    // One key at a time, as typed: a lone Escape must not run into the next key.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

void TmuxPane::text(const std::string& literal) {
  // -l sends the characters themselves, so "Enter" would be typed as five letters.
  tmux("send-keys -l " + shellQuote(literal));
}

std::vector<std::string> TmuxPane::rows() {
  std::istringstream in(tmux("capture-pane -p"));
  std::vector<std::string> result;
  for (std::string line; std::getline(in, line);) {
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    result.push_back(line);
  }
  return result;
}

bool TmuxPane::waitFor(const std::string& text, std::chrono::seconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    for (const std::string& row : rows())
      if (row.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxPane::waitForGone(const std::string& text, std::chrono::seconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    bool present = false;
    for (const std::string& row : rows()) present = present || row.find(text) != std::string::npos;
    if (!present) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Does not wait for the program to redraw; callers follow it with waitFor() or waitForGone().
void TmuxPane::resize(int columns, int rows) {
  tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

}  // namespace peldor::e2e
