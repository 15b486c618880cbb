// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's bytes against transcripts kept as text: each file under render_transcripts/
// holds a run of screen changes and, after each, the bytes written in every terminal size, with
// their escapes spelled out. The test reads the changes, renders them, checks that an independent
// emulator shows each image cell for cell, and compares the transcript it makes with the file, so
// that a change of a byte shows as a diff of the step where it happened.
//
// After a change that is meant to alter the bytes, PELDOR_WRITE_TRANSCRIPTS=1 writes the files
// anew from what the renderer writes now; the diff in git is then the change to review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/renderer.h"
#include "tests/platform/emulated_terminal.h"

namespace peldor {
namespace {

namespace fs = std::filesystem;

const fs::path kTranscripts = fs::path(PELDOR_SOURCE_DIR) / "tests/platform/render_transcripts";

struct Size {
  int rows;
  int columns;
  std::string name() const { return std::to_string(rows) + "x" + std::to_string(columns); }
};

// One step of a transcript: the changes to the image, as written in the file, and what the
// renderer is told of them.
struct Step {
  std::string title;
  std::vector<std::string> changes;
};

struct Transcript {
  std::vector<std::string> comments;  // the lines before the first step, sizes among them
  std::vector<Size> sizes;
  bool backColourErase = true;  // "bce no": the terminal erases in its own colours
  std::vector<Step> steps;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A quoted text of the file: \e for ESC, a backslash before a quote or a backslash.
std::string unquote(const std::string& quoted) {
  EXPECT_TRUE(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') << quoted;
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 2 < quoted.size()) {
      ++i;
      text += quoted[i] == 'e' ? '\x1b' : quoted[i];
      continue;
    }
    text += quoted[i];
  }
  return text;
}

Transcript parse(const std::string& text) {
  Transcript t;
  std::istringstream lines(text);
  bool inBytes = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("step ", 0) == 0) {
      t.steps.push_back(Step{line.substr(5), {}});
      inBytes = false;
    } else if (line.rfind("= ", 0) == 0) {
      inBytes = true;  // the bytes recorded: made anew, not read
    } else if (t.steps.empty()) {
      t.comments.push_back(line);
      if (line == "bce no") t.backColourErase = false;
      if (line.rfind("sizes ", 0) == 0) {
        std::istringstream words(line.substr(6));
        for (std::string word; words >> word;) {
          const std::size_t x = word.find('x');
          t.sizes.push_back(Size{std::stoi(word.substr(0, x)), std::stoi(word.substr(x + 1))});
        }
      }
    } else if (!inBytes && line.rfind("  ", 0) == 0) {
      t.steps.back().changes.push_back(line.substr(2));
    }
  }
  return t;
}

CursorShape shapeNamed(const std::string& name) {
  if (name == "underline") return CursorShape::Underline;
  if (name == "half-block") return CursorShape::HalfBlock;
  EXPECT_EQ(name, "hidden") << "a cursor shape";
  return CursorShape::Hidden;
}

std::uint8_t colour(int value) {
  return static_cast<std::uint8_t>(value);
}

// Applies one change to the image; what the renderer is told and what goes to the emulator
// behind its back are noted.
//   text ROW COLUMN FOREGROUND BACKGROUND "UTF-8 text"   cells from the column on
//   fill ROW LAST-ROW COLUMN LAST-COLUMN FG BG "c"       a block of one cell
//   glyphs ROW COLUMN FIRST LAST                         the bytes FIRST to LAST, each coloured
//                                                        by itself: foreground byte % 32 (blink
//                                                        from 16), background byte % 16
//   clear FG BG                                          every cell a blank in these colours
//   numbered                                             on a clear screen, each row r saying
//                                                        "Row r of the screen" from column
//                                                        r + 1, foreground r % 16, background
//                                                        r % 8: a scroll of them shows
//   scroll COUNT BG                                      the console's scroll of rows 1 to 24
//   cursor ROW COLUMN SHAPE                              hidden, underline or half-block
//   told ROW...                                          only these rows are told of as changed
//   invalidate                                           the renderer forgets what is shown
//   garbage "bytes"                                      written to the terminal directly
struct Applied {
  RowSet told = RowSet::all();
  std::string garbage;
};
void apply(const std::string& change, ScreenImage& image, Applied& applied) {
  std::istringstream words(change);
  std::string verb;
  words >> verb;
  auto quoted = [&] {
    std::string rest;
    std::getline(words >> std::ws, rest);
    return unquote(rest);
  };
  if (verb == "text") {
    int row, column, fg, bg;
    words >> row >> column >> fg >> bg;
    const std::string text = quoted();
    const std::string bytes = utf8ToCp437(text);
    ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '?'),
              std::count(text.begin(), text.end(), '?'))
        << "a character code page 437 lacks: " << change;
    ASSERT_LE(column + static_cast<int>(bytes.size()) - 1, kColumns) << change;
    for (unsigned char byte : bytes) image.at(row, column++) = Cell{byte, colour(fg), colour(bg)};
  } else if (verb == "fill") {
    int row, lastRow, column, lastColumn, fg, bg;
    words >> row >> lastRow >> column >> lastColumn >> fg >> bg;
    const auto glyph = static_cast<std::uint8_t>(utf8ToCp437(quoted()).at(0));
    for (int r = row; r <= lastRow; ++r)
      for (int c = column; c <= lastColumn; ++c)
        image.at(r, c) = Cell{glyph, colour(fg), colour(bg)};
  } else if (verb == "glyphs") {
    int row, column, first, last;
    words >> row >> column >> first >> last;
    for (int byte = first; byte <= last; ++byte)
      image.at(row, column++) = Cell{colour(byte), colour(byte % 32), colour(byte % 16)};
  } else if (verb == "clear") {
    int fg, bg;
    words >> fg >> bg;
    for (Cell& cell : image.cells) cell = Cell{' ', colour(fg), colour(bg)};
  } else if (verb == "numbered") {
    image.cells.fill(Cell{});
    for (int r = 1; r <= kRows; ++r) {
      int column = 1 + r;
      std::string text = "Row ";
      text += std::to_string(r);
      text += " of the screen";
      for (char c : text)
        image.at(r, column++) = Cell{static_cast<std::uint8_t>(c), colour(r % 16), colour(r % 8)};
    }
  } else if (verb == "scroll") {
    int count, bg;
    words >> count >> bg;
    for (int r = 1; r <= 24; ++r)
      for (int c = 1; c <= 80; ++c)
        image.at(r, c) = r + count <= 24 ? image.at(r + count, c) : Cell{' ', 7, colour(bg)};
  } else if (verb == "cursor") {
    std::string shape;
    words >> image.cursorRow >> image.cursorColumn >> shape;
    image.cursorShape = shapeNamed(shape);
  } else if (verb == "told") {
    applied.told = RowSet();
    for (int row; words >> row;) applied.told.add(row);
  } else if (verb == "garbage") {
    applied.garbage = quoted();
  } else if (verb != "invalidate") {
    ADD_FAILURE() << "no such change: " << change;
  }
}

// The bytes as the transcript spells them: escapes as in C (ESC as \e), code page 437 glyphs as
// their UTF-8, in quoted lines each of which begins with the cursor moves before what it writes.
std::vector<std::string> spelled(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool afterMove = false;  // the line ends in a cursor move: a move next belongs with it
  auto add = [&](const std::string& text, bool move) {
    if (move && !afterMove && !line.empty()) {
      lines.push_back("\"" + line + "\"");
      line.clear();
    }
    line += text;
    afterMove = move;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B) {
      std::size_t end = i + 1;
      if (end < bytes.size() && bytes[end] == '[') {
        ++end;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
      }
      const char final = end < bytes.size() ? bytes[end] : '\0';
      const bool move = std::string_view("ABCDGHdr").find(final) != std::string_view::npos;
      std::string sequence = "\\e";
      sequence.append(bytes, i + 1, end - i);
      add(sequence, move);
      i = end;
    } else if (byte == '\n' || byte == '\r' || byte == '\b') {
      add(byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\b", true);
    } else if (byte == '\\' || byte == '"') {
      add(std::string("\\") + static_cast<char>(byte), false);
    } else if (byte < 0x20 || byte == 0x7F) {
      static const char* kHex = "0123456789abcdef";
      add(std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15], false);
    } else {
      add(std::string(1, static_cast<char>(byte)), false);
    }
  }
  lines.push_back("\"" + line + "\"");
  return lines;
}

// Runs the transcript's steps in every size and writes it out with the bytes of each step,
// sizes that wrote the same bytes together.
std::string runTranscript(const Transcript& t, const std::string& file) {
  std::vector<std::vector<std::vector<std::string>>> written(t.steps.size());
  for (const Size& size : t.sizes) {
    Renderer renderer;
    renderer.resize(size.rows, size.columns);
    renderer.setBackColourErase(t.backColourErase);
    EmulatedTerminal terminal(size.rows, size.columns, t.backColourErase);
    ScreenImage image;
    for (std::size_t s = 0; s < t.steps.size(); ++s) {
      Applied applied;
      for (const std::string& change : t.steps[s].changes) {
        apply(change, image, applied);
        if (change == "invalidate") renderer.invalidate();
      }
      terminal.write(applied.garbage);
      std::string bytes;
      renderer.render(image, applied.told, bytes);
      terminal.write(bytes);
      written[s].push_back(spelled(bytes));
      // What the renderer was not told of is not shown: only a step told of every row must
      // show the image.
      if (applied.told == RowSet::all()) {
        EXPECT_EQ(terminal.differenceFrom(image, renderer.shownRows()), "")
            << file << ", " << size.name() << ", step " << t.steps[s].title;
      }
    }
  }
  std::string out;
  for (const std::string& line : t.comments) out += line + "\n";
  for (std::size_t s = 0; s < t.steps.size(); ++s) {
    out += "step " + t.steps[s].title + "\n";
    for (const std::string& change : t.steps[s].changes) out += "  " + change + "\n";
    // Sizes in the order the file names them, each group led by its first.
    std::vector<bool> done(t.sizes.size(), false);
    for (std::size_t a = 0; a < t.sizes.size(); ++a) {
      if (done[a]) continue;
      std::string names;
      std::size_t members = 0;
      for (std::size_t b = a; b < t.sizes.size(); ++b) {
        if (done[b] || written[s][b] != written[s][a]) continue;
        done[b] = true;
        ++members;
        if (!names.empty()) names += ' ';
        names += t.sizes[b].name();
      }
      out += "= ";
      out += members == t.sizes.size() ? std::string("every size") : names;
      out += "\n";
      for (const std::string& line : written[s][a]) out += "    " + line + "\n";
    }
  }
  return out;
}

std::vector<fs::path> transcriptFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kTranscripts))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RenderTranscripts, EachWritesTheBytesRecordedInIt) {
  const std::vector<fs::path> files = transcriptFiles();
  ASSERT_FALSE(files.empty()) << kTranscripts;
  const char* rewrite = std::getenv("PELDOR_WRITE_TRANSCRIPTS");
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const std::string recorded = readFile(path);
    const Transcript transcript = parse(recorded);
    ASSERT_FALSE(transcript.sizes.empty()) << "a transcript names the sizes it runs in";
    ASSERT_FALSE(transcript.steps.empty());
    const std::string made = runTranscript(transcript, path.filename().string());
    if (rewrite != nullptr && std::string(rewrite) == "1") {
      std::ofstream(path, std::ios::binary) << made;
      continue;
    }
    EXPECT_EQ(made, recorded);
  }
}

}  // namespace
}  // namespace peldor
