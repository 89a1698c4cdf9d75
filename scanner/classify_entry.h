#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/walk.h"
#include "scanner/entry_description.h"
#include "scanner/scan_session.h"

// Counts the entry, prints its progress line and, when a rule of the session's set matches its
// name, counts it as special and hands it to the recorder with that rule. 1 special, 0 not.
int ClassifyEntry(ScanSession& session, const EntryDescription& entry);

// The two halves of ClassifyEntry, for the walk, which looks closer at an entry only when its
// name may be special. CountEntry counts one listed entry (kind of EntryDescription) and prints
// its progress line with the name's listed bytes; it allocates nothing once the console's buffer
// is there. RecordSpecial counts the entry as special and hands it to the recorder with the rule.
void CountEntry(ScanSession& session, int kind, std::string_view ansiName);
void RecordSpecial(ScanSession& session, const EntryDescription& entry, NameRule rule);

// The case-collision rule over one directory listing, read once by the walk before its entries
// are visited: every member of a group of names that differ only in letter case is counted as
// special and recorded with that rule now, unless a rule of its own name matches, which records
// it when it is visited. Nothing when the session's set has no such rule. Answers how many were
// recorded here. Only this one listing's names are held, and only while it is looked at.
int ClassifyListing(ScanSession& session, const std::string& directory,
                    const std::vector<sorrel::platform::WalkEntry>& entries);
