/*
 * Runs one request and answer exchange over IPv4 TCP on a non-blocking socket: connect, send the
 * whole request, then read until the peer closes. Every wait goes through poll, bounded by its
 * stage's own limit and by one deadline fixed when the exchange starts. Each stage returns Closed
 * on success, and the next stage runs only then. tcpExchange discards any answer of an exchange
 * that did not end in Closed. The answer never exceeds maxAnswer bytes in length or capacity.
 */
#include "common/platform/tcp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

#include "common/platform/native_handle.h"

namespace sorrel::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReceiveBufferBytes = 65'536;
constexpr std::size_t kLargestRead = kReceiveBufferBytes - 1;

class Socket {
 public:
  // Non-blocking, so connect, send and recv return at once and all waiting happens in waitFor;
  // exchange treats a negative fd as ConnectFailed.
  Socket() : handle_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
  int fd() const { return static_cast<int>(handle_.get()); }

 private:
  NativeHandle handle_;
};

// The milliseconds one wait may take: its own limit, cut short by the deadline.
int waitLimit(int ownMilliseconds, Clock::time_point deadline) {
  // Example: own limit 5000 ms with 1200 ms left gives 1200; a passed deadline gives 0, which
  // waitFor reports as TimedOut.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(ownMilliseconds, left));
}

enum class Wait { Ready, TimedOut, Failed };

// Waits until the socket is ready for events (a hang-up or an error counts as ready: the next
// call reports it).
Wait waitFor(int fd, short events, int milliseconds) {
  for (;;) {
    if (milliseconds <= 0) return Wait::TimedOut;
    pollfd entry{fd, events, 0};
    const auto started = Clock::now();
    const int ready = poll(&entry, 1, milliseconds);
    if (ready > 0) return Wait::Ready;
    if (ready == 0) return Wait::TimedOut;
    if (errno != EINTR) return Wait::Failed;
    // After EINTR, the time the interrupted poll took is taken off before waiting again.
    milliseconds -=
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
  }
}

TcpOutcome connectTo(int fd, const sockaddr_in& peer, const TcpTimeouts& timeouts, Clock::time_point deadline) {
  // An immediate connect counts as a finished stage.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return TcpOutcome::Closed;
  if (errno != EINPROGRESS) return TcpOutcome::ConnectFailed;
  // Writability after EINPROGRESS means the connect ended, well or not; SO_ERROR tells which.
  const Wait wait = waitFor(fd, POLLOUT, waitLimit(timeouts.connectMilliseconds, deadline));
  if (wait != Wait::Ready) return TcpOutcome::ConnectFailed;
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return TcpOutcome::ConnectFailed;
  return TcpOutcome::Closed;
}

TcpOutcome sendAll(int fd, const std::string& request, const TcpTimeouts& timeouts, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < request.size()) {
    // MSG_NOSIGNAL makes a closed peer fail the send instead of raising SIGPIPE.
    const ssize_t count = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return TcpOutcome::SendFailed;
    // The idle limit applies to each wait, so a slow peer passes as long as no single wait exceeds
    // it and the deadline holds.
    const Wait wait = waitFor(fd, POLLOUT, waitLimit(timeouts.idleMilliseconds, deadline));
    if (wait == Wait::TimedOut) return TcpOutcome::TimedOut;
    if (wait == Wait::Failed) return TcpOutcome::SendFailed;
  }
  return TcpOutcome::Closed;
}

// Appends without letting the string grow beyond maxAnswer bytes of capacity.
void appendCapped(std::string& answer, const char* bytes, std::size_t count, std::size_t maxAnswer) {
  const std::size_t needed = answer.size() + count;
  // Example: capacity 1000, needed 1500, maxAnswer 1800 gives reserve(min(max(1500, 2000), 1800))
  // = 1800.
  if (needed > answer.capacity()) answer.reserve(std::min(std::max(needed, answer.capacity() * 2), maxAnswer));
  answer.append(bytes, count);
}

TcpOutcome receiveAll(int fd, std::size_t maxAnswer, const TcpTimeouts& timeouts, Clock::time_point deadline,
                      std::string& answer) {
  const std::unique_ptr<char[]> buffer(new char[kReceiveBufferBytes]);
  for (;;) {
    const ssize_t count = recv(fd, buffer.get(), kLargestRead, 0);
    // An orderly close by the peer is the only successful end of the exchange.
    if (count == 0) return TcpOutcome::Closed;
    if (count > 0) {
      // Checked before appending, so size never exceeds maxAnswer and the subtraction cannot wrap.
      // Example: maxAnswer 100, size 90, count 20 gives 20 > 10, TooLong.
      if (static_cast<std::size_t>(count) > maxAnswer - answer.size()) return TcpOutcome::TooLong;
      appendCapped(answer, buffer.get(), static_cast<std::size_t>(count), maxAnswer);
      // A peer that always has a byte ready must still meet the deadline.
      if (Clock::now() >= deadline) return TcpOutcome::TimedOut;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return TcpOutcome::ReceiveFailed;
    const Wait wait = waitFor(fd, POLLIN, waitLimit(timeouts.idleMilliseconds, deadline));
    if (wait == Wait::TimedOut) return TcpOutcome::TimedOut;
    if (wait == Wait::Failed) return TcpOutcome::ReceiveFailed;
  }
}

TcpOutcome exchange(const std::string& address, std::uint16_t port, const std::string& request, std::size_t maxAnswer,
                    const TcpTimeouts& timeouts, std::string& answer) {
  // Fixed before connect, so all three stages share one deadline.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeouts.deadlineMilliseconds);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  // inet_aton takes dotted numbers only (the forms inet_addr takes) and never looks a name up.
  if (port == 0 || address.find('\0') != std::string::npos || inet_aton(address.c_str(), &peer.sin_addr) == 0) {
    return TcpOutcome::BadAddress;
  }
  const Socket socket;
  if (socket.fd() < 0) return TcpOutcome::ConnectFailed;
  // Each stage answers Closed when it went well; the last one, when the peer really closed.
  TcpOutcome outcome = connectTo(socket.fd(), peer, timeouts, deadline);
  if (outcome == TcpOutcome::Closed) outcome = sendAll(socket.fd(), request, timeouts, deadline);
  if (outcome == TcpOutcome::Closed) outcome = receiveAll(socket.fd(), maxAnswer, timeouts, deadline, answer);
  return outcome;
}

}  // namespace

bool startNetworking() { return true; }

TcpOutcome tcpExchange(const std::string& address, std::uint16_t port, const std::string& request, std::size_t reserve,
                       std::size_t maxAnswer, const TcpTimeouts& timeouts, std::string& answer) {
  answer.clear();
  answer.reserve(std::min(reserve, maxAnswer));
  const TcpOutcome outcome = exchange(address, port, request, maxAnswer, timeouts, answer);
  // Swapping with an empty string releases the capacity as well as the bytes.
  if (outcome != TcpOutcome::Closed) std::string().swap(answer);
  return outcome;
}

}  // namespace sorrel::platform
