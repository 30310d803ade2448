/*
 * Feeds typed characters to line editors and compares the exact bytes echoed, the lines finished
 * and the text still held. An editor not told its place takes characters back with backspace codes
 * and blanks, while one given a prompt and a width answers with cursor moves. The first kind is
 * mostly driven through a helper that joins the outcome of a run of keys; the window cases look at
 * the last key's echo alone. Table cases get an editor each, so no text carries over from one to
 * the next.
 */
#include "platform/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Everything typed, one character at a time, and what came out of it.
struct Typed {
  std::string echo;
  std::vector<std::string> lines;
  bool endOfInput = false;
};

// The editor belongs to the caller and keeps its text between calls, so a test can type in stages.
// Each element must be one whole character or one control code, as the editor does not join bytes
// from separate calls.
Typed typeAll(LineEditor& editor, const std::vector<std::string_view>& characters) {
  Typed typed;
  for (std::string_view c : characters) {
    LineEditor::Step step = editor.type(c);
    typed.echo += step.echo;
    // The optional is tested, not its text: Enter on an empty line gives an empty line, which must
    // still be counted.
    if (step.line) typed.lines.push_back(*step.line);
    // Once set, the flag stays set, whatever the later steps report.
    typed.endOfInput = typed.endOfInput || step.endOfInput;
  }
  return typed;
}

TEST(LineEditor, EditsTheLineAndEchoesWhatTheScreenMustShow) {
  struct Case {
    std::string_view name;
    std::vector<std::string_view> characters;
    std::string echo;
    std::vector<std::string> lines;
    std::string left;  // typed after the last Enter
  };
  // None of these editors is placed, so the width is 0 and each character is taken back by itself,
  // the last one first. For Ctrl-W on "a bc " the scan passes the blank at byte 4, then the word
  // down to byte 2, and three characters go, each as "\b \b". A refused character changes neither
  // echo nor text. The literals with \xa0 are split before "a" because a hex escape would
  // otherwise take that letter as one more digit.
  const std::vector<Case> cases = {
      {.name = "plain word",
       .characters = {"a", "b", "\r"},
       .echo = "ab\n",
       .lines = {"ab"},
       .left = ""},
      {.name = "line feed ends a line too",
       .characters = {"x", "\n"},
       .echo = "x\n",
       .lines = {"x"},
       .left = ""},
      {.name = "backspace takes one ascii column",
       .characters = {"a", "b", "\x7f"},
       .echo = "ab\b \b",
       .lines = {},
       .left = "a"},
      {.name = "backspace takes a chinese character and both its columns",
       .characters = {"草", "木", "剑", "X", "\x7f", "\x7f", "\r"},
       .echo = "草木剑X\b \b\b\b  \b\b\n",
       .lines = {"草木"},
       .left = ""},
      {.name = "ctrl-h is backspace",
       .characters = {"草", "\x08"},
       .echo = "草\b\b  \b\b",
       .lines = {},
       .left = ""},
      {.name = "backspace on an empty line does nothing",
       .characters = {"\x7f", "\x08", "a"},
       .echo = "a",
       .lines = {},
       .left = "a"},
      {.name = "ctrl-u clears the line",
       .characters = {"a", "草", "\x15", "b", "\r"},
       .echo = "a草\b\b  \b\b\b \bb\n",
       .lines = {"b"},
       .left = ""},
      {.name = "ctrl-w takes the last word and the blanks after it",
       .characters = {"a", " ", "b", "c", " ", "\x17"},
       .echo = "a bc \b \b\b \b\b \b",
       .lines = {},
       .left = "a "},
      {.name = "ctrl-w takes every blank after the word, two as well as one",
       .characters = {"a", " ", "b", "c", " ", " ", "\x17"},
       .echo = "a bc  \b \b\b \b\b \b\b \b",
       .lines = {},
       .left = "a "},
      {.name = "the last c1 code is refused, the no-break space after it kept",
       .characters = {"\xc2\x9f", "\xc2\xa0", "a"},
       .echo = "\xc2\xa0"
               "a",
       .lines = {},
       .left = "\xc2\xa0"
               "a"},
      {.name = "what the width rule cannot lay out is not taken",
       .characters = {"a", "\U0001F680", "e", "\u0301", "\u200b", "\u00ad", "\u0100", "\x7f"},
       .echo = "ae\b \b",
       .lines = {},
       .left = "a"},
      {.name = "what it can is taken: latin-1 to its end, cyrillic, wide pictographs",
       .characters = {"\u00ff", "\u0451", "\U0001F600"},
       .echo = "\u00ff\u0451\U0001F600",
       .lines = {},
       .left = "\u00ff\u0451\U0001F600"},
      {.name = "control codes and escape are not text",
       .characters = {"\t", "\x1b", "\x01", "\xc2\x9b", "a"},
       .echo = "a",
       .lines = {},
       .left = "a"},
      {.name = "bytes that are no whole character are dropped",
       .characters = {"\xe8\x8d", "\x80", "\xff", "a"},
       .echo = "a",
       .lines = {},
       .left = "a"},
      {.name = "an empty line is a line",
       .characters = {"\r", "\r"},
       .echo = "\n\n",
       .lines = {"", ""},
       .left = ""},
      {.name = "two lines, one after the other",
       .characters = {"1", "\r", "2", "\r", "3"},
       .echo = "1\n2\n3",
       .lines = {"1", "2"},
       .left = "3"},
  };
  for (const Case& c : cases) {
    LineEditor editor;
    Typed typed = typeAll(editor, c.characters);
    EXPECT_EQ(typed.echo, c.echo) << c.name;
    EXPECT_EQ(typed.lines, c.lines) << c.name;
    EXPECT_EQ(editor.text(), c.left) << c.name;
  }
}

TEST(LineEditor, BackspaceTakesTheColumnsTheTerminalShowsACharacterIn) {
  // A UTF-8 terminal shows "…" in one column and "─" with its filler in two.
  LineEditor editor([](std::string_view c) {
    // Only "…" departs from the game's rule, under which it would be two columns wide. The first
    // Backspace below must then back over one column and the second, for "─", over two.
    return c == "…" ? LineEditor::Shape{.columns = 1, .oneGlyph = true} : LineEditor::gameShape(c);
  });
  Typed typed = typeAll(editor, {"─", "…", "\x7f", "\x7f"});
  EXPECT_EQ(typed.echo, "─…\b \b\b\b  \b\b");
  EXPECT_EQ(editor.text(), "");
}

TEST(LineEditor, TakingBackFollowsTheLineAcrossTheWindowsEdge) {
  // On a window ten columns wide (five for the narrow cases), after a prompt:
  // what the last Backspace echoes, the cursor moves of the terminal wrapping
  // the line as xterm does.
  const LineEditor::Shaper withFiller = [](std::string_view c) {
    // Two columns that are not one glyph are laid out as two glyphs of one column each, so the
    // window's edge can fall between them; a wide character moves to the next row whole.
    return c == "─" ? LineEditor::Shape{.columns = 2, .oneGlyph = false} : LineEditor::gameShape(c);
  };
  struct Case {
    std::string_view name;
    std::string_view before;
    int width;
    std::vector<std::string_view> characters;
    std::string lastEcho;
  };
  // Each echo moves to where the erased part begins, blanks it to the line's end, and moves back.
  // In the first case the prompt takes 8 columns, "a" and "b" fill the row, and "c" starts the
  // next; once "c" is blanked, "b" is written again at column 10 so that the wrap is pending as
  // before. In the filler case "─" begins at column 5 of the first row and ends in column 1 of the
  // second: 1 * 5 + 1 - 4 = 2 blanks.
  const std::vector<Case> cases = {
      {.name = "back to a row the prompt fills with the line",
       .before = "\x1b[1;33m请输入\x1b[0m：",
       .width = 10,
       .characters = {"a", "b", "c", "\x7f"},
       .lastEcho = "\x1b[1G \x1b[1A\x1b[10Gb"},
      {.name = "a prompt placed with a cursor move",
       .before = "xx\x1b[5;3Hyy",
       .width = 10,
       .characters = {"a", "a", "a", "a", "a", "a", "\x7f"},
       .lastEcho = "\x1b[10G \x1b[10G"},
      {.name = "a prompt that fills its row",
       .before = "aaaaaaaaaa",
       .width = 10,
       .characters = {"a", "\x7f"},
       .lastEcho = "\x1b[1G \x1b[1G"},
      {.name = "a wide character that did not fit leaves a hole",
       .before = "",
       .width = 5,
       .characters = {"a", "b", "c", "d", "草", "\x7f"},
       .lastEcho = "\x1b[1G  \x1b[1A\x1b[5G"},
      {.name = "a character and its filler split by the edge",
       .before = "",
       .width = 5,
       .characters = {"a", "b", "c", "d", "─", "\x7f"},
       .lastEcho = "\x1b[1A\x1b[5G  \x1b[1A\x1b[5G"},
      {.name = "ctrl-u from the second row",
       .before = "",
       .width = 5,
       .characters = {"a", "b", "c", "d", "e", "f", "\x15"},
       .lastEcho = "\x1b[1A\x1b[1G      \x1b[1A\x1b[1G"},
  };
  for (const Case& c : cases) {
    LineEditor editor(withFiller);
    // The place must be known before the last key: with a width of 0 the echo would hold backspace
    // codes and no cursor moves.
    editor.place(c.before, c.width);
    std::string lastEcho;
    // Each key overwrites the echo before it, so what remains is the answer to the erasing key.
    for (std::string_view character : c.characters) lastEcho = editor.type(character).echo;
    EXPECT_EQ(lastEcho, c.lastEcho) << c.name;
  }
}

TEST(LineEditor, ALineStopsAtItsLimitAndTakesNothingBeyond) {
  LineEditor editor;
  std::string expected;
  // Each "剑" is 3 bytes, so 1365 of them make 4095; one more would need 4098 and be refused whole,
  // never cut in the middle.
  for (size_t i = 0; i + 3 <= LineEditor::kLongestLine; i += 3) {
    editor.type("剑");
    expected += "剑";
  }
  // 4095 bytes: one more ASCII byte fits exactly, then nothing does.
  ASSERT_EQ(expected.size(), LineEditor::kLongestLine - 1);
  EXPECT_EQ(editor.type("x").echo, "x");
  expected += "x";
  // A refused character must echo nothing, or the screen would show what the text does not hold.
  EXPECT_EQ(editor.type("y").echo, "");
  EXPECT_EQ(editor.type("剑").echo, "");
  EXPECT_EQ(editor.text(), expected);
  // Room again once something is taken back.
  editor.type("\x7f");
  // Backspace took the "x" and left 4095 bytes, so one ASCII byte fits again and Enter gives a
  // line of exactly 4096.
  EXPECT_EQ(editor.type("z").echo, "z");
  EXPECT_EQ(editor.type("\r").line->size(), LineEditor::kLongestLine);
}

TEST(LineEditor, CtrlDEndsTheInputOnlyOnAnEmptyLine) {
  LineEditor editor;
  // With "a" on the line Ctrl-D neither ends the input nor alters the text.
  EXPECT_FALSE(typeAll(editor, {"a", "\x04"}).endOfInput);
  EXPECT_EQ(editor.text(), "a");
  // Ctrl-U has to come first: it takes back the "a" left from the call above, and Ctrl-D then
  // finds the line empty.
  EXPECT_TRUE(typeAll(editor, {"\x15", "\x04"}).endOfInput);
}

TEST(LineEditor, TheTypedTextCanBeForgotten) {
  LineEditor editor;
  typeAll(editor, {"a", "b"});
  editor.clear();
  EXPECT_EQ(editor.text(), "");
  // Had the text survived, Enter would give "abc" here.
  EXPECT_EQ(typeAll(editor, {"c", "\r"}).lines, std::vector<std::string>{"c"});
}

}  // namespace
