#include "maintenance/logs/download_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "common/files/paths.h"
#include "common/text/decimal_text.h"
#include "maintenance/logs/agent_fetch.h"
#include "maintenance/logs/agent_listing.h"
#include "maintenance/logs/agent_protocol.h"
#include "maintenance/logs/download_directory.h"
#include "maintenance/logs/download_records.h"
#include "maintenance/logs/log_import.h"
#include "maintenance/logs/server_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kServerListUnreadable = "读取服务器IP列表失败，请先导入服务器IP！";
constexpr const char* kNoServers = "未找到服务器记录，请先导入服务器设置！";

constexpr std::uint64_t kMiB = 1'048'576;
// Listed bytes of the fetches under way at once: a fetch holds its answer and the inflated file,
// about twice its listed size, so agents listing large files cannot make the run hold more than
// about twice this in memory however many servers are served at once.
constexpr std::uint64_t kMaxBytesInFlight = 256 * kMiB;
constexpr auto kStopCheckPeriod = std::chrono::milliseconds(500);
constexpr auto kLastMomentOfATurn = std::chrono::milliseconds(100);

std::string diskFullText(std::uint64_t floor) {
  return "下载目录所在磁盘的剩余空间已接近下限（保留 " + std::to_string((floor + kMiB - 1) / kMiB) +
         " MB），本次下载不再下载新文件，其余文件留待下次下载。";
}

// One server's turn: its counts, handed on once every earlier turn has been, and its events,
// handed on at once while it is the first unfinished turn, else kept until it is.
struct Turn {
  std::size_t index = 0;
  std::vector<DownloadEvent> events;  // guarded by the run's report lock
  DownloadSummary counts;
  bool done = false;
  // Files that needed a request but were left for the next run, by reason.
  std::uint64_t leftForSlots = 0;
  std::uint64_t leftForTime = 0;
  std::uint64_t leftForDisk = 0;
  Clock::time_point end;
};

DownloadEvent eventOf(DownloadEvent::Kind kind, const std::string& ip, const std::string& name = {},
                      std::uint64_t count = 0) {
  DownloadEvent event;
  event.kind = kind;
  event.ip = ip;
  event.name = name;
  event.count = count;
  return event;
}

class DownloadRun {
 public:
  explicit DownloadRun(const DownloadHooks& hooks)
      : hooks_(hooks), limits_(hooks.limits ? *hooks.limits : qevReadDownloadLimits()),
        directory_(qevDownloadDirectory()) {}

  DownloadSummary run() {
    if (qevLoadServerRows(servers_) != 1) {
      show(kServerListUnreadable);
      return summary_;
    }
    if (servers_.empty()) show(kNoServers);
    keepFirstOfEachIp();
    turns_.resize(servers_.size());
    for (std::size_t i = 0; i < turns_.size(); ++i) turns_[i].index = i;
    qevCreateDirectoryChain(directory_);
    serveAll();
    for (std::size_t i = 0; i < turns_.size(); ++i) finish(i);  // turns a stop left out
    summary_.serverListRead = true;
    summary_.stopped = stopped_;
    summary_.diskFull = diskFull_;
    return summary_;
  }

 private:
  // Two rows of one address would store into the same local files at the same time.
  void keepFirstOfEachIp() {
    std::set<std::string> seen;
    std::erase_if(servers_, [&seen](const ServerRow& server) { return !seen.insert(server.ip).second; });
  }

  void serveAll() {
    const std::size_t workers =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(1, limits_.jobs)), servers_.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
      try {
        threads.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;  // fewer workers serve the same servers
      }
    }
    work();
    for (std::thread& thread : threads) thread.join();
  }

  void work() {
    for (;;) {
      const std::size_t index = nextServer_++;
      if (index >= servers_.size() || !keepRunning()) return;
      visit(servers_[index], turns_[index]);
      finish(index);
    }
  }

  bool keepRunning() {
    std::lock_guard lock(keepMutex_);
    if (stopped_) return false;
    if (!hooks_.keepRunning || hooks_.keepRunning()) return true;
    stopped_ = true;
    return false;
  }


  void show(const std::string& text) const {
    if (hooks_.show) hooks_.show(text, MessageIcon::Question);
  }

  void report(Turn& turn, DownloadEvent event) {
    std::lock_guard lock(reportMutex_);
    if (turn.index == reported_) {
      if (hooks_.onEvent) hooks_.onEvent(event);
    } else {
      turn.events.push_back(std::move(event));
    }
  }
  void report(Turn& turn, DownloadEvent::Kind kind, const std::string& ip, const std::string& name = {},
              std::uint64_t count = 0) {
    report(turn, eventOf(kind, ip, name, count));
  }

  // Hands on every finished turn that has no unfinished turn before it, in server order, then
  // what the first unfinished turn has kept so far.
  void finish(std::size_t index) {
    std::lock_guard lock(reportMutex_);
    turns_[index].done = true;
    while (reported_ < turns_.size()) {
      Turn& turn = turns_[reported_];
      for (const DownloadEvent& event : turn.events) {
        if (hooks_.onEvent) hooks_.onEvent(event);
      }
      std::vector<DownloadEvent>().swap(turn.events);
      if (!turn.done) break;
      add(turn.counts);
      ++reported_;
    }
  }

  void add(const DownloadSummary& counts) {
    summary_.servers += counts.servers;
    summary_.serversFailed += counts.serversFailed;
    summary_.filesFetched += counts.filesFetched;
    summary_.filesFailed += counts.filesFailed;
    summary_.filesAlreadyFetched += counts.filesAlreadyFetched;
    summary_.filesImportedAgain += counts.filesImportedAgain;
    summary_.filesNotStored += counts.filesNotStored;
    summary_.filesLeft += counts.filesLeft;
  }

  void visit(const ServerRow& server, Turn& turn) {
    ++turn.counts.servers;
    turn.end = Clock::now() + std::chrono::seconds(limits_.serverSeconds);
    AgentTimeouts timeouts = hooks_.timeouts;
    timeouts.turnEnd = turn.end;
    AgentSession session;
    if (qevOpenAgentSession(server.ip, qevReadDecimal(server.port), server.password, session, timeouts) != 1) {
      ++turn.counts.serversFailed;
      report(turn, DownloadEvent::Kind::NoSession, server.ip);
      return;
    }
    // A turn keeps at most as many listed files as a run may request: a list of a million lines
    // from each of the servers served at once would not fit in memory.
    std::vector<AgentLogFile> files;
    std::uint64_t cut = 0;
    const int listed = qevListAgentLogFiles(session, [&files, &cut](const AgentLogFile& file) {
      if (files.size() < kListedFileSlots) {
        files.push_back(file);
      } else {
        ++cut;
      }
    });
    if (listed != 1) {
      ++turn.counts.serversFailed;
      report(turn, listed == 3 ? DownloadEvent::Kind::PasswordRefused : DownloadEvent::Kind::NoList, server.ip);
      return;
    }
    report(turn, DownloadEvent::Kind::Listed, server.ip, {}, files.size() + cut);
    turn.leftForSlots += cut;
    for (const AgentLogFile& file : files) {
      if (!keepRunning()) break;
      handle(session, file, turn);
    }
    reportLeft(turn, server.ip);
  }

  void reportLeft(Turn& turn, const std::string& ip) {
    turn.counts.filesLeft += static_cast<int>(turn.leftForSlots + turn.leftForTime + turn.leftForDisk);
    if (turn.leftForSlots > 0) report(turn, DownloadEvent::Kind::ListCut, ip, {}, turn.leftForSlots);
    if (turn.leftForDisk > 0) report(turn, DownloadEvent::Kind::DiskFull, ip, {}, turn.leftForDisk);
    if (turn.leftForTime > 0) {
      ++turn.counts.serversFailed;
      report(turn, DownloadEvent::Kind::OutOfTime, ip, {}, turn.leftForTime);
    }
  }

  void handle(const AgentSession& session, const AgentLogFile& file, Turn& turn) {
    const std::string& ip = session.ip;
    const long long size = qevReadDecimal(file.sizeText);
    if (size < agent_protocol::kMinFileBytes || size > agent_protocol::kMaxFileBytes) {
      report(turn, DownloadEvent::Kind::SizeRefused, ip, file.name);
      return;
    }
    // A failed lookup fetches the file again rather than leave it behind: its rows replace the
    // ones it gave before. A file that has grown since it was fetched is fetched again too.
    FetchedLog fetched;
    if (qevReadFetchedLog(ip, file.name, fetched) == 1 && fetched.size >= static_cast<std::uint64_t>(size)) {
      if (fetched.imported) {
        ++turn.counts.filesAlreadyFetched;
        report(turn, DownloadEvent::Kind::AlreadyFetched, ip, file.name);
        return;
      }
      if (importStored(ip, file.name, turn)) return;
    }
    const auto bytes = static_cast<std::uint64_t>(size);
    // Nor is a file begun in the turn's last moment: the exchanges that ended the turn stop a
    // little before its end, and a wait cut to almost nothing would only count it as failed.
    if (Clock::now() + kLastMomentOfATurn >= turn.end) {
      ++turn.leftForTime;
      return;
    }
    if (!takeRequest()) {
      ++turn.leftForSlots;
      return;
    }
    if (!reserveDisk(bytes)) {
      giveBackRequest();
      ++turn.leftForDisk;
      return;
    }
    if (!reserveMemory(bytes, turn.end)) {
      releaseDisk(bytes);
      giveBackRequest();
      ++turn.leftForTime;
      return;
    }
    fetch(session, file, bytes, turn);
    releaseDisk(bytes);
  }

  // A file fetched by an earlier run whose rows did not go in: its stored copy is imported.
  // False when there is no readable copy (it is then fetched again).
  bool importStored(const std::string& ip, const std::string& name, Turn& turn) {
    std::string path;
    if (qevLocalLogPath(directory_, ip, name, path) != 1) return false;
    DownloadEvent event;
    event.kind = DownloadEvent::Kind::ImportedAgain;
    event.ip = ip;
    event.name = name;
    {
      std::lock_guard lock(storeMutex_);
      DownloadRecordValues values;
      if (qevImportLogFile(ip, path, &event.imported, qevMarkImportedSteps(ip, name, values)) != 1) return false;
      if (!event.imported) qevMarkLogImported(ip, name, false);
    }
    ++turn.counts.filesImportedAgain;
    if (!event.imported) ++turn.counts.filesNotStored;
    report(turn, std::move(event));
    return true;
  }

  void fetch(const AgentSession& session, const AgentLogFile& file, std::uint64_t size, Turn& turn) {
    const std::string& ip = session.ip;
    std::string content;
    const bool fetched = qevFetchAgentLogFile(session, file, content) == 1;
    std::string path;
    const bool stored = fetched && qevLocalLogPath(directory_, ip, file.name, path) == 1 &&
                        qevStoreDownloadedLog(path, content) == 1;
    std::string().swap(content);  // the import reads the stored file; one copy in memory at a time
    releaseMemory(size);
    if (!stored) {
      ++turn.counts.filesFailed;
      report(turn, fetched ? DownloadEvent::Kind::StoreFailed : DownloadEvent::Kind::FetchFailed, ip, file.name);
      return;
    }
    DownloadEvent event;
    event.kind = DownloadEvent::Kind::Fetched;
    event.ip = ip;
    event.name = file.name;
    event.size = size;
    {
      // The row is written once the file stands under its name, in the transaction of the file's
      // rows: a kill before the commit leaves a stored file without a row, fetched again by the
      // next run. When the rows are refused the row still records the file, as not imported.
      std::lock_guard lock(storeMutex_);
      DownloadRecordValues values;
      qevImportLogFile(ip, path, &event.imported, qevRecordImportedSteps(ip, file.name, size, values));
      if (!event.imported && qevRecordDownload(ip, file.name, size) == 1) qevMarkLogImported(ip, file.name, false);
    }
    ++turn.counts.filesFetched;
    if (!event.imported) ++turn.counts.filesNotStored;
    report(turn, std::move(event));
  }

  // Only files actually requested take one of the run's requests.
  bool takeRequest() {
    std::lock_guard lock(budgetMutex_);
    if (requests_ >= kListedFileSlots) return false;
    ++requests_;
    return true;
  }
  void giveBackRequest() {
    std::lock_guard lock(budgetMutex_);
    --requests_;
  }

  // Room for a file of size bytes above the floor, counting the fetches under way. Once the
  // floor is reached no further file is fetched in this run. A file system that cannot be asked
  // is no reason to stop: storing then fails and says so.
  bool reserveDisk(std::uint64_t size) {
    std::uint64_t floor = 0;
    {
      std::lock_guard lock(budgetMutex_);
      if (diskFull_) return false;
      sorrel::platform::DiskSpace space;
      const bool known = hooks_.diskSpace ? hooks_.diskSpace(directory_, space)
                                          : sorrel::platform::diskSpaceOf(directory_, space);
      floor = qevFreeSpaceFloor(limits_, space.totalBytes);
      if (!known || space.availableBytes >= floor + diskReserved_ + size) {
        diskReserved_ += size;
        return true;
      }
      diskFull_ = true;
    }
    show(diskFullText(floor));
    return false;
  }
  void releaseDisk(std::uint64_t size) {
    std::lock_guard lock(budgetMutex_);
    diskReserved_ -= size;
  }

  // Waits (within the turn and while the run goes on) until the fetch fits the bytes in flight.
  bool reserveMemory(std::uint64_t size, Clock::time_point end) {
    std::unique_lock lock(memoryMutex_);
    while (inFlight_ > 0 && inFlight_ + size > kMaxBytesInFlight) {
      if (Clock::now() >= end || !keepRunning()) return false;
      memoryFreed_.wait_for(lock, kStopCheckPeriod);
    }
    inFlight_ += size;
    return true;
  }
  void releaseMemory(std::uint64_t size) {
    {
      std::lock_guard lock(memoryMutex_);
      inFlight_ -= size;
    }
    memoryFreed_.notify_all();
  }

  const DownloadHooks& hooks_;
  const DownloadLimits limits_;
  const std::string directory_;
  std::vector<ServerRow> servers_;
  std::vector<Turn> turns_;
  std::atomic<std::size_t> nextServer_{0};

  std::mutex keepMutex_;
  bool stopped_ = false;

  std::mutex reportMutex_;
  std::size_t reported_ = 0;
  DownloadSummary summary_;

  std::mutex budgetMutex_;
  std::size_t requests_ = 0;
  std::uint64_t diskReserved_ = 0;
  bool diskFull_ = false;

  std::mutex memoryMutex_;
  std::condition_variable memoryFreed_;
  std::uint64_t inFlight_ = 0;

  // Bookkeeping and imports go one at a time, whichever turn they come from.
  std::mutex storeMutex_;
};

}  // namespace

DownloadSummary qevDownloadLogFiles(const DownloadHooks& hooks) { return DownloadRun(hooks).run(); }
