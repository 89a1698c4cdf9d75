#pragma once
#include <cstdint>

// The one owner of an operating-system handle (a descriptor here, a HANDLE on Windows): closed
// when the owner goes away, moved but never copied. Every file, directory and listing of the
// platform layer is held through it, so no handle leaks on an early return.
namespace sorrel::platform {

class NativeHandle {
 public:
  static constexpr std::intptr_t kInvalid = -1;

  NativeHandle() = default;
  explicit NativeHandle(std::intptr_t value) : value_(value) {}
  ~NativeHandle() { reset(); }
  NativeHandle(NativeHandle&& other) noexcept : value_(other.release()) {}
  NativeHandle& operator=(NativeHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  NativeHandle(const NativeHandle&) = delete;
  NativeHandle& operator=(const NativeHandle&) = delete;

  bool valid() const { return value_ != kInvalid; }
  std::intptr_t get() const { return value_; }
  std::intptr_t release() {
    const std::intptr_t value = value_;
    value_ = kInvalid;
    return value;
  }
  // Closes the handle held so far (if any) and takes value.
  void reset(std::intptr_t value = kInvalid);

 private:
  std::intptr_t value_ = kInvalid;
};

}  // namespace sorrel::platform
