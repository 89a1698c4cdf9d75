/*
 * Reads and writes INI-style profile files by splitting the whole file into lines, finding a
 * section's line range and then a key inside it. A read takes no lock and returns the first
 * matching key of the first matching section, quotes stripped. A write trims and validates the
 * names, then reads, edits and replaces the file through one LockedFile, so the lookup and the
 * replacement happen under the same lock. Lines are rejoined with "\r\n", so a "\n" file is
 * rewritten with "\r\n" by any write.
 */
#include "common/files/profile.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "common/files/long_path.h"
#include "common/platform/files.h"
#include "common/platform/locked_file.h"
#include "common/text/ascii_case.h"
#include "common/text/trim.h"

namespace {

std::string trimmed(const std::string& text) { return qevTrimWhiteSpace(text); }

bool sameName(const std::string& a, const std::string& b) { return qevEqualsIgnoringAsciiCase(a, b); }

// Lines without their "\r\n" or "\n" ending.
std::vector<std::string> splitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    // Removing one trailing "\r" makes "\r\n" and "\n" files split alike; a final newline adds no
    // empty line because the loop stops at content.size().
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
}

// "[name]" gives the name, blanks around it removed.
bool sectionOf(const std::string& line, std::string& name) {
  const std::string text = trimmed(line);
  if (text.empty() || text.front() != '[') return false;
  const std::size_t close = text.find(']');
  // Without "]" the rest of the line is the name, so "[abc" still opens section "abc"; text after
  // "]" is ignored.
  name = trimmed(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// "key = value" gives both, blanks around them removed; comments and other lines give nothing.
bool keyOf(const std::string& line, std::string& key, std::string& value) {
  const std::string_view text = qevTrimWhiteSpace(std::string_view(line));
  // Comments and section lines are excluded before splitting, so "[a=b]" is never taken as a key.
  if (text.empty() || text.front() == ';' || text.front() == '[') return false;
  std::string_view keyPart;
  std::string_view valuePart;
  if (!qevProfileEntryParts(text, keyPart, valuePart)) return false;
  key.assign(keyPart);
  value.assign(valuePart);
  return true;
}

std::string withoutQuotes(const std::string& value) { return std::string(qevProfileUnquoted(value)); }

// Where a section starts and where the next one starts; begin == lines.size() when missing.
struct SectionRange {
  std::size_t begin;
  std::size_t end;
};

SectionRange findSection(const std::vector<std::string>& lines, const std::string& section) {
  // Both ends start at lines.size(): begin stays there when the section is absent, and end stays
  // there when the section runs to the end of the file.
  SectionRange range{lines.size(), lines.size()};
  std::string name;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!sectionOf(lines[i], name)) continue;
    // The next header after the match closes the range, so only the first section of a name is
    // ever used and later duplicates are ignored.
    if (range.begin != lines.size()) {
      range.end = i;
      return range;
    }
    if (sameName(name, section)) range.begin = i;
  }
  return range;
}

bool findKey(const std::vector<std::string>& lines, const SectionRange& range,
             const std::string& key, std::size_t& at, std::string& value) {
  std::string name;
  // The first matching key wins; value is overwritten by every parsed line on the way, so it holds
  // the match only when true is returned.
  for (std::size_t i = range.begin + 1; i < range.end; ++i) {
    if (keyOf(lines[i], name, value) && sameName(name, key)) {
      at = i;
      return true;
    }
  }
  return false;
}

bool lookUp(const std::string& file, const std::string& section, const std::string& key,
            std::string& value) {
  std::string content;
  if (!sorrel::platform::readFileUnlocked(file, kMaxFileBytes, content)) return false;
  const std::vector<std::string> lines = splitLines(content);
  const SectionRange range = findSection(lines, trimmed(section));
  std::size_t at = 0;
  if (range.begin == lines.size() || !findKey(lines, range, trimmed(key), at, value)) return false;
  value = withoutQuotes(value);
  return true;
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Names and values that would break the line structure are refused: a value with a line break
// could plant keys of its own.
bool writable(const std::string& section, const std::string& key, const std::string& value) {
  if (section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key) ||
      hasLineBreak(value)) {
    return false;
  }
  // A "]" in the section or "=" in the key would make the written line parse back differently; a
  // key starting with "[" or ";" would read as a header or a comment.
  return section.find(']') == std::string::npos && key.find('=') == std::string::npos &&
         key.front() != '[' && key.front() != ';';
}

void setKey(std::vector<std::string>& lines, const std::string& section, const std::string& key,
            const std::string& value) {
  // The line is written without blanks around "=", so a replaced line loses its old spacing;
  // quotes in the value are kept as given.
  const std::string entry = key + "=" + value;
  const SectionRange range = findSection(lines, section);
  if (range.begin == lines.size()) {
    // A missing section is appended at the end of the file with the key as its only line.
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
    return;
  }
  std::size_t at = 0;
  std::string oldValue;
  if (findKey(lines, range, key, at, oldValue)) {
    lines[at] = entry;
    return;
  }
  // For lines {"[s]", "a=1", "", "[t]"} the range is 0..3; the blank line moves insertAt back to
  // 2, so the key follows "a=1" and the blank line stays before "[t]".
  std::size_t insertAt = range.end;  // after the section's last non-blank line
  while (insertAt > range.begin + 1 && trimmed(lines[insertAt - 1]).empty()) --insertAt;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
}

}  // namespace

bool qevProfileEntryParts(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  key = qevTrimWhiteSpace(line.substr(0, equals));
  value = qevTrimWhiteSpace(line.substr(equals + 1));
  return true;
}

std::string_view qevProfileUnquoted(std::string_view value) {
  // Quotes go only when both ends carry the same kind: "'x'" gives x, "'x\"" stays, and a lone
  // quote of length 1 is left alone.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

std::string qevReadProfileString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) {
  std::string value;
  return lookUp(file, section, key, value) ? value : defaultValue;
}

int qevReadProfileInt(const std::string& file, const std::string& section, const std::string& key,
                      int defaultValue) {
  std::string value;
  if (!lookUp(file, section, key, value)) return defaultValue;
  std::size_t at = 0;
  const bool negative = !value.empty() && value[0] == '-';
  // A sign is skipped and parsing stops at the first non-digit, so "12ab" reads 12, "abc" reads 0
  // and "-" reads 0.
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) at = 1;
  long long number = 0;
  for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
    // Capping at INT_MAX + 1 keeps long digit runs from overflowing and lets the negated cap reach
    // INT_MIN exactly; anything larger clamps to INT_MAX or INT_MIN.
    number = std::min<long long>(number * 10 + (value[at] - '0'), 1LL + INT_MAX);
  }
  if (negative) number = -number;
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

int qevWriteProfileString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) {
  const std::string sectionName = trimmed(section);
  const std::string keyName = trimmed(key);
  // Names are trimmed before validation, so " key " and "key" address the same entry.
  if (file.empty() || !writable(sectionName, keyName, value)) return 0;
  using sorrel::platform::LockedFile;
  LockedFile locked = LockedFile::openForUpdate(file, sorrel::platform::LockRetry{});
  std::string content;
  if (!locked.isOpen() || !locked.readAll(kMaxFileBytes, content)) return 0;
  std::vector<std::string> lines = splitLines(content);
  setKey(lines, sectionName, keyName, trimmed(value));
  const std::string updated = joinLines(lines);
  if (updated == content) return 1;  // nothing changes: spare the disk a flush
  return locked.replace(updated) ? 1 : 0;
}
