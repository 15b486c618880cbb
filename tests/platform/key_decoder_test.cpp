// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder: byte sequences of kitty, xterm, VT220, rxvt and the Linux console, and the PC
// key presses they give; the lone ESC timeout on a virtual clock; paste; malformed input; replies.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace peldor {

// Feeds terminal byte sequences to a KeyDecoder and compares the presses and replies it gives with
// the expected ones. The rows of a table each go through decode, which uses a fresh decoder and
// lets the clock run far enough to settle pending input. The tests after the table drive a decoder
// by hand, with chosen times, to check waiting, split reads, paste and replies. PrintTo makes
// failures readable and stands outside the unnamed namespace, so that GoogleTest can find it by
// the type of its argument.
void PrintTo(const KeyPress& p, std::ostream* os) {
  // A break is told by its flag alone, so its other fields are not worth printing.
  if (p.isBreak) {
    *os << "{break}";
    return;
  }
  *os << std::hex << "{scan 0x" << int{p.scanCode} << ", mods 0x" << int{p.modifiers} << ", char ";
  // The character is printed in decimal, as the expected values mostly have it, such as 13 for
  // Enter, while the scan code and modifiers above are in hex like the table.
  if (p.character == kNoCharacter)
    *os << "none}";
  else
    *os << std::dec << p.character << "}";
}

namespace {

using std::chrono::milliseconds;

constexpr int kNone = kNoCharacter;
// Takes plain ints so that the rows need no casts. Scan code and modifiers are cut to eight bits,
// so both must fit in a byte.
KeyPress key(int scan, int mods, int character) {
  return KeyPress{static_cast<std::uint8_t>(scan), static_cast<std::uint8_t>(mods), character};
}
// Break has neither a scan code nor a character; only the last field sets it apart.
const KeyPress kBreak{0, 0, kNoCharacter, true};

// Decodes the bytes as one read at time 0, with nothing carried over from another case.
std::vector<KeyPress> decode(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes, Nanos{0});
  // One second is well past the sequence timeout, so whatever is still pending gets resolved. A
  // lone ESC turns into the Esc key, while an unfinished "ESC [1;5" is dropped.
  decoder.expire(Nanos{milliseconds(1000)});
  std::vector<KeyPress> out;
  decoder.takePresses(out);
  return out;
}

struct Case {
  // Becomes part of the test's name once its punctuation is replaced, so two rows must differ in
  // more than punctuation.
  const char* name;
  // A hex escape in a C++ literal swallows every hex digit after it, so rows where a plain a, b or
  // c follows one split the literal in two. The modifier number in a sequence is one more than a
  // sum of bits, with Shift 1, Alt 2, Ctrl 4, Caps Lock 64 and Num Lock 128. So 129 is Num Lock,
  // expected as 0x20, and 193 is both locks, expected as 0x60.
  std::string bytes;
  // An empty list says that the bytes are consumed without giving a press, as for a key release or
  // a modifier key alone.
  std::vector<KeyPress> presses;
};

// The fixture adds nothing of its own; it only carries the Case that GetParam returns.
class DecodesTo : public testing::TestWithParam<Case> {};

TEST_P(DecodesTo, PcKeyPresses) {
  // Comparing whole lists also catches leftovers of a dropped sequence that come through as typed
  // characters.
  EXPECT_EQ(decode(GetParam().bytes), GetParam().presses);
}

// Modifier bytes: Shift 0x03, Ctrl 0x04, Alt 0x08, Num Lock 0x20, Caps Lock 0x40, cursor block
// 0x80.
const Case kCases[] = {
    // Typed characters, legacy and kitty with the lock state.
    {"plain letter", "a", {key(0x1E, 0, 'a')}},
    {"Shift+Z legacy", "Z", {key(0x2C, 0x03, 'Z')}},
    {"Shift+Z kitty", "\x1b[122;2u", {key(0x2C, 0x03, 'Z')}},
    {"Shift+Z kitty with shifted key", "\x1b[122:90;2u", {key(0x2C, 0x03, 'Z')}},
    {"Z with Caps Lock kitty", "\x1b[122;65u", {key(0x2C, 0x40, 'Z')}},
    {"Z with Caps Lock kitty text", "\x1b[122;65;90u", {key(0x2C, 0x40, 'Z')}},
    {"Shift+z with Caps Lock kitty", "\x1b[122;66u", {key(0x2C, 0x43, 'z')}},
    {"x with Num Lock kitty", "\x1b[120;129u", {key(0x2D, 0x20, 'x')}},
    {"Shift+1 legacy", "!", {key(0x02, 0x03, '!')}},
    {"Shift+1 kitty", "\x1b[49;2u", {key(0x02, 0x03, '!')}},
    {"digit and point", "1.", {key(0x02, 0, '1'), key(0x34, 0, '.')}},
    {"space kitty", "\x1b[32u", {key(0x39, 0, ' ')}},
    {"kitty base layout key gives the US position", "\x1b[122::121;1;122u", {key(0x15, 0, 'z')}},
    {"kitty repeat is a press", "\x1b[97;1:2u", {key(0x1E, 0, 'a')}},
    {"kitty release is ignored", "\x1b[97;1:3u", {}},
    {"kitty modifier key alone is no press", "\x1b[57441;2u", {}},
    {"kitty Caps Lock key alone is no press", "\x1b[57358;65u", {}},
    {"kitty text without key", "\x1b[0;;228u", {key(0, 0, 0x84)}},
    {"kitty key off the US layout is typed text", "\x1b[233u", {key(0, 0, 0x82)}},
    {"kitty key off the US layout, shifted text", "\x1b[233;2;201u", {key(0, 0, 0x90)}},
    {"kitty key without a PC key or glyph", "\x1b[955u", {}},
    {"kitty Ctrl with a key off the US layout", "\x1b[233;5u", {}},
    {"kitty Alt with a key off the US layout", "\x1b[233;3u", {}},
    {"UTF-8 e acute", "\xc3\xa9", {key(0, 0, 0x82)}},
    {"UTF-8 box drawing", "\xe2\x95\x94", {key(0, 0, 0xC9)}},
    {"UTF-8 outside code page 437 is dropped",
     "\xe2\x82\xac"
     "a",
     {key(0x1E, 0, 'a')}},

    // Keypad and cursor block: Up.
    {"keypad Up, Num Lock off (kitty)", "\x1b[57419u", {key(0x48, 0, kNone)}},
    {"keypad 8, Num Lock on (kitty)", "\x1b[57407;129u", {key(0x48, 0x20, '8')}},
    {"keypad 8, Num Lock on, with text", "\x1b[57407;129;56u", {key(0x48, 0x20, '8')}},
    {"cursor Up legacy CSI", "\x1b[A", {key(0x48, 0x80, kNone)}},
    {"cursor Up legacy SS3", "\x1bOA", {key(0x48, 0x80, kNone)}},
    {"cursor Up kitty with Num Lock", "\x1b[1;129A", {key(0x48, 0xA0, kNone)}},
    {"keypad 5 Num Lock off", "\x1b[E", {key(0x4C, 0, kNone)}},
    {"keypad Enter kitty (an 0xE0 key)", "\x1b[57414u", {key(0x1C, 0x80, 13)}},
    {"keypad minus kitty", "\x1b[57412;129u", {key(0x4A, 0x20, '-')}},
    {"keypad 0 application mode", "\x1bOp", {key(0x52, 0, '0')}},

    // Both End keys, and the rest of the cursor block.
    {"End CSI F", "\x1b[F", {key(0x4F, 0x80, kNone)}},
    {"End SS3 F", "\x1bOF", {key(0x4F, 0x80, kNone)}},
    {"End VT220", "\x1b[4~", {key(0x4F, 0x80, kNone)}},
    {"End rxvt", "\x1b[8~", {key(0x4F, 0x80, kNone)}},
    {"Ctrl+End", "\x1b[1;5F", {key(0x4F, 0x84, kNone)}},
    {"keypad End kitty", "\x1b[57424u", {key(0x4F, 0, kNone)}},
    {"keypad 1 kitty", "\x1b[57400;129u", {key(0x4F, 0x20, '1')}},
    {"End with Caps Lock kitty", "\x1b[1;65F", {key(0x4F, 0xC0, kNone)}},
    {"Home", "\x1b[H", {key(0x47, 0x80, kNone)}},
    {"Home VT220", "\x1b[1~", {key(0x47, 0x80, kNone)}},
    {"Home rxvt", "\x1b[7~", {key(0x47, 0x80, kNone)}},
    {"Insert", "\x1b[2~", {key(0x52, 0x80, kNone)}},
    {"Delete", "\x1b[3~", {key(0x53, 0x80, kNone)}},
    {"Page Up", "\x1b[5~", {key(0x49, 0x80, kNone)}},
    {"Page Down", "\x1b[6~", {key(0x51, 0x80, kNone)}},
    {"Ctrl+Left", "\x1b[1;5D", {key(0x4B, 0x84, kNone)}},
    {"Ctrl+Right rxvt", "\x1bOc", {key(0x4D, 0x84, kNone)}},
    {"Shift+Down rxvt", "\x1b[b", {key(0x50, 0x83, kNone)}},
    {"Alt+Up as ESC prefix", "\x1b\x1b[A", {key(0x48, 0x88, kNone)}},

    // F1 to F12 in every form, with modifiers.
    {"F1 SS3", "\x1bOP", {key(0x3B, 0, kNone)}},
    {"F1 VT220", "\x1b[11~", {key(0x3B, 0, kNone)}},
    {"F1 Linux console", "\x1b[[A", {key(0x3B, 0, kNone)}},
    {"Shift+F1", "\x1b[1;2P", {key(0x3B, 0x03, kNone)}},
    {"F1 kitty with Num Lock", "\x1b[1;129P", {key(0x3B, 0x20, kNone)}},
    {"Ctrl+F2", "\x1b[1;5Q", {key(0x3C, 0x04, kNone)}},
    {"F2 old SS3 modifier", "\x1bO2Q", {key(0x3C, 0x03, kNone)}},
    {"F3 SS3", "\x1bOR", {key(0x3D, 0, kNone)}},
    {"Alt+F3", "\x1b[13;3~", {key(0x3D, 0x08, kNone)}},
    {"Shift+F3 legacy", "\x1b[1;2R", {key(0x3D, 0x03, kNone)}},
    {"Ctrl+F3 legacy", "\x1b[1;5R", {key(0x3D, 0x04, kNone)}},
    {"F3 kitty 0.26", "\x1b[R", {key(0x3D, 0, kNone)}},
    {"Alt+F3 kitty 0.26 by an ESC prefix", "\x1b\x1b[R", {key(0x3D, 0x08, kNone)}},
    {"F3 later kitty", "\x1b[13~", {key(0x3D, 0, kNone)}},
    {"an unasked cursor report of the top left is no F3", "\x1b[1;1R", {}},
    {"an unasked cursor report of another row is no key", "\x1b[12;40R", {}},
    {"Ctrl+F4", "\x1b[1;5S", {key(0x3E, 0x04, kNone)}},
    {"F5 Linux console", "\x1b[[E", {key(0x3F, 0, kNone)}},
    {"Alt+F5", "\x1b[15;3~", {key(0x3F, 0x08, kNone)}},
    {"F6", "\x1b[17~", {key(0x40, 0, kNone)}},
    {"Shift+F7", "\x1b[18;2~", {key(0x41, 0x03, kNone)}},
    {"Ctrl+F8 rxvt", "\x1b[19^", {key(0x42, 0x04, kNone)}},
    {"Shift+F8 rxvt", "\x1b[19$", {key(0x42, 0x03, kNone)}},
    {"Ctrl+Alt+F9", "\x1b[20;7~", {key(0x43, 0x0C, kNone)}},
    {"Shift+F10", "\x1b[21;2~", {key(0x44, 0x03, kNone)}},
    {"F10 with Num Lock and Caps Lock", "\x1b[21;193~", {key(0x44, 0x60, kNone)}},
    {"F11", "\x1b[23~", {key(0x57, 0, kNone)}},
    {"F12", "\x1b[24~", {key(0x58, 0, kNone)}},

    // Control keys.
    {"Esc kitty", "\x1b[27u", {key(0x01, 0, 27)}},
    {"Enter", "\r", {key(0x1C, 0, 13)}},
    {"Enter kitty", "\x1b[13u", {key(0x1C, 0, 13)}},
    {"Ctrl+Enter as LF", "\n", {key(0x1C, 0x04, 10)}},
    {"Ctrl+Enter kitty", "\x1b[13;5u", {key(0x1C, 0x04, 10)}},
    {"Tab", "\t", {key(0x0F, 0, 9)}},
    {"Shift+Tab", "\x1b[Z", {key(0x0F, 0x03, kNone)}},
    {"Backspace DEL", "\x7f", {key(0x0E, 0, 8)}},
    {"Backspace BS", "\b", {key(0x0E, 0, 8)}},
    {"Backspace kitty", "\x1b[127u", {key(0x0E, 0, 8)}},
    {"Ctrl+C is a key", "\x03", {key(0x2E, 0x04, 3)}},
    {"Ctrl+C kitty", "\x1b[99;5u", {key(0x2E, 0x04, 3)}},
    {"Ctrl+B, Ctrl+U", "\x02\x15", {key(0x30, 0x04, 2), key(0x16, 0x04, 21)}},
    {"Ctrl+Shift+R kitty", "\x1b[114;6u", {key(0x13, 0x07, 18)}},
    {"Alt+x as ESC prefix", "\x1bx", {key(0x2D, 0x08, kNone)}},
    {"Alt+Shift+X as ESC prefix", "\x1bX", {key(0x2D, 0x0B, kNone)}},
    {"Alt+x kitty", "\x1b[120;3u", {key(0x2D, 0x08, kNone)}},
    {"Alt+Enter", "\x1b\r", {key(0x1C, 0x08, kNone)}},
    {"Ctrl+Pause kitty is Break", "\x1b[57362;5u", {kBreak}},
    {"Pause alone is nothing", "\x1b[57362u", {}},
    {"xterm modifyOtherKeys Ctrl+Shift+A", "\x1b[27;6;65~", {key(0x1E, 0x07, 1)}},

    // Paste: text as typed characters, line ends as Enter.
    {"paste",
     "\x1b[200~Hi 2\r\nx\n\xc3\xa9\x1b[201~",
     {key(0x23, 0x03, 'H'), key(0x17, 0, 'i'), key(0x39, 0, ' '), key(0x03, 0, '2'),
      key(0x1C, 0, 13), key(0x2D, 0, 'x'), key(0x1C, 0, 13), key(0, 0, 0x82)}},
    {"paste keeps sequences as text",
     "\x1b[200~\x1b[A\x1b[201~a",
     {key(0x1A, 0, '['), key(0x1E, 0x03, 'A'), key(0x1E, 0, 'a')}},

    // Malformed and unknown input is dropped whole.
    {"sequence broken by a byte", "\x1b[1;5\x80x", {key(0x2D, 0, 'x')}},
    {"sequence broken by ESC", "\x1b[1;\x1b[B", {key(0x50, 0x80, kNone)}},
    {"unknown tilde key", "\x1b[99~a", {key(0x1E, 0, 'a')}},
    {"unknown final", "\x1b[5;5Ya", {key(0x1E, 0, 'a')}},
    {"cursor report nobody asked for", "\x1b[12;40Ra", {key(0x1E, 0, 'a')}},
    {"huge parameter", "\x1b[99999999999u", {}},
    {"intermediate bytes", "\x1b[1 q", {}},
    {"overlong sequence", "\x1b[" + std::string(200, '1') + "~b", {key(0x30, 0, 'b')}},
    {"incomplete sequence at the timeout", "\x1b[1;5", {}},
    {"ESC [ alone at the timeout is Alt+[", "\x1b[", {key(0x1A, 0x08, kNone)}},
    {"stray UTF-8 continuation",
     "\x80\xbf"
     "c",
     {key(0x2E, 0, 'c')}},
    {"broken UTF-8",
     "\xe2\x95"
     "c",
     {key(0x2E, 0, 'c')}},
    {"lone ESC after the timeout", "\x1b", {key(0x01, 0, 27)}},
};

INSTANTIATE_TEST_SUITE_P(KeyDecoder, DecodesTo, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                           std::string name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "Ctrl+B, Ctrl+U" becomes Ctrl_B__Ctrl_U. The cast is needed
                           // because std::isalnum is undefined for negative values, which a plain
                           // char can hold.
                           for (char c : std::string(param.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;  // the case names are unique, as GoogleTest requires
                         });

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder decoder;
  std::vector<KeyPress> out;
  decoder.feed("\x1b", Nanos{0});
  // The deadline is the time of the read plus the timeout, and the read was at 0. The assertion
  // also proves that a deadline is set at all, which is what tells a caller when to call expire.
  ASSERT_EQ(decoder.deadline(), Nanos{KeyDecoder::kSequenceTimeout});
  // At 24 ms the timeout has not passed yet, so the ESC must stay pending and give nothing.
  decoder.expire(Nanos{milliseconds(24)});
  decoder.takePresses(out);
  EXPECT_TRUE(out.empty());
  // The rest of a sequence in time makes it a sequence.
  decoder.feed("[B", Nanos{milliseconds(24)});
  decoder.takePresses(out);
  EXPECT_EQ(out, (std::vector<KeyPress>{key(0x50, 0x80, kNone)}));
  // Once the sequence is complete nothing is waiting, so there must be no deadline left.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, EscFollowedLateIsEscThenTypedKeys) {
  KeyDecoder decoder;
  std::vector<KeyPress> out;
  decoder.feed("\x1b", Nanos{0});
  // There is no call to expire in between, so feed itself has to notice from its time that the
  // ESC's deadline has passed. It settles the ESC as a key before it looks at the new bytes.
  decoder.feed("[A", Nanos{milliseconds(100)});
  decoder.takePresses(out);
  // The same bytes in one read would be cursor Up. Arriving late, they are three presses, and the
  // capital A carries Shift as any typed capital does.
  EXPECT_EQ(out,
            (std::vector<KeyPress>{key(0x01, 0, 27), key(0x1A, 0, '['), key(0x1E, 0x03, 'A')}));
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
  KeyDecoder decoder;
  std::vector<KeyPress> out;
  // The cuts fall inside both numbers: 57 and 407 must join to 57407, the keypad 8, and 1 and 29
  // to 129, Num Lock. The decoder therefore has to keep partial digits between reads, and the gaps
  // of 1 ms stay within the timeout.
  decoder.feed("\x1b[57", Nanos{0});
  decoder.feed("407;1", Nanos{milliseconds(1)});
  decoder.feed("29u", Nanos{milliseconds(2)});
  decoder.takePresses(out);
  EXPECT_EQ(out, (std::vector<KeyPress>{key(0x48, 0x20, '8')}));
}

TEST(KeyDecoder, PasteSpansReadsAndKnowsNoTimeout) {
  KeyDecoder decoder;
  std::vector<KeyPress> out;
  // The read stops in the middle of the mark that ends the paste, "ESC [201~".
  decoder.feed("\x1b[200~a\x1b[20", Nanos{0});
  // A paste may take any time to arrive, so even a half-received end mark sets no deadline.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  // After half a second the end mark must still be recognised. If it were not, its remaining "1~"
  // would show up as typed characters before the b, which is an ordinary key again.
  decoder.feed("1~b", Nanos{milliseconds(500)});
  decoder.takePresses(out);
  EXPECT_EQ(out, (std::vector<KeyPress>{key(0x1E, 0, 'a'), key(0x30, 0, 'b')}));
}

TEST(KeyDecoder, RepliesAreConsumedAndKeysAroundThemKept) {
  KeyDecoder decoder;
  decoder.expectCursorReport();
  decoder.feed("a\x1b[?9u\x1b[12;40R\x1b[?62;22cb", Nanos{0});
  std::vector<KeyPress> presses;
  std::vector<TerminalReply> replies;
  decoder.takePresses(presses);
  decoder.takeReplies(replies);
  EXPECT_EQ(presses, (std::vector<KeyPress>{key(0x1E, 0, 'a'), key(0x30, 0, 'b')}));
  using Kind = TerminalReply::Kind;
  EXPECT_EQ(replies, (std::vector<TerminalReply>{{Kind::KeyboardFlags, 9, 0},
                                                 {Kind::CursorPosition, 12, 40},
                                                 {Kind::DeviceAttributes, 0, 0}}));
}

// The answer to the cursor query may come late, after DA1's answer or after keys (a slow link):
// whenever it comes it is the answer, never F3, and the report of row 1 and a modified F3 after
// it are the key.
TEST(KeyDecoder, AnOwedCursorReportIsAnAnswerHoweverLateAndF3AfterItAKey) {
  using Kind = TerminalReply::Kind;
  const struct {
    const char* name;
    std::vector<std::pair<milliseconds, std::string>> arrivals;
  } cases[] = {
      {"at once", {{milliseconds(0), "\x1b[1;1R\x1b[?62c"}}},
      {"after 0.5 s", {{milliseconds(500), "\x1b[1;1R"}, {milliseconds(501), "\x1b[?62c"}}},
      {"after 2 s and a key", {{milliseconds(900), "a"}, {milliseconds(2000), "\x1b[1;1R"}}},
      {"after DA1's answer", {{milliseconds(10), "\x1b[?62c"}, {milliseconds(700), "\x1b[1;1R"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    decoder.expectCursorReport();
    for (const auto& [when, bytes] : c.arrivals) decoder.feed(bytes, Nanos{when});
    decoder.feed("\x1b[1;1R\x1b[1;2R\x1b[R", Nanos{milliseconds(3000)});  // and keys after it
    decoder.expire(Nanos{milliseconds(4000)});
    std::vector<KeyPress> presses;
    std::vector<TerminalReply> replies;
    decoder.takePresses(presses);
    decoder.takeReplies(replies);
    std::vector<KeyPress> keys = {key(0x3D, 0x03, kNone), key(0x3D, 0, kNone)};
    if (c.arrivals.front().second == "a") keys.insert(keys.begin(), key(0x1E, 0, 'a'));
    EXPECT_EQ(presses, keys) << "a stray report of the top left is dropped, Shift+F3 and F3 kept";
    std::vector<TerminalReply> answers;
    for (const TerminalReply& reply : replies)
      if (reply.kind == Kind::CursorPosition) answers.push_back(reply);
    EXPECT_EQ(answers, (std::vector<TerminalReply>{{Kind::CursorPosition, 1, 1}}));
  }
}

// Row 1's report and Ctrl+F3 are the same bytes: the report owed comes first.
TEST(KeyDecoder, OnlyTheOwedCursorReportIsTakenForOneAndTheRestAreF3) {
  KeyDecoder decoder;
  decoder.expectCursorReport();
  decoder.feed("\x1b[1;5R\x1b[1;5R\x1b[1;2R", Nanos{0});  // the report, Ctrl+F3, Shift+F3
  std::vector<KeyPress> presses;
  std::vector<TerminalReply> replies;
  decoder.takePresses(presses);
  decoder.takeReplies(replies);
  EXPECT_EQ(presses, (std::vector<KeyPress>{key(0x3D, 0x04, kNone), key(0x3D, 0x03, kNone)}));
  EXPECT_EQ(replies, (std::vector<TerminalReply>{{TerminalReply::Kind::CursorPosition, 1, 5}}));
}

}  // namespace
}  // namespace peldor
