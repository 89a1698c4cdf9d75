#pragma once

// Letter case as the file systems of Windows compare names: one UTF-16 unit at a time, by the
// simple upper-case mapping (no locale, no expansion such as German sharp s to "SS").
namespace sorrel::platform {

// The upper case of one UTF-16 unit; a unit without one, a surrogate, or one whose upper case
// lies outside the basic plane stays as it is.
char16_t upperCaseUnit(char16_t unit);

}  // namespace sorrel::platform
