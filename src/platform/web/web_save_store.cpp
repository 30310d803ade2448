#include "platform/web/web_save_store.h"

#include <emscripten.h>

#include <cstddef>
#include <memory>
#include <vector>

// The page's side, in web_terminal.js.
extern "C" {
// 0 when stored, 1 when the browser keeps no storage for the page, 2 when it is full.
int duqitan_store_save(const char* bytes, size_t size);
int duqitan_load_save(char* bytes, size_t size);
// Tells the page that the hero is in the browser's storage.
void duqitan_saved();
}

namespace {

// Where the save lives, in the player's words.
constexpr std::string_view kWhere = "浏览器存储 duqitan/vey.dat：";

}  // namespace

std::optional<std::string> WebSaveStore::write(const SaveData& save) {
  // The game never stores a save it would refuse to read back.
  SaveBytes bytes = encodeSave(save, *openGbkCodec());
  if (!bytes.problem.empty()) return std::string(kWhere) + bytes.problem;
  switch (duqitan_store_save(bytes.bytes.data(), bytes.bytes.size())) {
    case 0: duqitan_saved(); return std::nullopt;
    case 2: return std::string(kWhere) + "存储空间已满";
    default: return std::string(kWhere) + "浏览器不允许本站存储数据";
  }
}

LoadResult WebSaveStore::read() {
  int size = duqitan_load_save(nullptr, 0);
  if (size < 0) return {.status = LoadResult::kMissing, .data = {}};
  std::vector<char> bytes(static_cast<size_t>(size));
  duqitan_load_save(bytes.data(), bytes.size());
  return decodeSave(std::string_view(bytes.data(), bytes.size()), *openGbkCodec());
}

// The page's import button. A file over the largest save is refused by its
// size alone, before the page reads it: the message, or null when the page
// may go on and read it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_import_refusal(double size) {
  return size > static_cast<double>(kLargestSave) ? kDamagedSaveMessage.data() : nullptr;
}

// A vey.dat is stored only when it is a sound save; otherwise the stored one
// stays and the player is told why. Null when stored.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_import_save(const char* bytes, size_t size) {
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  switch (decodeSave(std::string_view(bytes, size), *codec).status) {
    case LoadResult::kOk: break;
    case LoadResult::kEmpty: return kEmptySaveMessage.data();
    default: return kDamagedSaveMessage.data();
  }
  if (duqitan_store_save(bytes, size) != 0) return "浏览器不允许本站存储数据，存档未能导入\n";
  return nullptr;
}
