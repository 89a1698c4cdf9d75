#include "scanner/case_collisions.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <numeric>

std::u16string CaseInsensitiveKey(const std::u16string& name) {
  std::u16string key(name);
  for (char16_t& unit : key) {
    if (unit < 0x80) {
      if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      const UChar32 upper = u_toupper(unit);
      // A unit whose upper case lies outside the BMP cannot be one unit: it stays as it is.
      if (upper <= 0xFFFF) unit = static_cast<char16_t>(upper);
    }
  }
  return key;
}

std::vector<std::size_t> CaseCollisionMembers(const std::vector<std::u16string>& names) {
  std::vector<std::u16string> keys;
  keys.reserve(names.size());
  for (const std::u16string& name : names) keys.push_back(CaseInsensitiveKey(name));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::size_t> members;
  for (std::size_t i = 0; i < order.size();) {
    std::size_t next = i + 1;
    while (next < order.size() && keys[order[next]] == keys[order[i]]) ++next;
    if (next - i > 1) members.insert(members.end(), order.begin() + static_cast<std::ptrdiff_t>(i),
                                     order.begin() + static_cast<std::ptrdiff_t>(next));
    i = next;
  }
  std::sort(members.begin(), members.end());
  return members;
}
