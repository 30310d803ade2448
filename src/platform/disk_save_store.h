#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"
#include "save/save_store.h"

// The save as a file on disk, vey.dat, and the one before it beside it,
// vey.dat.bak. A save is written to a new file beside the save, synced, and
// moved over it, so a save that fails half-way (a full disk, a crash, power
// loss) never costs the old one. The old one is copied first, synced, to
// .vey.dat.previous, and that file becomes vey.dat.bak once the move is on
// the disk (a copy, not a second name: not every file system has hard
// links). A run cut short between the moves leaves .vey.dat.previous, which
// the next start puts in place: the backup when the save is no longer the
// one it copied, nothing when it still is. No file of the game is ever
// written through a symbolic link: a new save replaces a link at the save's
// place instead of writing into what it points at.
//
// These steps are taken in disk_save_store.cpp; each platform's folder
// defines, in its own disk_save_store.cpp, the calls into its system that
// they are made of, and how a copy is read and the leftovers found.
class DiskSaveStore final : public ByteSaveStore {
 public:
  // What the store says names its files in `codeset`, the player's.
  explicit DiskSaveStore(std::filesystem::path path, Codeset codeset = Codeset::kUtf8);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  std::optional<std::string> prepareFolder() const override;
  void recoverLeftovers() override;

 private:
  // errno, or GetLastError(); 0 for none.
  using SystemError = unsigned long;
  // An open file: a descriptor, or a HANDLE.
  using OpenFile = std::intptr_t;

  std::string shown(SaveCopy copy) const override;
  StoredBytes fetch(SaveCopy copy, size_t most) override;
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override;

  std::filesystem::path placeOf(SaveCopy copy) const;
  std::filesystem::path folder() const;
  // ".vey.dat.": the temporary files are hidden beside the save.
  std::filesystem::path::string_type temporaryPrefix() const;
  // Where, and the system's reason.
  std::string failed(const std::filesystem::path& where, SystemError error) const;
  // The save as it was before the one being made: a copy, waiting to become the backup.
  std::filesystem::path previousPath() const;
  // `bytes` in a new file beside the save, on the disk; its name in `name`.
  std::optional<std::string> writeTemporary(std::string_view bytes,
                                            std::filesystem::path& name) const;
  // The save in place, copied to previousPath().
  std::optional<std::string> copyPrevious() const;

  // Each platform's. What the title screen says, and the error a save
  // fails with, when the user has no folder for the save at all.
  static const std::string_view kNoPlace;
  static const SystemError kNoPlaceError;
  static SystemError makeFolders(const std::filesystem::path& folder);
  // Anything at `at` that is not a file (a FIFO, a folder) is no save, left
  // as it is; a link is followed. What is there but cannot be opened (held
  // by another program, not ours to read) is refused with the reason, never
  // taken for no save.
  StoredBytes readAt(const std::filesystem::path& at, size_t most) const;
  // A new, empty file beside the save, open for writing, named so that
  // removeTemporaries() knows it. Never through a link: it is made anew.
  SystemError makeTemporary(std::filesystem::path& name, OpenFile& file) const;
  // Removes the files makeTemporary() made that are still there: saves,
  // and copies of the save, that never got to their place.
  void removeTemporaries() const;
  // Writes the whole of `bytes`, syncs the file to the disk and closes it;
  // the first error.
  static SystemError writeSynced(OpenFile file, std::string_view bytes);
  static void close(OpenFile file);
  static void remove(const std::filesystem::path& file);
  // Moves `from` onto `to`, in the place of what is there.
  static SystemError replace(const std::filesystem::path& from, const std::filesystem::path& to);
  // Makes the moves so far survive a power loss, where they do not already.
  // The new save is in place by then, so this cannot fail a save.
  void syncFolder() const;
  static std::string reason(SystemError error);

  std::filesystem::path path_;
  Codeset codeset_;
};
