/*
 * Takes the lock by opening the file with share mode 0 and keeps that handle until destruction, so
 * a second open fails meanwhile.
 */
#include "platform/instance_lock.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

InstanceLock::InstanceLock(const std::filesystem::path& file, Codeset) {
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held != INVALID_HANDLE_VALUE) {
    handle_ = reinterpret_cast<intptr_t>(held);
    state_ = State::kHeld;
    return;
  }
  DWORD error = GetLastError();
  // Any other error sets only reason_, leaving state_ at its initial value.
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
    state_ = State::kHeldElsewhere;
  } else {
    reason_ = narrow(file.native()) + "：" + systemReason(error);
  }
}

InstanceLock::~InstanceLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
