#include "platform/windows/windows_save_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/windows/wide_text.h"

namespace {

constexpr wchar_t kLeftoverPrefix[] = L".vey.dat.";

std::wstring folderOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// Makes every missing folder on the way; 0, or the error that stopped it.
DWORD makeFolders(const std::wstring& folder) {
  if (CreateDirectoryW(folder.c_str(), nullptr)) return 0;
  DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) {
    DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ERROR_DIRECTORY;
  }
  if (error != ERROR_PATH_NOT_FOUND) return error;
  size_t slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash == 0 || folder[slash - 1] == L':') return error;
  if (DWORD parent = makeFolders(folder.substr(0, slash))) return parent;
  return CreateDirectoryW(folder.c_str(), nullptr) ? 0 : GetLastError();
}

std::string failed(const std::wstring& where, DWORD error) {
  return narrow(where) + "：" + systemReason(error);
}

// A new file of our own beside the save; its name is kLeftoverPrefix and a
// number, so that leftovers can be told from anything else in the folder.
HANDLE createTemporary(const std::wstring& folder, std::wstring& name) {
  DWORD seed = GetCurrentProcessId() * 7919u + GetTickCount();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + L"\\" + kLeftoverPrefix + std::to_wstring((seed + attempt) % 1000000);
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// A second name for the file `file`, a hard link beside it named as a
// temporary file; empty when the file system keeps one name a file (FAT) or
// there is no file.
std::wstring secondName(const std::wstring& file, const std::wstring& folder) {
  std::wstring name;
  HANDLE placeholder = createTemporary(folder, name);
  if (placeholder == INVALID_HANDLE_VALUE) return {};
  CloseHandle(placeholder);
  DeleteFileW(name.c_str());
  if (!CreateHardLinkW(name.c_str(), file.c_str(), nullptr)) return {};
  return name;
}

// Whether an error opening a file says that there is none: only then is there
// no save (and the old one may be continued). D: may be a drive without a
// disc, or no drive at all.
bool nothingThere(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_DRIVE || error == ERROR_NOT_READY;
}

}  // namespace

WindowsSaveStore::WindowsSaveStore(std::filesystem::path path)
    : ByteSaveStore(openGbkCodec), path_(std::move(path)) {}

std::wstring WindowsSaveStore::placeOf(SaveCopy copy) const {
  if (copy == SaveCopy::kSave || path_.empty()) return path_.native();
  return path_.native() + L".bak";
}

std::string WindowsSaveStore::shown(SaveCopy copy) const { return narrow(placeOf(copy)); }

StoredBytes WindowsSaveStore::fetch(SaveCopy copy, size_t most) {
  const std::wstring at = placeOf(copy);
  if (at.empty()) return {.status = StoredBytes::kNone, .bytes = {}};
  // A drive without a disc is no save, not a dialog box.
  DWORD errorMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &errorMode);
  HANDLE file =
      CreateFileW(at.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  SetThreadErrorMode(errorMode, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (nothingThere(error)) return {.status = StoredBytes::kNone, .bytes = {}};
    DWORD attributes = GetFileAttributesW(at.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return {.status = StoredBytes::kRefused, .bytes = {}};
    }
    return {.status = StoredBytes::kRefused, .bytes = {}, .reason = failed(at, error)};
  }
  LARGE_INTEGER size{};
  std::string bytes;
  bool whole = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  if (whole) {
    bytes.resize(static_cast<size_t>(std::min<uint64_t>(size.QuadPart, most)));
    DWORD got = 0;
    whole = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
            got == bytes.size();
  }
  CloseHandle(file);
  if (!whole) return {.status = StoredBytes::kRefused, .bytes = {}};
  return {.status = StoredBytes::kFound, .bytes = std::move(bytes)};
}

std::optional<std::string> WindowsSaveStore::store(std::string_view bytes, bool keepPrevious) {
  if (path_.empty()) return failed(path_, ERROR_PATH_NOT_FOUND);
  const std::wstring save = path_.native();
  std::wstring folder = folderOf(save);
  makeFolders(folder);

  std::wstring temporary;
  HANDLE file = createTemporary(folder, temporary);
  if (file == INVALID_HANDLE_VALUE) return failed(folder, GetLastError());
  DWORD error = 0;
  if (!writeWhole(file, bytes) || !FlushFileBuffers(file)) error = GetLastError();
  CloseHandle(file);
  if (error != 0) {
    DeleteFileW(temporary.c_str());
    return failed(save, error);
  }
  // The new save is whole on the disk. The old one keeps a second name
  // through the move...
  std::wstring previous = keepPrevious ? secondName(save, folder) : std::wstring();
  if (!MoveFileExW(temporary.c_str(), save.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
    DeleteFileW(temporary.c_str());
    if (!previous.empty()) DeleteFileW(previous.c_str());
    return failed(save, error);
  }
  // ...and becomes the backup only once the new save is in its place.
  if (!previous.empty() && !MoveFileExW(previous.c_str(), placeOf(SaveCopy::kBackup).c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(previous.c_str());
  }
  return std::nullopt;
}

std::optional<std::string> WindowsSaveStore::prepareFolder() const {
  if (path_.empty()) return "找不到存档的位置：系统没有应用程序数据文件夹（APPDATA）";
  std::wstring folder = folderOf(path_.native());
  if (DWORD error = makeFolders(folder)) return "存档文件夹无法创建：" + failed(folder, error);
  std::wstring probe;
  HANDLE file = createTemporary(folder, probe);
  if (file == INVALID_HANDLE_VALUE) return "存档文件夹无法写入：" + failed(folder, GetLastError());
  CloseHandle(file);
  DeleteFileW(probe.c_str());
  return std::nullopt;
}

void WindowsSaveStore::removeLeftovers() const {
  std::wstring folder = folderOf(path_.native());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\" + kLeftoverPrefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring_view number =
        std::wstring_view(found.cFileName).substr(std::size(kLeftoverPrefix) - 1);
    bool ours =
        !number.empty() && number.find_first_not_of(L"0123456789") == std::wstring_view::npos;
    if (ours && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}
