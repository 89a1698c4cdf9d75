#pragma once
#include <string>
#include <string_view>

#include "common/names/name_rules.h"

// The device names some supported Windows version reserves beyond the classic table: CONIN$ and
// CONOUT$, COM and LPT with a superscript digit (¹ ² ³), and any device name (the classic ones
// included) followed by blanks before its dot or by a colon. The device part is the name up to
// its first dot or colon, blanks at its end ignored, compared without regard to ASCII case.
// Answers ConsoleDevice, SuperscriptPort, DeviceBlank or DeviceColon (a colon wins over blanks,
// blanks over the kind of device), None otherwise. A classic device name alone or followed
// directly by a dot answers None: the classic table already holds those.
NameRule WindowsDeviceRule(const std::u16string& name);

// False only for a name (its listed bytes) that WindowsDeviceRule answers None for: one whose
// first three bytes begin none of the device names. Costs a look at three bytes.
bool MayBeWindowsDevice(std::string_view listedName);
