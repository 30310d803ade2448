/*
 * Settles state and reason once, in the constructor, by a single attempt to open the lock file
 * unshared.
 */
#include "platform/windows/windows_instance_lock.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

WindowsInstanceLock::WindowsInstanceLock(const std::wstring& path) {
  // OPEN_ALWAYS also accepts a file left by an earlier run: the open handle is the lock, not the
  // file's existence.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    file_ = file;
    state_ = State::kHeld;
    return;
  }
  DWORD error = GetLastError();
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
    state_ = State::kHeldElsewhere;
  } else {
    reason_ = narrow(path) + "：" + systemReason(error);
  }
}

WindowsInstanceLock::~WindowsInstanceLock() {
  // INVALID_HANDLE_VALUE is never stored, so null alone means nothing to close.
  if (file_ != nullptr) CloseHandle(static_cast<HANDLE>(file_));
}
