// SPDX-License-Identifier: GPL-3.0-or-later
// SVG documents checked by an XML parser of its own (xmllint): well-formed, and XPath counts.
#pragma once

#include <string>

namespace peldor::testing_xml {

// Writes `document` to a file under the build directory and returns its path.
std::string saveDocument(const std::string& document, const std::string& name);
// xmllint's verdict: empty when well-formed, its complaint otherwise.
std::string xmlProblems(const std::string& path);
// The number an XPath expression evaluates to (e.g. count(...)), by xmllint.
double xpathNumber(const std::string& path, const std::string& expression);
// The string an XPath expression evaluates to (e.g. string(/*/@viewBox)), by xmllint.
std::string xpathString(const std::string& path, const std::string& expression);
// The number of x,y pairs in the points attribute of the element with `id`.
int polylinePoints(const std::string& path, const std::string& id);

}  // namespace peldor::testing_xml
