// SPDX-License-Identifier: GPL-3.0-or-later
// The spool's temporary file: made unnamed, written in large blocks, read back in order.
#include "cli/row_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "cli/run_failure.h"
#include "cli/standard_output.h"

namespace peldor::cli {

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 16;

// The folders to try, in turn: $TMPDIR when it is set, then /tmp.
std::vector<std::string> temporaryFolders() {
  std::vector<std::string> folders;
  const char* const asked = std::getenv("TMPDIR");
  if (asked != nullptr && *asked != '\0') folders.emplace_back(asked);
  folders.emplace_back("/tmp");
  return folders;
}

// A file in `folder` that no name leads to, or -1 with errno set.
int unnamedFile(const std::string& folder) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // A file system without unnamed files refuses the flag: a named file, unlinked at once.
  if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return unnamed;
#endif
  std::string pattern = folder + "/peldor-rows-XXXXXX";
  const int named = mkostemp(pattern.data(), O_CLOEXEC);
  if (named >= 0 && unlink(pattern.c_str()) != 0) {
    const int error = errno;
    close(named);
    errno = error;
    return -1;
  }
  return named;
}

// Calls `row` for each whole row at the start of `text`; gives the bytes those rows took.
std::size_t splitRows(std::string_view text, const std::function<void(std::string_view)>& row) {
  std::size_t used = 0;
  for (std::size_t end; (end = text.find('\n', used)) != std::string_view::npos; used = end + 1)
    row(text.substr(used, end - used));
  return used;
}

}  // namespace

RowSpool::RowSpool(std::size_t heldBytes) : heldBytes_(heldBytes) {}

RowSpool::~RowSpool() {
  if (descriptor_ >= 0) close(descriptor_);
}

void RowSpool::append(std::string_view rows) {
  if (held_.size() + rows.size() > heldBytes_) {
    spill();
    if (rows.size() > heldBytes_) {
      write(rows);
      return;
    }
  }
  // All at once: grown step by step, the text would be copied, old and new held together.
  if (held_.capacity() < heldBytes_) held_.reserve(heldBytes_);
  held_ += rows;
}

void RowSpool::open() {
  int firstError = 0;
  std::string firstFolder;
  for (const std::string& folder : temporaryFolders()) {
    descriptor_ = unnamedFile(folder);
    if (descriptor_ >= 0) {
      folder_ = folder;
      return;
    }
    if (firstError == 0) {
      firstError = errno;
      firstFolder = folder;
    }
  }
  throw RunFailure("create a temporary file in " + firstFolder, firstError);
}

void RowSpool::write(std::string_view rows) {
  if (descriptor_ < 0) open();
  const int error = writeWhole(descriptor_, rows.data(), rows.size());
  if (error != 0) throw RunFailure("write a temporary file in " + folder_, error);
  spilled_ += rows.size();
}

void RowSpool::spill() {
  write(held_);
  held_.clear();
}

void RowSpool::forEachRow(const std::function<void(std::string_view)>& row) {
  if (descriptor_ < 0) {
    splitRows(held_, row);
    std::string().swap(held_);
    return;
  }
  if (!held_.empty()) spill();
  std::string().swap(held_);
  const std::string what = "read back a temporary file in " + folder_;
  if (lseek(descriptor_, 0, SEEK_SET) != 0) throw RunFailure(what, errno);
  std::string block;
  std::size_t read = 0;
  for (;;) {
    const std::size_t kept = block.size();
    block.resize(kept + kReadBlock);
    const ssize_t got = ::read(descriptor_, block.data() + kept, kReadBlock);
    if (got < 0) {
      const int error = errno;
      block.resize(kept);
      if (error == EINTR) continue;
      throw RunFailure(what, error);
    }
    block.resize(kept + static_cast<std::size_t>(got));
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
    block.erase(0, splitRows(block, row));
  }
  close(descriptor_);
  descriptor_ = -1;
  if (read != spilled_)
    throw RunFailure(what, "it holds " + std::to_string(read) + " of the " +
                               std::to_string(spilled_) + " bytes written");
}

}  // namespace peldor::cli
