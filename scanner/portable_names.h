#pragma once
#include <string>

#include "common/names/name_rules.h"

// Longest name Windows holds, in UTF-16 units.
inline constexpr std::size_t kMaxPortableNameUnits = 255;

// Names Windows cannot hold at all, whatever the version: ForbiddenCharacter for a name with
// < > : " \ | ? or *, else ControlCharacter for one with a code unit from 1 to 31, else TooLong
// for one of more than 255 UTF-16 units; None otherwise. One pass over the name.
NameRule PortableCharacterRule(const std::u16string& name);
