/*
 * Converts between UTF-16 and byte code pages, writes byte runs in full and words system errors.
 * Both conversions call the system twice, first for the length and then to fill a string of that
 * size.
 */
#include "platform/windows/wide_text.h"

std::wstring widen(std::string_view bytes, UINT codePage) {
  if (bytes.empty()) return {};
  int size = static_cast<int>(bytes.size());
  // Without MB_ERR_INVALID_CHARS, malformed bytes do not make the call fail.
  int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

bool writeWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      return false;
    }
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);  // taken nothing and said nothing: nothing more will go
      return false;
    }
    // One call may take only part: of 10 bytes with 4 written, the next round sends the last 6.
    bytes.remove_prefix(written);
  }
  return true;
}

std::string systemReason(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(error);
  std::wstring_view reason(text, length);
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!reason.empty() &&
         (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ' ||
          reason.back() == L'.' || reason.back() == L'。')) {
    reason.remove_suffix(1);
  }
  std::string utf8 = narrow(reason);
  // FormatMessageW allocated the text and reason points into it, so it is freed only after narrow
  // has copied it.
  LocalFree(text);
  return utf8;
}
