// SPDX-License-Identifier: GPL-3.0-or-later
// JSON texts: a quote and a backslash are escaped with a backslash, every control character
// below a blank as \u00XX, and the text reads back as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "output/json_writer.h"
#include "output/record.h"

namespace peldor::output {
namespace {

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
  const struct {
    std::string text;
    const char* written;
  } cases[] = {
      {"C:\\tuners\\a.json", R"("C:\\tuners\\a.json")"},
      {"say \"50\"", R"("say \"50\"")"},
      {std::string("nul\0end", 7), R"("nul\u0000end")"},
      {"\x01\x09\x0a\x0d\x1f", R"("\u0001\u0009\u000a\u000d\u001f")"},
      {"blank \x7f and µ", "\"blank \x7f and µ\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    std::ostringstream out;
    const Record record = {{{"name"}, FieldValue(c.text)}};
    writeJson(out, record);
    EXPECT_EQ(out.str(), std::string("{\n  \"name\": ") + c.written + "\n}\n");
    EXPECT_EQ(nlohmann::json::parse(out.str())["name"], c.text);
  }
}

}  // namespace
}  // namespace peldor::output
