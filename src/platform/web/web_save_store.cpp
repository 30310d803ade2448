#include "platform/web/web_save_store.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

// The page's side, in web_terminal.js.
extern "C" {
// Whether the page may store at all, once what is stored has been read.
// Suspends the game until then.
int duqitan_store_ready();
// The copy's length, -1 when there is none; its first `size` bytes go to `bytes`.
int duqitan_fetch_copy(int copy, char* bytes, size_t size);
// 0 when stored, 1 when the browser keeps no storage for the page, 2 when it
// is full. With `keepPrevious`, the save it replaces becomes the backup in
// the same commit. Suspends the game until the browser has committed it.
int duqitan_store_copy(const char* bytes, size_t size, int keepPrevious);
// Tells the page that the hero is in the browser's storage.
void duqitan_saved();
// What the page's buttons ask (0 nothing, 1 the backup restored, 2 a file
// imported), the file's size in `size`; its bytes; the answer.
int duqitan_page_request(size_t* size);
void duqitan_page_request_bytes(char* bytes);
void duqitan_page_answer(int done, const char* message);
}

WebSaveStore::WebSaveStore() : ByteSaveStore(openGbkCodec) {}

WebSaveStore& WebSaveStore::page() {
  static WebSaveStore store;
  return store;
}

// Where the save lives, in the player's words.
std::string WebSaveStore::shown(SaveCopy copy) const {
  return copy == SaveCopy::kSave ? "浏览器存储 duqitan/vey.dat" : "浏览器存储 duqitan/vey.dat.bak";
}

StoredBytes WebSaveStore::fetch(SaveCopy copy, size_t most) {
  duqitan_store_ready();
  int index = copy == SaveCopy::kSave ? 0 : 1;
  int size = duqitan_fetch_copy(index, nullptr, 0);
  if (size < 0) return {.status = StoredBytes::kNone, .bytes = {}};
  std::string bytes(std::min(static_cast<size_t>(size), most), '\0');
  duqitan_fetch_copy(index, bytes.data(), bytes.size());
  return {.status = StoredBytes::kFound, .bytes = std::move(bytes)};
}

std::optional<std::string> WebSaveStore::stored(SaveCopy copy) {
  StoredBytes found = fetch(copy, kLargestSave + 1);
  if (found.status != StoredBytes::kFound) return std::nullopt;
  return std::move(found.bytes);
}

std::optional<std::string> WebSaveStore::store(std::string_view bytes, bool keepPrevious) {
  if (duqitan_store_ready() == 0) return shown(SaveCopy::kSave) + "：浏览器不允许本站存储数据";
  switch (duqitan_store_copy(bytes.data(), bytes.size(), keepPrevious ? 1 : 0)) {
    case 0: duqitan_saved(); return std::nullopt;
    case 2:
      return shown(SaveCopy::kSave) + "：浏览器的存储空间已满，存档需要" +
             std::to_string(bytes.size()) + "字节的空间";
    default: return shown(SaveCopy::kSave) + "：浏览器不允许本站存储数据";
  }
}

// The page's import button. A file over the largest save is refused by its
// size alone, before the page reads it: the message, or null when the page
// may go on and read it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_import_refusal(double size) {
  return size > static_cast<double>(kLargestSave) ? kDamagedSaveMessage.data() : nullptr;
}

// What the page's 恢复上一个存档 and import buttons asked, done by the one
// restore and the one import of every store: by the game between two keys
// (WebPort), or by the page once the run is over.
extern "C" EMSCRIPTEN_KEEPALIVE void duqitan_serve_page() {
  size_t size = 0;
  int kind = duqitan_page_request(&size);
  if (kind == 0) return;
  std::string bytes(size, '\0');
  duqitan_page_request_bytes(bytes.data());
  WebSaveStore& store = WebSaveStore::page();
  ByteSaveStore::Restored answer = kind == 1 ? store.restoreBackup() : store.importSave(bytes);
  duqitan_page_answer(answer.done ? 1 : 0, answer.message.c_str());
}

// Whether the page offers 恢复上一个存档: there is a backup.
extern "C" EMSCRIPTEN_KEEPALIVE int duqitan_backup_kept() {
  return WebSaveStore::page().stored(SaveCopy::kBackup) ? 1 : 0;
}

// Whether a save the game could not continue has a sound backup, which the
// page then offers.
extern "C" EMSCRIPTEN_KEEPALIVE int duqitan_backup_offered() {
  return WebSaveStore::page().read().backup.empty() ? 0 : 1;
}
