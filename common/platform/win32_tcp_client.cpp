#include "common/platform/tcp_client.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace sorrel::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReceiveBufferBytes = 65'536;
constexpr std::size_t kLargestRead = kReceiveBufferBytes - 1;


// A non-blocking, non-inherited TCP socket.
class Socket {
 public:
  Socket() : fd_(WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT)) {
    u_long nonBlocking = 1;
    if (fd_ != INVALID_SOCKET && ioctlsocket(fd_, FIONBIO, &nonBlocking) != 0) {
      closesocket(fd_);
      fd_ = INVALID_SOCKET;
    }
  }
  ~Socket() {
    if (fd_ != INVALID_SOCKET) closesocket(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  SOCKET fd() const { return fd_; }
  bool valid() const { return fd_ != INVALID_SOCKET; }

 private:
  SOCKET fd_;
};

bool wouldBlock() {
  const int error = WSAGetLastError();
  return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
}

// The milliseconds one wait may take: its own limit, cut short by the deadline.
int waitLimit(int ownMilliseconds, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(ownMilliseconds, left));
}

enum class Wait { Ready, TimedOut, Failed };

// Waits until the socket is ready for events (a hang-up or an error counts as ready: the next
// call reports it).
Wait waitFor(SOCKET fd, short events, int milliseconds) {
  if (milliseconds <= 0) return Wait::TimedOut;
  WSAPOLLFD entry{fd, events, 0};
  const int ready = WSAPoll(&entry, 1, milliseconds);
  if (ready > 0) return Wait::Ready;
  if (ready == 0) return Wait::TimedOut;
  return Wait::Failed;
}

TcpOutcome connectTo(SOCKET fd, const sockaddr_in& peer, const TcpTimeouts& timeouts, Clock::time_point deadline) {
  if (connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return TcpOutcome::Closed;
  if (!wouldBlock()) return TcpOutcome::ConnectFailed;
  const Wait wait = waitFor(fd, POLLWRNORM, waitLimit(timeouts.connectMilliseconds, deadline));
  if (wait != Wait::Ready) return TcpOutcome::ConnectFailed;
  int error = 0;
  int length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0 || error != 0) return TcpOutcome::ConnectFailed;
  return TcpOutcome::Closed;
}

TcpOutcome sendAll(SOCKET fd, const std::string& request, const TcpTimeouts& timeouts, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < request.size()) {
    const std::size_t piece = std::min<std::size_t>(request.size() - sent, 1u << 30);
    const int count = send(fd, request.data() + sent, static_cast<int>(piece), 0);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && !wouldBlock()) return TcpOutcome::SendFailed;
    const Wait wait = waitFor(fd, POLLWRNORM, waitLimit(timeouts.idleMilliseconds, deadline));
    if (wait == Wait::TimedOut) return TcpOutcome::TimedOut;
    if (wait == Wait::Failed) return TcpOutcome::SendFailed;
  }
  return TcpOutcome::Closed;
}

// Appends without letting the string grow beyond maxAnswer bytes of capacity.
void appendCapped(std::string& answer, const char* bytes, std::size_t count, std::size_t maxAnswer) {
  const std::size_t needed = answer.size() + count;
  if (needed > answer.capacity()) answer.reserve(std::min(std::max(needed, answer.capacity() * 2), maxAnswer));
  answer.append(bytes, count);
}

TcpOutcome receiveAll(SOCKET fd, std::size_t maxAnswer, const TcpTimeouts& timeouts, Clock::time_point deadline,
                      std::string& answer) {
  const std::unique_ptr<char[]> buffer(new char[kReceiveBufferBytes]);
  for (;;) {
    const int count = recv(fd, buffer.get(), static_cast<int>(kLargestRead), 0);
    if (count == 0) return TcpOutcome::Closed;
    if (count > 0) {
      if (static_cast<std::size_t>(count) > maxAnswer - answer.size()) return TcpOutcome::TooLong;
      appendCapped(answer, buffer.get(), static_cast<std::size_t>(count), maxAnswer);
      // A peer that always has a byte ready must still meet the deadline.
      if (Clock::now() >= deadline) return TcpOutcome::TimedOut;
      continue;
    }
    if (!wouldBlock()) return TcpOutcome::ReceiveFailed;
    const Wait wait = waitFor(fd, POLLRDNORM, waitLimit(timeouts.idleMilliseconds, deadline));
    if (wait == Wait::TimedOut) return TcpOutcome::TimedOut;
    if (wait == Wait::Failed) return TcpOutcome::ReceiveFailed;
  }
}

TcpOutcome exchange(const std::string& address, std::uint16_t port, const std::string& request, std::size_t maxAnswer,
                    const TcpTimeouts& timeouts, std::string& answer) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeouts.deadlineMilliseconds);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  // inet_addr takes dotted numbers only and never looks a name up; its failure value is also
  // the address 255.255.255.255, which is no peer of ours either.
  peer.sin_addr.s_addr = address.find('\0') == std::string::npos ? inet_addr(address.c_str()) : INADDR_NONE;
  if (port == 0 || peer.sin_addr.s_addr == INADDR_NONE) return TcpOutcome::BadAddress;
  if (!startNetworking()) return TcpOutcome::ConnectFailed;
  const Socket socket;
  if (!socket.valid()) return TcpOutcome::ConnectFailed;
  // Each stage answers Closed when it went well; the last one, when the peer really closed.
  TcpOutcome outcome = connectTo(socket.fd(), peer, timeouts, deadline);
  if (outcome == TcpOutcome::Closed) outcome = sendAll(socket.fd(), request, timeouts, deadline);
  if (outcome == TcpOutcome::Closed) outcome = receiveAll(socket.fd(), maxAnswer, timeouts, deadline, answer);
  return outcome;
}

}  // namespace

// Winsock 2 is started once per process and stays up until the process ends.
bool startNetworking() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    WSADATA data{};
    ready = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  });
  return ready;
}

TcpOutcome tcpExchange(const std::string& address, std::uint16_t port, const std::string& request, std::size_t reserve,
                       std::size_t maxAnswer, const TcpTimeouts& timeouts, std::string& answer) {
  answer.clear();
  answer.reserve(std::min(reserve, maxAnswer));
  const TcpOutcome outcome = exchange(address, port, request, maxAnswer, timeouts, answer);
  if (outcome != TcpOutcome::Closed) std::string().swap(answer);
  return outcome;
}

}  // namespace sorrel::platform
