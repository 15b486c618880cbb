// SPDX-License-Identifier: GPL-3.0-or-later
// The look of every --help: an option's name column holds only its name, value and default, and
// its description says what the option excludes or needs; descriptions are wrapped to the width
// of the help's own paragraphs.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace peldor::cli {

class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter();
  // The name column without CLI11's "Needs:" and "Excludes:", which pushed the description onto
  // a line of its own.
  std::string make_option_opts(const CLI::Option* option) const override;
  // The description, then "; needs --swr" or "; not with --csv", wrapped.
  std::string make_option_desc(const CLI::Option* option) const override;
  // A line of the top-level list of commands, its description wrapped in the same way.
  std::string make_subcommand(const CLI::App* command) const override;
};

}  // namespace peldor::cli
