#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// JSON texts for --json output.

// A JSON string literal of text. Valid UTF-8 stays as it is; control characters, quotes and
// backslashes are escaped; a byte that is not part of valid UTF-8 (a file name that is not
// UTF-8) becomes \udcXX, the same lone-surrogate form the programs use for such bytes, so
// nothing is lost and the output stays valid JSON.
std::string qevJsonString(const std::string& text);

// The Base64 text of the bytes of text as a JSON string when text is not valid UTF-8 (the exact
// bytes of a name for a program that must reach it), null when it is.
std::string qevJsonBytesUnlessUtf8(const std::string& text);

// One object whose values are the given JSON texts, keys in the given order.
std::string qevJsonObject(const std::vector<std::pair<std::string, std::string>>& members);

// One array of the given JSON texts, one element per line: "[]" when there is none.
std::string qevJsonArray(const std::vector<std::string>& elements);

// Reads one flat JSON object as qevJsonObject writes it: every string value decoded (\udcXX back
// to its byte), every other value (number, true, false, null) as its text. False when the text
// is not such an object; members is then incomplete.
bool qevParseFlatJsonObject(const std::string& text, std::map<std::string, std::string>& members);
