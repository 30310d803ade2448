// GBK on Windows: the system's own code page 936 tables, the ones the
// console and the original game used. MinGW has no iconv.
#include <windows.h>

#include "text/gbk_agreement.h"
#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

constexpr UINT kGbk = 936;

// Converts in one call when the text converts whole; under kReplacing, a
// text that does not is taken one character at a time.
class WindowsGbkCodec : public GbkCodec {
 public:
  std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy policy) const override {
    if (std::optional<std::wstring> wide = widen(utf8, CP_UTF8)) {
      if (std::optional<std::string> gbk = narrow(*wide, kGbk)) return gbk;
    }
    if (policy == GbkPolicy::kStrict) return std::nullopt;
    std::string out;
    for (std::string_view rest = utf8; !rest.empty();) {
      std::optional<Utf8Char> character = decodeUtf8(rest);
      size_t length = character ? character->length : 1;
      if (character) {  // bytes that are no character are dropped
        std::optional<std::string> gbk = narrow(*widen(rest.substr(0, length), CP_UTF8), kGbk);
        out += gbk ? *gbk : "??";
      }
      rest.remove_prefix(length);
    }
    return out;
  }

  std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy policy) const override {
    if (std::optional<std::wstring> wide = widen(gbk, kGbk)) {
      if (std::optional<std::string> utf8 = narrow(*wide, CP_UTF8)) return utf8;
    }
    if (policy == GbkPolicy::kStrict) return std::nullopt;
    std::string out;
    for (size_t at = 0; at < gbk.size();) {
      unsigned char lead = static_cast<unsigned char>(gbk[at]);
      if (startsFourByteCharacter(gbk.substr(at))) {
        at += 4;
        continue;
      }
      bool pair = lead >= 0x81 && lead <= 0xFE && at + 1 < gbk.size();
      size_t length = pair ? 2 : 1;
      std::optional<std::wstring> wide = widen(gbk.substr(at, length), kGbk);
      if (!wide && length == 2) {
        length = 1;  // a lead byte without its pair: the next byte starts afresh
        wide = widen(gbk.substr(at, 1), kGbk);
      }
      at += length;
      if (wide) out += *narrow(*wide, CP_UTF8);
    }
    return out;
  }

 private:
  // Code page 936 gives GBK's user-defined areas the private-use characters,
  // which are refused (gbk_agreement.h).
  static bool hasPrivateUse(std::wstring_view wide) {
    for (wchar_t unit : wide) {
      if (isPrivateUse(static_cast<char32_t>(unit))) return true;
    }
    return false;
  }

  // Empty when a byte does not belong to the code page.
  static std::optional<std::wstring> widen(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return std::wstring();
    int size = static_cast<int>(bytes.size());
    int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    if (codePage == kGbk && hasPrivateUse(wide)) return std::nullopt;
    return wide;
  }

  // Empty when a character has no exact form in the code page: no
  // look-alike stands in for it, and no default character either.
  static std::optional<std::string> narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) return std::string();
    if (codePage == kGbk && hasPrivateUse(wide)) return std::nullopt;
    int size = static_cast<int>(wide.size());
    // UTF-8 takes neither flag nor the used-default check; invalid UTF-16 (a
    // lone surrogate) is caught by WC_ERR_INVALID_CHARS instead.
    bool utf8 = codePage == CP_UTF8;
    DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultFlag = utf8 ? nullptr : &usedDefault;
    int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr,
                                     usedDefaultFlag);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                        usedDefaultFlag);
    if (usedDefault) return std::nullopt;
    return bytes;
  }
};

}  // namespace

std::unique_ptr<GbkCodec> openGbkCodec() { return std::make_unique<WindowsGbkCodec>(); }
