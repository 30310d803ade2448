#include "platform/save_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  // Started without HOME (from a service or `env -i`): the account still knows it.
  const passwd* account = getpwuid(getuid());
  if (account != nullptr && account->pw_dir != nullptr && *account->pw_dir != '\0') {
    return account->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path saveLocation() {
  std::filesystem::path data;
  const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is no data folder at all, and is passed over.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    data = xdgDataHome;
  } else {
    std::filesystem::path home = homeFolder();
    if (home.empty()) return {};
    data = home / ".local" / "share";
  }
  return data / "duqitan" / "vey.dat";
}

std::string shownPath(const std::filesystem::path& path, Codeset codeset) {
  // In UTF-8 the bytes are the text already; what is not UTF-8 in them the
  // terminal's encoder shows as '?'.
  if (codeset == Codeset::kUtf8) return path.native();
  return TerminalEncoding(codeset).decode(path.native());
}
