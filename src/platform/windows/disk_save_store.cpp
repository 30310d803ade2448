/*
 * Reads, writes and replaces the save on a Windows disk with Win32 calls. The steps that can fail
 * hand back a system error code, 0 when done, which reason() puts into words, while readAt() sorts
 * its failures into no save and a refused one. makeTemporary() opens a new file, writeSynced()
 * fills and closes it, and replace() gives it its final name, so the old bytes can stay whole
 * until the new ones are on the disk. Between these steps an open file travels as an integer that
 * holds its handle.
 */
#include "platform/disk_save_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/windows/wide_text.h"

namespace {

// Whether an error opening a file says that there is none: only then is there
// no save (and the old one may be continued). D: may be a drive without a
// disc, or no drive at all.
bool nothingThere(DWORD error) {
  // A sharing violation or a denied access is not among these, so a save held by another program
  // is refused, not taken for missing.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_DRIVE || error == ERROR_NOT_READY;
}

HANDLE handleOf(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

const std::string_view DiskSaveStore::kNoPlace =
    "找不到存档的位置：系统没有应用程序数据文件夹（APPDATA）";
const DiskSaveStore::SystemError DiskSaveStore::kNoPlaceError = ERROR_PATH_NOT_FOUND;

StoredBytes DiskSaveStore::readAt(const std::filesystem::path& at, size_t most) const {
  // A drive without a disc is no save, not a dialog box.
  DWORD errorMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS, &errorMode);
  HANDLE file =
      CreateFileW(at.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Taken before the error mode is put back, since that call may overwrite the thread's last
  // error.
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
  // A name can also open a device or a pipe, which has no size to go by; that is refused.
  bool whole = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  if (whole) {
    // A longer file is cut, not refused: with `most` 10, a file of 25 bytes gives its first 10 and
    // is still found.
    bytes.resize(static_cast<size_t>(std::min<uint64_t>(size.QuadPart, most)));
    DWORD got = 0;
    whole = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
            got == bytes.size();
  }
  CloseHandle(file);
  if (!whole) return {.status = StoredBytes::kRefused, .bytes = {}};
  return {.status = StoredBytes::kFound, .bytes = std::move(bytes)};
}

void DiskSaveStore::removeTemporaries() const {
  const std::wstring prefix = temporaryPrefix();
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder() / (prefix + L"*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // The search also matches names that go on with other text: after the prefix ".vey.dat.",
    // "123456" is a leftover and "notes" is not.
    std::wstring_view number = std::wstring_view(found.cFileName).substr(prefix.size());
    bool ours =
        !number.empty() && number.find_first_not_of(L"0123456789") == std::wstring_view::npos;
    if (ours && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      remove(folder() / found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

DiskSaveStore::SystemError DiskSaveStore::makeFolders(const std::filesystem::path& path) {
  const std::wstring& folder = path.native();
  if (CreateDirectoryW(folder.c_str(), nullptr)) return 0;
  DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) {
    DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : ERROR_DIRECTORY;
  }
  if (error != ERROR_PATH_NOT_FOUND) return error;
  // Only a missing parent leads here. For a\b with neither there, a is made first and a\b tried
  // again; the climb stops below a drive or a leading slash.
  size_t slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash == 0 || folder[slash - 1] == L':') return error;
  if (SystemError parent = makeFolders(folder.substr(0, slash))) return parent;
  return CreateDirectoryW(folder.c_str(), nullptr) ? 0 : GetLastError();
}

// The prefix and a number, so that leftovers can be told from anything else
// in the folder.
DiskSaveStore::SystemError DiskSaveStore::makeTemporary(std::filesystem::path& name,
                                                        OpenFile& file) const {
  // The process and the clock choose where to start, and CREATE_NEW never opens an existing file,
  // so a taken number only moves on to the next: 999999, then 0.
  DWORD seed = GetCurrentProcessId() * 7919u + GetTickCount();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder() / (temporaryPrefix() + std::to_wstring((seed + attempt) % 1000000));
    HANDLE made = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made != INVALID_HANDLE_VALUE) {
      file = reinterpret_cast<OpenFile>(made);
      return 0;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return GetLastError();
}

DiskSaveStore::SystemError DiskSaveStore::writeSynced(OpenFile file, std::string_view bytes) {
  DWORD error = 0;
  // Flushed before the file can be moved over the save, or a power cut could leave the new name on
  // missing bytes. The handle is closed on failure too.
  if (!writeWhole(handleOf(file), bytes) || !FlushFileBuffers(handleOf(file))) {
    error = GetLastError();
  }
  CloseHandle(handleOf(file));
  return error;
}

void DiskSaveStore::close(OpenFile file) { CloseHandle(handleOf(file)); }

void DiskSaveStore::remove(const std::filesystem::path& file) { DeleteFileW(file.c_str()); }

DiskSaveStore::SystemError DiskSaveStore::replace(const std::filesystem::path& from,
                                                  const std::filesystem::path& to) {
  // Without leave to copy, a move to another volume fails instead of writing the target piece by
  // piece.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return GetLastError();
}

// A move is made with write-through: there is nothing more to sync.
void DiskSaveStore::syncFolder() const {}

std::string DiskSaveStore::reason(SystemError error) { return systemReason(error); }
