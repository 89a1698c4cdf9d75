#pragma once
#include <string>

// Names and paths from disk as the front ends show them (sorrel's text output, the Win32 record
// list), so that a name can never forge a line or a column, and look-alikes stay apart ("x.asp " is not "x.asp"). A text that holds a
// control character (C0, DEL, C1), a byte that is not valid UTF-8, a quote or a backslash, or
// that ends in a blank or a dot, is quoted the way the shell reads it back, in the style of
// ls --quoting-style=shell-escape: '...' around printable runs, $'\n' or $'\377' (octal bytes)
// for the others, "it's" or '\'' for an apostrophe. Any other text is shown as it is.
std::string qevShownName(const std::string& text);
