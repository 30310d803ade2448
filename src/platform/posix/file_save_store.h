#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal_encoding.h"
#include "save/save_store.h"
#include "text/gbk_codec.h"

// The save as a file on disk, its text in GBK (the same bytes on every
// platform, so a save moves between them). No file of the game is ever
// written through a symbolic link: a new save replaces a link at the save's
// place instead of writing into what it points at.
class FileSaveStore : public SaveStore {
 public:
  // What the store says names its files in `codeset`, the player's.
  explicit FileSaveStore(std::filesystem::path path, Codeset codeset = Codeset::kUtf8)
      : path_(std::move(path)), codeset_(codeset) {}

  const std::filesystem::path& path() const { return path_; }

  // Makes the save's folder when it is missing and tries that a file can be
  // made in it. Empty when it can; otherwise a line for the title screen
  // saying so, with the folder and the system's reason.
  std::optional<std::string> prepareFolder() const;
  // Removes the temporary files that saves cut short (kill -9, power loss)
  // left in the folder. Only while this copy holds the single-copy lock: then
  // no other copy can be writing one.
  void removeLeftovers() const;

  // Written to a new file beside the save and then renamed over it, so a save
  // that fails half-way (full disk, a crash, power loss) never costs the old one.
  std::optional<std::string> write(const SaveData& save) override;
  // Anything at the save's place that is not a regular file of at most
  // kLargestSave bytes (a FIFO, a folder) is a damaged save, left as it is; a
  // link is followed.
  LoadResult read() override;

 private:
  std::filesystem::path folder() const;
  // A path as the player's text, for the messages.
  std::string shown(const std::filesystem::path& path) const;
  // What failed, with the path it failed on and the system's reason.
  std::string failed(const std::filesystem::path& where, int error) const;
  std::string temporaryPrefix() const;
  std::string temporaryPattern() const;
  // The GBK converter, opened the first time the save is read or written: a
  // run that never saves nor continues starts without loading it. Null when
  // the system has none.
  const GbkCodec* codec();

  std::filesystem::path path_;
  Codeset codeset_;
  std::unique_ptr<GbkCodec> codec_;
  bool codecOpened_ = false;
};
