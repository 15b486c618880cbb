// SPDX-License-Identifier: GPL-3.0-or-later
// The help formatter: CLI11's own layout but for the name column and the descriptions.
#include "cli/help_formatter.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "output/aligned_table.h"

namespace peldor::cli {

namespace {

// As wide as the widest line of the paragraphs under the options (the notes and examples), so
// that the help reads as one page.
constexpr std::size_t kHelpWidth = 92;
// Two blanks past the longest name and value ("--objective loss|min-l=loss").
constexpr std::size_t kNameWidth = 32;

// "; needs --swr": the options' names joined by joiner.
std::string relationText(const char* relation, const std::set<CLI::Option*>& options,
                         const char* joiner) {
  if (options.empty()) return "";
  std::vector<std::string> names;
  for (const CLI::Option* option : options) names.push_back(option->get_name());
  std::sort(names.begin(), names.end());
  std::string text = std::string("; ") + relation;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? " " : joiner) + names[i];
  return text;
}

// text broken at blanks into lines of at most width characters (a longer word stands alone).
std::string wrappedText(const std::string& text, std::size_t width) {
  std::istringstream words(text);
  std::string wrapped, line;
  for (std::string word; words >> word;) {
    if (!line.empty() && output::displayWidth(line) + 1 + output::displayWidth(word) > width) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return wrapped + line;
}

}  // namespace

HelpFormatter::HelpFormatter() {
  column_width(kNameWidth);
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  if (!option->get_option_text().empty()) return " " + option->get_option_text();
  if (option->get_type_size() == 0) return "";
  std::ostringstream out;
  if (!option->get_type_name().empty()) out << " " << get_label(option->get_type_name());
  if (!option->get_default_str().empty()) out << "=" << option->get_default_str();
  if (option->get_expected_max() == CLI::detail::expected_max_vector_size)
    out << " ...";
  else if (option->get_expected_min() > 1)
    out << " x " << option->get_expected();
  if (option->get_required()) out << " " << get_label("REQUIRED");
  return out.str();
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
  const std::string description = option->get_description() +
                                  relationText("needs", option->get_needs(), " and ") +
                                  relationText("not with", option->get_excludes(), " or ");
  return wrappedText(description, kHelpWidth - get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
  std::ostringstream out;
  CLI::detail::format_help(out, command->get_display_name(true),
                           wrappedText(command->get_description(), kHelpWidth - get_column_width()),
                           get_column_width());
  return out.str();
}

}  // namespace peldor::cli
