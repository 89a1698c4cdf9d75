#pragma once
#include <string>

// A path as the desktop program shows it: its last component quoted the way names are
// (common/text/shown_name.h) when it ends in a blank or a dot or holds a control character, so
// "T:\web\b " shows as "T:\web\'b '"; the folders above it stay as they are (a Windows path
// always holds backslashes, which would otherwise quote every path).
namespace desktop {
std::string qevShownPath(const std::string& path);
}
