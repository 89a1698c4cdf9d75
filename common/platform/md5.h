#pragma once
#include <array>
#include <cstddef>

// MD5 (RFC 1321) from the system's own cryptographic service (OpenSSL here, BCrypt on Windows).
namespace sorrel::platform {

// A digest computed over bytes handed in piece by piece.
class Md5Digest {
 public:
  using Value = std::array<unsigned char, 16>;

  Md5Digest();
  ~Md5Digest();
  Md5Digest(const Md5Digest&) = delete;
  Md5Digest& operator=(const Md5Digest&) = delete;

  void add(const void* bytes, std::size_t count);
  // The digest of everything added; false when the service failed at any step (value untouched).
  // Once finished, the object takes no more bytes.
  bool finish(Value& value);

 private:
  void* state_;
};

}  // namespace sorrel::platform
