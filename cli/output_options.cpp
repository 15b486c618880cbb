// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of writer for one result.
#include "cli/output_options.h"

#include "output/csv_writer.h"
#include "output/json_writer.h"
#include "output/table_writer.h"

namespace peldor::cli {

void addWideFlag(CLI::App& app, bool& wide) {
  app.add_flag("--wide", wide,
               "A table with every column and its lines unfolded (by default it keeps to 80 "
               "columns: those read at a glance)");
}

void OutputOptions::add(CLI::App& app, const std::string& csvRows) {
  CLI::Option* jsonFlag =
      app.add_flag("--json", json, "Write JSON (its fields: README.md, man peldor)");
  app.add_flag("--csv", csv, "Write CSV: one header line, then " + csvRows)->excludes(jsonFlag);
  addWideFlag(app, wide);
}

void OutputOptions::write(std::ostream& out, const output::Record& record,
                          const circuit::Analysis& analysis,
                          const std::vector<std::string>& leadLines) const {
  if (json)
    output::writeJson(out, record);
  else if (csv)
    output::writeCsv(out, std::span<const output::Record>(&record, 1));
  else
    output::writeTable(out, analysis, output::fittedLines(leadLines, columns()));
}

}  // namespace peldor::cli
