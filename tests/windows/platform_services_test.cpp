// The Windows services behind the platform headers that the other suites do not reach: shared
// files under share-mode locks, the process list, Winsock time-outs and caps.
#include <winsock2.h>  // only to be the peer of the TCP client
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/platform/locked_file.h"
#include "common/platform/path_rules.h"
#include "common/platform/process.h"
#include "common/platform/system.h"
#include "common/platform/tcp_client.h"
#include "windows_fixture.h"

namespace {

using namespace sorrel::platform;

// Gives each test a temporary directory, with path() naming files inside it.
class SharedFiles : public sorrel::windows_test::TemporaryTree {};

TEST_F(SharedFiles, AWriterKeepsOthersOutUntilItLetsGo) {
  const std::string ini = path("Sorrelscan.ini");
  // Three attempts, as the count of sharing violations checked below shows, so a refused open
  // gives up quickly.
  const LockRetry brief{3, 10};
  {
    const LockedFile writer = LockedFile::openForUpdate(ini, brief);
    ASSERT_TRUE(writer.isOpen());
    ASSERT_TRUE(writer.replace("[Sorrelscan]\r\nrefscanlog=1\r\n"));
    const LockedFile reader = LockedFile::openForReading(ini, brief);
    // While the writer holds the file, both a reader and an appender are refused.
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.error(), FileError::SharingViolation);
    EXPECT_EQ(reader.sharingViolations(), 3);
    EXPECT_FALSE(LockedFile::openForAppend(ini, brief).isOpen());
  }
  // The writer closed at the end of the block above, so reading now succeeds.
  const LockedFile reader = LockedFile::openForReading(ini, brief);
  ASSERT_TRUE(reader.isOpen());
  std::string text;
  EXPECT_TRUE(reader.readAll(1024, text));
  EXPECT_EQ(text, "[Sorrelscan]\r\nrefscanlog=1\r\n");
  const LockedFile secondReader = LockedFile::openForReading(ini, brief);
  EXPECT_TRUE(secondReader.isOpen()) << "readers share the file";
  // A missing file reports NotFound, not a sharing violation.
  EXPECT_EQ(LockedFile::openForReading(path("missing.txt"), brief).error(), FileError::NotFound);
}

TEST_F(SharedFiles, AppendsGoToTheEndAndAReplaceCutsTheRest) {
  const std::string log = path("__Sorrelscan.log");
  {
    const LockedFile file = LockedFile::openForAppend(log, LockRetry{});
    ASSERT_TRUE(file.append("one\r\n") && file.append("two\r\n"));
  }
  {
    const LockedFile file = LockedFile::openForAppend(log, LockRetry{});
    // Opened afresh, the append still lands after the earlier two lines.
    ASSERT_TRUE(file.append("three\r\n"));
  }
  {
    const LockedFile file = LockedFile::openForUpdate(log, LockRetry{});
    std::string text;
    ASSERT_TRUE(file.readAll(1024, text));
    EXPECT_EQ(text, "one\r\ntwo\r\nthree\r\n");
    // The file held 17 bytes; the replace leaves just the 1 byte written, with no tail from the
    // old content.
    ASSERT_TRUE(file.replace("x"));
  }
  std::string text;
  ASSERT_TRUE(readFileUnlocked(log, 1024, text));
  EXPECT_EQ(text, "x");
}

TEST(NameMatches, WildcardsAndSetsWithAndWithoutCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool ignoreCase;
    bool matches;
  };
  // '*' matches any run, including an empty one; '?' matches exactly one character; brackets give
  // a set, and '!' negates it; the leading '_' is literal, so a name without it fails.
  const Case cases[] = {
      {"_*_fmlog_20*.txt", "_10.0.0.1_fmlog_2026-12-01.txt", false, true},
      {"_*_fmlog_20*.txt", "_10.0.0.1_FMLOG_2026.TXT", true, true},
      {"_*_fmlog_20*.txt", "_10.0.0.1_FMLOG_2026.TXT", false, false},
      {"_*_fmlog_20*.txt", "10.0.0.1_fmlog_2026.txt", false, false},
      {"file?.dat", "file1.dat", false, true},
      {"file?.dat", "file12.dat", false, false},
      {"file[0-9].dat", "file7.dat", false, true},
      {"file[!0-9].dat", "file7.dat", false, false},
      {"*", "", false, true},
      {"a*b*c", "aXbYbZc", false, true},
      {"名字*.TXT", "名字ä.txt", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nameMatches(c.pattern, c.name, c.ignoreCase), c.matches) << c.pattern << " / " << c.name;
  }
}

TEST(ProcessList, NamesThisProgramWithItsDirectory) {
  std::string self;
  ASSERT_TRUE(executablePath(self));
  std::vector<ProcessEntry> entries;
  ASSERT_EQ(listProcesses(entries), ProcessListResult::listed);
  bool found = false;
  for (const ProcessEntry& entry : entries) {
    if (entry.pid != static_cast<ProcessId>(GetCurrentProcessId())) continue;
    found = true;
    // Directory and name are joined and compared with samePathText, so differences in case or
    // slash kind do not fail the match.
    EXPECT_TRUE(samePathText(qevJoinPath(entry.directory, entry.name), self)) << entry.directory << " " << entry.name;
  }
  EXPECT_TRUE(found);
}

// A peer on 127.0.0.1 that accepts one connection, reads the request, then behaves as asked.
class Peer {
 public:
  enum class Behaviour { AnswerAndClose, StaySilent, SendTooMuch };

  explicit Peer(Behaviour behaviour) {
    // Winsock must be started before the first socket call.
    sorrel::platform::startNetworking();
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address carries port 0, so the system picks a free port, and getsockname reads it
    // back.
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 1);
    // The thread is started last, after port_ is set, so port() is valid as soon as the
    // constructor returns.
    thread_ = std::thread([this, behaviour] { serve(behaviour); });
  }
  ~Peer() {
    // Closing the listener makes a pending accept fail, so serve returns and the join finishes
    // even when no client ever connected.
    closesocket(listener_);
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  std::string request;

 private:
  void serve(Behaviour behaviour) {
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    char buffer[64];
    // A single receive of up to 64 bytes is enough for the short requests the tests send.
    const int got = recv(client, buffer, sizeof buffer, 0);
    if (got > 0) request.assign(buffer, static_cast<std::size_t>(got));
    if (behaviour == Behaviour::AnswerAndClose) send(client, "answer", 6, 0);
    if (behaviour == Behaviour::SendTooMuch) {
      // Four blocks of 4096 bytes make 16384, well beyond the 1024-byte cap that the client is
      // given.
      const std::string block(4096, 'x');
      for (int i = 0; i < 4; ++i) send(client, block.data(), static_cast<int>(block.size()), 0);
    }
    // 1500 ms of silence outlasts the 300 ms idle limit but not the 5000 ms deadline, so the idle
    // limit is what ends the wait.
    if (behaviour == Behaviour::StaySilent) Sleep(1500);
    closesocket(client);
  }

  SOCKET listener_ = INVALID_SOCKET;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

TEST(TcpClient, OneRequestOneAnswerWithEveryWaitBounded) {
  TcpTimeouts quick;
  quick.connectMilliseconds = 2000;
  quick.idleMilliseconds = 300;
  quick.deadlineMilliseconds = 5000;
  std::string answer;
  {
    Peer peer(Peer::Behaviour::AnswerAndClose);
    // A peer that answers and then closes yields Closed, with the whole answer kept.
    EXPECT_EQ(tcpExchange("127.0.0.1", peer.port(), "hello", 0, 1024, quick, answer), TcpOutcome::Closed);
    EXPECT_EQ(answer, "answer");
  }
  {
    Peer peer(Peer::Behaviour::StaySilent);
    EXPECT_EQ(tcpExchange("127.0.0.1", peer.port(), "hello", 0, 1024, quick, answer), TcpOutcome::TimedOut);
    EXPECT_TRUE(answer.empty());
  }
  {
    Peer peer(Peer::Behaviour::SendTooMuch);
    EXPECT_EQ(tcpExchange("127.0.0.1", peer.port(), "hello", 0, 1024, quick, answer), TcpOutcome::TooLong);
  }
  // A host name is refused as an address, and so is port 0.
  EXPECT_EQ(tcpExchange("localhost", 80, "x", 0, 16, quick, answer), TcpOutcome::BadAddress);
  EXPECT_EQ(tcpExchange("127.0.0.1", 0, "x", 0, 16, quick, answer), TcpOutcome::BadAddress);
  // A port nobody listens on: refused at once.
  std::uint16_t closedPort = 0;
  { closedPort = Peer(Peer::Behaviour::AnswerAndClose).port(); }
  EXPECT_EQ(tcpExchange("127.0.0.1", closedPort, "x", 0, 16, quick, answer), TcpOutcome::ConnectFailed);
}

}  // namespace
