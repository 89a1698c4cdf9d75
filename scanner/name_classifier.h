#pragma once
#include <string>
#include <string_view>

#include "common/names/name_rules.h"
#include "scanner/reserved_names.h"

// Decides for one name which rule of the chosen set makes it special. The rules of a name alone
// are checked here; the case-collision rule of the portable set needs a whole directory listing
// (case_collisions.h) and is applied by the walk.
class NameClassifier {
 public:
  // Builds the reserved-name tables (once per run) and takes the rule set.
  void build(NameRuleSet set = NameRuleSet::Standard);

  NameRuleSet ruleSet() const { return set_; }
  bool checksCaseCollisions() const { return set_ == NameRuleSet::Portable; }
  const ReservedNames& reserved() const { return reserved_; }

  // The first rule of the set that the name matches, in the order of NameRule; None when the
  // name is not special under the set. The standard rules decide exactly as they always have.
  NameRule ruleOf(const std::u16string& name) const;

  // False only for a name (its listed bytes) that ruleOf finds not special: a cheap first look,
  // so that the names of almost every entry are never converted.
  bool mayBeSpecial(std::string_view listedName) const;

 private:
  NameRuleSet set_ = NameRuleSet::Standard;
  ReservedNames reserved_;
};
