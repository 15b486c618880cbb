// SPDX-License-Identifier: GPL-3.0-or-later
// README.md shows what some commands write: a line "$ peldor ..." in a code block (continued
// after a trailing backslash), then the lines of its standard output, where "..." stands for
// any lines left out. Each such example is run and compared with what the program writes now,
// and the tune whose JSON README prints in full must write that JSON, so that the document
// cannot drift from the program unseen.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_peldor.h"

namespace peldor::cli {
namespace {

using testing::runPeldor;
using testing::words;

std::vector<std::string> readmeLines() {
  std::ifstream file(std::string(PELDOR_SOURCE_DIR) + "/README.md");
  EXPECT_TRUE(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

bool isFence(const std::string& line) {
  return line.rfind("```", 0) == 0;
}

struct ShownExample {
  std::size_t line = 0;  // README's line number of the "$ peldor" line
  std::string commandLine;
  std::vector<std::string> output;
};

std::vector<ShownExample> shownExamples(const std::vector<std::string>& lines) {
  std::vector<ShownExample> examples;
  bool inBlock = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isFence(lines[i])) {
      inBlock = !inBlock;
      continue;
    }
    if (!inBlock || lines[i].rfind("$ peldor ", 0) != 0) continue;
    ShownExample example{i + 1, lines[i].substr(std::string("$ peldor ").size()), {}};
    while (!example.commandLine.empty() && example.commandLine.back() == '\\' &&
           i + 1 < lines.size()) {
      example.commandLine.pop_back();
      example.commandLine += lines[++i];
    }
    while (i + 1 < lines.size() && !isFence(lines[i + 1]) && lines[i + 1].rfind("$ ", 0) != 0)
      example.output.push_back(lines[++i]);
    examples.push_back(example);
  }
  return examples;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether the shown lines are the program's in order, each "..." taking any lines (none too).
bool shows(const std::vector<std::string>& shown, std::size_t s,
           const std::vector<std::string>& written, std::size_t w) {
  if (s == shown.size()) return w == written.size();
  if (shown[s] == "...") {
    for (std::size_t skip = w; skip <= written.size(); ++skip)
      if (shows(shown, s + 1, written, skip)) return true;
    return false;
  }
  return w < written.size() && shown[s] == written[w] && shows(shown, s + 1, written, w + 1);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ReadmeExamples, EachShownOutputIsWhatTheCommandWrites) {
  const std::vector<ShownExample> examples = shownExamples(readmeLines());
  ASSERT_GE(examples.size(), 4u) << "README's shown examples were not found";
  for (const ShownExample& example : examples) {
    const testing::ProgramRun run = runPeldor(words(example.commandLine));
    const std::vector<std::string> written = splitLines(run.out);
    EXPECT_TRUE(shows(example.output, 0, written, 0))
        << "README.md:" << example.line << ": $ peldor " << example.commandLine
        << "\n--- README shows:\n"
        << joined(example.output) << "--- the program writes (status " << run.status << "):\n"
        << run.out << run.err;
  }
}

// The JSON block that follows a paragraph ending "`peldor COMMAND` writes:".
TEST(ReadmeExamples, ThePrintedJsonIsWhatTheCommandWrites) {
  const std::vector<std::string> lines = readmeLines();
  int compared = 0;
  for (std::size_t fence = 0; fence < lines.size(); ++fence) {
    if (lines[fence] != "```json") continue;
    std::size_t i = fence;  // the paragraph's last line, above any blank ones
    while (i > 0 && lines[i - 1].empty()) --i;
    std::string paragraph;
    for (std::size_t j = i; j-- > 0 && !lines[j].empty();) paragraph = lines[j] + " " + paragraph;
    const std::size_t end = paragraph.rfind("` writes:");
    if (end == std::string::npos) continue;
    const std::size_t start = paragraph.rfind("`peldor ", end);
    ASSERT_NE(start, std::string::npos) << "README.md:" << fence + 1;
    const std::string commandLine = paragraph.substr(start + 8, end - start - 8);
    std::string block;
    for (std::size_t j = fence + 1; j < lines.size() && !isFence(lines[j]); ++j)
      block += lines[j] + "\n";
    const testing::ProgramRun run = runPeldor(words(commandLine));
    const nlohmann::json shown = nlohmann::json::parse(block);
    const nlohmann::json written = nlohmann::json::parse(run.out);
    EXPECT_EQ(shown, written) << "README.md:" << fence + 1 << ": peldor " << commandLine
                              << "\n--- README shows:\n"
                              << shown.dump(2) << "\n--- the program writes:\n"
                              << written.dump(2) << "\n--- what differs (a JSON patch):\n"
                              << nlohmann::json::diff(shown, written).dump(2);
    ++compared;
  }
  EXPECT_GE(compared, 1) << "no JSON example of README was found";
}

}  // namespace
}  // namespace peldor::cli
