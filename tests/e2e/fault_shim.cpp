// Loaded into the game (LD_PRELOAD) by the crash test: once a read of the
// input brings Ctrl-] (0x1d), the game's next allocation of its own (its
// operator new, not the C library's) finds no memory, and the game meets
// the std::bad_alloc a fault deep inside it would throw, from its own
// runtime.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>

extern "C" void* __libc_malloc(size_t size);

namespace {
bool failNext = false;
}

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  using Read = ssize_t (*)(int, void*, size_t);
  static Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  ssize_t count = real(fd, buffer, size);
  if (fd == STDIN_FILENO && count > 0 && std::memchr(buffer, 0x1d, static_cast<size_t>(count))) {
    failNext = true;
  }
  return count;
}

extern "C" void* malloc(size_t size) {
  if (failNext) {
    Dl_info info;
    link_map* caller = nullptr;
    if (dladdr1(__builtin_return_address(0), &info, reinterpret_cast<void**>(&caller),
                RTLD_DL_LINKMAP) != 0 &&
        caller != nullptr && caller->l_name[0] == '\0') {
      failNext = false;
      return nullptr;
    }
  }
  return __libc_malloc(size);
}
