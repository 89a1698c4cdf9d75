#pragma once
#include <functional>
#include <string>

class Prompter;
class RecordListHost;

// Commands of the record list whose steps do not depend on the toolkit.
namespace desktop {

inline constexpr const char* kOpenFolderCaption = "打开文件所在目录";
inline constexpr const char* kSelectFileFirstMessage = "请先选择文件！";
inline constexpr const char* kOpenFolderFailedMessage = "打开文件所在目录失败，请重试！";

// Command 32777: shows the entry last right-clicked in its folder. No entry yet (or a path
// longer than a long path may be): "请先选择文件！"; showInFolder failing (or missing):
// "打开文件所在目录失败，请重试！". Both with the question icon.
void qevOpenContainingFolder(Prompter& prompter, const std::function<bool(const std::u16string&)>& showInFolder);

// The date range buttons (kRangeToday ... of record_query.h): the range becomes the list's, and
// the list shows its rows; the range buttons stay disabled meanwhile.
void qevShowRecordsOfRange(RecordListHost& window, int rangeCode);

}  // namespace desktop
