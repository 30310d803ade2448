// Loaded into the game with LD_PRELOAD by cut_short_test.cpp. It counts the
// calls that make up a save and the start after one (opening, syncing,
// renaming, linking and removing files in one folder) and can end the game
// with SIGKILL just before the Nth, as a crash or a power cut at that moment
// would; it can also refuse hard links, as some file systems do.
//
//   DUQITAN_SHIM_FOLDER   the folder whose files are counted (required)
//   DUQITAN_SHIM_KILL_AT  N: SIGKILL before the Nth counted call
//   DUQITAN_SHIM_TRACE    a file that gets one line per counted call
//   DUQITAN_SHIM_NO_LINKS any value: link() and linkat() fail with EPERM
//   DUQITAN_SHIM_FAIL_RENAME_ONTO  a path: a rename onto it fails with EIO
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern "C" {

static int counted;

// Whether `path` (relative names are taken as they are) lies in the folder.
static int inFolder(const char* path) {
  const char* folder = getenv("DUQITAN_SHIM_FOLDER");
  if (folder == nullptr || path == nullptr) return 0;
  size_t length = strlen(folder);
  return strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

static int fdInFolder(int fd) {
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t got = readlink(link, path, sizeof path - 1);
  if (got < 0) return 0;
  path[got] = '\0';
  return inFolder(path);
}

// One counted call: written down, and the end of the game when it is the Nth.
static void step(const char* call, const char* first, const char* second) {
  ++counted;
  const char* trace = getenv("DUQITAN_SHIM_TRACE");
  if (trace != nullptr) {
    FILE* out = fopen(trace, "a");
    if (out != nullptr) {
      fprintf(out, "%d %s %s %s\n", counted, call, first, second ? second : "");
      fclose(out);
    }
  }
  const char* killAt = getenv("DUQITAN_SHIM_KILL_AT");
  if (killAt != nullptr && atoi(killAt) == counted) kill(getpid(), SIGKILL);
}

#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, int) : 0;
  va_end(rest);
  if (inFolder(path)) step("open", path, nullptr);
  return NEXT(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, int) : 0;
  va_end(rest);
  if (inFolder(path)) step("open", path, nullptr);
  return NEXT(open64)(path, flags, mode);
}

int openat(int at, const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, int) : 0;
  va_end(rest);
  if (inFolder(path)) step("open", path, nullptr);
  return NEXT(openat)(at, path, flags, mode);
}

int mkostemp(char* pattern, int flags) {
  if (inFolder(pattern)) step("mkostemp", pattern, nullptr);
  return NEXT(mkostemp)(pattern, flags);
}

int fsync(int fd) {
  if (fdInFolder(fd)) step("fsync", "", nullptr);
  return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
  if (fdInFolder(fd)) step("fdatasync", "", nullptr);
  return NEXT(fdatasync)(fd);
}

static int renameRefused(const char* to) {
  const char* refused = getenv("DUQITAN_SHIM_FAIL_RENAME_ONTO");
  if (refused == nullptr || strcmp(refused, to) != 0) return 0;
  errno = EIO;
  return 1;
}

int rename(const char* from, const char* to) {
  if (inFolder(from) || inFolder(to)) step("rename", from, to);
  if (renameRefused(to)) return -1;
  return NEXT(rename)(from, to);
}

int renameat(int fromAt, const char* from, int toAt, const char* to) {
  if (inFolder(from) || inFolder(to)) step("rename", from, to);
  if (renameRefused(to)) return -1;
  return NEXT(renameat)(fromAt, from, toAt, to);
}

static int linkRefused(void) {
  if (getenv("DUQITAN_SHIM_NO_LINKS") == nullptr) return 0;
  errno = EPERM;
  return 1;
}

int link(const char* from, const char* to) {
  if (inFolder(from) || inFolder(to)) step("link", from, to);
  if (linkRefused()) return -1;
  return NEXT(link)(from, to);
}

int linkat(int fromAt, const char* from, int toAt, const char* to, int flags) {
  if (inFolder(from) || inFolder(to)) step("link", from, to);
  if (linkRefused()) return -1;
  return NEXT(linkat)(fromAt, from, toAt, to, flags);
}

int unlink(const char* path) {
  if (inFolder(path)) step("unlink", path, nullptr);
  return NEXT(unlink)(path);
}

int unlinkat(int at, const char* path, int flags) {
  if (inFolder(path)) step("unlink", path, nullptr);
  return NEXT(unlinkat)(at, path, flags);
}

}  // extern "C"
