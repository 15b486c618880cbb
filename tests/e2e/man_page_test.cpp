// The manual page as built: both of Debian's man formatters read it without a single warning, and
// it names each command's options, and their defaults, as the command's --help does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/shell_command.h"
#include "tests/e2e/tmux_pane.h"

namespace peldor {
namespace {

const std::string kManPath = std::string(PELDOR_BUILD_DIR) + "/peldor.1";
const std::string kManPage = e2e::shellQuote(kManPath);

TEST(ManPage, GroffFormatsItWithoutAWarning) {
  const e2e::CommandResult groff = e2e::runCommand("groff -man -ww -z " + kManPage + " 2>&1");
  EXPECT_EQ(groff.exitStatus, 0);
  EXPECT_EQ(groff.output, "");
}

TEST(ManPage, MandocLintsItWithoutAWarning) {
  const e2e::CommandResult mandoc =
      e2e::runCommand("mandoc -T lint -W warning " + kManPage + " 2>&1");
  EXPECT_EQ(mandoc.exitStatus, 0);
  EXPECT_EQ(mandoc.output, "");
}

// The page's subsections by title, each the source lines up to the next heading.
std::map<std::string, std::string> subsections() {
  std::ifstream in(kManPath);
  std::map<std::string, std::string> sections;
  std::string line, title;
  while (std::getline(in, line)) {
    if (line.rfind(".SH", 0) == 0) title.clear();
    if (line.rfind(".SS ", 0) == 0) title = line.substr(4);
    if (!title.empty()) sections[title] += line + "\n";
  }
  return sections;
}

// An option as roff writes it: every hyphen escaped.
std::string roff(const std::string& option) {
  return std::regex_replace(option, std::regex("-"), "\\-");
}

// The text of the option's entry in the section, from its tag line to the next entry or
// paragraph; empty when the section has no entry for it.
std::string entryOf(const std::string& section, const std::string& option) {
  std::istringstream lines(section);
  std::string entry;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (!inside) {
      for (const std::string macro : {".B ", ".BI ", ".BR "}) {
        const std::string tag = macro + roff(option);
        inside = inside ||
                 (line.rfind(tag, 0) == 0 && (line.size() == tag.size() ||
                                              line[tag.size()] == ' ' || line[tag.size()] == '"'));
      }
    } else if (line.rfind(".TP", 0) == 0 || line.rfind(".PP", 0) == 0 || line.rfind(".S", 0) == 0) {
      break;
    } else {
      entry += line + "\n";
    }
  }
  return entry;
}

TEST(ManPage, NamesEveryOptionAndDefaultOfEachCommandsHelp) {
  const e2e::CommandResult top = e2e::runCommand(e2e::shellQuote(PELDOR_BINARY) + " --help");
  ASSERT_EQ(top.exitStatus, 0);
  std::set<std::string> commands;
  const std::regex commandLine("^  ([a-z]+)(, [a-z]+)? {2,}\\S.*$");
  std::istringstream topLines(top.output.substr(top.output.find("Subcommands:")));
  for (std::string line; std::getline(topLines, line) && line != "";) {
    std::smatch match;
    if (std::regex_match(line, match, commandLine)) commands.insert(match[1]);
  }
  ASSERT_FALSE(commands.empty()) << top.output;

  const auto sections = subsections();
  const std::string& common = sections.at("Options of every command");
  const std::regex optionLine("^ +(?:-[a-z],)?(--[a-z0-9-]+)(?: [A-Z][A-Z:,.]*(?:=(\\S+))?)?.*$");
  const std::regex roffOption("\\\\-\\\\-([a-z0-9]+(?:\\\\-[a-z0-9]+)*)");
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(sections.count(command)) << "no subsection for the command";
    const std::string& section = sections.at(command);
    const e2e::CommandResult help =
        e2e::runCommand(e2e::shellQuote(PELDOR_BINARY) + " " + command + " --help");
    ASSERT_EQ(help.exitStatus, 0);
    std::set<std::string> options;
    std::istringstream helpLines(help.output);
    for (std::string line; std::getline(helpLines, line);) {
      std::smatch match;
      if (!std::regex_match(line, match, optionLine)) continue;
      const std::string option = match[1];
      options.insert(option);
      const bool inSection = section.find(roff(option)) != std::string::npos;
      EXPECT_TRUE(inSection || common.find(roff(option)) != std::string::npos) << option;
      if (match[2].matched) {
        std::string entry = entryOf(section, option);
        if (entry.empty()) entry = entryOf(common, option);
        EXPECT_NE(entry.find("default " + match[2].str()), std::string::npos)
            << option << " defaults to " << match[2] << "; the page says:\n"
            << entry;
      }
    }
    // And the page names no option the command does not have.
    for (std::sregex_iterator it(section.begin(), section.end(), roffOption), end; it != end;
         ++it) {
      const std::string option =
          "--" + std::regex_replace((*it)[1].str(), std::regex("\\\\-"), "-");
      EXPECT_TRUE(options.count(option)) << option << " is on the page but not in --help";
    }
  }
}

}  // namespace
}  // namespace peldor
