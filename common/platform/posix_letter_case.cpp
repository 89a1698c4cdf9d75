#include "common/platform/letter_case.h"

#include <unicode/uchar.h>

namespace sorrel::platform {

char16_t upperCaseUnit(char16_t unit) {
  if (unit < 0x80) return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
  // ICU's simple mapping: the one Windows' name comparison uses for each unit.
  const UChar32 upper = u_toupper(unit);
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

}  // namespace sorrel::platform
