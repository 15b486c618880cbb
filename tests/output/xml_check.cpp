// SPDX-License-Identifier: GPL-3.0-or-later
// Running xmllint on saved documents.
#include "tests/output/xml_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peldor::testing_xml {

namespace {

// Saves documents to disk and questions them through the xmllint command, whose printed answer,
// error output included, is the result. xmlProblems and xpathString each build a shell command for
// run, and the other two queries parse what xpathString returns. Queries take a path, so a
// document has to be saved first.
std::string run(const std::string& command) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
    output.append(buffer, got);
  }
  pclose(pipe);
  return output;
}

}  // namespace

std::string saveDocument(const std::string& document, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(PELDOR_BUILD_DIR) / "test-svg";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << document;
  return path;
}

std::string xmlProblems(const std::string& path) {
  return run("xmllint --noout '" + path + "'");
}

std::string xpathString(const std::string& path, const std::string& expression) {
  std::string value = run("xmllint --xpath \"" + expression + "\" '" + path + "'");
  if (!value.empty() && value.back() == '\n') value.pop_back();  // xmllint ends its answer so
  return value;
}

double xpathNumber(const std::string& path, const std::string& expression) {
  // Text that can't be read as a number makes std::stod throw.
  return std::stod(xpathString(path, expression));
}

int polylinePoints(const std::string& path, const std::string& id) {
  const std::string points = xpathString(path, "string(//*[@id='" + id + "']/@points)");
  std::istringstream pairs(points);
  int count = 0;
  for (std::string pair; pairs >> pair;) {
    // "1,2 3,4" counts as 2, but "1, 2" splits into a piece without a comma and gives -1.
    if (pair.find(',') == std::string::npos) return -1;
    ++count;
  }
  return count;
}

}  // namespace peldor::testing_xml
