/*
 * Closes the held descriptor, unless it is invalid, before taking the new value.
 */
#include "common/platform/native_handle.h"

#include <unistd.h>

namespace sorrel::platform {

void NativeHandle::reset(std::intptr_t value) {
  if (value_ != kInvalid) ::close(static_cast<int>(value_));
  value_ = value;
}

}  // namespace sorrel::platform
