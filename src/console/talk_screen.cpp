/*
 * Builds the text of a talk: a bright-yellow heading, then a line for each DialogueLine, where
 * byBoss picks the green boss name or the yellow "我" and the spoken words stay uncoloured.
 */
#include "console/talk_screen.h"

#include "console/colour.h"

std::string talkScreen(std::string_view bossName, std::span<const DialogueLine> lines) {
  std::string out;
  out += colourStart(Colour::kBrightYellow);
  out += "[与";
  out += bossName;
  out += "交谈]";
  out += kColourEnd;
  out += '\n';
  for (const DialogueLine& line : lines) {
    if (line.byBoss) {
      appendColoured(out, Colour::kGreen, bossName);
    } else {
      appendColoured(out, Colour::kYellow, "我");
    }
    out += "：";
    out += line.text;
    out += '\n';
  }
  return out;
}
