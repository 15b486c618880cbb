// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's pages, prompt and key waits, the help file lookup and its line bytes.
#include "screens/help_viewer.h"

#include <filesystem>
#include <system_error>

#include "platform/cp437.h"

namespace peldor {
namespace {

constexpr float kPageLines = 22;
constexpr const char* kHelpFileName = "peldor.doc";

// The bytes that printed text takes as controls rather than glyphs.
bool actsAsControl(int byte) {
  return byte == 7 || (byte >= 9 && byte <= 13) || (byte >= 28 && byte <= 31);
}

bool present(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The keys at the prompt: true to restart, false to turn the page. A key typed before the
// prompt is taken by the first check, where only "q" counts and anything else is dropped.
bool promptSaysRestart(Console& con) {
  const std::string first = con.readKeyNoWait();
  con.stepBoundary();
  if (first == "q") return true;
  for (;;) {
    con.setColours(7, 0);
    const std::string key = con.readKeyNoWait();
    con.stepBoundary();
    if (key == "q" || key == "Q") return true;
    if (!key.empty()) return false;
  }
}

}  // namespace

std::string findHelpFile(const std::vector<std::string>& directories) {
  if (present(kHelpFileName)) return kHelpFileName;
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    const std::filesystem::path path = std::filesystem::path(directory) / kHelpFileName;
    if (present(path)) return path.string();
  }
  return kHelpFileName;
}

std::string helpLineToScreen(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  while (!line.empty()) {
    const Utf8Sequence sequence = decodeUtf8(line);
    if (sequence.length > 1) {
      const int byte = unicodeToCp437(sequence.character);
      if (byte >= 0 && !actsAsControl(byte)) {
        out += static_cast<char>(byte);
        line.remove_prefix(sequence.length);
        continue;
      }
    }
    out += line.front();
    line.remove_prefix(1);
  }
  return out;
}

void showHelp(Program& p) {
  Console& con = p.con;
  con.clearScreen();
  con.stepBoundary();
  const std::string path = findHelpFile(p.helpDirectories);
  con.openForReading(path);
  for (;;) {
    con.stepBoundary();
    float count = 1;
    con.clearScreen();
    for (;;) {
      const std::string line = con.readLine();
      con.printText(helpLineToScreen(line), true);
      con.stepBoundary();
      count = count + 1;
      con.stepBoundary();
      if (!(count <= kPageLines)) break;
      if (con.atEndOfFile()) break;
    }
    con.tabTo(15);
    con.printText("", false);
    con.setColours(0, 15);
    con.printText("press any key to continue  or  Q to restart program", true);

    if (promptSaysRestart(con)) break;
    con.stepBoundary();
    if (con.atEndOfFile()) break;
  }
  con.closeFile();
  con.startAfresh("peldor.exe");
}

}  // namespace peldor
