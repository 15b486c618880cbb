// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page as built: both of Debian's man formatters read it without a single warning, and
// it names each command's options, and their defaults, as the command's --help does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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
  std::string text;
  for (char c : option) text += c == '-' ? "\\-" : std::string(1, c);
  return text;
}

// The options the page names in a section, as typed: "\-\-coil\-q" is --coil-q.
std::set<std::string> optionsNamedIn(const std::string& section) {
  std::set<std::string> options;
  for (std::size_t at = section.find("\\-\\-"); at != std::string::npos;
       at = section.find("\\-\\-", at)) {
    std::string option = "--";
    at += 4;
    while (at < section.size()) {
      const char c = section[at];
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
        option += c;
        ++at;
      } else if (section.compare(at, 2, "\\-") == 0 && at + 2 < section.size() &&
                 section[at + 2] >= 'a' && section[at + 2] <= 'z') {
        option += '-';
        at += 2;
      } else {
        break;
      }
    }
    options.insert(option);
  }
  return options;
}

// An option line of CLI11's help, "  --z0 OHM=50      Source and ...": the option and the
// default after the type name ("" when it shows none); nothing when the line is no option line.
struct HelpOption {
  std::string name, defaultValue;
};
std::optional<HelpOption> helpOption(const std::string& line) {
  // An option's name stands at the third column; a wrapped description's lines stand further in.
  const std::size_t start = 2;
  if (line.find_first_not_of(' ') != start || line.compare(start, 1, "-") != 0) return std::nullopt;
  // The option and its type name stand before the gap of blanks that opens the description.
  std::istringstream words(line.substr(start, line.find("  ", start) - start));
  std::string name, type;
  words >> name;
  if (name.rfind("-h,", 0) == 0) name = name.substr(3);
  if (name.rfind("--", 0) != 0) return std::nullopt;
  HelpOption option{name, ""};
  if (words >> type && type.find('=') != std::string::npos)
    option.defaultValue = type.substr(type.find('=') + 1);
  return option;
}

// The text of the option's entry in the section: from its tag (the line after a .TP or .TQ) to
// the next entry or paragraph; empty when the section has no entry for it.
std::string entryOf(const std::string& section, const std::string& option) {
  std::istringstream lines(section);
  std::string entry, previous;
  bool inside = false;
  for (std::string line; std::getline(lines, line); previous = line) {
    if (!inside) {
      if (previous != ".TP" && previous != ".TQ") continue;
      for (const std::string macro : {".B ", ".BI ", ".BR "}) {
        const std::string tag = macro + roff(option);
        inside = inside ||
                 (line.rfind(tag, 0) == 0 && (line.size() == tag.size() ||
                                              line[tag.size()] == ' ' || line[tag.size()] == '"'));
      }
    } else if (line.rfind(".TP", 0) == 0 || line.rfind(".PP", 0) == 0 || line.rfind(".S", 0) == 0) {
      break;
    } else {
      entry += line + " ";  // the words of the entry, whatever the line breaks
    }
  }
  return entry;
}

TEST(ManPage, NamesEveryOptionAndDefaultOfEachCommandsHelp) {
  const e2e::CommandResult top = e2e::runCommand(e2e::shellQuote(PELDOR_BINARY) + " --help");
  ASSERT_EQ(top.exitStatus, 0);
  ASSERT_NE(top.output.find("Subcommands:\n"), std::string::npos) << top.output;
  std::set<std::string> commands;
  std::istringstream topLines(top.output.substr(top.output.find("Subcommands:\n") + 13));
  for (std::string line; std::getline(topLines, line) && line.rfind("  ", 0) == 0;) {
    if (line[2] != ' ')  // not the wrapped end of a description
      commands.insert(line.substr(2, line.find_first_of(", ", 2) - 2));
  }
  ASSERT_FALSE(commands.empty()) << top.output;

  const auto sections = subsections();
  const std::string& common = sections.at("Options of every command");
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
      const std::optional<HelpOption> option = helpOption(line);
      if (!option) continue;
      options.insert(option->name);
      EXPECT_TRUE(section.find(roff(option->name)) != std::string::npos ||
                  common.find(roff(option->name)) != std::string::npos)
          << option->name;
      if (!option->defaultValue.empty()) {
        std::string entry = entryOf(section, option->name);
        if (entry.empty()) entry = entryOf(common, option->name);
        if (entry.empty() && sections.count("Tuner options"))
          entry = entryOf(sections.at("Tuner options"), option->name);
        EXPECT_NE(entry.find("default " + option->defaultValue), std::string::npos)
            << option->name << " defaults to " << option->defaultValue << "; the page says:\n"
            << entry;
      }
    }
    // And the page names no option the command does not have.
    for (const std::string& option : optionsNamedIn(section))
      EXPECT_TRUE(options.count(option)) << option << " is on the page but not in --help";
  }
}

}  // namespace
}  // namespace peldor
