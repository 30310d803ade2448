/*
 * Compares the whole text, escape codes included, for a talk of two lines and for an empty one,
 * which leaves the heading alone.
 */
#include "console/talk_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(TalkScreen, NamesWhoSpeaksEachLineAfterTheHeading) {
  constexpr std::array lines = {
      DialogueLine{.byBoss = true, .text = "你是？"},
      DialogueLine{.byBoss = false, .text = "路过。"},
  };
  EXPECT_EQ(talkScreen("石精", lines),
            "\x1b[1;33m[与石精交谈]\x1b[0m\n"
            "\x1b[0;32m石精\x1b[0m：你是？\n"
            "\x1b[0;33m我\x1b[0m：路过。\n");
  EXPECT_EQ(talkScreen("石精", {}), "\x1b[1;33m[与石精交谈]\x1b[0m\n");
}

}  // namespace
