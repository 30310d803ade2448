/* What any small program costs: it prints the title the game prints, reads
   the player's key and says goodbye, with nothing but stdio. */

#include <stdio.h>

#include "title_bytes.inc"

int main(void) {
  fwrite(kTitleScreen, 1, sizeof kTitleScreen, stdout);
  fflush(stdout);
  getchar();
  fwrite(kFarewell, 1, sizeof kFarewell, stdout);
  return 0;
}
