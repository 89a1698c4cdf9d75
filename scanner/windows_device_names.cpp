/*
 * Decides whether a file name falls under the Windows device rules beyond the classic table, with
 * a cheap byte check in front. WindowsDeviceRule cuts the name at its first dot or colon and drops
 * trailing blanks to get the device part. It asks deviceKind what that part is, then turns the
 * kind, a colon and any dropped blanks into a NameRule. deviceKind chooses by the part's length
 * and matches words through startsAs, ignoring ASCII case. MayBeWindowsDevice looks only at the
 * first three listed bytes and answers false when none of the six three-letter starts match.
 */
#include "scanner/windows_device_names.h"

#include "common/text/ascii_case.h"

namespace {

enum class DeviceKind { None, Classic, Console, Superscript };

// The first length units of name equal word (lower-case ASCII) without regard to ASCII case.
bool startsAs(const std::u16string& name, std::size_t length, std::u16string_view word) {
  // Callers pass the device-part length, which never exceeds name.size(), so every index read
  // below stays inside name.
  if (length < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (qevLowerAscii(name[i]) != word[i]) return false;
  }
  return true;
}

// The switch on length makes each match exact: the whole device part must be the word. "com1" and
// "COM¹" qualify, but "com10" and "com0" fall to None.
DeviceKind deviceKind(const std::u16string& name, std::size_t length) {
  switch (length) {
    case 3:
      for (const std::u16string_view device : {u"con", u"prn", u"aux", u"nul"}) {
        if (startsAs(name, length, device)) return DeviceKind::Classic;
      }
      return DeviceKind::None;
    case 4: {
      if (!startsAs(name, length, u"com") && !startsAs(name, length, u"lpt")) return DeviceKind::None;
      const char16_t digit = name[3];
      if (digit >= u'1' && digit <= u'9') return DeviceKind::Classic;
      // Only the three superscript digits ¹, ² and ³ count here; other digits give None.
      if (digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3') return DeviceKind::Superscript;
      return DeviceKind::None;
    }
    case 6:
      return startsAs(name, length, u"conin$") ? DeviceKind::Console : DeviceKind::None;
    case 7:
      return startsAs(name, length, u"conout$") ? DeviceKind::Console : DeviceKind::None;
    default:
      return DeviceKind::None;
  }
}

}  // namespace

bool MayBeWindowsDevice(std::string_view listedName) {
  // A name shorter than three bytes cannot begin any device name.
  if (listedName.size() < 3) return false;
  // Every device name begins with one of these: con, conin$ and conout$ with con.
  for (const std::string_view start : {"con", "prn", "aux", "nul", "com", "lpt"}) {
    // Only the first three bytes are compared, so "conin$", "conout$", "com7" and "lpt¹" all pass
    // through their three-letter start.
    if (qevEqualsIgnoringAsciiCase(listedName.substr(0, 3), start)) return true;
  }
  return false;
}

NameRule WindowsDeviceRule(const std::u16string& name) {
  // A colon ends the device part just as a dot does.
  const std::size_t separator = name.find_first_of(u".:");
  const std::size_t end = separator == std::u16string::npos ? name.size() : separator;
  std::size_t stem = end;
  while (stem > 0 && name[stem - 1] == u' ') --stem;
  const DeviceKind kind = deviceKind(name, stem);
  if (kind == DeviceKind::None) return NameRule::None;
  // The colon is checked before the blanks, so "con :x" answers DeviceColon, not DeviceBlank.
  if (separator != std::u16string::npos && name[separator] == u':') return NameRule::DeviceColon;
  if (stem != end) return NameRule::DeviceBlank;
  if (kind == DeviceKind::Console) return NameRule::ConsoleDevice;
  if (kind == DeviceKind::Superscript) return NameRule::SuperscriptPort;
  // A classic device alone or followed directly by a dot, such as "nul" or "con.asp", answers
  // None.
  return NameRule::None;
}
