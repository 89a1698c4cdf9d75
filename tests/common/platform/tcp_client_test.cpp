// One request and one answer against peers on 127.0.0.1 that misbehave in every way a log
// agent can: silent, trickling, closing at once, answering too much, resetting, not there.
#include "common/platform/tcp_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using sorrel::platform::TcpOutcome;
using sorrel::platform::TcpTimeouts;
using sorrel::platform::tcpExchange;

// Short waits so that a peer that holds the client ends the exchange soon; the deadline is far
// unless a case is about the deadline.
constexpr TcpTimeouts kShort{2'000, 200, 60'000};

const char* outcomeName(TcpOutcome outcome) {
  switch (outcome) {
    case TcpOutcome::Closed: return "Closed";
    case TcpOutcome::BadAddress: return "BadAddress";
    case TcpOutcome::ConnectFailed: return "ConnectFailed";
    case TcpOutcome::SendFailed: return "SendFailed";
    case TcpOutcome::ReceiveFailed: return "ReceiveFailed";
    case TcpOutcome::TimedOut: return "TimedOut";
    case TcpOutcome::TooLong: return "TooLong";
  }
  return "?";
}

int boundSocket(sockaddr_in& address) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot bind a socket on 127.0.0.1");
  }
  return fd;
}

// A peer on 127.0.0.1 that accepts one connection and treats it as behave says; behave should
// return once stop is set. The peer is stopped and joined when the object goes away.
class LocalPeer {
 public:
  using Behaviour = std::function<void(int connection, const std::atomic<bool>& stop)>;

  explicit LocalPeer(Behaviour behave) : listener_(boundSocket(address_)) {
    if (listen(listener_, 8) != 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    thread_ = std::thread([this, behave = std::move(behave)] {
      pollfd waiting{listener_, POLLIN, 0};
      while (!stop_ && poll(&waiting, 1, 20) == 0) {
      }
      if (stop_) return;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      behave(connection, stop_);
      close(connection);
    });
  }
  ~LocalPeer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  LocalPeer(const LocalPeer&) = delete;
  LocalPeer& operator=(const LocalPeer&) = delete;

  std::uint16_t port() const { return ntohs(address_.sin_port); }

 private:
  sockaddr_in address_{};
  int listener_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void waitUntilStopped(const std::atomic<bool>& stop) {
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Reads exactly count bytes of the request (less when the client goes away).
std::string readRequest(int connection, std::size_t count) {
  std::string request;
  char buffer[4096];
  while (request.size() < count) {
    const ssize_t got = recv(connection, buffer, std::min(sizeof buffer, count - request.size()), 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  return request;
}

void sendAll(int connection, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t put = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}

// The close that follows sends a reset instead of an orderly end.
void resetOnClose(int connection) {
  const linger abort{1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

struct Exchange {
  TcpOutcome outcome;
  std::string answer;
};

Exchange exchangeWith(std::uint16_t port, const std::string& request, std::size_t maxAnswer,
                      const TcpTimeouts& timeouts = kShort, const std::string& address = "127.0.0.1") {
  Exchange result{TcpOutcome::Closed, "left over"};
  result.outcome = tcpExchange(address, port, request, 1024, maxAnswer, timeouts, result.answer);
  return result;
}

TEST(TcpClient, AnAnswerIsCollectedUntilThePeerCloses) {
  const std::string answer(200'000, 'x');
  std::string received;
  {
    LocalPeer peer([&](int connection, const std::atomic<bool>&) {
      received = readRequest(connection, 7);
      sendAll(connection, answer);
    });
    const Exchange exchange = exchangeWith(peer.port(), "request", answer.size());
    EXPECT_STREQ(outcomeName(exchange.outcome), "Closed");
    EXPECT_TRUE(exchange.answer == answer);
  }
  EXPECT_EQ(received, "request");
}

TEST(TcpClient, APeerThatClosesAtOnceGivesAnEmptyAnswer) {
  // It takes the request first: closing on an unread request would send a reset.
  LocalPeer peer([](int connection, const std::atomic<bool>&) { readRequest(connection, 7); });
  const Exchange exchange = exchangeWith(peer.port(), "request", 1000);
  EXPECT_STREQ(outcomeName(exchange.outcome), "Closed");
  EXPECT_EQ(exchange.answer, "");
}

TEST(TcpClient, ASilentPeerTimesOutAfterTheIdleTimeOut) {
  LocalPeer peer([](int, const std::atomic<bool>& stop) { waitUntilStopped(stop); });
  const Exchange exchange = exchangeWith(peer.port(), "request", 1000);
  EXPECT_STREQ(outcomeName(exchange.outcome), "TimedOut");
  EXPECT_EQ(exchange.answer, "");
}

TEST(TcpClient, APeerThatAnswersAndThenFallsSilentTimesOutWithoutAnAnswer) {
  LocalPeer peer([](int connection, const std::atomic<bool>& stop) {
    sendAll(connection, "partial answer");
    waitUntilStopped(stop);
  });
  const Exchange exchange = exchangeWith(peer.port(), "request", 1000);
  EXPECT_STREQ(outcomeName(exchange.outcome), "TimedOut");
  EXPECT_EQ(exchange.answer, "");
}

TEST(TcpClient, APeerThatNeverReadsALargeRequestTimesOut) {
  LocalPeer peer([](int, const std::atomic<bool>& stop) { waitUntilStopped(stop); });
  const Exchange exchange = exchangeWith(peer.port(), std::string(64u << 20, 'r'), 1000);
  EXPECT_STREQ(outcomeName(exchange.outcome), "TimedOut");
}

TEST(TcpClient, APeerThatTricklesBytesMeetsTheDeadline) {
  // Every byte comes well within the idle time-out, so only the deadline ends the exchange.
  LocalPeer peer([](int connection, const std::atomic<bool>& stop) {
    while (!stop && send(connection, "x", 1, MSG_NOSIGNAL) == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const Exchange exchange = exchangeWith(peer.port(), "request", 1 << 20, TcpTimeouts{2'000, 5'000, 300});
  EXPECT_STREQ(outcomeName(exchange.outcome), "TimedOut");
  EXPECT_EQ(exchange.answer, "");
}

TEST(TcpClient, AnAnswerLargerThanTheLimitIsTooLong) {
  struct Case {
    std::size_t answer;
    std::size_t maxAnswer;
    TcpOutcome outcome;
  };
  const Case cases[] = {
      {100, 100, TcpOutcome::Closed},
      {101, 100, TcpOutcome::TooLong},
      {300'000, 200'000, TcpOutcome::TooLong},
      {1, 0, TcpOutcome::TooLong},
  };
  for (const Case& c : cases) {
    LocalPeer peer([&](int connection, const std::atomic<bool>&) {
      readRequest(connection, 7);
      sendAll(connection, std::string(c.answer, 'a'));
    });
    const Exchange exchange = exchangeWith(peer.port(), "request", c.maxAnswer);
    EXPECT_STREQ(outcomeName(exchange.outcome), outcomeName(c.outcome)) << c.answer << " of " << c.maxAnswer;
    EXPECT_EQ(exchange.answer.size(), c.outcome == TcpOutcome::Closed ? c.answer : 0u);
  }
}

TEST(TcpClient, AResetWhileTheAnswerComesFailsTheReceive) {
  LocalPeer peer([](int connection, const std::atomic<bool>&) {
    readRequest(connection, 7);
    sendAll(connection, "partial");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    resetOnClose(connection);
  });
  const Exchange exchange = exchangeWith(peer.port(), "request", 1000);
  EXPECT_STREQ(outcomeName(exchange.outcome), "ReceiveFailed");
  EXPECT_EQ(exchange.answer, "");
}

TEST(TcpClient, AResetWhileTheRequestGoesOutFailsTheSend) {
  // The peer takes the start of the request, so the connection stood, then resets it.
  LocalPeer peer([](int connection, const std::atomic<bool>&) {
    readRequest(connection, 1000);
    resetOnClose(connection);
  });
  const Exchange exchange = exchangeWith(peer.port(), std::string(64u << 20, 'r'), 1000);
  EXPECT_STREQ(outcomeName(exchange.outcome), "SendFailed");
}

TEST(TcpClient, NoPeerListeningFailsTheConnect) {
  sockaddr_in address{};
  const int unused = boundSocket(address);  // bound but not listening: connections are refused
  const Exchange exchange = exchangeWith(ntohs(address.sin_port), "request", 1000);
  close(unused);
  EXPECT_STREQ(outcomeName(exchange.outcome), "ConnectFailed");
  EXPECT_EQ(exchange.answer, "");
}

TEST(TcpClient, AListenerThatTakesNoMoreConnectionsFailsTheConnectAfterItsTimeOut) {
  // A backlog of one, filled by a connection that is never accepted: the kernel drops further
  // connection requests, so the connect waits until its own time-out.
  sockaddr_in address{};
  const int listener = boundSocket(address);
  ASSERT_EQ(listen(listener, 0), 0);
  std::vector<int> waiting;
  for (int i = 0; i < 2; ++i) {
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    waiting.push_back(filler);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const Exchange exchange = exchangeWith(ntohs(address.sin_port), "request", 1000, TcpTimeouts{200, 200, 60'000});
  for (int filler : waiting) close(filler);
  close(listener);
  EXPECT_STREQ(outcomeName(exchange.outcome), "ConnectFailed");
}

TEST(TcpClient, OnlyDottedNumbersAndAPortAreAnAddress) {
  for (const std::string& address : {std::string(), std::string("localhost"), std::string("127.0.0.1.5"),
                                     std::string("256.0.0.1"), std::string("127.0.0.x"), std::string("::1"),
                                     std::string("127.0.0.1\0", 10)}) {
    const Exchange exchange = exchangeWith(1, "request", 1000, kShort, address);
    EXPECT_STREQ(outcomeName(exchange.outcome), "BadAddress") << address;
    EXPECT_EQ(exchange.answer, "");
  }
  EXPECT_STREQ(outcomeName(exchangeWith(0, "request", 1000).outcome), "BadAddress");
}

}  // namespace
