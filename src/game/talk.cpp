#include "game/talk.h"

#include "console/colour.h"
#include "content/dialogue.h"

void talk(Console& console, const Person& boss) {
  std::string out;
  out += colourStart(Colour::kBrightYellow);
  out += "[与";
  out += boss.name;
  out += "交谈]";
  out += kColourEnd;
  out += '\n';
  for (const DialogueLine& line : scriptFor(boss.name)) {
    // The name on every line is the boss's own, not the key of its script.
    if (line.byBoss) {
      appendColoured(out, Colour::kGreen, boss.name);
    } else {
      appendColoured(out, Colour::kYellow, "我");
    }
    out += "：";
    out += line.text;
    out += '\n';
  }
  console.print(out);
}
