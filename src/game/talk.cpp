#include "game/talk.h"

#include "console/colour.h"
#include "content/dialogue.h"

void talk(Console& console, const Person& boss) {
  std::string text = coloured(Colour::kBrightYellow, "[与" + boss.name + "交谈]") + "\n";
  for (const DialogueLine& line : scriptFor(boss.name)) {
    // The name on every line is the boss's own, not the key of its script.
    text += line.byBoss ? coloured(Colour::kGreen, boss.name) : coloured(Colour::kYellow, "我");
    text += "：" + std::string(line.text) + "\n";
  }
  console.print(text);
}
