// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the key decoder with terminal bytes in chunks that arrive at chosen times. The input is
// a series of chunks, each a byte of the time since the chunk before (0 to 127 ms, or from 128 on
// steps of 50 ms), a byte of length and that many bytes. Every press must be one a PC keyboard
// can make, what is taken must be gone, and the result must not depend on how the bytes of one
// burst (no pause as long as the sequence timeout) were split into reads.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

using peldor::KeyDecoder;
using peldor::KeyPress;
using peldor::Nanos;
using peldor::TerminalReply;
namespace modifier = peldor::modifier;

constexpr std::uint8_t kDefinedModifiers = modifier::kShift | modifier::kCtrl | modifier::kAlt |
                                           modifier::kNumLock | modifier::kCapsLock |
                                           modifier::kCursorBlock;

struct Chunk {
  Nanos gap;
  std::string bytes;
};

std::vector<Chunk> chunksOf(const std::uint8_t* data, std::size_t size) {
  std::vector<Chunk> chunks;
  std::size_t at = 0;
  while (at + 2 <= size) {
    const int code = data[at];
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    const auto milliseconds = code < 128 ? code : (code - 127) * 50;
    chunks.push_back({std::chrono::milliseconds(milliseconds),
                      std::string(reinterpret_cast<const char*>(data + at + 2), length)});
    at += 2 + length;
  }
  return chunks;
}

void check(bool holds) {
  if (!holds) std::abort();
}

void checkPress(const KeyPress& press) {
  // A press is a key with a scan code, a character typed as text, or the break request.
  check(press.scanCode != 0 || press.character != peldor::kNoCharacter || press.isBreak);
  check((press.modifiers & ~kDefinedModifiers) == 0);
  // Either Shift key sets both bits.
  const int shift = press.modifiers & modifier::kShift;
  check(shift == 0 || shift == modifier::kShift);
  check(press.character == peldor::kNoCharacter ||
        (press.character >= 0 && press.character <= 255));
}

struct Decoded {
  std::vector<KeyPress> presses;
  std::vector<TerminalReply> replies;
};

// Takes what the decoder has, and checks that taking empties it.
void takeAll(KeyDecoder& decoder, Decoded& out) {
  const std::size_t before = out.presses.size();
  decoder.takePresses(out.presses);
  decoder.takeReplies(out.replies);
  for (std::size_t i = before; i < out.presses.size(); ++i) checkPress(out.presses[i]);
  check(!decoder.hasPresses());
  std::vector<KeyPress> again;
  std::vector<TerminalReply> repliesAgain;
  decoder.takePresses(again);
  decoder.takeReplies(repliesAgain);
  check(again.empty() && repliesAgain.empty());
}

constexpr Nanos kLongAfter = std::chrono::hours(1);

// As the terminal keyboard reads them: each chunk when it arrives, an expiry whenever the
// decoder's deadline passes first.
Decoded asRead(const std::vector<Chunk>& chunks) {
  KeyDecoder decoder;
  Decoded out;
  Nanos now{0};
  for (const Chunk& chunk : chunks) {
    now += chunk.gap;
    if (const auto due = decoder.deadline(); due && *due <= now) {
      decoder.expire(*due);
      takeAll(decoder, out);
    }
    if (chunk.bytes.empty()) continue;  // a read always brings bytes
    decoder.feed(chunk.bytes, now);
    // A pending sequence waits for the timeout from its last byte, never less.
    if (const auto due = decoder.deadline()) check(*due == now + KeyDecoder::kSequenceTimeout);
    takeAll(decoder, out);
  }
  decoder.expire(now + kLongAfter);
  check(!decoder.deadline());
  takeAll(decoder, out);
  return out;
}

// The same bytes, each burst of chunks joined into one read at the burst's first time. A burst
// ends where the bytes pause for the sequence timeout or longer.
Decoded asBursts(const std::vector<Chunk>& chunks) {
  KeyDecoder decoder;
  Decoded out;
  Nanos now{0}, lastBytes{0}, burstStart{0};
  std::string burst;
  for (const Chunk& chunk : chunks) {
    now += chunk.gap;
    if (chunk.bytes.empty()) continue;
    if (!burst.empty() && now - lastBytes >= KeyDecoder::kSequenceTimeout) {
      decoder.feed(burst, burstStart);
      burst.clear();
    }
    if (burst.empty()) burstStart = now;
    burst += chunk.bytes;
    lastBytes = now;
  }
  if (!burst.empty()) decoder.feed(burst, burstStart);
  decoder.expire(now + kLongAfter);
  takeAll(decoder, out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Chunk> chunks = chunksOf(data, size);
  const Decoded read = asRead(chunks);
  const Decoded joined = asBursts(chunks);
  check(read.presses == joined.presses);
  check(read.replies == joined.replies);
  return 0;
}
