#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/names/name_rules.h"

// A wide table of reserved names: 100 slots, used in order, each name 1..31 characters.
struct ReservedNameSlot {
  std::uint32_t used = 0;  // 1 = used
  std::u16string name;
};

class ReservedNameTable {
 public:
  static constexpr std::size_t kSlots = 100;
  static constexpr std::size_t kMaxNameLength = 31;

  // Zeroes the table, then gives each name the next slot when its ANSI length and its wide
  // length are both 1..31; other names are skipped. Stops when every slot is used.
  void fill(const std::vector<std::string>& ansiNames);

  const std::array<ReservedNameSlot, kSlots>& slots() const { return slots_; }

 private:
  std::array<ReservedNameSlot, kSlots> slots_{};
};

// "con.", "prn.", "aux.", "nul.", "COM1." .. "COM9.", "LPT1." .. "LPT9." (22 names).
std::vector<std::string> DottedReservedNames();
// The same without the dots (22 names).
std::vector<std::string> PlainReservedNames();

// Both tables, built once per run before the scan list is read.
struct ReservedNames {
  ReservedNameTable dotted;
  ReservedNameTable plain;
  // Filled by build() for mayBeSpecial: the names of both tables as bytes, by their first
  // letter (lower case); a name that is not ASCII sets notAscii.
  struct NameBytes {
    std::string bytes;
    bool dotted = false;
  };
  std::array<std::vector<NameBytes>, 128> byFirstLetter{};
  bool notAscii = false;

  void build();
  // True for a name the Windows shell cannot handle: a reserved name, a reserved name followed
  // by a dot and anything, or a name that ends in a dot or a space.
  bool isSpecial(const std::u16string& name) const { return standardRule(name) != NameRule::None; }
  // False only for a name (its listed bytes, the lossless UTF-8 form of its UTF-16 name) that
  // standardRule finds not special. A name that ends in neither a dot nor a space and begins with
  // none of the first letters of the tables costs a look at two bytes; the rest are compared
  // with the tables byte by byte, which decides as standardRule does while every table name is
  // ASCII (an ASCII unit is one byte, any other begins with a byte of 0x80 or more).
  bool mayBeSpecial(std::string_view listedName) const;
  // Which of those three it is: Device, DeviceExtension (also for a reserved name and a final
  // dot) or TrailingDotOrSpace; None for a name that is not special.
  NameRule standardRule(const std::u16string& name) const;
};
