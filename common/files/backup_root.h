#pragma once

// The folder at the root of a volume that holds the backup trees of cleaning passes. The cleaning
// pass moves entries into it; the scanner never walks it as part of a site.
inline constexpr const char* kBackupRootName = "qev_dot_file_backup";
