// SPDX-License-Identifier: GPL-3.0-or-later
// A tmux server of the test's own, with one 80 x 25 pane running a command: keys are sent with
// send-keys and the pane is read with capture-pane.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace peldor::e2e {

class TmuxPane {
 public:
  // Starts the command in the directory, in a pane of the given size.
  TmuxPane(const std::string& command, const std::filesystem::path& directory, int columns = 80,
           int rows = 25);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Sends keys by tmux's names ("Up", "F10", "Escape", "Enter") or as literal text.
  void keys(const std::vector<std::string>& names);
  void text(const std::string& literal);
  // The pane's rows, trailing blanks removed.
  std::vector<std::string> rows();
  // Waits until some row holds the text; false after the timeout.
  bool waitFor(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(20));
  // Waits until the text is gone from every row.
  bool waitForGone(const std::string& text,
                   std::chrono::seconds timeout = std::chrono::seconds(20));
  void resize(int columns, int rows);

 private:
  std::string tmux(const std::string& arguments);

  std::filesystem::path socket_;
};

std::string shellQuote(const std::string& text);

}  // namespace peldor::e2e
