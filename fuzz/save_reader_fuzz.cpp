// Any bytes at all may sit in the save file. Reading them must never crash,
// and whatever the reader accepts must be written back to a save that reads
// the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "save/gbk.h"
#include "save/save_file.h"
#include "save/save_store.h"

namespace {

void checkRoundTrip(std::string_view text) {
  ParseResult first = parseSave(text);
  if (first.status != ParseResult::kOk) return;
  std::string written = formatSave(first.data);
  ParseResult second = parseSave(written);
  if (second.status != ParseResult::kOk || !(second.data == first.data)) std::abort();
  if (formatSave(second.data) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // As the save is read from disk: GBK first, then the lines.
  if (std::optional<std::string> text = gbkToUtf8(bytes)) checkRoundTrip(*text);
  // The raw bytes reach the parser too, UTF-8 or not.
  checkRoundTrip(bytes);
  // And a save that loads can be saved again, GBK included.
  LoadResult loaded = decodeSave(bytes);
  if (loaded.status == LoadResult::kOk) {
    std::optional<std::string> again = encodeSave(loaded.data);
    if (!again || decodeSave(*again).data != loaded.data) std::abort();
  }
  return 0;
}
