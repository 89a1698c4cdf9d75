#pragma once
#include <string>

// One entry of the record table: the texts of one list row, as ANSI (UTF-8) strings.
struct RecordRow {
  bool used = false;
  std::string name;      // column 1
  std::string kind;      // column 2
  std::string size;      // column 3
  std::string state;     // column 5
  std::string path;      // column 6
  std::string recordId;  // column 7, the row's filenameid
  std::string rule;      // code of the rule that made the name special ("" before codes were kept)
  std::string reason;    // column 8, the rule as the operator reads it ("设备名", ...)
  // The stored values behind the texts, for output that programs read.
  std::string fileType;    // filetype: "1" file, "2" directory
  std::string fileSize;    // filesize in bytes, as stored
  std::string stateCode;   // CompactDatabase: "0" not marked, "2" marked, "1" handled by a pass
  std::string recordedAt;  // column 4: filetime, the local time the scanner recorded the row ("" if none)
};

inline constexpr const char* kBadNameText = "（文件名有错误）";
inline constexpr const char* kFileKindText = "文件";
inline constexpr const char* kDirectoryKindText = "目录";

// A stored name or path (Base64 of UTF-16LE bytes) as ANSI text; "（文件名有错误）" when it decodes
// to nothing or to more than 102,399 bytes, "" when the conversion fails.
std::string qevRecordNameText(const std::string& base64);

// "文件" for filetype "1", "目录" for "2", "（未知）" otherwise.
std::string qevRecordKindText(const std::string& fileType);

// For files: "<n / 1024> KB" when n > 1024, else "<n> B"; "---" for any other kind.
std::string qevRecordSizeText(const std::string& fileType, const std::string& fileSize);
