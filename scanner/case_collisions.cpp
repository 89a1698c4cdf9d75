/*
 * Finds names of one directory listing that equal each other without regard to case, and keeps
 * this cheap. Each name gets a 64-bit hash of its upper-cased UTF-16 units, and the hashes are
 * sorted so that equal ones sit together. Only runs of equal hashes have their names converted and
 * compared by full keys. A shared Scratch keeps the conversion buffers from name to name.
 */
#include "scanner/case_collisions.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/platform/letter_case.h"
#include "common/text/text_codec.h"

namespace {

char16_t upperUnit(char16_t unit) { return sorrel::platform::upperCaseUnit(unit); }

constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
constexpr std::uint64_t kHashFactor = 1099511628211ULL;

std::u16string wideName(std::string_view bytes) {
  std::u16string wide;
  // A failed conversion gives an empty name, the same as foldedHash does, so hash and key stay
  // consistent.
  if (qevAnsiToWide(std::string(bytes), wide) != 1) wide.clear();
  return wide;
}

// Room for converting names, kept from name to name of a listing.
struct Scratch {
  std::string bytes;
  std::u16string wide;
};

// FNV-1a over the upper-cased UTF-16 units of the name; ASCII names without a conversion, the
// others converted in the room of scratch.
std::uint64_t foldedHash(std::string_view bytes, Scratch& scratch) {
  std::uint64_t hash = kHashStart;
  for (const char byte : bytes) {
    const auto unit = static_cast<unsigned char>(byte);
    // The first non-ASCII byte restarts the hash over the whole converted name, so one hash never
    // mixes raw bytes with converted units.
    if (unit >= 0x80) {
      hash = kHashStart;
      scratch.bytes.assign(bytes);
      if (qevAnsiToWide(scratch.bytes, scratch.wide) != 1) scratch.wide.clear();
      for (const char16_t wide : scratch.wide) hash = (hash ^ upperUnit(wide)) * kHashFactor;
      return hash;
    }
    hash = (hash ^ upperUnit(unit)) * kHashFactor;
  }
  return hash;
}

// Adds the members of one run of equal hashes: names whose keys another name of the run shares.
void addRealCollisions(const std::vector<std::string_view>& names, const std::size_t* run, std::size_t count,
                       std::vector<std::size_t>& members) {
  std::vector<std::u16string> keys;
  keys.reserve(count);
  // Keys are built only for the members of the run, so conversion cost falls only where hashes
  // meet.
  for (std::size_t i = 0; i < count; ++i) keys.push_back(CaseInsensitiveKey(wideName(names[run[i]])));
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      // Equal hashes of different keys are dropped here; each member is added once, at its first
      // partner.
      if (i != j && keys[i] == keys[j]) {
        members.push_back(run[i]);
        break;
      }
    }
  }
}

}  // namespace

std::u16string CaseInsensitiveKey(const std::u16string& name) {
  std::u16string key(name);
  for (char16_t& unit : key) unit = upperUnit(unit);
  return key;
}

std::vector<std::size_t> CaseCollisionMembers(const std::vector<std::string_view>& names) {
  std::vector<std::pair<std::uint64_t, std::size_t>> hashes;
  hashes.reserve(names.size());
  Scratch scratch;
  for (std::size_t i = 0; i < names.size(); ++i) hashes.emplace_back(foldedHash(names[i], scratch), i);
  // Pairs sort by hash and then by index, so equal hashes form one contiguous run.
  std::sort(hashes.begin(), hashes.end());
  std::vector<std::size_t> members;
  std::vector<std::size_t> run;
  for (std::size_t i = 0; i < hashes.size();) {
    std::size_t next = i + 1;
    while (next < hashes.size() && hashes[next].first == hashes[i].first) ++next;
    // A run of one cannot collide; for "a.txt", "A.TXT", "b" only the first two share a hash, and
    // both are added.
    if (next - i > 1) {
      run.clear();
      for (std::size_t k = i; k < next; ++k) run.push_back(hashes[k].second);
      addRealCollisions(names, run.data(), run.size(), members);
    }
    i = next;
  }
  // Members come out in hash order, so they are sorted here to be ascending.
  std::sort(members.begin(), members.end());
  return members;
}
