// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes written per update against the cells that changed: one session of the design path, then
// an Up arrow, an F10 report and two help pages. Every image the console showed is rendered by
// our Renderer and by ncurses, update by update as the terminal device does, and once more with
// only the last image of each key, and the figures are printed as a Markdown table.
// Usage: peldor_update_bytes [--detail]   (--detail lists each update where ours wrote more)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_session.h"
#include "bench/ncurses_reference.h"
#include "platform/terminal/renderer.h"

namespace peldor::bench {
namespace {

struct Update {
  std::size_t action;  // index into the actions
  ScreenImage image;
};

struct ActionFigures {
  std::string name;
  std::size_t updates = 0;
  std::size_t cellsPerUpdate = 0;  // summed over the updates
  std::size_t cellsNet = 0;        // between the screen before the key and after it
  std::size_t ours = 0;
  std::size_t ncurses = 0;
  std::size_t oursOnce = 0;
  std::size_t ncursesOnce = 0;
};

std::size_t changedCells(const ScreenImage& before, const ScreenImage& after) {
  std::size_t changed = 0;
  for (std::size_t i = 0; i < after.cells.size(); ++i)
    changed += before.cells[i] == after.cells[i] ? 0 : 1;
  return changed;
}

// The session: the design path, then the keys measured.
std::vector<Update> recordSession(std::vector<ActionFigures>& actions) {
  BenchSession session;
  actions.push_back({.name = "start-up, title box"});
  session.keyboard.send("a", "a key at the title: the design question");
  session.keyboard.send(sent::kEnter, "Enter and the typed entry, to the tuning screen");
  session.keyboard.type("50\r0\r100\r3.5\r100\r",
                        "Enter and the typed entry, to the tuning screen");
  session.keyboard.send(sent::kUp, "Up arrow on the tuning screen");
  session.keyboard.send(sent::kF10, "F10 report");
  session.keyboard.send(sent::kF1, "F1: help page 1");
  session.keyboard.send(" ", "Space: help page 2");

  std::vector<Update> updates;
  session.keyboard.onKeySent = [&](const std::string& label, bool) {
    if (actions.back().name != label) actions.push_back({.name = label});
  };
  session.display.onShow = [&](const ScreenImage& image, std::string_view) {
    updates.push_back({actions.size() - 1, image});
  };
  session.run();
  return updates;
}

}  // namespace
}  // namespace peldor::bench

int main(int argc, char** argv) {
  using namespace peldor;
  using namespace peldor::bench;
  const bool detail = argc > 1 && std::strcmp(argv[1], "--detail") == 0;

  std::vector<ActionFigures> actions;
  const std::vector<Update> updates = recordSession(actions);

  // Update by update, as the console shows them.
  {
    Renderer ours;
    NcursesReference reference;
    ScreenImage previous;  // the blank PC screen before start-up
    std::string bytes;
    for (std::size_t i = 0; i < updates.size(); ++i) {
      const Update& update = updates[i];
      ActionFigures& figures = actions[update.action];
      bytes.clear();
      ours.render(update.image, bytes);
      const std::size_t theirs = reference.render(update.image);
      const std::size_t cells = changedCells(previous, update.image);
      ++figures.updates;
      figures.cellsPerUpdate += cells;
      figures.ours += bytes.size();
      figures.ncurses += theirs;
      if (detail && bytes.size() > theirs)
        std::printf("update %zu (%s): %zu cells changed, ours %zu bytes, ncurses %zu\n", i,
                    figures.name.c_str(), cells, bytes.size(), theirs);
      previous = update.image;
    }
  }
  // Once per key: only the screen each key left.
  {
    Renderer ours;
    NcursesReference reference;
    ScreenImage previous;
    std::string bytes;
    for (std::size_t i = 0; i < updates.size(); ++i) {
      const bool lastOfAction =
          i + 1 == updates.size() || updates[i + 1].action != updates[i].action;
      if (!lastOfAction) continue;
      const Update& update = updates[i];
      ActionFigures& figures = actions[update.action];
      bytes.clear();
      ours.render(update.image, bytes);
      figures.oursOnce = bytes.size();
      figures.ncursesOnce = reference.render(update.image);
      figures.cellsNet = changedCells(previous, update.image);
      previous = update.image;
    }
  }

  std::printf(
      "| key | updates | cells changed (sum over updates) | cells changed (before -> after) | "
      "bytes, ours | bytes, ncurses | ours / ncurses | one update per key: ours | "
      "ncurses |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const ActionFigures& figures : actions) {
    const double ratio = figures.ncurses == 0 ? 0.0
                                              : static_cast<double>(figures.ours) /
                                                    static_cast<double>(figures.ncurses);
    std::printf("| %s | %zu | %zu | %zu | %zu | %zu | %.2f | %zu | %zu |\n", figures.name.c_str(),
                figures.updates, figures.cellsPerUpdate, figures.cellsNet, figures.ours,
                figures.ncurses, ratio, figures.oursOnce, figures.ncursesOnce);
  }
  return 0;
}
