/*
 * Computes an MD5 digest through OpenSSL's EVP interface, and state_ holds the EVP_MD_CTX. Any
 * failing step frees the context and nulls state_, so later add calls do nothing and finish
 * returns false.
 */
#include "common/platform/md5.h"

#include <openssl/evp.h>

#include <algorithm>

namespace sorrel::platform {

namespace {

EVP_MD_CTX* contextOf(void* state) { return static_cast<EVP_MD_CTX*>(state); }

}  // namespace

Md5Digest::Md5Digest() : state_(EVP_MD_CTX_new()) {
  if (state_ != nullptr && EVP_DigestInit_ex(contextOf(state_), EVP_md5(), nullptr) != 1) {
    EVP_MD_CTX_free(contextOf(state_));
    state_ = nullptr;
  }
}

Md5Digest::~Md5Digest() { EVP_MD_CTX_free(contextOf(state_)); }

void Md5Digest::add(const void* bytes, std::size_t count) {
  if (state_ != nullptr && EVP_DigestUpdate(contextOf(state_), bytes, count) != 1) {
    EVP_MD_CTX_free(contextOf(state_));
    state_ = nullptr;
  }
}

bool Md5Digest::finish(Value& value) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const bool done = state_ != nullptr && EVP_DigestFinal_ex(contextOf(state_), digest, &length) == 1 &&
                    length == value.size();
  EVP_MD_CTX_free(contextOf(state_));
  state_ = nullptr;
  if (done) std::copy(digest, digest + value.size(), value.begin());
  return done;
}

}  // namespace sorrel::platform
