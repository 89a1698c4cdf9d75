#pragma once
#include <string>
#include <string_view>

#include "common/names/name_rules.h"

// Longest name Windows holds, in UTF-16 units.
inline constexpr std::size_t kMaxPortableNameUnits = 255;

// Names Windows cannot hold at all, whatever the version: ForbiddenCharacter for a name with
// < > : " \ | ? or *, else ControlCharacter for one with a code unit from 1 to 31, else TooLong
// for one of more than 255 UTF-16 units; None otherwise. One pass over the name.
NameRule PortableCharacterRule(const std::u16string& name);

// False only for a name (its listed bytes, the lossless UTF-8 form of its UTF-16 name) that
// PortableCharacterRule answers None for. The characters looked for are ASCII, which UTF-8 never
// uses inside a longer character, and a name has at most as many UTF-16 units as bytes, so one
// pass over the bytes decides without a conversion.
bool MayBreakPortableRules(std::string_view listedName);
