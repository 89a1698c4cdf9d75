/*
 * Builds the dotted and plain reserved-name tables from the same 22 device names and judges names
 * against them under the standard rules. build also copies the table names as bytes into an index
 * keyed by lower-cased first letter. That lets mayBeSpecial dismiss most listed names from their
 * bytes alone, while standardRule compares UTF-16 names with the wide tables. build must come
 * before either query.
 */
#include "scanner/reserved_names.h"

#include "common/text/ascii_case.h"
#include "common/text/text_codec.h"

namespace {

// Only A-Z and a-z are equal without regard to case; every other code unit compares exactly.
char16_t foldAsciiCase(char16_t unit) { return qevLowerAscii(unit); }

bool equalIgnoringAsciiCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAsciiCase(a[i]) != foldAsciiCase(b[i])) return false;
  }
  return true;
}

bool beginsWithIgnoringAsciiCase(const std::u16string& text, const std::u16string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (foldAsciiCase(text[i]) != foldAsciiCase(prefix[i])) return false;
  }
  return true;
}

// Four device names plus COM1 to COM9 and LPT1 to LPT9 give 22. The mixed case does not matter,
// because every comparison here folds ASCII case.
std::vector<std::string> reservedNames(const char* suffix) {
  std::vector<std::string> names;
  for (const char* device : {"con", "prn", "aux", "nul"}) names.push_back(std::string(device) + suffix);
  for (const char* port : {"COM", "LPT"}) {
    for (unsigned number = 1; number <= 9; ++number) {
      names.push_back(port + std::to_string(number) + suffix);
    }
  }
  return names;
}

}  // namespace

void ReservedNameTable::fill(const std::vector<std::string>& ansiNames) {
  // Only an accepted name takes a slot, so the first unused slot ends the table.
  slots_ = {};
  std::size_t next = 0;
  for (const std::string& ansi : ansiNames) {
    if (next == kSlots) break;
    if (ansi.empty() || ansi.size() > kMaxNameLength) continue;
    std::u16string wide;
    if (qevAnsiToWide(ansi, wide) != 1 || wide.empty() || wide.size() > kMaxNameLength) continue;
    slots_[next].used = 1;
    slots_[next].name = std::move(wide);
    ++next;
  }
}

std::vector<std::string> DottedReservedNames() { return reservedNames("."); }

std::vector<std::string> PlainReservedNames() { return reservedNames(""); }

void ReservedNames::build() {
  dotted.fill(DottedReservedNames());
  plain.fill(PlainReservedNames());
  byFirstLetter = {};
  notAscii = false;
  const auto asBytes = [&](const ReservedNameTable& table, bool isDotted) {
    for (const ReservedNameSlot& slot : table.slots()) {
      if (slot.used != 1) break;
      std::string name;
      for (const char16_t unit : slot.name) {
        if (unit >= 0x80) notAscii = true;
        name += static_cast<char>(unit);
      }
      // Once any table name is not ASCII, filling stops and mayBeSpecial answers true for every
      // nonempty name.
      if (notAscii) return;
      byFirstLetter[static_cast<unsigned char>(qevLowerAscii(name.front()))].push_back({std::move(name), isDotted});
    }
  };
  asBytes(dotted, true);
  asBytes(plain, false);
}

bool ReservedNames::mayBeSpecial(std::string_view listedName) const {
  if (listedName.empty()) return false;
  const char last = listedName.back();
  if (notAscii || last == '.' || last == ' ') return true;
  const auto first = static_cast<unsigned char>(qevLowerAscii(listedName.front()));
  // A first byte of 0x80 or more begins a non-ASCII character, and no ASCII table name starts with
  // one.
  if (first >= byFirstLetter.size()) return false;
  for (const NameBytes& name : byFirstLetter[first]) {
    // A plain name is the whole name; a dotted one begins it.
    const std::size_t compared = name.dotted ? name.bytes.size() : listedName.size();
    // Example: against plain con, CON matches and console does not, since the whole listed name is
    // compared. Against dotted con., con.txt matches on its first four bytes.
    if (listedName.size() >= name.bytes.size() &&
        qevEqualsIgnoringAsciiCase(listedName.substr(0, compared), name.bytes)) {
      return true;
    }
  }
  return false;
}

NameRule ReservedNames::standardRule(const std::u16string& name) const {
  for (const ReservedNameSlot& slot : plain.slots()) {
    if (slot.used != 1) break;
    if (equalIgnoringAsciiCase(slot.name, name)) return NameRule::Device;
  }
  // Without a dot or a space the name can neither begin with a dotted name nor end in one, so the
  // dotted table is not searched.
  if (name.find_first_of(u". ") == std::u16string::npos) return NameRule::None;
  const bool endsInDotOrSpace = !name.empty() && (name.back() == u'.' || name.back() == u' ');
  bool anySlot = false;
  for (const ReservedNameSlot& slot : dotted.slots()) {
    if (slot.used != 1) break;
    anySlot = true;
    // For example, nul.txt and NUL. both begin with nul. and give DeviceExtension before the
    // trailing rule is looked at.
    if (beginsWithIgnoringAsciiCase(name, slot.name)) return NameRule::DeviceExtension;
  }
  // The final dot or space counts only while the dotted table has a name, as the table decides.
  return anySlot && endsInDotOrSpace ? NameRule::TrailingDotOrSpace : NameRule::None;
}
