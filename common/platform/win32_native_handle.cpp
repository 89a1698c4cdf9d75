/*
 * Closes the held Windows handle, if valid, before reset stores the new value.
 */
#include "common/platform/native_handle.h"

#include <windows.h>

namespace sorrel::platform {

void NativeHandle::reset(std::intptr_t value) {
  if (valid()) CloseHandle(reinterpret_cast<HANDLE>(value_));
  value_ = value;
}

}  // namespace sorrel::platform
