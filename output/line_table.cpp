// SPDX-License-Identifier: GPL-3.0-or-later
// The line's table and summaries. Distances are from the antenna, where a ham measures from.
#include "output/line_table.h"

#include <cmath>
#include <numbers>

#include "output/aligned_table.h"
#include "output/number_text.h"
#include "output/table_writer.h"

namespace peldor::output {

namespace {

std::string ohms(circuit::Complex z) {
  return impedanceText(z, 2);
}

double peakVolts(const circuit::LineMaximum& maximum) {
  return std::numbers::sqrt2 * maximum.rms;
}

std::string distanceText(double metres) {
  return fixedFigure(metres, 2) + " m";
}

}  // namespace

void writeLineTable(std::ostream& out, const LineHeading& heading, const circuit::LineFigures& f,
                    const std::vector<std::string>& leadLines) {
  for (const std::string& line : leadLines) out << line << "\n";
  out << heading.lengthText << " of " << heading.type << ": " << heading.name << "\n\n";
  AlignedTable t;
  t.addRow({"Frequency (MHz)", compactText(f.frequencyMhz, 6)});
  t.addRow({"Z0 nominal (ohm)", compactText(f.nominalZ0Ohm, 6)});
  t.addRow({"Zc at this frequency (ohm)", impedanceText(f.propagation.zcOhm, 3)});
  t.addRow({"Velocity factor", compactText(f.velocityFactor, 6)});
  t.addRow({"Antenna (ohm)", ohms(f.loadOhm)});
  t.addRow({"Tuner end (ohm)", ohms(f.inputOhm)});
  t.addRow({"SWR at the antenna", fixedFigure(f.swrAtLoad, 3)});
  t.addRow({"SWR at the tuner", fixedFigure(f.swrAtInput, 3)});
  t.addRow({"Matched loss (dB)", fixedFigure(f.matchedLossDb, 3)});
  t.addRow({"Loss at this load (dB)", fixedFigure(f.lossDb, 3)});
  t.addRow({"Power into the line (W)", significantFigure(f.inputW, 4)});
  t.addRow({"Power at the antenna (W)", significantFigure(f.loadW, 4)});
  t.addRow({"Highest peak voltage (V)", significantFigure(peakVolts(f.vMax), 4)});
  t.addRow({"  from the antenna", distanceText(f.vMax.fromLoadM)});
  t.addRow({"Highest RMS current (A)", significantFigure(f.iMax.rms, 4)});
  t.addRow({"  from the antenna", distanceText(f.iMax.fromLoadM)});
  t.write(out);
}

std::string lineSummary(const LineHeading& heading, const circuit::LineFigures& f) {
  return "Line: " + heading.lengthText + " of " + heading.type + "; the tuner sees " +
         ohms(f.inputOhm) + " ohm; SWR " + fixedFigure(f.swrAtLoad, 2) + " at the antenna, " +
         fixedFigure(f.swrAtInput, 2) + " at the tuner; " +
         significantFigure(peakVolts(f.vMax), 4) + " V peak " + distanceText(f.vMax.fromLoadM) +
         " from the antenna, " + significantFigure(f.iMax.rms, 4) + " A RMS " +
         distanceText(f.iMax.fromLoadM) + " from it";
}

std::string stationSummary(const circuit::StationFigures& s) {
  return "Station: " + compactText(s.powerW, 6) + " W into the tuner; tuner " +
         fixedFigure(s.tunerLossDb, 2) + " dB + line " + fixedFigure(s.lineLossDb, 2) +
         " dB = " + fixedFigure(s.totalLossDb, 2) + " dB; " + significantFigure(s.antennaW, 4) +
         " W at the antenna";
}

}  // namespace peldor::output
