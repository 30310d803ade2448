#include "game/talk.h"

#include "console/talk_screen.h"
#include "content/dialogue.h"

void talk(Console& console, const Person& boss) {
  // The name on every line is the boss's own, not the key of its script.
  console.show(talkScreen(boss.name, scriptFor(boss.name)));
}
