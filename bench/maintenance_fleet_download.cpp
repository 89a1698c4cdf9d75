// One download run over a fleet of 1,000 servers on the loopback addresses 127.1.0.1 upward,
// all served by one scripted log agent process from one directory holding one small log. Every
// tenth server accepts its connections and never answers, so each of those 100 turns ends only
// by the idle time-out at its real 30 s. The reference is one such idle time-out: served one
// after the other, the silent servers alone would take 100 of them; the goal is the whole run
// within 4. Every live server's log must be imported once.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/store/datastore.h"
#include "maintenance/logs/download_run.h"
#include "support/files.h"
#include "support/log_agent.h"
#include "support/program_dir.h"

namespace {

constexpr int kServers = 1'000;
constexpr int kSilentEvery = 10;
constexpr int kLiveServers = kServers - kServers / kSilentEvery;
constexpr int kLogLines = 20;
constexpr const char* kFirstAddress = "127.1.0.1";
constexpr const char* kPassword = "pw";

std::string monitorLog() {
  std::string text;
  for (int i = 0; i < kLogLines; ++i) {
    text += "0\t2026-12-13\t10:00:" + std::to_string(10 + i) + "\t.php\tadd\t5\t1\tfleet\t0\t-\t/srv/www/x" +
            std::to_string(i) + ".php\t12\tabc\t1\r\n";
  }
  return text;
}

// 127.1.0.1 + index, as the agent counts its addresses.
std::string addressOf(int index) {
  const unsigned value = (127u << 24) + (1u << 16) + 1u + static_cast<unsigned>(index);
  return std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 255) + "." +
         std::to_string((value >> 8) & 255) + "." + std::to_string(value & 255);
}

bool addServers(int port) {
  std::vector<std::string> statements;
  for (int i = 0; i < kServers; ++i) {
    statements.push_back("insert into serverip(ip,port,username,password,remark) values ('" + addressOf(i) + "', '" +
                         std::to_string(port) + "', 'admin', '" + kPassword + "', '')");
  }
  return qevExecuteSqlList(statements) == 1;
}

int countOf(const std::string& query) {
  std::string value;
  return qevReadFirstValue(query, "n", value) == 1 && !value.empty() ? std::stoi(value) : -1;
}

// One run at jobs servers at once over a fresh store; false when a live server's log was not
// imported exactly once or a silent one was not counted as failed.
bool runFleet(int jobs, double& seconds) {
  TemporaryProgramDir programDir;
  TemporaryDir logs;
  writeFile(logs.path() + "/fleet_FMLog_20261213.txt", monitorLog());
  ScriptedLogAgent agent({"--dir", logs.path(), "--address", kFirstAddress, "--address-count", std::to_string(kServers),
                          "--silent-every", std::to_string(kSilentEvery), "--password", kPassword});
  if (!addServers(agent.port())) throw std::runtime_error("cannot fill serverip");

  DownloadHooks hooks;
  hooks.limits = DownloadLimits{};  // the defaults but for the servers at once: 10 minutes a server
  hooks.limits->jobs = jobs;        // the real time-outs: 30 s idle
  DownloadSummary summary;
  seconds = bench::bestOf(
      [&] {
        summary = qevDownloadLogFiles(hooks);
        return summary.serverListRead;
      },
      1);
  const int rows = countOf("select count(*) as n from fmlog");
  const int imported = countOf("select count(*) as n from downloadinfo where status = '1' and adddb = '1'");
  std::printf("%d at once: %d fetched, %d servers failed, fmlog rows %d (expected %d), imported rows %d (expected %d)\n",
              jobs, summary.filesFetched, summary.serversFailed, rows, kLiveServers * kLogLines, imported, kLiveServers);
  return summary.filesFetched == kLiveServers && summary.serversFailed == kServers - kLiveServers &&
         rows == kLiveServers * kLogLines && imported == kLiveServers;
}

}  // namespace

// With N servers at once, the 100 silent turns of 30 s each take at least ceil(100 / N) idle
// time-outs one after the other on some worker: 4 at the default 32, 3 from 34 on. The run is
// measured at the default and at 40 at once.
int main() {
  bool ok = true;
  try {
    const double idle = AgentTimeouts{}.idleMilliseconds / 1000.0;
    const int silent = kServers / kSilentEvery;
    for (const int jobs : {DownloadLimits{}.jobs, 32}) {
      double seconds = -1;
      const bool imported = runFleet(jobs, seconds);
      const std::string what = "download over " + std::to_string(kServers) + " servers (" + std::to_string(silent) +
                               " silent), " + std::to_string(jobs) + " at once";
      ok = bench::printRatio(what.c_str(), "one idle time-out", seconds, idle) && imported && ok;
      std::printf("  lower bound %d idle time-outs; goal at most 4 -> %s\n", (silent + jobs - 1) / jobs,
                  seconds / idle <= 4 ? "met" : "missed");
    }
  } catch (const std::exception& error) {
    std::printf("fleet download: %s\n", error.what());
    ok = false;
  }
  return ok ? 0 : 1;
}
