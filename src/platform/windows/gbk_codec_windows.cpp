// GBK on Windows: the system's own code page 936 tables, the ones the
// console uses. MinGW has no iconv.
#include <windows.h>

#include "text/gbk_codec.h"

namespace {

constexpr UINT kGbk = 936;

// Each conversion is one call into the system each way.
class WindowsGbkCodec : public StrictGbkCodec {
  std::optional<std::string> encode(std::string_view utf8) const override {
    std::optional<std::wstring> wide = widen(utf8, CP_UTF8);
    return wide ? narrow(*wide, kGbk) : std::nullopt;
  }

  std::optional<std::string> decode(std::string_view gbk) const override {
    std::optional<std::wstring> wide = widen(gbk, kGbk);
    return wide ? narrow(*wide, CP_UTF8) : std::nullopt;
  }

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
