#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_file.h"
#include "text/gbk_codec.h"

// What the game tells the player when the save cannot be used or written.
// kOpenErrorMessage goes to standard error, the others to the screen.
inline constexpr std::string_view kNoSaveMessage = "无存档，请重启游戏\n";
inline constexpr std::string_view kEmptySaveMessage = "文件为空，没有存档内容,请重启游戏\n";
inline constexpr std::string_view kDamagedSaveMessage = "存档已损坏，无法读取,请重启游戏\n";
inline constexpr std::string_view kOpenErrorMessage = "open error!\n";
// Before the reason a save that exists cannot be opened.
inline constexpr std::string_view kUnopenedSaveMessage = "存档无法打开：";

// The line after a save that cannot be read, when the previous save is kept
// whole at `backup`; nothing when there is none.
std::string backupNotice(std::string_view backup);

// Where the one saved game lives.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // Replaces the save as a whole. Empty when it was written; otherwise what
  // failed and why, in words for the player (the path and the system's
  // reason). The save that was there before is then still there unchanged.
  virtual std::optional<std::string> write(const SaveData& save) = 0;
  // kMissing when there is no save to open, kEmpty for a save of length 0,
  // kDamaged for anything that is not a whole valid save.
  virtual LoadResult read() = 0;
};

// The save, or the backup: the save before the last one, which every
// successful save keeps beside the new one.
enum class SaveCopy { kSave, kBackup };

// What a store found in the place of one copy.
struct StoredBytes {
  enum Status { kFound, kNone, kRefused };
  Status status = kNone;
  std::string bytes;  // with kFound
  // With kRefused, when the copy is there but could not be opened or read:
  // where and the system's reason. Empty when what is there is no file (a
  // folder, a FIFO): that is a damaged save.
  std::string reason{};
};

// A store that keeps the save as its bytes on disk, GBK (the same bytes on
// every platform, so a save moves between them). The save's own steps are
// taken here, once for every store: the GBK text, the size limit, the checks
// of what is read, the backup. A store only moves bytes to and from its place.
class ByteSaveStore : public SaveStore {
 public:
  std::optional<std::string> write(const SaveData& save) final;
  // A save whose bytes are at fault (kEmpty, or kDamaged without a reason)
  // names, in `backup`, a backup that is a whole valid save.
  LoadResult read() final;

  // duqitan --restore-backup: the backup, read and checked as any save, put in
  // the save's place; a save that was sound there becomes the backup in turn.
  // A backup that is missing or not a whole valid save is refused and nothing
  // changes; so is a save that is there but cannot be read. `message` is
  // what to tell the player, ended by a line break.
  struct Restored {
    bool done = false;
    std::string message;
  };
  Restored restoreBackup();
  // The page's import: `bytes` put in the save's place when they are a whole
  // valid save, with the sound save they replace kept as the backup, as a
  // restore keeps it. Anything else is refused and nothing changes.
  Restored importSave(std::string_view bytes);

  // The bytes write() stores for `save`, for a copy handed over as it is;
  // `problem`, with the save's place, says why there are none.
  SaveBytes encoded(const SaveData& save);

  // Makes the save's folder when it is missing and tries that a file can be
  // made in it. Empty when it can (or the place has no folder); otherwise a
  // line for the title screen saying so, with the folder and the system's reason.
  virtual std::optional<std::string> prepareFolder() const { return std::nullopt; }
  // Finishes what a save or a restore cut short (kill -9, power loss) left
  // beside the save: a save it replaced becomes the backup, and what no save
  // needs goes. Only while this copy holds the single-copy lock: then no
  // other copy can be in the middle of one.
  virtual void recoverLeftovers() {}

 protected:
  // `openCodec` is called the first time a save is written or read, so a run
  // that never saves nor continues does not load the converter. It gives
  // null when the system has none.
  explicit ByteSaveStore(std::unique_ptr<GbkCodec> (*openCodec)()) : openCodec_(openCodec) {}

  // The copy's place, as the player reads it.
  virtual std::string shown(SaveCopy copy) const = 0;
  // The copy's bytes, at most `most` of them: of a larger copy, its first `most`.
  virtual StoredBytes fetch(SaveCopy copy, size_t most) = 0;
  // Puts `bytes` in the save's place as a whole: the place then holds the new
  // save, or, when this fails, the old one unchanged. With `keepPrevious`, the
  // save that was there becomes the backup, but only once the new one is safe
  // on disk, and never in its stead. Empty when done; otherwise where and the
  // system's reason. Never asked to replace a save that could not be read.
  virtual std::optional<std::string> store(std::string_view bytes, bool keepPrevious) = 0;

 private:
  const GbkCodec* codec();
  StoredBytes fetchWhole(SaveCopy copy);
  LoadResult decode(SaveCopy copy, const StoredBytes& found);
  LoadResult load(SaveCopy copy);
  bool sound(SaveCopy copy) { return load(copy).status == LoadResult::kOk; }
  // Whether the save in place, `current`, becomes the backup when
  // `replacement` takes its place.
  bool worthKeeping(const StoredBytes& current, std::string_view replacement);

  std::unique_ptr<GbkCodec> (*openCodec_)();
  std::unique_ptr<GbkCodec> codec_;
  bool codecOpened_ = false;
};
