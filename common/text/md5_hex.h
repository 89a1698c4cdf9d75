#pragma once
#include <cstddef>
#include <string>

#include "common/platform/md5.h"

// MD5 (RFC 1321) of the bytes as 32 lower-case hexadecimal digits.
std::string qevMd5Hex(const void* bytes, std::size_t count);

// MD5 computed over bytes handed in piece by piece.
class Md5Stream {
 public:
  void add(const void* bytes, std::size_t count);
  // 32 lower-case hexadecimal digits, or "" when the digest failed.
  std::string hex();

 private:
  sorrel::platform::Md5Digest digest_;
};
