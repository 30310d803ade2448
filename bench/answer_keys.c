/* The least a program can do for a player: it answers each key with a screen
   prepared beforehand, one write per screen, and nothing else.
     answer_keys SCREENS
   SCREENS holds records of a 4-byte little-endian length and that many bytes:
   the first is written at start, each next one after each byte read. */

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: answer_keys SCREENS\n", stderr);
    return 2;
  }
  FILE* file = fopen(argv[1], "rb");
  if (!file) {
    perror(argv[1]);
    return 1;
  }
  fseek(file, 0, SEEK_END);
  long size = ftell(file);
  rewind(file);
  unsigned char* screens = malloc((size_t)size);
  if (!screens || fread(screens, 1, (size_t)size, file) != (size_t)size) return 1;
  fclose(file);

  long at = 0;
  for (;;) {
    if (at + 4 > size) return 0;
    size_t length =
        screens[at] | screens[at + 1] << 8 | screens[at + 2] << 16 | (size_t)screens[at + 3] << 24;
    at += 4;
    for (size_t done = 0; done < length;) {
      ssize_t n = write(STDOUT_FILENO, screens + at + done, length - done);
      if (n <= 0) return 1;
      done += (size_t)n;
    }
    at += (long)length;
    char key;
    if (read(STDIN_FILENO, &key, 1) != 1) return 0;
  }
}
