// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/unknown_arguments.h"

#include <algorithm>
#include <numeric>

#include "cli/option_values.h"

namespace peldor::cli {

namespace {

// A name is offered only when it is close: at most two edits, and fewer than half the word's
// characters, so that "--bogus" suggests nothing rather than something unrelated.
std::string nearest(const std::string& word, const std::vector<std::string>& names) {
  std::string best;
  std::size_t bestDistance = std::min<std::size_t>(2, (word.size() - 1) / 2);
  for (const std::string& name : names) {
    const std::size_t distance = editDistance(word, name);
    if (distance <= bestDistance && (best.empty() || distance < bestDistance)) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

bool everyCommand(const CLI::App*) {
  return true;
}

std::vector<std::string> longNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options())
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  return names;
}

std::vector<std::string> commandNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands(everyCommand))
    names.push_back(command->get_name());
  return names;
}

// The commands and their other spellings ("analyze"), for finding the nearest.
std::vector<std::string> commandSpellings(const CLI::App& app) {
  std::vector<std::string> names = commandNames(app);
  for (const CLI::App* command : app.get_subcommands(everyCommand))
    for (const std::string& alias : command->get_aliases()) names.push_back(alias);
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

bool isOption(const std::string& word) {
  return word.size() > 1 && word.front() == '-';
}

}  // namespace

std::size_t editDistance(const std::string& a, const std::string& b) {
  // Optimal string alignment, rows of the table kept three at a time.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    before.swap(previous);
    previous.swap(row);
  }
  return previous[b.size()];
}

std::string unknownArgumentsMessage(const CLI::App& app, const CLI::App* command,
                                    const std::vector<std::string>& extras) {
  const std::string prefix = command ? "peldor " + command->get_name() + ": " : "peldor: ";
  const std::string help = command ? "peldor " + command->get_name() + " --help" : "peldor --help";
  const auto option = std::find_if(extras.begin(), extras.end(), isOption);
  if (option != extras.end()) {
    const std::string word = shownValue(option->substr(0, option->find('=')));
    std::string message = prefix + word + ": no such option";
    const std::string suggestion = nearest(word, longNames(command ? *command : app));
    if (suggestion == word)  // the command's own option, written before the command's name
      return prefix + word + ": options follow the command (peldor " + command->get_name() + " " +
             word + " ...)";
    if (!suggestion.empty()) return message + "; did you mean " + suggestion + "?";
    if (!command) {
      // An option of a command written before the command, or with none.
      for (const CLI::App* each : app.get_subcommands(everyCommand)) {
        const std::vector<std::string> names = longNames(*each);
        if (std::find(names.begin(), names.end(), word) != names.end())
          return message + " here: options follow the command (run '" + help + "')";
      }
    }
    return message + " (run '" + help + "')";
  }
  const std::string word = shownValue(extras.front());
  if (!command) {
    const std::vector<std::string> commands = commandNames(app);
    std::string message = prefix + "'" + word + "' is not a command";
    const std::string suggestion = nearest(word, commandSpellings(app));
    if (!suggestion.empty()) message += ": did you mean " + suggestion + "?";
    return message + " (the commands: " + joined(commands) + ")";
  }
  return prefix + "'" + word + "': a value with no option before it (run '" + help + "')";
}

}  // namespace peldor::cli
