/*
 * Turns one download event into the operator's line of text, choosing the wording by kind and
 * filling in the server ip, file name, count and size.
 */
#include "maintenance/logs/download_events.h"

namespace {

// Picks one of two fixed texts from the imported flag; used by both Fetched and ImportedAgain.
std::string importText(bool imported) { return imported ? "已导入数据库" : "导入数据库失败"; }

}  // namespace

std::string qevDownloadEventText(const DownloadEvent& event) {
  const std::string server = "服务器 " + event.ip + "：";
  const std::string file = event.ip + " " + event.name;
  // count is the number of files listed for Listed, and the number left over for ListCut,
  // OutOfTime and DiskFull.
  const std::string left = std::to_string(event.count);
  switch (event.kind) {
    using Kind = DownloadEvent::Kind;
    case Kind::NoSession: return server + "无法连接日志代理或会话被拒绝，跳过";
    case Kind::NoList: return server + "读取日志文件列表失败，跳过";
    case Kind::PasswordRefused: return server + "密码错误，跳过";
    case Kind::Listed: return server + "列出 " + std::to_string(event.count) + " 个日志文件";
    case Kind::ListCut: return server + "本次最多处理 9999 个文件，其余 " + left + " 个留待下次下载";
    case Kind::OutOfTime: return server + "已用完本次下载给每个服务器的时间，其余 " + left + " 个文件留待下次下载";
    case Kind::DiskFull: return server + "下载目录所在磁盘剩余空间不足，其余 " + left + " 个文件留待下次下载";
    case Kind::Fetched:
      return "已下载：" + file + "（" + std::to_string(event.size) + " 字节），" + importText(event.imported);
    case Kind::ImportedAgain: return "已下载过，重新导入：" + file + "，" + importText(event.imported);
    case Kind::AlreadyFetched: return "已经下载过，跳过：" + file;
    case Kind::SizeRefused: return "文件大小不在允许范围内，跳过：" + file;
    case Kind::FetchFailed: return "下载或校验失败：" + file;
    case Kind::StoreFailed: return "保存失败：" + file;
  }
  // Reached only for a kind value that none of the cases names; the text is then empty.
  return {};
}
