// SPDX-License-Identifier: GPL-3.0-or-later
// The table layout. People read a few significant digits; JSON and CSV carry the rest.
#include "output/table_writer.h"

#include <cmath>

#include "output/aligned_table.h"
#include "output/number_text.h"

namespace peldor::output {

namespace {

std::string qText(double q) {
  return compactText(q, 6);
}

// An exact match leaves |Γ| at the rounding of Zin's arithmetic, 1e-16 or so, which reads as a
// return loss of 300 dB and more: its digits say nothing of the match. 100 dB is |Γ| = 1e-5, the
// last digit the table shows of |Γ| itself, and far beyond what a real match or a measurement
// reaches; past it the table gives the bound.
constexpr double kReturnLossShownDb = 100;

// The load and Zin, one above the other, read alike: three decimals show how near Zin is to Z0.
constexpr int kImpedanceDecimals = 3;

constexpr const char* kNoPowerNote =
    "No power can enter the input (Re Zin is 0: a lossless network into a pure reactance),\n"
    "so the figures at the given power are undefined.";

std::string returnLossText(double db) {
  if (db > kReturnLossShownDb) return "> " + compactText(kReturnLossShownDb, 6);
  return fixedFigure(db, 2);
}

void addPartRow(AlignedTable& table, const char* name, const circuit::PartFigures& part) {
  table.addRow({name, significantFigure(part.iRmsA, 4), significantFigure(part.vRmsV, 4),
                significantFigure(part.vPeakV, 4), significantFigure(part.lossW, 4)});
}

// "25 - j30" from "25" and "-30": the reactance's sign goes between the parts.
std::string joinedImpedance(const std::string& real, std::string imaginary) {
  const bool negative = imaginary.front() == '-';
  if (negative) imaginary.erase(0, 1);
  return real + (negative ? " - j" : " + j") + imaginary;
}

}  // namespace

void appendLeadLines(std::string& out, const std::vector<std::string>& leadLines) {
  for (const std::string& line : leadLines) out += line + "\n";
  out += "\n";
}

std::string impedanceText(circuit::Complex z, int decimals) {
  return joinedImpedance(fixedFigure(z.real(), decimals), fixedFigure(z.imag(), decimals));
}

std::string givenImpedanceText(circuit::Complex z) {
  // A reactance typed as -0 is none at all.
  return joinedImpedance(shortestText(z.real()), shortestText(z.imag() == 0 ? 0.0 : z.imag()));
}

void writeTable(std::ostream& out, const circuit::Analysis& a,
                const std::vector<std::string>& leadLines) {
  const circuit::Conditions& c = a.conditions;
  for (const std::string& line : leadLines) out << line << "\n";

  AlignedTable conditions;
  conditions.addRow({"Frequency (MHz)", compactText(c.frequencyMhz, 6)});
  conditions.addRow({"Load (ohm)", impedanceText(c.loadOhm, kImpedanceDecimals)});
  conditions.addRow({"Z0 (ohm)", compactText(c.z0Ohm, 6)});
  conditions.addRow({"Power into the input (W)", compactText(c.powerW, 6)});
  conditions.addRow({"C1 (pF)", compactText(a.network.c1Pf, 6)});
  conditions.addRow({"L (µH)", compactText(a.network.lUh, 6)});
  conditions.addRow({"C2 (pF)", compactText(a.network.c2Pf, 6)});
  conditions.addRow({"Coil Q", qText(c.q.coil)});
  conditions.addRow({"Capacitor Q", qText(c.q.capacitor)});
  conditions.addRow({"Input impedance (ohm)", impedanceText(a.zinOhm, kImpedanceDecimals)});
  conditions.addRow({"SWR", fixedFigure(a.swr, 3)});
  conditions.addRow({"Reflection |Γ|", fixedFigure(std::abs(a.reflection), 5)});
  conditions.addRow({"Return loss (dB)", returnLossText(a.returnLossDb)});
  conditions.addRow({"Efficiency (%)", fixedFigure(100 * a.efficiency, 2)});
  conditions.addRow({"Loss (dB)", fixedFigure(a.lossDb, 2)});
  conditions.addRow({"Power in the load (W)", significantFigure(a.loadW, 4)});
  conditions.write(out);

  out << "\n";
  AlignedTable parts;
  parts.addRow({"Part", "I rms (A)", "V rms (V)", "V peak (V)", "Loss (W)"});
  addPartRow(parts, "C1", a.c1);
  addPartRow(parts, "L", a.l);
  addPartRow(parts, "C2", a.c2);
  parts.write(out);
  if (!circuit::acceptsPower(a)) out << "\n" << kNoPowerNote << "\n";
}

}  // namespace peldor::output
