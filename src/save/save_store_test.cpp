/*
 * Tests the steps ByteSaveStore takes around a save, using a store that keeps save and backup in
 * memory. A test sets what is in place and what shall fail, calls write, read, restoreBackup or
 * importSave, and then compares the message and both copies. PlacedStore also records the calls it
 * gets: `asked` shows how much was fetched, and `kept` holds one entry per store() call, so an
 * empty `kept` proves that nothing was stored. The saves are real text from formatSave, checked by
 * the real parser; only the codec and the place are simple substitutes.
 */
#include "save/save_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/save_data_printer.h"

namespace {

// GBK enough for these saves: the text as it is, except that a character
// beyond the Basic Multilingual Plane has no GBK form and a 0xFF byte is no GBK.
class PlainCodec : public GbkCodec {
 public:
  std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy) const override {
    // 0xF0 starts a four-byte UTF-8 character and is never a later byte of one, so looking for it
    // anywhere is enough.
    if (utf8.find('\xF0') != std::string_view::npos) return std::nullopt;
    return std::string(utf8);
  }
  std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy) const override {
    // UTF-8 text never holds 0xFF, so a save from formatSave passes and only one with the byte
    // added fails.
    if (gbk.find('\xFF') != std::string_view::npos) return std::nullopt;
    return std::string(gbk);
  }
};

std::unique_ptr<GbkCodec> openPlainCodec() { return std::make_unique<PlainCodec>(); }
// Null is how an opener says that the system has no converter.
std::unique_ptr<GbkCodec> openNoCodec() { return nullptr; }

// The save and its backup in memory, moved as a store moves them.
class PlacedStore : public ByteSaveStore {
 public:
  explicit PlacedStore(std::unique_ptr<GbkCodec> (*openCodec)() = openPlainCodec)
      : ByteSaveStore(openCodec) {}

  // An empty string is not the same as none: it is a file of length 0, which is found and then
  // judged kEmpty.
  std::optional<std::string> save, backup;  // none: nothing there
  // An empty reason stands for something there that is no file, which counts as a damaged save and
  // may be replaced.
  std::optional<std::string> refusal;       // the save is there but cannot be opened: why
  std::optional<std::string> failure;       // why storing fails; none: it works
  std::vector<size_t> asked;                // the most bytes asked of each fetch
  std::vector<bool> kept;                   // keepPrevious of each store

 protected:
  std::string shown(SaveCopy copy) const override {
    return copy == SaveCopy::kSave ? "/d/vey.dat" : "/d/vey.dat.bak";
  }
  StoredBytes fetch(SaveCopy copy, size_t most) override {
    // Recorded before anything can refuse, so refused fetches are in the list too.
    asked.push_back(most);
    // Only the save can be refused; the backup stays readable, which lets a restore get as far as
    // looking at the save.
    if (copy == SaveCopy::kSave && refusal) {
      return {.status = StoredBytes::kRefused, .bytes = {}, .reason = *refusal};
    }
    const std::optional<std::string>& there = copy == SaveCopy::kSave ? save : backup;
    if (!there) return {.status = StoredBytes::kNone, .bytes = {}};
    // Cut to `most` as the contract of fetch() asks, so a larger copy comes back as its beginning.
    return {.status = StoredBytes::kFound, .bytes = there->substr(0, most)};
  }
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override {
    // Noted before the failure check: a store() that fails still counts as a call.
    kept.push_back(keepPrevious);
    if (failure) return failure;
    // Must come before the save is overwritten, or the backup would become the new save. After a
    // failure neither copy has changed.
    if (keepPrevious) backup = save;
    save = std::string(bytes);
    return std::nullopt;
  }
};

// Two heroes with different keys give sound saves of equal length that differ only in the last
// line. The key must be '1' to '4', or the save is damaged.
SaveData hero(char heroKey) {
  Person person("沙悟净", 50, 50, 6, 100, 100, 100, 1, 0, 10000, Skill("半月旋", 0, 1, 10, 10),
                Skill("毒阵", 10, 1, 0, 10), Skill("木魔舞", 0, 1, 200, 10));
  return {.player = person, .visitedPlaces = {"流沙河"}, .heroCursor = heroKey};
}

// The second line should be the money, so the word there makes the save damaged. This is a save's
// text, not the status LoadResult::kDamaged.
const std::string kDamaged = "沙悟净\nlots\n";

}  // namespace

TEST(ByteSaveStore, TheSaveItReplacesIsKeptOnlyWhenItCanBeContinued) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
    bool kept;
  };
  // The new save is always hero('2'). In the last case the bytes in place are the same, so keeping
  // them would push out the older backup for nothing.
  const Case cases[] = {
      {"no save", std::nullopt, false},
      {"an empty save", "", false},
      {"a damaged save", kDamaged, false},
      {"bytes that are no GBK", formatSave(hero('1')) + "\xFF", false},
      {"a sound save", formatSave(hero('1')), true},
      {"the same save again", formatSave(hero('2')), false},
  };
  for (const Case& c : cases) {
    PlacedStore store;
    store.save = c.before;
    store.backup = "the backup before";
    ASSERT_EQ(store.write(hero('2')), std::nullopt) << c.what;
    // Comparing the whole list also proves that one write makes exactly one store() call.
    EXPECT_EQ(store.kept, std::vector<bool>{c.kept}) << c.what;
    EXPECT_EQ(store.save, formatSave(hero('2'))) << c.what;
    // `before` is opened only when the save was kept, and in that case it has a value.
    EXPECT_EQ(store.backup, c.kept ? *c.before : "the backup before") << c.what;
  }
}

TEST(ByteSaveStore, ASaveThatCannotBeMadeIsNeverStoredAndSaysWhy) {
  SaveData foreign = hero('2');
  // The wave lies beyond the Basic Multilingual Plane, so PlainCodec cannot convert it and the
  // whole save is refused.
  foreign.visitedPlaces.push_back("流沙河\U0001F30A");
  PlacedStore store;
  EXPECT_EQ(store.write(foreign), "/d/vey.dat：存档中有无法写成GBK的文字");
  PlacedStore withoutCodec(openNoCodec);
  EXPECT_EQ(withoutCodec.write(hero('2')), "/d/vey.dat：此系统没有GBK转换器（iconv）");
  EXPECT_TRUE(store.kept.empty());
  EXPECT_TRUE(withoutCodec.kept.empty());

  // This failure comes from store(), whose message already names the place, so write() hands it on
  // without putting the path in front a second time.
  store.failure = "/d/vey.dat：No space left on device";
  EXPECT_EQ(store.write(hero('2')), "/d/vey.dat：No space left on device");
}

TEST(ByteSaveStore, ReadingAsksForOneByteMoreThanTheLargestSave) {
  // Padded with the blank lines an editor may leave: a save as it was, up to the limit.
  const std::string save = formatSave(hero('1'));
  const struct {
    size_t size;
    LoadResult::Status status;
  } cases[] = {{67108864, LoadResult::kOk}, {67108865, LoadResult::kDamaged}};
  for (const auto& c : cases) {
    PlacedStore store;
    // Line breaks fill the save up to the wanted size; blank lines at the end do not damage it, so
    // only the size separates the two cases.
    store.save = save + std::string(c.size - save.size(), '\n');
    EXPECT_EQ(store.read().status, c.status) << c.size;
    // The first fetch is the save's; a damaged save is followed by a second one for the backup. If
    // only 67108864 bytes were asked for, the larger file would arrive cut to the limit and pass
    // as sound.
    EXPECT_EQ(store.asked.front(), 67108865u);
  }
}

TEST(ByteSaveStore, ASaveThatCannotBeContinuedNamesASoundBackup) {
  struct Case {
    const char* what;
    std::optional<std::string> save;
    std::optional<std::string> backup;
    LoadResult::Status status;
    std::string named;
  };
  const std::string sound = formatSave(hero('1'));
  // A backup is named only when the save's bytes are at fault and the backup itself loads. A
  // missing save names none, even with a sound backup beside it.
  const Case cases[] = {
      {"a sound save", sound, sound, LoadResult::kOk, ""},
      {"an empty save", "", sound, LoadResult::kEmpty, "/d/vey.dat.bak"},
      {"a damaged save", kDamaged, sound, LoadResult::kDamaged, "/d/vey.dat.bak"},
      {"a damaged backup", kDamaged, kDamaged, LoadResult::kDamaged, ""},
      {"no backup", kDamaged, std::nullopt, LoadResult::kDamaged, ""},
      {"no save", std::nullopt, sound, LoadResult::kMissing, ""},
  };
  for (const Case& c : cases) {
    PlacedStore store;
    store.save = c.save;
    store.backup = c.backup;
    LoadResult loaded = store.read();
    EXPECT_EQ(loaded.status, c.status) << c.what;
    EXPECT_EQ(loaded.backup, c.named) << c.what;
  }
  // A save that is there but cannot be opened is not the save's fault: its reason is told.
  PlacedStore held;
  held.refusal = "/d/vey.dat：Permission denied";
  held.backup = sound;
  LoadResult loaded = held.read();
  EXPECT_EQ(loaded.reason, "/d/vey.dat：Permission denied");
  // The sound backup is passed over because a reason is set: the bytes of the save were never
  // seen, so they are not known to be bad.
  EXPECT_EQ(loaded.backup, "");
  PlacedStore withoutCodec(openNoCodec);
  withoutCodec.save = sound;
  EXPECT_EQ(withoutCodec.read().reason, "/d/vey.dat：此系统没有GBK转换器（iconv）");
}

TEST(ByteSaveStore, RestoringPutsOnlyASoundBackupInPlace) {
  struct Case {
    const char* what;
    std::optional<std::string> save;
    std::optional<std::string> backup;
    std::optional<std::string> failure;
    bool done;
    std::string message;
    std::optional<std::string> saveAfter;
    std::optional<std::string> backupAfter;
  };
  const std::string first = formatSave(hero('1'));
  const std::string second = formatSave(hero('2'));
  // Over a sound save the two copies change places. Over a damaged or missing one the backup stays
  // as it is, so afterwards both hold the same hero.
  const Case cases[] = {
      {"no backup", second, std::nullopt, std::nullopt, false, "没有备份存档：/d/vey.dat.bak\n",
       second, std::nullopt},
      {"an empty backup", second, "", std::nullopt, false,
       "备份存档已损坏，没有恢复：/d/vey.dat.bak\n", second, ""},
      {"a damaged backup", second, kDamaged, std::nullopt, false,
       "备份存档已损坏，没有恢复：/d/vey.dat.bak\n", second, kDamaged},
      {"a backup larger than a save", second, first + std::string(67108865 - first.size(), '\n'),
       std::nullopt, false, "备份存档已损坏，没有恢复：/d/vey.dat.bak\n", second,
       first + std::string(67108865 - first.size(), '\n')},
      {"a sound backup over a sound save", second, first, std::nullopt, true,
       "已用备份存档恢复了存档：/d/vey.dat\n", first, second},
      {"a sound backup over a damaged save", kDamaged, first, std::nullopt, true,
       "已用备份存档恢复了存档：/d/vey.dat\n", first, first},
      {"a sound backup where there is no save", std::nullopt, first, std::nullopt, true,
       "已用备份存档恢复了存档：/d/vey.dat\n", first, first},
      {"a store that fails", kDamaged, first, "/d/vey.dat：Read-only file system", false,
       "备份存档没有恢复：/d/vey.dat：Read-only file system\n", kDamaged, first},
  };
  for (const Case& c : cases) {
    PlacedStore store;
    store.save = c.save;
    store.backup = c.backup;
    store.failure = c.failure;
    ByteSaveStore::Restored restored = store.restoreBackup();
    EXPECT_EQ(restored.done, c.done) << c.what;
    EXPECT_EQ(restored.message, c.message) << c.what;
    // Compared inside EXPECT_TRUE because one case holds over 64 MiB, which EXPECT_EQ would print
    // on failure.
    EXPECT_TRUE(store.save == c.saveAfter) << c.what;
    EXPECT_TRUE(store.backup == c.backupAfter) << c.what;
  }
  PlacedStore withoutCodec(openNoCodec);
  // A backup has to be there: with none, the restore ends at "no backup" before it asks for the
  // codec. The message then names the backup's path, not the save's.
  withoutCodec.backup = first;
  EXPECT_EQ(withoutCodec.restoreBackup().message, "/d/vey.dat.bak：此系统没有GBK转换器（iconv）\n");
}

TEST(ByteSaveStore, ASaveThatIsThereButCannotBeReadIsNeitherSavedNorRestoredOver) {
  PlacedStore store;
  store.refusal = "/d/vey.dat：Permission denied";
  // Sound, so that the restore passes every check on the backup and stops only at the save it
  // cannot read.
  store.backup = formatSave(hero('1'));
  EXPECT_EQ(store.write(hero('2')), "存档无法读取，没有覆盖它：/d/vey.dat：Permission denied");
  ByteSaveStore::Restored restored = store.restoreBackup();
  EXPECT_FALSE(restored.done);
  EXPECT_EQ(restored.message, "存档无法读取，没有用备份覆盖它：/d/vey.dat：Permission denied\n");
  EXPECT_TRUE(store.kept.empty());
  EXPECT_EQ(store.backup, formatSave(hero('1')));

  // What is there but no file (a folder, a FIFO) is a damaged save, which a save replaces.
  store.refusal = "";
  EXPECT_EQ(store.write(hero('2')), std::nullopt);
  EXPECT_EQ(store.kept, std::vector<bool>{false});
}

TEST(ByteSaveStore, RestoringABackupThatIsTheSaveAlreadyMovesNothing) {
  PlacedStore store;
  store.save = store.backup = formatSave(hero('1'));
  ByteSaveStore::Restored restored = store.restoreBackup();
  EXPECT_TRUE(restored.done);
  EXPECT_EQ(restored.message, "已用备份存档恢复了存档：/d/vey.dat\n");
  // The restore reports success without storing, since the save already holds the backup's bytes.
  EXPECT_TRUE(store.kept.empty());
}

TEST(ByteSaveStore, AnImportedSaveIsStoredOnlyWhenSoundAndKeepsTheOneItReplaces) {
  struct Case {
    const char* what;
    std::string imported;
    std::optional<std::string> failure;
    bool done;
    std::string message;
    std::optional<std::string> saveAfter;
    std::optional<std::string> backupAfter;
  };
  const std::string first = formatSave(hero('1'));
  const std::string second = formatSave(hero('2'));
  // Importing the stored save again does call store(), unlike a restore, but with keepPrevious
  // false, so "older" stays. "older" is no valid save itself, which does not matter, as an import
  // never reads the backup.
  const Case cases[] = {
      {"an empty file", "", std::nullopt, false, "文件为空，没有存档内容,请重启游戏\n", second,
       "older"},
      {"a damaged file", kDamaged, std::nullopt, false, "存档已损坏，无法读取,请重启游戏\n", second,
       "older"},
      {"a file larger than a save", first + std::string(67108865 - first.size(), '\n'),
       std::nullopt, false, "存档已损坏，无法读取,请重启游戏\n", second, "older"},
      {"another sound save", first, std::nullopt, true, "存档已导入：/d/vey.dat\n", first, second},
      {"the stored save itself", second, std::nullopt, true, "存档已导入：/d/vey.dat\n", second,
       "older"},
      {"a store that fails", first, "/d/vey.dat：存储空间已满", false,
       "存档未能导入：/d/vey.dat：存储空间已满\n", second, "older"},
  };
  for (const Case& c : cases) {
    PlacedStore store;
    store.save = second;
    store.backup = "older";
    store.failure = c.failure;
    ByteSaveStore::Restored imported = store.importSave(c.imported);
    EXPECT_EQ(imported.done, c.done) << c.what;
    EXPECT_EQ(imported.message, c.message) << c.what;
    EXPECT_TRUE(store.save == c.saveAfter) << c.what;
    EXPECT_TRUE(store.backup == c.backupAfter) << c.what;
  }
  PlacedStore withoutCodec(openNoCodec);
  // The codec is asked for before the bytes are checked, so even a sound import is refused without
  // one.
  EXPECT_EQ(withoutCodec.importSave(first).message, "/d/vey.dat：此系统没有GBK转换器（iconv）\n");
}

TEST(ByteSaveStore, TheLineAfterAnUnusableSaveNamesTheBackupAndTheCommand) {
  // No backup gives no text at all, not even a line break, so the result can be printed without a
  // check.
  EXPECT_EQ(backupNotice(""), "");
  EXPECT_EQ(backupNotice("/d/vey.dat.bak"),
            "上一个存档完好地留在/d/vey.dat.bak，用 duqitan --restore-backup 恢复它\n");
}
