/*
 * Builds console input records by hand, runs them through `ConsoleInput::feed` and compares the
 * bytes that come out with what a terminal would send. Cursor keys go one step further, through
 * `KeyDecoder`, so the two classes are checked against each other. The last two tests cover the
 * console modes as plain bit arithmetic on flag words. No real console is opened, so nothing here
 * depends on the window the tests run in.
 */
#include "platform/windows/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal.h"
#include "platform/key_decoder.h"

namespace {

// Events as the console records them: a press (and its release) of a key,
// with the character it typed.
INPUT_RECORD key(WORD virtualKey, wchar_t unit, bool down = true, WORD repeat = 1) {
  // Zeroed first, so the scan code and the control-key state stay 0; `feed` reads neither.
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = repeat;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = unit;
  return record;
}

INPUT_RECORD resize(SHORT columns, SHORT rows) {
  INPUT_RECORD record{};
  record.EventType = WINDOW_BUFFER_SIZE_EVENT;
  record.Event.WindowBufferSizeEvent.dwSize = {columns, rows};
  return record;
}

INPUT_RECORD focus() {
  INPUT_RECORD record{};
  record.EventType = FOCUS_EVENT;
  record.Event.FocusEvent.bSetFocus = TRUE;
  return record;
}

// The bytes the events typed.
std::string typed(const std::vector<INPUT_RECORD>& records) {
  // One `ConsoleInput` per list: a first surrogate half carries over from record to record, but
  // never from one call of this helper to the next.
  ConsoleInput input;
  std::string bytes;
  for (const INPUT_RECORD& record : records) input.feed(record, bytes);
  return bytes;
}

}  // namespace

TEST(ConsoleInput, CursorAndEditingKeysGiveTheLeadCodeAndTheirLetter) {
  const struct {
    WORD virtualKey;
    char letter;
  } cases[] = {{VK_UP, 'H'},  {VK_DOWN, 'P'},  {VK_LEFT, 'K'}, {VK_RIGHT, 'M'},  {VK_HOME, 'G'},
               {VK_END, 'O'}, {VK_PRIOR, 'I'}, {VK_NEXT, 'Q'}, {VK_INSERT, 'R'}, {VK_DELETE, 'S'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    // As the bytes a terminal sends, which the game's key decoder reads.
    KeyDecoder decoder;
    // The release must add nothing: for VK_UP only one "\x1b[A" may reach the decoder, or the last
    // `next()` below would still find a key.
    decoder.feed(typed({key(c.virtualKey, 0), key(c.virtualKey, 0, false)}));
    EXPECT_FALSE(decoder.waiting());
    EXPECT_EQ(decoder.next(), kKeyLead);
    EXPECT_EQ(decoder.next(), c.letter);
    EXPECT_EQ(decoder.next(), std::nullopt);
  }
}

TEST(ConsoleInput, PressesTypeCharactersAndReleasesNothing) {
  EXPECT_EQ(typed({key('A', L'a'), key('A', L'a', false), key('1', L'1'), key('1', L'1', false)}),
            "a1");
  // Shift, Ctrl and the function keys type nothing the game reads.
  EXPECT_EQ(typed({key(VK_SHIFT, 0), key(VK_CONTROL, 0), key(VK_F1, 0), key('M', L'M')}), "M");
  // Only the carriage return is changed, 13 to 10; Escape and Backspace pass through as the
  // control characters they are.
  EXPECT_EQ(typed({key(VK_RETURN, L'\r'), key(VK_ESCAPE, 0x1B), key(VK_BACK, 0x08)}), "\n\x1b\b");
}

TEST(ConsoleInput, AHeldKeyRepeatsAsOftenAsTheConsoleCounted) {
  EXPECT_EQ(typed({key('D', L'd', true, 3)}), "ddd");
  EXPECT_EQ(typed({key(VK_RIGHT, 0, true, 2)}), "\x1b[C\x1b[C");
  // A count of 0 is still one press, since `feed` raises it to at least 1.
  EXPECT_EQ(typed({key('D', L'd', true, 0)}), "d");
}

TEST(ConsoleInput, AnInputMethodTypesWholeChinese) {
  // An input method hands over its characters as presses of no key of their own.
  EXPECT_EQ(typed({key(VK_PROCESSKEY, 0), key(0, L'草'), key(0, L'草', false), key(0, L'木')}),
            "草木");
  // Beyond U+FFFF, in two halves.
  EXPECT_EQ(typed({key(0, 0xD840), key(0, 0xDC00)}), "\xF0\xA0\x80\x80");
  // A second half with no first half before it is dropped, and the key after it types as usual.
  EXPECT_EQ(typed({key(0, 0xDC00), key('A', L'a')}), "a");
}

TEST(ConsoleInput, AltAndTheNumberPadTypeWhenAltIsLetGo) {
  // The two presses carry no character and are not in the sequence table; only the release of Alt
  // brings one.
  EXPECT_EQ(typed({key(VK_MENU, 0), key(VK_NUMPAD5, 0), key(VK_MENU, L'剑', false)}), "剑");
}

TEST(ConsoleInput, ResizeAndFocusEventsTypeNothing) {
  EXPECT_EQ(typed({focus(), resize(120, 40), key('x', L'x')}), "x");
}

TEST(ConsoleModes, KeysComeOneByOneWithoutEchoAndCtrlCIsAControlEvent) {
  DWORD cmdDefault = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                     ENABLE_MOUSE_INPUT | ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE |
                     ENABLE_EXTENDED_FLAGS;
  DWORD mode = gameInputMode(cmdDefault);
  EXPECT_EQ(mode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT), 0u);
  EXPECT_EQ(mode & ENABLE_VIRTUAL_TERMINAL_INPUT, 0u);
  EXPECT_NE(mode & ENABLE_PROCESSED_INPUT, 0u);
  EXPECT_NE(mode & ENABLE_WINDOW_INPUT, 0u);
  // What the player set up for selecting text stays.
  EXPECT_NE(mode & ENABLE_QUICK_EDIT_MODE, 0u);
  // Starting from 0 shows that the bit is set, not merely left alone.
  EXPECT_EQ(gameInputMode(0) & ENABLE_PROCESSED_INPUT, static_cast<DWORD>(ENABLE_PROCESSED_INPUT));
}

TEST(ConsoleModes, OutputUnderstandsVtSequencesAndKeepsWhatWasSet) {
  DWORD mode = gameOutputMode(ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
  EXPECT_NE(mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING, 0u);
  EXPECT_NE(mode & ENABLE_WRAP_AT_EOL_OUTPUT, 0u);
  EXPECT_NE(gameOutputMode(0) & ENABLE_PROCESSED_OUTPUT, 0u);
}
