#pragma once
#include <string>

// The shape of a server's address and port as the server list takes them.

// Four decimal numbers 0..255 joined by dots, nothing else ("1.2.3.4"). A number with a leading
// zero ("010") is refused: the connect would read it as octal and reach another address.
bool qevIsDottedIpv4(const std::string& text);

// A decimal port 1..65535, digits only.
bool qevIsAgentPort(const std::string& text);
