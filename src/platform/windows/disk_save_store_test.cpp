/*
 * Runs the disk store on real files in a temporary folder and compares the bytes, the names left
 * in the folder and the messages with what a save, a restore or a recovery should leave. Each test
 * gets its own folder and a codec that works out the expected GBK bytes apart from the store.
 * Files are planted and read back through plain Win32 helpers, so a mistake in the store's own
 * reading cannot hide one in its writing. Within a test the steps build on each other: the backup
 * checked at one point comes from the writes before it. The last tests cover the save's location
 * and the instance lock.
 */
#include "platform/disk_save_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/instance_lock.h"
#include "platform/save_location.h"
#include "platform/windows/fallback_save_store.h"
#include "platform/windows/wide_text.h"
#include "save/save_file.h"
#include "support/save_data_printer.h"
#include "support/saved_game.h"

namespace {

// A folder of its own under the temporary folder, named in Chinese, as a
// user folder of a Chinese user name would be.
class TempFolder {
 public:
  TempFolder() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    // The counter tells apart the folders of one process, the process id those of test programs
    // running at the same time.
    static int made = 0;
    path_ = std::wstring(temp) + L"存档" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++made);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() { removeAll(path_); }
  const std::wstring& path() const { return path_; }
  std::wstring operator/(std::wstring_view name) const {
    return path_ + L"\\" + std::wstring(name);
  }

 private:
  static void removeAll(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        std::wstring name = found.cFileName;
        // Following these two would delete the folder above as well, and never come to an end.
        if (name == L"." || name == L"..") continue;
        std::wstring path = folder + L"\\" + name;
        // DeleteFileW refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          removeAll(path);
        } else {
          DeleteFileW(path.c_str());
        }
      } while (FindNextFileW(search, &found));
      // An open search keeps the folder in use, and RemoveDirectoryW takes only an empty folder,
      // so both the search and the contents go before it.
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }

  std::wstring path_;
};

std::string contents(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // Also the answer for a file that is there but cannot be opened, such as one held without
  // sharing; a test that holds a file must let go of it before comparing.
  if (file == INVALID_HANDLE_VALUE) return "(none)";
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

void putFile(const std::wstring& path, std::string_view bytes) {
  // CREATE_ALWAYS empties a file that is already there, so nothing of a longer old text remains
  // behind a shorter new one.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The names in `folder`, in order.
std::vector<std::wstring> entriesOf(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  // A folder that does not exist gives the same empty list as one with nothing in it.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The order of a search depends on the file system; sorting lets the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

class DiskSaveStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  TempFolder folder;
};

}  // namespace

TEST_F(DiskSaveStoreTest, ASaveHasTheLinuxBytesGbkWithLineFeedsAndIsReadBack) {
  DiskSaveStore store(folder / L"duqitan\\vey.dat");
  // The folder duqitan does not exist yet: the write has to make it.
  ASSERT_EQ(store.write(savedGame()), std::nullopt);
  std::string bytes = contents(folder / L"duqitan\\vey.dat");
  // Three characters of two bytes each and the line feed make the 7 bytes.
  EXPECT_EQ(bytes.substr(0, 7), "\xC9\xB3\xCE\xF2\xBE\xBB\n");  // 沙悟净 in GBK
  EXPECT_EQ(bytes, codec->toGbk(formatSave(savedGame()), GbkPolicy::kStrict));
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  LoadResult loaded = store.read();
  ASSERT_EQ(loaded.status, LoadResult::kOk);
  EXPECT_EQ(loaded.data, savedGame());

  // A first save has nothing to back up, so neither a backup nor a temporary file may be there.
  EXPECT_EQ(entriesOf(folder / L"duqitan"), std::vector<std::wstring>{L"vey.dat"});
}

TEST_F(DiskSaveStoreTest, EachSaveKeepsTheOneBeforeItAsTheBackupWhenItIsSound) {
  DiskSaveStore store(folder / L"duqitan\\vey.dat");
  const std::wstring save = folder / L"duqitan\\vey.dat";
  const std::wstring backup = save + L".bak";
  ASSERT_EQ(store.write(savedGame('1')), std::nullopt);
  // Kept as bytes, since the next write replaces the file they come from.
  const std::string first = contents(save);
  ASSERT_EQ(store.write(savedGame('2')), std::nullopt);
  const std::string second = contents(save);
  EXPECT_EQ(contents(backup), first);
  ASSERT_EQ(store.write(savedGame('3')), std::nullopt);
  // One backup is kept: the third save moves the second there, and the first is gone.
  EXPECT_EQ(contents(backup), second);
  EXPECT_EQ(entriesOf(folder / L"duqitan"),
            (std::vector<std::wstring>{L"vey.dat", L"vey.dat.bak"}));

  // A save that cannot be continued never pushes out the backup; it is named instead.
  putFile(save, "\xC9\xB3\xCE\xF2\xBE\xBB\nlots\n");
  // The name is given only while the save in place is unusable and the backup is sound; after the
  // next good save it is empty again.
  EXPECT_EQ(store.read().backup, narrow(backup));
  ASSERT_EQ(store.write(savedGame('4')), std::nullopt);
  // The damaged bytes were the save just replaced; had they become the backup, the last sound save
  // before them would be lost.
  EXPECT_EQ(contents(backup), second);
  EXPECT_EQ(store.read().backup, "");
}

TEST_F(DiskSaveStoreTest, RestoringTheBackupRefusesADamagedOneAndPutsASoundOneInPlace) {
  const std::wstring save = folder / L"vey.dat";
  const std::wstring backup = save + L".bak";
  DiskSaveStore store(save);
  EXPECT_EQ(store.restoreBackup().message, "没有备份存档：" + narrow(backup) + "\n");
  ASSERT_EQ(store.write(savedGame('1')), std::nullopt);
  const std::string first = contents(save);
  ASSERT_EQ(store.write(savedGame('2')), std::nullopt);
  const std::string second = contents(save);

  // Half a save stands for a damaged backup; the refusal must leave the sound save in place
  // untouched.
  putFile(backup, first.substr(0, first.size() / 2));
  ByteSaveStore::Restored refused = store.restoreBackup();
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.message, "备份存档已损坏，没有恢复：" + narrow(backup) + "\n");
  EXPECT_EQ(contents(save), second);

  putFile(backup, first);
  // Not valid GBK, so the restore has to work when the save it replaces cannot be read.
  putFile(save, "\xFF");
  ByteSaveStore::Restored restored = store.restoreBackup();
  EXPECT_TRUE(restored.done);
  EXPECT_EQ(restored.message, "已用备份存档恢复了存档：" + narrow(save) + "\n");
  EXPECT_EQ(contents(save), first);
  // The backup is copied, not moved: it is still there afterwards, and the broken save has not
  // taken its place.
  EXPECT_EQ(contents(backup), first);
  EXPECT_EQ(store.read().data, savedGame('1'));
}

TEST_F(DiskSaveStoreTest, ASaveWithCrLfLineEndsContinues) {
  std::string lines = formatSave(savedGame());
  std::string crlf;
  // Each line feed becomes two bytes, as an editor on Windows may leave them; the data read must
  // be the same.
  for (char c : lines) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  putFile(folder / L"vey.dat", *codec->toGbk(crlf, GbkPolicy::kStrict));
  LoadResult loaded = DiskSaveStore(folder / L"vey.dat").read();
  ASSERT_EQ(loaded.status, LoadResult::kOk);
  EXPECT_EQ(loaded.data, savedGame());
}

TEST_F(DiskSaveStoreTest, WhatIsNoWholeSaveIsToldApartAndLeftAsItIs) {
  // The two large cases pad this save with line feeds, which a reader accepts after the last line,
  // so that their size alone, 67108864 or 67108865 bytes, decides between them.
  std::string valid = *codec->toGbk(formatSave(savedGame()), GbkPolicy::kStrict);
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: no file at all
    LoadResult::Status status;
  } cases[] = {
      {"no file", std::nullopt, LoadResult::kMissing},
      {"an empty file", "", LoadResult::kEmpty},
      {"a broken GBK character", "\xC9\xB3\xCE\xF2\xBE\r\nlots\r\n\xFF", LoadResult::kDamaged},
      {"a save cut short", valid.substr(0, valid.size() / 2), LoadResult::kDamaged},
      {"64 MiB, the largest save", valid + std::string(67108864 - valid.size(), '\n'),
       LoadResult::kOk},
      {"one byte more", valid + std::string(67108865 - valid.size(), '\n'), LoadResult::kDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring path = folder / L"vey.dat";
    DeleteFileW(path.c_str());
    if (c.bytes) putFile(path, *c.bytes);
    EXPECT_EQ(DiskSaveStore(path).read().status, c.status);
    // Reading must not repair, empty or create the file. Comparing inside EXPECT_TRUE keeps a
    // failure from printing 64 MiB.
    EXPECT_TRUE(contents(path) == c.bytes.value_or("(none)"));
  }
  CreateDirectoryW((folder / L"folder").c_str(), nullptr);
  // A folder in the save's place cannot be read as a file, but something is there, so it is not
  // reported as missing.
  EXPECT_EQ(DiskSaveStore(folder / L"folder").read().status, LoadResult::kDamaged);
}

TEST_F(DiskSaveStoreTest, ASaveOf64MiBIsWrittenAndReadBackAndOneByteMoreIsNotWritten) {
  std::wstring path = folder / L"duqitan\\vey.dat";
  DiskSaveStore store(path);
  // savedGame() with one more place, its name as long as makes the file `size` bytes.
  SaveData save = savedGame();
  save.visitedPlaces.push_back("");
  ASSERT_EQ(store.write(save), std::nullopt);
  // The size with an empty name in the added place; every letter put into that name then adds one
  // byte.
  const size_t smallest = contents(path).size();
  auto ofSize = [&](size_t size) {
    // If the smallest file had 200 bytes, 67108864 would take 67108664 letters. The name is
    // replaced on each call, so sizes do not add up.
    save.visitedPlaces.back() = std::string(size - smallest, 'a');
    return save;
  };

  const SaveData largest = ofSize(67108864);
  ASSERT_EQ(store.write(largest), std::nullopt);
  EXPECT_EQ(contents(path).size(), 67108864u);
  EXPECT_EQ(store.read().data, largest);

  // A small save goes in place first, so the check after the refusal compares it and not another
  // 64 MiB.
  ASSERT_EQ(store.write(savedGame()), std::nullopt);
  const std::string before = contents(path);
  EXPECT_EQ(store.write(ofSize(67108865)),
            narrow(path) + "：存档有67108865字节，超过了存档的上限67108864字节");
  // The size is refused without touching the save, and the list below shows that no temporary file
  // stays either.
  EXPECT_EQ(contents(path), before);
  EXPECT_EQ(entriesOf(folder / L"duqitan"),
            (std::vector<std::wstring>{L"vey.dat", L"vey.dat.bak"}));
}

TEST_F(DiskSaveStoreTest, AFailedSaveSaysWhereAndWhyAndKeepsTheOldSave) {
  // The save's folder cannot be made: a file stands in its place.
  putFile(folder / L"duqitan", "not a folder");
  std::optional<std::string> failed =
      DiskSaveStore(folder / L"duqitan\\vey.dat").write(savedGame());
  ASSERT_TRUE(failed);
  // The message has to name the folder that could not be made; the system's own words after the
  // colon depend on its language and are not compared.
  EXPECT_NE(failed->find(narrow(folder / L"duqitan")), std::string::npos) << *failed;
  EXPECT_NE(failed->find("："), std::string::npos) << *failed;

  // The old save cannot be replaced: another program holds it open, sharing nothing.
  DiskSaveStore store(folder / L"vey.dat");
  ASSERT_EQ(store.write(savedGame('2')), std::nullopt);
  std::string old = contents(folder / L"vey.dat");
  HANDLE held = CreateFileW((folder / L"vey.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // A value here is the error message, so true means that the write failed.
  EXPECT_TRUE(store.write(savedGame('4')));
  // Closed before the comparison, because contents() could not open the held file either.
  CloseHandle(held);
  EXPECT_EQ(contents(folder / L"vey.dat"), old);
  EXPECT_EQ(entriesOf(folder.path()).size(), 2u);  // the save and the file in the folder's place

  // A text with no GBK form is refused before anything is touched.
  SaveData foreign = savedGame();
  foreign.visitedPlaces = {"😀"};
  // The emoji is outside GBK, and a strict conversion gives no bytes rather than a substitute that
  // would change the save.
  ASSERT_TRUE(store.write(foreign));
  EXPECT_EQ(contents(folder / L"vey.dat"), old);
}

TEST_F(DiskSaveStoreTest, TheFolderIsMadeAtStartOrTheTitleScreenSaysWhyNot) {
  EXPECT_EQ(DiskSaveStore(folder / L"a\\b\\vey.dat").prepareFolder(), std::nullopt);
  // Both levels are made, and only the folders: no empty save appears that a later read would
  // find.
  EXPECT_EQ(entriesOf(folder / L"a\\b"), std::vector<std::wstring>{});
  putFile(folder / L"file", "in the way");
  std::optional<std::string> notice =
      DiskSaveStore(folder / L"file\\duqitan\\vey.dat").prepareFolder();
  ASSERT_TRUE(notice);
  // Only the start is compared, as the reason that follows comes from the system.
  EXPECT_TRUE(notice->starts_with("存档文件夹无法创建：" + narrow(folder / L"file\\duqitan")))
      << *notice;
}

TEST_F(DiskSaveStoreTest, LeftoversOfCutShortSavesGoAndNothingElse) {
  putFile(folder / L".vey.dat.123456", "half a save");
  // Shares the prefix of the temporaries but does not end in digits, which is what spares it.
  putFile(folder / L".vey.dat.notes", "the player's own");
  putFile(folder / L"vey.dat", "kept");
  DiskSaveStore(folder / L"vey.dat").recoverLeftovers();
  std::vector<std::wstring> left = entriesOf(folder.path());
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(contents(folder / L".vey.dat.123456"), "(none)");
  EXPECT_EQ(contents(folder / L".vey.dat.notes"), "the player's own");
}

TEST_F(DiskSaveStoreTest, WhatASaveCutShortLeftIsPutInPlaceAtTheNextStart) {
  const std::wstring save = folder / L"vey.dat";
  const std::wstring previous = folder / L".vey.dat.previous";
  DiskSaveStore store(save);
  ASSERT_EQ(store.write(savedGame('1')), std::nullopt);
  const std::string first = contents(save);
  ASSERT_EQ(store.write(savedGame('2')), std::nullopt);
  const std::string second = contents(save);

  // Cut short before the move: the copy is the save in place, and goes.
  putFile(previous, second);
  putFile(folder / L".vey.dat.123456", "half a save");
  store.recoverLeftovers();
  EXPECT_EQ(contents(save), second);
  EXPECT_EQ(contents(save + L".bak"), first);
  EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::wstring>{L"vey.dat", L"vey.dat.bak"}));

  // Cut short after it: the copy is the save the new one replaced, and becomes the backup.
  putFile(previous, first);
  store.recoverLeftovers();
  EXPECT_EQ(contents(save), second);
  EXPECT_EQ(contents(save + L".bak"), first);
  // The backup already held the first save in the step before, so that step could pass with
  // nothing done. With the two swapped, the backup has to change from the first save to the
  // second.
  putFile(previous, second);
  putFile(save, first);
  store.recoverLeftovers();
  EXPECT_EQ(contents(save), first);
  EXPECT_EQ(contents(save + L".bak"), second);
  EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::wstring>{L"vey.dat", L"vey.dat.bak"}));

  // A backup whose place is taken by a folder: the save is made, and no copy stays behind.
  DeleteFileW((save + L".bak").c_str());
  CreateDirectoryW((save + L".bak").c_str(), nullptr);
  // Failing to keep a backup does not fail the save. The vey.dat.bak in the list below is the
  // folder, and .vey.dat.previous is gone.
  ASSERT_EQ(store.write(savedGame('3')), std::nullopt);
  EXPECT_EQ(store.read().data, savedGame('3'));
  EXPECT_EQ(entriesOf(folder.path()), (std::vector<std::wstring>{L"vey.dat", L"vey.dat.bak"}));
}

TEST_F(DiskSaveStoreTest, TheSameSaveAgainLeavesTheBackupAsItWas) {
  const std::wstring save = folder / L"vey.dat";
  DiskSaveStore store(save);
  ASSERT_EQ(store.write(savedGame('1')), std::nullopt);
  ASSERT_EQ(store.write(savedGame('2')), std::nullopt);
  const std::string first = contents(save + L".bak");
  // Were the save in place kept as usual, the backup would become a second copy of it and the
  // first save would be lost.
  ASSERT_EQ(store.write(savedGame('2')), std::nullopt);
  EXPECT_EQ(contents(save + L".bak"), first);
}

TEST_F(DiskSaveStoreTest, TheOldSaveIsContinuedOnlyWhileThereIsNoNewOneAndNeverWritten) {
  DiskSaveStore store(folder / L"new\\vey.dat");
  DiskSaveStore oldStore(folder / L"vey.dat");
  FallbackSaveStore saves(store, oldStore);
  // Neither store has a file yet, so the answer is missing and not an error.
  EXPECT_EQ(saves.read().status, LoadResult::kMissing);

  std::string oldBytes = *codec->toGbk(formatSave(savedGame('3')), GbkPolicy::kStrict);
  putFile(folder / L"vey.dat", oldBytes);
  LoadResult continued = saves.read();
  ASSERT_EQ(continued.status, LoadResult::kOk);
  EXPECT_EQ(continued.data, savedGame('3'));

  ASSERT_EQ(saves.write(savedGame('2')), std::nullopt);
  // The write goes to the new store alone; the old file keeps its bytes even after it was
  // continued from.
  EXPECT_EQ(contents(folder / L"vey.dat"), oldBytes);
  // Both files are sound now, and the cursor tells which was read: '2' from the new one, '3' from
  // the old.
  EXPECT_EQ(saves.read().data.heroCursor, '2');

  // A new save that cannot be used is not passed over for the old one.
  putFile(folder / L"new\\vey.dat", "");
  // An empty file is there, so its own status comes back, although the old save beside it could be
  // read.
  EXPECT_EQ(saves.read().status, LoadResult::kEmpty);
}

TEST_F(DiskSaveStoreTest, ASaveHeldByAnotherProgramIsRefusedWithTheReasonNotTakenForNone) {
  DiskSaveStore store(folder / L"new\\vey.dat");
  DiskSaveStore oldStore(folder / L"vey.dat");
  FallbackSaveStore saves(store, oldStore);
  // The old save is sound and differs from the new one, so falling back to it by mistake would
  // show as kOk.
  putFile(folder / L"vey.dat", *codec->toGbk(formatSave(savedGame('2')), GbkPolicy::kStrict));
  ASSERT_EQ(store.write(savedGame('3')), std::nullopt);
  std::string saved = contents(folder / L"new\\vey.dat");

  // Opened sharing nothing, as another program may hold it.
  HANDLE held = CreateFileW((folder / L"new\\vey.dat").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  LoadResult refused = saves.read();
  EXPECT_EQ(refused.status, LoadResult::kDamaged);
  // The store passes on the system's reason behind the path, which tells a file in use from one
  // whose contents are broken.
  EXPECT_EQ(refused.reason,
            narrow(folder / L"new\\vey.dat") + "：" + systemReason(ERROR_SHARING_VIOLATION));
  CloseHandle(held);
  EXPECT_EQ(contents(folder / L"new\\vey.dat"), saved);

  LoadResult continued = saves.read();
  // Nothing of the refusal is remembered: once the file is let go, the same store reads it, with
  // an empty reason.
  EXPECT_EQ(continued.data, savedGame('3'));
  EXPECT_EQ(continued.reason, "");
  // A save that is simply not there is none, on a drive that is not there either.
  EXPECT_EQ(DiskSaveStore(folder / L"gone\\vey.dat").read().status, LoadResult::kMissing);
  EXPECT_EQ(DiskSaveStore(L"B:\\vey.dat").read().status, LoadResult::kMissing);
}

TEST(WindowsSaveLocation, TheSaveLivesInTheRoamingApplicationDataFolderAndTheLockBesideIt) {
  std::wstring save = saveLocation();
  ASSERT_FALSE(save.empty());
  EXPECT_TRUE(save.ends_with(L"\\duqitan\\vey.dat"));
  wchar_t appData[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
  if (length > 0) {
    // Only as many characters as APPDATA has are compared, so this checks that the save lies under
    // it; case is ignored, as Windows paths do.
    EXPECT_EQ(CompareStringOrdinal(save.c_str(), static_cast<int>(length), appData,
                                   static_cast<int>(length), TRUE),
              CSTR_EQUAL);
  }
  // "vey.dat" has 7 characters; cutting them leaves the folder with its backslash, where the
  // lock's name goes.
  EXPECT_EQ(lockLocation(save).wstring(), save.substr(0, save.size() - 7) + L"vey.lock");
  EXPECT_EQ(shownPath(L"C:\\用户\\vey.dat"), "C:\\用户\\vey.dat");
}

TEST(InstanceLock, ALockThatCannotBeMadeSaysWhy) {
  TempFolder folder;
  // A folder with the lock's name keeps the lock file from being opened, which must be told apart
  // from a lock that another run holds.
  CreateDirectoryW((folder / L"vey.lock").c_str(), nullptr);
  InstanceLock lock(folder / L"vey.lock");
  EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable);
  EXPECT_NE(lock.reason().find("vey.lock："), std::string::npos) << lock.reason();
}
