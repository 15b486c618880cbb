// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled terminfo format (term(5)): a header of six little-endian 16-bit numbers (the magic
// number, the sizes of the names, of the booleans, of the numbers and of the strings, and the
// size of the string table), the terminal's names, then one byte for each boolean in the order
// terminfo lists them. The legacy and the 32-bit formats differ only in their numbers, after the
// booleans.
#include "platform/terminal/terminfo.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace peldor {
namespace {

constexpr int kLegacyMagic = 0432;
constexpr int kExtendedNumbersMagic = 01036;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kLongestName = 512;  // longer names ncurses does not look up either
// "bce" is boolean 28: bw am xsb xhp xenl eo gn hc km hs in da db mir msgr os eslok xt hz ul xon
// nxon mc5i chts nrrmc npc ndscr ccc bce.
constexpr int kBackColourEraseIndex = 28;

// The boolean from a compiled entry, or nothing when the file is not one.
std::optional<bool> booleanOfEntry(const std::string& path, int index) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<unsigned char, kHeaderSize> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  auto number = [&](std::size_t i) { return header[2 * i] | header[2 * i + 1] << 8; };
  const int magic = number(0);
  if (magic != kLegacyMagic && magic != kExtendedNumbersMagic) return std::nullopt;
  const int namesSize = number(1);
  const int booleans = number(2);
  if (namesSize >= 0x8000 || booleans >= 0x8000) return std::nullopt;  // negative: no entry
  if (index >= booleans) return false;  // an entry without the flag lacks it
  in.seekg(static_cast<std::streamoff>(kHeaderSize) + namesSize + index);
  char value = 0;
  if (!in.get(value)) return std::nullopt;
  return value == 1;
}

}  // namespace

std::vector<std::string> terminfoDirectories(const char* terminfo, const char* home,
                                             const char* terminfoDirs) {
  std::vector<std::string> directories;
  if (terminfo != nullptr && *terminfo != '\0')
    directories.emplace_back(terminfo);
  else if (home != nullptr && *home != '\0')
    directories.push_back(std::string(home) + "/.terminfo");
  if (terminfoDirs != nullptr && *terminfoDirs != '\0') {
    const std::string list = terminfoDirs;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = list.find(':', start);
      const std::string entry = list.substr(start, end - start);
      directories.push_back(entry.empty() ? "/etc/terminfo" : entry);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  for (const char* system : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"})
    directories.emplace_back(system);
  return directories;
}

std::optional<bool> backColourErase(const std::string& term,
                                    const std::vector<std::string>& directories) {
  if (term.empty() || term.size() > kLongestName || term.find('/') != std::string::npos ||
      term == "." || term == "..")
    return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term[0]);
  // Entries are filed under their first letter, or its code in hexadecimal on file systems that
  // do not tell letters' cases apart.
  const std::array<std::string, 2> subdirectories = {
      std::string(1, term[0]), std::string{kHex[first >> 4], kHex[first & 15]}};
  for (const std::string& directory : directories)
    for (const std::string& subdirectory : subdirectories)
      if (auto flag =
              booleanOfEntry(directory + "/" + subdirectory + "/" + term, kBackColourEraseIndex))
        return flag;
  return std::nullopt;
}

}  // namespace peldor
