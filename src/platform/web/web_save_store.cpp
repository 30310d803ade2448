#include "platform/web/web_save_store.h"

#include <emscripten.h>

#include <cstddef>
#include <memory>
#include <string>

// The page's side, in web_terminal.js.
extern "C" {
// 0 when stored, 1 when the browser keeps no storage for the page, 2 when it is full.
// With `keepPrevious`, the save it replaces becomes the backup once it is stored.
int duqitan_store_save(const char* bytes, size_t size, int keepPrevious);
int duqitan_load_save(char* bytes, size_t size);
// Tells the page that the hero is in the browser's storage.
void duqitan_saved();
}

WebSaveStore::WebSaveStore() : ByteSaveStore(openGbkCodec) {}

// Where the save lives, in the player's words.
std::string WebSaveStore::shown(SaveCopy copy) const {
  return copy == SaveCopy::kSave ? "浏览器存储 duqitan/vey.dat" : "浏览器存储 duqitan/vey.dat.bak";
}

StoredBytes WebSaveStore::fetch(SaveCopy copy, size_t most) {
  if (copy == SaveCopy::kBackup) return {.status = StoredBytes::kNone, .bytes = {}};
  int size = duqitan_load_save(nullptr, 0);
  if (size < 0) return {.status = StoredBytes::kNone, .bytes = {}};
  // The page hands over the whole value or nothing: one larger than a save
  // may be is no save.
  if (static_cast<size_t>(size) > most) return {.status = StoredBytes::kRefused, .bytes = {}};
  std::string bytes(static_cast<size_t>(size), '\0');
  duqitan_load_save(bytes.data(), bytes.size());
  return {.status = StoredBytes::kFound, .bytes = std::move(bytes)};
}

std::optional<std::string> WebSaveStore::store(std::string_view bytes, bool keepPrevious) {
  switch (duqitan_store_save(bytes.data(), bytes.size(), keepPrevious ? 1 : 0)) {
    case 0: duqitan_saved(); return std::nullopt;
    case 2: return shown(SaveCopy::kSave) + "：存储空间已满";
    default: return shown(SaveCopy::kSave) + "：浏览器不允许本站存储数据";
  }
}

// The page's import button. A file over the largest save is refused by its
// size alone, before the page reads it: the message, or null when the page
// may go on and read it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_import_refusal(double size) {
  return size > static_cast<double>(kLargestSave) ? kDamagedSaveMessage.data() : nullptr;
}

// A vey.dat (imported, or the backup 恢复上一个存档 brings back) is stored only
// when it is a sound save; otherwise the stored one stays and the player is
// told why. The stored save, when sound, becomes the backup, as after any
// save. Null when stored.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_import_save(const char* bytes, size_t size) {
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  switch (decodeSave(std::string_view(bytes, size), *codec).status) {
    case LoadResult::kOk: break;
    case LoadResult::kEmpty: return kEmptySaveMessage.data();
    default: return kDamagedSaveMessage.data();
  }
  bool storedIsSound = false;
  int storedSize = duqitan_load_save(nullptr, 0);
  if (storedSize >= 0 && static_cast<size_t>(storedSize) <= kLargestSave) {
    std::string stored(static_cast<size_t>(storedSize), '\0');
    duqitan_load_save(stored.data(), stored.size());
    storedIsSound = decodeSave(stored, *codec).status == LoadResult::kOk;
  }
  if (duqitan_store_save(bytes, size, storedIsSound ? 1 : 0) != 0) {
    return "浏览器不允许本站存储数据，存档未能导入\n";
  }
  return nullptr;
}
