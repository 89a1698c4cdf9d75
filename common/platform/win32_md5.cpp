/*
 * Computes an MD5 digest through Windows CNG. The constructor opens the provider and a hash
 * object, add feeds bytes, and finish writes the digest once and frees everything. Any failure
 * frees the state and leaves state_ null. After that, add does nothing and finish returns false,
 * so each object yields at most one digest.
 */
#include "common/platform/md5.h"

#include <windows.h>
#include <bcrypt.h>

namespace sorrel::platform {

namespace {

struct Md5State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
};

// The hash is destroyed before its provider is closed, because it was created from that provider;
// null members are skipped, so a half-built state can be freed too.
void release(Md5State* state) {
  if (state == nullptr) return;
  if (state->hash != nullptr) BCryptDestroyHash(state->hash);
  if (state->algorithm != nullptr) BCryptCloseAlgorithmProvider(state->algorithm, 0);
  delete state;
}

Md5State* stateOf(void* state) { return static_cast<Md5State*>(state); }

}  // namespace

Md5Digest::Md5Digest() : state_(new Md5State) {
  Md5State* state = stateOf(state_);
  if (BCryptOpenAlgorithmProvider(&state->algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0) != 0 ||
      BCryptCreateHash(state->algorithm, &state->hash, nullptr, 0, nullptr, 0, 0) != 0) {
    release(state);
    state_ = nullptr;
  }
}

Md5Digest::~Md5Digest() { release(stateOf(state_)); }

void Md5Digest::add(const void* bytes, std::size_t count) {
  Md5State* state = stateOf(state_);
  if (state == nullptr) return;
  const auto* at = static_cast<const unsigned char*>(bytes);
  // BCryptHashData takes at most 4 GiB - 1 per call.
  while (count > 0) {
    // Pieces of at most 2^30 bytes stay inside a ULONG; a 3 GiB buffer, for example, goes in as
    // three calls.
    const ULONG piece = static_cast<ULONG>(count > 0x40000000u ? 0x40000000u : count);
    if (BCryptHashData(state->hash, const_cast<PUCHAR>(at), piece, 0) != 0) {
      release(state);
      state_ = nullptr;
      return;
    }
    at += piece;
    count -= piece;
  }
}

bool Md5Digest::finish(Value& value) {
  Md5State* state = stateOf(state_);
  Value digest{};
  const bool done = state != nullptr && BCryptFinishHash(state->hash, digest.data(), static_cast<ULONG>(digest.size()), 0) == 0;
  // The state is freed whether or not finishing worked, and value is left untouched on failure.
  release(state);
  state_ = nullptr;
  if (done) value = digest;
  return done;
}

}  // namespace sorrel::platform
