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

std::string swrText(double swr) {
  return std::isinf(swr) ? "infinite" : fixedText(swr, 3);
}

std::string decibelText(double db) {
  return std::isinf(db) ? "infinite" : fixedText(db, 2);
}

void addPartRow(AlignedTable& table, const char* name, const circuit::PartFigures& part) {
  table.addRow({name, significantText(part.iRmsA, 4), significantText(part.vRmsV, 4),
                significantText(part.vPeakV, 4), significantText(part.lossW, 4)});
}

}  // namespace

std::string impedanceText(circuit::Complex z, int decimals) {
  const char* sign = std::signbit(z.imag()) ? " - j" : " + j";
  return fixedText(z.real(), decimals) + sign + fixedText(std::fabs(z.imag()), decimals);
}

void writeTable(std::ostream& out, const circuit::Analysis& a,
                const std::vector<std::string>& leadLines) {
  const circuit::Conditions& c = a.conditions;
  for (const std::string& line : leadLines) out << line << "\n";

  AlignedTable conditions;
  conditions.addRow({"Frequency (MHz)", compactText(c.frequencyMhz, 6)});
  conditions.addRow({"Load (ohm)", impedanceText(c.loadOhm, 2)});
  conditions.addRow({"Z0 (ohm)", compactText(c.z0Ohm, 6)});
  conditions.addRow({"Power into the input (W)", compactText(c.powerW, 6)});
  conditions.addRow({"C1 (pF)", compactText(a.network.c1Pf, 6)});
  conditions.addRow({"L (µH)", compactText(a.network.lUh, 6)});
  conditions.addRow({"C2 (pF)", compactText(a.network.c2Pf, 6)});
  conditions.addRow({"Coil Q", qText(c.q.coil)});
  conditions.addRow({"Capacitor Q", qText(c.q.capacitor)});
  conditions.addRow({"Input impedance (ohm)", impedanceText(a.zinOhm, 3)});
  conditions.addRow({"SWR", swrText(a.swr)});
  conditions.addRow({"Reflection |Γ|", fixedText(std::abs(a.reflection), 5)});
  conditions.addRow({"Return loss (dB)", decibelText(a.returnLossDb)});
  conditions.addRow({"Efficiency (%)", fixedText(100 * a.efficiency, 2)});
  conditions.addRow({"Loss (dB)", decibelText(a.lossDb)});
  conditions.addRow({"Power in the load (W)", significantText(a.loadW, 4)});
  conditions.write(out);

  out << "\n";
  AlignedTable parts;
  parts.addRow({"Part", "I rms (A)", "V rms (V)", "V peak (V)", "Loss (W)"});
  addPartRow(parts, "C1", a.c1);
  addPartRow(parts, "L", a.l);
  addPartRow(parts, "C2", a.c2);
  parts.write(out);
}

}  // namespace peldor::output
