#include "common/platform/letter_case.h"

#include <windows.h>

namespace sorrel::platform {

char16_t upperCaseUnit(char16_t unit) {
  if (unit < 0x80) return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
  // The invariant locale's upper case of one unit: the simple mapping names are compared by.
  const WCHAR in = static_cast<WCHAR>(unit);
  WCHAR out = 0;
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &in, 1, &out, 1, nullptr, nullptr, 0) != 1) return unit;
  return static_cast<char16_t>(out);
}

}  // namespace sorrel::platform
