/*
 * Tests the disk store against real files: saving, reading back, keeping and restoring the backup,
 * recovering after an interruption, and refusing what is no save. Each test works in a temporary
 * folder of its own. contents(), putFile() and entriesOf() go around the store, so that its
 * reports can be compared with the bytes on disk and damaged files can be planted. write() returns
 * an empty optional on success and the reason otherwise, so ASSERT_FALSE(store.write(...)) demands
 * that the save went through. Some tests change state of the whole process, such as an environment
 * variable or a file size limit, and put it back themselves.
 */
#include "platform/disk_save_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/save_location.h"
#include "support/save_data_printer.h"
#include "support/saved_game.h"

namespace fs = std::filesystem;

namespace {

// A new folder, removed with all it holds when the object goes. mkdtemp fills in the pattern and
// returns a pointer into it, so path_ has to copy the name before the pattern is gone.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "duqitan-save-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // The entries of a folder without write permission cannot be removed, so the owner's rights
    // come back first. The iterator goes down into a folder only after the loop body has run for
    // it, which is early enough for the rights to count.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Sets a variable, or unsets it when `value` is null, for as long as the object lives. A variable
// that was not set before leaves old_ empty and is unset again at the end. name_ keeps only the
// pointer, so the name must outlive the object, as a literal does.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // Copied, since the text getenv points to may change with the next setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~EnvironmentVariable() { set(old_ ? old_->c_str() : nullptr); }

 private:
  void set(const char* value) {
    if (value) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The bytes as they are on disk. A missing file gives an empty string, so a test that cares
// whether the file exists must ask that separately.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts bytes in place that the store itself would not write. The stream is a temporary that closes
// at the end of the statement, so the file is complete when the call returns.
void putFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What a folder holds after a save, with no leftover beside them.
const std::vector<std::string> kSaveAndBackup = {"vey.dat", "vey.dat.bak"};

// The names in `folder`, in order.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // The directory iterator promises no order, and the tests compare with lists written in byte
  // order, where a leading dot comes before the letters.
  std::sort(names.begin(), names.end());
  return names;
}

// A store in a folder of its own that holds two saves: '2', and '1' as its
// backup.
class TwoSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order makes the state: the second write is what turns '1' into the backup.
    ASSERT_FALSE(store.write(savedGame('1')));
    ASSERT_FALSE(store.write(savedGame('2')));
  }

  // Declared before the store, whose path is built from it, and so also destroyed after it.
  TempFolder folder;
  DiskSaveStore store{folder.path() / "vey.dat"};
};

}  // namespace

TEST(DiskSaveStore, ASaveIsReadBackAsItWasWritten) {
  TempFolder folder;
  // The folder "duqitan" is not there yet, so the first write has to make it.
  DiskSaveStore store(folder.path() / "duqitan" / "vey.dat");
  ASSERT_FALSE(store.write(savedGame()));
  // Three characters of two GBK bytes each and the line end make the 7 bytes.
  EXPECT_EQ(contents(store.path()).substr(0, 7), "\xC9\xB3\xCE\xF2\xBE\xBB\n");  // 沙悟净 in GBK
  LoadResult loaded = store.read();
  ASSERT_EQ(loaded.status, LoadResult::kOk);
  EXPECT_EQ(loaded.data, savedGame());

  // A first save replaces nothing, so there is no backup, and no temporary file may remain either.
  EXPECT_EQ(entriesOf(store.path().parent_path()), std::vector<std::string>{"vey.dat"});
}

TEST(DiskSaveStore, EachSaveKeepsTheOneBeforeItAsTheBackup) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "duqitan" / "vey.dat");
  EXPECT_EQ(store.backupPath(), folder.path() / "duqitan" / "vey.dat.bak");
  ASSERT_FALSE(store.write(savedGame('1')));
  // The bytes are kept before the next write moves them: after '2' the backup must equal this one,
  // and after '3' it must equal `second`.
  const std::string first = contents(store.path());
  ASSERT_FALSE(store.write(savedGame('2')));
  const std::string second = contents(store.path());
  EXPECT_EQ(contents(store.backupPath()), first);
  ASSERT_FALSE(store.write(savedGame('3')));
  EXPECT_EQ(contents(store.backupPath()), second);
  EXPECT_EQ(store.read().data, savedGame('3'));
  EXPECT_EQ(entriesOf(store.path().parent_path()), kSaveAndBackup);
}

TEST_F(TwoSaves, ASaveThatCannotBeContinuedNeverPushesOutTheBackup) {
  const std::string backup = contents(store.backupPath());
  // Each round damages the save before writing '4'. In the second round that overwrites the sound
  // '4' of the first, so the backup has to stay '1' throughout.
  for (std::string_view damaged : {"", "\xC9\xB3\xCE\xF2\xBE\xBB\nlots\n"}) {
    putFile(store.path(), damaged);
    ASSERT_FALSE(store.write(savedGame('4')));
    EXPECT_EQ(contents(store.backupPath()), backup);
    EXPECT_EQ(store.read().data, savedGame('4'));
  }
}

TEST_F(TwoSaves, ADamagedSaveNamesASoundBackupOnly) {
  EXPECT_EQ(store.read().backup, "");  // nothing wrong: nothing to say
  for (std::string_view damaged : {"", "\xC9\xB3\xCE\xF2\xBE\xBB\nlots\n"}) {
    putFile(store.path(), damaged);
    EXPECT_EQ(store.read().backup, store.backupPath().string()) << damaged;
  }
  // The save is still the damaged one from the loop's last round, so only the state of the backup
  // can make the name empty here and after its removal.
  putFile(store.backupPath(), "\xC9\xB3\xCE\xF2\xBE\xBB\nlots\n");
  EXPECT_EQ(store.read().backup, "");
  fs::remove(store.backupPath());
  EXPECT_EQ(store.read().backup, "");
}

TEST(DiskSaveStore, RestoringTheBackupChecksItFirstAndKeepsASoundSaveInTurn) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "duqitan" / "vey.dat");
  const std::string backup = store.backupPath().string();
  auto restored = [&] { return store.restoreBackup(); };

  // Nothing exists yet, not even the folder, and that must be told as a missing backup, not as a
  // damaged one.
  ByteSaveStore::Restored none = restored();
  EXPECT_FALSE(none.done);
  EXPECT_EQ(none.message, "没有备份存档：" + backup + "\n");

  ASSERT_FALSE(store.write(savedGame('1')));
  ASSERT_FALSE(store.write(savedGame('2')));
  const std::string first = contents(store.backupPath());
  const std::string second = contents(store.path());

  // A damaged backup: refused, and both files stay as they are.
  for (std::string_view damaged : {"", "\xC9\xB3\xCE\xF2\xBE\xBB\nlots\n", "\xFF"}) {
    putFile(store.backupPath(), damaged);
    ByteSaveStore::Restored refused = restored();
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message, "备份存档已损坏，没有恢复：" + backup + "\n");
    EXPECT_EQ(contents(store.backupPath()), damaged);
    EXPECT_EQ(contents(store.path()), second);
  }
  fs::remove(store.backupPath());
  // A folder in the backup's place must be refused as well, with the save left alone.
  fs::create_directory(store.backupPath());
  EXPECT_FALSE(restored().done);
  EXPECT_EQ(contents(store.path()), second);
  fs::remove(store.backupPath());

  // A sound backup over a sound save: the two change places.
  putFile(store.backupPath(), first);
  ByteSaveStore::Restored swapped = restored();
  EXPECT_TRUE(swapped.done);
  EXPECT_EQ(swapped.message, "已用备份存档恢复了存档：" + store.path().string() + "\n");
  EXPECT_EQ(contents(store.path()), first);
  EXPECT_EQ(contents(store.backupPath()), second);

  // Over a damaged save: the backup stays too.
  putFile(store.path(), "\xFF");
  // The swap above left `second` in the backup. The damaged save is not worth keeping in its
  // place, so both files end up holding `second`.
  EXPECT_TRUE(restored().done);
  EXPECT_EQ(contents(store.path()), second);
  EXPECT_EQ(contents(store.backupPath()), second);
  EXPECT_EQ(store.read().data, savedGame('2'));
  EXPECT_EQ(entriesOf(store.path().parent_path()), kSaveAndBackup);
}

TEST_F(TwoSaves, ASaveKilledAtAnyMomentLeavesTheSaveAndTheBackupWhole) {
  const std::string first = contents(store.backupPath());
  const std::string second = contents(store.path());
  SaveData large = savedGame('3');
  // Each name takes 6 GBK bytes and a line end, and 7 times 2000000 is 14000000 bytes: long enough
  // for a kill to fall in the middle of the write.
  large.visitedPlaces.resize(2000000, "流沙河");  // some 14 MB to write
  // The delays run from a kill right after the fork to one that may come when the save is done.
  // Which step each one hits depends on the machine, so the checks below accept both outcomes.
  for (int delay : {0, 5, 20, 60}) {
    pid_t pid = ::fork();
    // The child leaves through _exit, which runs no destructors: the folder belongs to the parent,
    // which goes on using it.
    if (pid == 0) {
      DiskSaveStore(store.path()).write(large);
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string save = contents(store.path());
    const std::string backup = contents(store.backupPath());
    // With the old save still in place, the backup must not have changed yet: otherwise '1' would
    // be gone with nothing gained.
    if (save == second) {
      EXPECT_EQ(backup, first) << delay;
    } else {
      // The new save is in place: the backup is the save before it, or still the one before that.
      EXPECT_TRUE(store.read().data == large) << delay;
      EXPECT_TRUE(backup == second || backup == first) << delay;
      ASSERT_FALSE(store.write(savedGame('2')));  // back to the start for the next case
      ASSERT_FALSE(store.write(savedGame('2')));
      putFile(store.backupPath(), first);
    }
    // Clears away what the killed child left, so that the next delay does not start among its
    // files.
    store.recoverLeftovers();
  }
}

TEST_F(TwoSaves, WhatASaveCutShortLeftIsPutInPlaceAtTheNextStartAndOnlyTheSurplusGoes) {
  const std::string first = contents(store.backupPath());
  const std::string second = contents(store.path());
  // Where a save keeps its copy of the one it replaces until that copy can become the backup.
  const fs::path previous = store.path().parent_path() / ".vey.dat.previous";
  struct Case {
    std::string_view what;
    std::function<void()> make;               // over a save of '2' and a backup of '1'
    std::optional<std::string> save, backup;  // none: no file there
    bool previousStays;
  };
  // The copy holds '2' in each case, and the save beside it decides what becomes of it. Beside the
  // same bytes it is surplus and goes; beside other bytes, or none, it becomes the backup; beside
  // something unreadable it stays, as nothing can be decided.
  const Case cases[] = {
      {"cut short before the move: the copy is the save in place",
       [&] { putFile(previous, second); }, second, first, false},
      {"cut short after it: the copy is the save it replaced",
       [&] {
         putFile(previous, second);
         putFile(store.path(), first);
       },
       first, second, false},
      {"the save gone since: the copy is the backup",
       [&] {
         putFile(previous, second);
         fs::remove(store.path());
       },
       std::nullopt, second, false},
      {"a save that cannot be read: the copy waits",
       [&] {
         putFile(previous, second);
         fs::remove(store.path());
         fs::create_directory(store.path());
       },
       std::nullopt, first, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the case before left at the save's place. The write then puts '2' there, and
    // the backup is set to '1' by hand, whatever that write made of it.
    fs::remove_all(store.path());
    ASSERT_FALSE(store.write(savedGame('2')));
    putFile(store.backupPath(), first);
    c.make();
    // A half-written temporary file goes in each case, even in the one where the copy has to stay.
    putFile(store.path().parent_path() / ".vey.dat.AbC123", "half a save");
    store.recoverLeftovers();
    EXPECT_EQ(fs::is_regular_file(store.path()), c.save.has_value());
    if (c.save) {
      EXPECT_EQ(contents(store.path()), *c.save);
    }
    EXPECT_EQ(contents(store.backupPath()), c.backup);
    EXPECT_EQ(fs::exists(previous), c.previousStays);
    EXPECT_FALSE(fs::exists(store.path().parent_path() / ".vey.dat.AbC123"));
    fs::remove(previous);
  }
}

TEST_F(TwoSaves, ASaveWhoseBackupCannotBeMadeLeavesNoCopyBehind) {
  fs::remove(store.backupPath());
  // With something in it, the folder cannot be removed as an empty one could.
  fs::create_directories(store.backupPath() / "kept");  // a folder in the backup's place
  // The save succeeds all the same: failing to renew the backup is no reason to refuse the new
  // save.
  ASSERT_FALSE(store.write(savedGame('3')));
  EXPECT_EQ(store.read().data, savedGame('3'));
  EXPECT_TRUE(fs::is_directory(store.backupPath() / "kept"));
  // Only names are compared, so the folder standing at "vey.dat.bak" counts as that entry; what
  // matters is that no copy lies beside it.
  EXPECT_EQ(entriesOf(store.path().parent_path()), kSaveAndBackup);
}

TEST_F(TwoSaves, ASaveWhoseCopyOfTheOldOneCannotBeMadeFailsAndLeavesNothingBehind) {
  const std::string first = contents(store.backupPath());
  const std::string second = contents(store.path());
  const fs::path previous = store.path().parent_path() / ".vey.dat.previous";
  fs::create_directories(previous / "kept");  // a folder where the copy goes
  std::optional<std::string> failed = store.write(savedGame('3'));
  // Unlike a backup that cannot be put in place, a missing copy does fail the save: replacing the
  // old save without one would lose it.
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->starts_with(previous.string() + "：")) << *failed;
  EXPECT_EQ(contents(store.path()), second);
  EXPECT_EQ(contents(store.backupPath()), first);
  EXPECT_TRUE(fs::is_directory(previous / "kept"));
  EXPECT_EQ(entriesOf(store.path().parent_path()),
            (std::vector<std::string>{".vey.dat.previous", "vey.dat", "vey.dat.bak"}));
}

TEST(DiskSaveStore, NoFileIsAMissingSave) {
  TempFolder folder;
  EXPECT_EQ(DiskSaveStore(folder.path() / "duqitan" / "vey.dat").read().status,
            LoadResult::kMissing);
}

TEST(DiskSaveStore, ReadingADamagedSaveLeavesItAsItIs) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "vey.dat");
  // CR LF line ends and a byte that begins no GBK character: if reading tidied up or wrote
  // anything back, the bytes would differ afterwards.
  const std::string damaged = "\xC9\xB3\xCE\xF2\xBE\xBB\r\nlots\r\n\xFF";
  putFile(store.path(), damaged);
  EXPECT_EQ(store.read().status, LoadResult::kDamaged);
  EXPECT_EQ(contents(store.path()), damaged);
}

TEST(DiskSaveStore, BytesThatAreNotGbkMakeADamagedSave) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "vey.dat");
  ASSERT_FALSE(store.write(savedGame()));
  std::string onDisk = contents(store.path());
  size_t place = onDisk.find("\xC1\xF7");  // 流 of 流沙河
  ASSERT_NE(place, std::string::npos);
  std::string trailByteGone = onDisk;
  trailByteGone[place + 1] = ' ';
  // Two ways to break a two-byte character: the file ends right after its first byte, or a blank
  // (0x20) follows, which is below 0x40, where second bytes begin.
  for (const std::string& damaged : {onDisk.substr(0, place + 1), trailByteGone}) {
    putFile(store.path(), damaged);
    EXPECT_EQ(store.read().status, LoadResult::kDamaged);
  }
}

TEST(DiskSaveStore, AFailedSaveKeepsThePreviousSaveByteForByte) {
  struct Case {
    std::string_view what;
    // Tries one write that has to fail and undoes whatever it set up for that, so the checks after
    // it can read the folder freely.
    std::function<bool(DiskSaveStore&)> failedWrite;  // false when the case cannot apply here
  };
  const Case cases[] = {
      {"a folder without write permission",
       [](DiskSaveStore& store) {
         if (::geteuid() == 0) return false;  // root writes anyway
         fs::permissions(store.path().parent_path(), fs::perms(0555));
         bool written = !store.write(savedGame('4'));
         // The rights come back before anything is checked, so that neither a failed check nor the
         // clean-up meets a read-only folder.
         fs::permissions(store.path().parent_path(), fs::perms(0755));
         EXPECT_FALSE(written);
         return true;
       }},
      {"a disk that fills up half-way (a file size limit holds for root too)",
       [](DiskSaveStore& store) {
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         rlimit small = old;
         // Only the soft limit is lowered. The hard one stays as it was, so the old value can be
         // set again without special rights.
         small.rlim_cur = 16;
         // Past the limit the system sends SIGXFSZ, which by default ends the process; ignored, it
         // lets the write fail with an error that the store can report.
         auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
         ::setrlimit(RLIMIT_FSIZE, &small);
         bool written = !store.write(savedGame('4'));
         ::setrlimit(RLIMIT_FSIZE, &old);
         std::signal(SIGXFSZ, oldHandler);
         EXPECT_FALSE(written);
         return true;
       }},
      {"a name that has no GBK form",
       [](DiskSaveStore& store) {
         SaveData save = savedGame('4');
         // The added wave sign is outside GBK, so this save fails over its contents, with the disk
         // in order.
         save.visitedPlaces.push_back("流沙河\U0001F30A");
         EXPECT_TRUE(store.write(save));
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    DiskSaveStore store(folder.path() / "duqitan" / "vey.dat");
    ASSERT_FALSE(store.write(savedGame('1')));
    // A second write, so that there is a backup whose bytes can be compared too.
    ASSERT_FALSE(store.write(savedGame()));
    const std::string before = contents(store.path());
    const std::string backup = contents(store.backupPath());
    if (!c.failedWrite(store)) continue;
    EXPECT_EQ(contents(store.path()), before);
    EXPECT_EQ(contents(store.backupPath()), backup);
    EXPECT_EQ(entriesOf(store.path().parent_path()), kSaveAndBackup);
    EXPECT_EQ(store.read().data, savedGame());
  }
}

TEST(DiskSaveStore, ASaveThatIsThereButCannotBeOpenedIsRefusedWithTheReason) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "vey.dat");
  // Opening it fails with ELOOP, which is neither ENOENT nor ENOTDIR, so readAt() reports a
  // refusal with its reason and not a missing save.
  fs::create_symlink("vey.dat", store.path());  // a link to itself: no file can be opened there
  LoadResult loaded = store.read();
  EXPECT_EQ(loaded.status, LoadResult::kDamaged);
  EXPECT_EQ(loaded.reason, store.path().string() + "：Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(store.path()));
}

TEST(DiskSaveStore, ASaveWhoseFolderIsAFileFails) {
  TempFolder folder;
  putFile(folder.path() / "duqitan", "not a folder");
  DiskSaveStore store(folder.path() / "duqitan" / "vey.dat");
  EXPECT_TRUE(store.write(savedGame()));
  // Opening a path below a plain file fails with ENOTDIR, which readAt() counts as no save there.
  EXPECT_EQ(store.read().status, LoadResult::kMissing);
  EXPECT_EQ(contents(folder.path() / "duqitan"), "not a folder");
}

TEST(DiskSaveStore, TheUsersSaveLivesInTheDataFolderFromTheEnvironment) {
  TempFolder folder;
  // Has to be set before saveLocation() is called. Declared after the folder, it is also put back
  // before the folder goes.
  EnvironmentVariable data("XDG_DATA_HOME", folder.path().c_str());
  DiskSaveStore store(saveLocation());
  EXPECT_EQ(store.path(), folder.path() / "duqitan" / "vey.dat");
  ASSERT_FALSE(store.write(savedGame()));
  EXPECT_EQ(DiskSaveStore(folder.path() / "duqitan" / "vey.dat").read().data, savedGame());
}

TEST(DiskSaveStore, ASaveIsReadThroughALinkButNeverWrittenThroughOne) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "vey.dat");
  const fs::path target = folder.path() / "elsewhere";
  ASSERT_FALSE(DiskSaveStore(target).write(savedGame()));
  const std::string before = contents(target);
  fs::create_symlink(target, store.path());

  EXPECT_EQ(store.read().data, savedGame());
  EXPECT_TRUE(fs::is_symlink(store.path()));

  // Renaming onto a link replaces the link itself and leaves its target alone, so afterwards the
  // old bytes are still elsewhere and a plain file stands at the save's place.
  ASSERT_FALSE(store.write(savedGame('1')));
  EXPECT_EQ(contents(target), before);
  EXPECT_FALSE(fs::is_symlink(store.path()));
  EXPECT_EQ(store.read().data, savedGame('1'));
}

TEST(DiskSaveStore, WhatIsNotARegularFileOfASavesSizeIsADamagedSaveLeftAsItIs) {
  TempFolder folder;
  const std::string save = contents([&] {
    fs::path path = folder.path() / "good";
    EXPECT_FALSE(DiskSaveStore(path).write(savedGame()));
    return path;
  }());
  // Padded to a given size with a last line of blanks, as an editor may leave it.
  auto padded = [&](size_t size) { return save + std::string(size - save.size() - 1, ' ') + "\n"; };
  struct Case {
    std::string_view what;
    std::function<void(const fs::path&)> make;
    LoadResult::Status status;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       LoadResult::kDamaged},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, LoadResult::kDamaged},
      {"a save of 64 MiB", [&](const fs::path& at) { putFile(at, padded(67108864)); },
       LoadResult::kOk},
      {"a save one byte larger", [&](const fs::path& at) { putFile(at, padded(67108865)); },
       LoadResult::kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path path = folder.path() / "vey.dat";
    fs::remove_all(path);
    c.make(path);
    // Noted before the read, to show afterwards that the FIFO or folder was neither removed nor
    // replaced.
    const fs::file_type type = fs::symlink_status(path).type();
    DiskSaveStore store(path);
    // Read on a thread of its own, so that an open that blocks shows up as a failure here and does
    // not stop the whole test run.
    std::future<LoadResult> reading = std::async(std::launch::async, [&] { return store.read(); });
    // Ample for reading 64 MiB in a sanitizer build; a FIFO that blocks never comes back.
    if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      // A reader stuck in opening the FIFO needs a writer to come, or the get() below would wait
      // for good.
      ADD_FAILURE() << "reading hangs";
      ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));  // a writer that goes: the end
    }
    EXPECT_EQ(reading.get().status, c.status);
    EXPECT_EQ(fs::symlink_status(path).type(), type);
  }
}

TEST(DiskSaveStore, OnlyLeftoverTemporaryFilesOfTheSaveAreRemoved) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "vey.dat");
  ASSERT_FALSE(store.write(savedGame()));
  // The first three names end in six letters or digits and must go. The others each miss in one
  // way: five characters, seven, a sign among them, something after them, another file's prefix,
  // or a name unlike the pattern altogether.
  for (const char* name : {".vey.dat.AbC123", ".vey.dat.000000", ".vey.dat.z9Z9z9",
                           ".vey.dat.AbC12", ".vey.dat.AbC1234", ".vey.dat.AbC12-",
                           ".vey.dat.AbC123.x", ".other.dat.AbC123", "vey.lock"}) {
    putFile(folder.path() / name, "x");
  }
  // "Folder" is six letters as well, so only its being a folder spares it.
  fs::create_directory(folder.path() / ".vey.dat.Folder");
  // The link's name fits the pattern, so the link goes, while the "vey.lock" it points to must
  // still be listed.
  fs::create_symlink(folder.path() / "vey.lock", folder.path() / ".vey.dat.Linked");
  store.recoverLeftovers();
  EXPECT_EQ(entriesOf(folder.path()),
            (std::vector<std::string>{".other.dat.AbC123", ".vey.dat.AbC12", ".vey.dat.AbC12-",
                                      ".vey.dat.AbC123.x", ".vey.dat.AbC1234", ".vey.dat.Folder",
                                      "vey.dat", "vey.lock"}));
  EXPECT_EQ(store.read().data, savedGame());
}

TEST(DiskSaveStore, AFolderThatCannotBeMadeOrWrittenIsToldWithItsPath) {
  TempFolder folder;
  DiskSaveStore fresh(folder.path() / "share" / "duqitan" / "vey.dat");
  EXPECT_EQ(fresh.prepareFolder(), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder.path() / "share" / "duqitan"));
  // Trying out whether the folder can be written to must leave no file behind.
  EXPECT_TRUE(entriesOf(folder.path() / "share" / "duqitan").empty());

  putFile(folder.path() / "file", "not a folder");
  DiskSaveStore underAFile(folder.path() / "file" / "duqitan" / "vey.dat");
  std::optional<std::string> notice = underAFile.prepareFolder();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(
      notice->starts_with("存档文件夹无法创建：" + (folder.path() / "file" / "duqitan").string()))
      << *notice;

  if (::geteuid() != 0) {  // root writes anyway
    fs::path readOnly = folder.path() / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms(0555));
    notice = DiskSaveStore(readOnly / "vey.dat").prepareFolder();
    EXPECT_EQ(notice, "存档文件夹无法写入：" + readOnly.string() + "：Permission denied");
  }
  // An empty path means that there is no place for a save, which has to be told as well.
  EXPECT_TRUE(DiskSaveStore("").prepareFolder());
}

TEST(DiskSaveStore, ASaveOf64MiBIsWrittenAndReadBackAndOneByteMoreIsNotWritten) {
  TempFolder folder;
  DiskSaveStore store(folder.path() / "duqitan" / "vey.dat");
  // savedGame() with one more place, its name as long as makes the file `size` bytes.
  const size_t smallest = [&] {
    SaveData save = savedGame();
    save.visitedPlaces.push_back("");
    EXPECT_FALSE(store.write(save));
    return fs::file_size(store.path());
  }();
  auto ofSize = [&](size_t size) {
    SaveData save = savedGame();
    save.visitedPlaces.push_back(std::string(size - smallest, 'a'));
    return save;
  };

  const SaveData largest = ofSize(67108864);
  ASSERT_EQ(store.write(largest), std::nullopt);
  EXPECT_EQ(fs::file_size(store.path()), 67108864u);
  EXPECT_TRUE(store.read().data == largest);  // 64 MiB is too much to print

  // Back to a small save, so that the refusal is checked against contents that differ from the
  // large one.
  ASSERT_FALSE(store.write(savedGame()));
  const std::string before = contents(store.path());
  // The refusal gives both the size and the limit, and the save and the list of files must be as
  // they were.
  EXPECT_EQ(store.write(ofSize(67108865)),
            store.path().string() + "：存档有67108865字节，超过了存档的上限67108864字节");
  EXPECT_TRUE(contents(store.path()) == before);
  EXPECT_EQ(entriesOf(store.path().parent_path()), kSaveAndBackup);
}

TEST(DiskSaveStore, WhatTheStoreSaysNamesItsFilesInTheTerminalsBytes) {
  TempFolder folder;
  // These bytes are not valid UTF-8, so a store that took file names for UTF-8 would garble them
  // in its messages.
  const std::string gbkName = "\xB4\xE6\xB5\xB5";  // 存档, as a GBK system names it
  const fs::path save = folder.path() / gbkName / "duqitan" / "vey.dat";
  DiskSaveStore store(save, Codeset::kGbk);
  ASSERT_EQ(store.prepareFolder(), std::nullopt);
  // A file cannot be renamed onto a folder, so the write gets as far as a system error that names
  // the save's path.
  fs::create_directories(save / "kept");  // a folder in the save's place: the save fails
  std::optional<std::string> failed = store.write(savedGame());
  ASSERT_TRUE(failed);
  const TerminalEncoding gbk(Codeset::kGbk);
  // The message itself is UTF-8. Encoded for a GBK terminal, its path must come out as the very
  // bytes the file system uses, followed by the encoded reason.
  EXPECT_EQ(gbk.encode(*failed), save.string() + gbk.encode("：Is a directory"));

  putFile(folder.path() / gbkName / "file", "not a folder");
  std::optional<std::string> notice =
      DiskSaveStore(folder.path() / gbkName / "file" / "vey.dat", Codeset::kGbk).prepareFolder();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(gbk.encode(*notice).starts_with(gbk.encode("存档文件夹无法创建：") +
                                              (folder.path() / gbkName / "file").string()))
      << *notice;
}
