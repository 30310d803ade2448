// Any bytes at all may sit in the save file. Reading them must never crash,
// and whatever the reader accepts must be written back to a save that reads
// the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_file.h"
#include "text/gbk_codec.h"

namespace {

void checkRoundTrip(std::string_view text) {
  LoadResult first = parseSave(text);
  if (first.status != LoadResult::kOk) return;
  std::string written = formatSave(first.data);
  LoadResult second = parseSave(written);
  if (second.status != LoadResult::kOk || !(second.data == first.data)) std::abort();
  if (formatSave(second.data) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<GbkCodec> gbk = openGbkCodec();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // As the save is read from disk: GBK first, then the lines.
  std::optional<std::string> text = gbk->toUtf8(bytes, GbkPolicy::kStrict);
  if (text) checkRoundTrip(*text);
  // The raw bytes reach the parser too, UTF-8 or not.
  checkRoundTrip(bytes);
  // And a save that loads can be saved again, GBK included.
  if (!text) return 0;
  LoadResult loaded = parseSave(*text);
  if (loaded.status != LoadResult::kOk) return 0;
  std::optional<std::string> again = gbk->toGbk(formatSave(loaded.data), GbkPolicy::kStrict);
  std::optional<std::string> reread =
      again ? gbk->toUtf8(*again, GbkPolicy::kStrict) : std::nullopt;
  if (!reread || parseSave(*reread).data != loaded.data) std::abort();
  return 0;
}
