#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    // A run of its own in the name: the same test may run in another build at once.
    path = fs::temp_directory_path() /
           (std::string("duqitan_identity_") + std::to_string(std::random_device()()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path / "duqitan");
    fs::create_directories(path / "elsewhere");
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

void put(const fs::path& path, const std::string& bytes = "x") {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Links that this system (or this file system) cannot make leave their case out.
bool symlinked(const fs::path& target, const fs::path& link) {
  std::error_code error;
  fs::create_symlink(target, link, error);
  return !error;
}
bool hardLinked(const fs::path& target, const fs::path& link) {
  std::error_code error;
  fs::create_hard_link(target, link, error);
  return !error;
}

TEST(FileIdentity, EveryFileOfTheSaveIsFoundHoweverItIsNamed) {
  Folder folder;
  const fs::path data = folder.path / "duqitan";
  const fs::path save = data / "vey.dat";
  const fs::path elsewhere = folder.path / "elsewhere";
  put(save);
  put(data / "vey.dat.bak");
  put(data / "vey.lock");
  put(data / ".vey.dat.a1B2c3");
  struct Case {
    fs::path named;
    fs::path reached;
  };
  std::vector<Case> cases = {
      {save, save},
      {data / "vey.dat.bak", data / "vey.dat.bak"},
      {data / "vey.lock", data / "vey.lock"},
      {data / ".vey.dat.a1B2c3", data / ".vey.dat.a1B2c3"},
      {data / ".vey.dat.zzzzzz", data / ".vey.dat.zzzzzz"},  // one a save may yet make
      {elsewhere / ".." / "duqitan" / "vey.dat", save},      // another spelling of the folder
  };
  if (symlinked(save, elsewhere / "link")) cases.push_back({elsewhere / "link", save});
  if (symlinked(data, elsewhere / "data")) {
    cases.push_back({elsewhere / "data" / "vey.dat.bak", data / "vey.dat.bak"});
  }
  if (hardLinked(data / "vey.dat.bak", elsewhere / "second")) {
    cases.push_back({elsewhere / "second", data / "vey.dat.bak"});
  }
  // A second name of a file a save is being written through, by a name of its own.
  if (hardLinked(data / ".vey.dat.a1B2c3", elsewhere / "half")) {
    cases.push_back({elsewhere / "half", data / ".vey.dat.a1B2c3"});
  }
  for (const Case& c : cases) {
    std::optional<fs::path> reached = saveFileReached(c.named, save);
    ASSERT_TRUE(reached) << c.named;
    std::error_code error;
    const bool same = fs::equivalent(*reached, c.reached, error);
    EXPECT_TRUE(error ? reached->lexically_normal() == c.reached.lexically_normal() : same)
        << c.named << " reached " << *reached;
  }
  // Beside them, or by the same name elsewhere, a file is the player's own.
  put(elsewhere / "vey.dat");
  for (const fs::path& other :
       {data / "fight.log", data / "vey.dat.ba", data / "vey.dat.bak2", data / "vey.datx",
        elsewhere / "vey.dat", elsewhere / ".vey.dat.zzzzzz", data / "vey.dat.bak" / ".."}) {
    EXPECT_EQ(saveFileReached(other, save), std::nullopt) << other;
  }
}

TEST(FileIdentity, TheSavesPlacesAreKeptBeforeAnyOfItsFilesIsThere) {
  Folder folder;
  const fs::path save = folder.path / "duqitan" / "vey.dat";
  for (const char* name : {"vey.dat", "vey.dat.bak", "vey.lock", ".vey.dat.tmp"}) {
    EXPECT_TRUE(saveFileReached(folder.path / "duqitan" / name, save)) << name;
  }
  // A link to where the save will be makes the save there when written through.
  if (symlinked(save, folder.path / "elsewhere" / "dangling")) {
    EXPECT_TRUE(saveFileReached(folder.path / "elsewhere" / "dangling", save));
    // And through a link to that link, every link followed.
    if (symlinked("dangling", folder.path / "elsewhere" / "twice")) {
      EXPECT_TRUE(saveFileReached(folder.path / "elsewhere" / "twice", save));
    }
  }
  EXPECT_FALSE(saveFileReached(folder.path / "elsewhere" / "vey.dat", save));
  // No save place at all: nothing to keep.
  EXPECT_FALSE(saveFileReached(folder.path / "duqitan" / "vey.dat", fs::path()));
}

TEST(FileIdentity, TwoNamesOfOneFileOrOnePlaceAreOneFile) {
  Folder folder;
  const fs::path a = folder.path / "elsewhere" / "a.log";
  const fs::path missing = folder.path / "elsewhere" / "new.log";
  put(a);
  put(folder.path / "elsewhere" / "b.log");
  EXPECT_TRUE(sameFile(a, a));
  EXPECT_TRUE(sameFile(a, folder.path / "duqitan" / ".." / "elsewhere" / "a.log"));
  EXPECT_TRUE(sameFile(missing, folder.path / "duqitan" / ".." / "elsewhere" / "new.log"));
  if (symlinked(a, folder.path / "link")) {
    EXPECT_TRUE(sameFile(folder.path / "link", a));
  }
  if (hardLinked(a, folder.path / "second")) {
    EXPECT_TRUE(sameFile(a, folder.path / "second"));
  }
  EXPECT_FALSE(sameFile(a, folder.path / "elsewhere" / "b.log"));
  EXPECT_FALSE(sameFile(a, missing));
  EXPECT_FALSE(sameFile(missing, a));
  EXPECT_FALSE(sameFile(missing, folder.path / "duqitan" / "new.log"));
}

}  // namespace
