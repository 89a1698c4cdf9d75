#include "common/text/md5_hex.h"

namespace {

std::string toHex(const sorrel::platform::Md5Digest::Value& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (const unsigned char byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace

std::string qevMd5Hex(const void* bytes, std::size_t count) {
  Md5Stream stream;
  stream.add(bytes, count);
  return stream.hex();
}

void Md5Stream::add(const void* bytes, std::size_t count) { digest_.add(bytes, count); }

std::string Md5Stream::hex() {
  sorrel::platform::Md5Digest::Value value{};
  return digest_.finish(value) ? toHex(value) : std::string();
}
