/*
 * Wraps one request and answer with an agent over sorrel::platform::tcpExchange. It checks the
 * arguments and narrows the waits to what is left of the turn. Only an exchange that the agent
 * ended by closing, with at least one byte, counts as success.
 */
#include "maintenance/logs/tcp_exchange.h"

#include <algorithm>
#include <cstdint>

#include "common/platform/tcp_client.h"
#include "maintenance/logs/agent_protocol.h"

int qevTcpExchange(const std::string& host, long long port, const std::string& request, std::size_t sizeHint,
                   std::size_t maxAnswer, const AgentTimeouts& timeouts, std::string& answer,
                   std::size_t& receivedCount) {
  answer.clear();
  receivedCount = 0;
  // A port is checked before the 16-bit conversion, which would otherwise wrap it onto another.
  if (host.empty() || port < 1 || port > 65'535 || maxAnswer == 0) return 0;
  sorrel::platform::TcpTimeouts waits{timeouts.connectMilliseconds, timeouts.idleMilliseconds,
                                      timeouts.deadlineMilliseconds};
  // A default time_point means no turn end is set. If the turn ends in 5,000 ms, the default waits
  // of 10,000, 30,000 and 120,000 ms all become 5,000.
  if (timeouts.turnEnd != std::chrono::steady_clock::time_point{}) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timeouts.turnEnd -
                                                                            std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return 0;
    // Taking the minimum with the int deadline keeps the cast to int in range.
    const int cut = static_cast<int>(std::min<long long>(left, waits.deadlineMilliseconds));
    waits.deadlineMilliseconds = cut;
    waits.connectMilliseconds = std::min(waits.connectMilliseconds, cut);
    waits.idleMilliseconds = std::min(waits.idleMilliseconds, cut);
  }
  // A sizeHint of 0 reserves nothing in advance.
  const std::size_t reserve = sizeHint > 0 ? sizeHint + agent_protocol::kAnswerSlack : 0;
  const auto outcome =
      sorrel::platform::tcpExchange(host, static_cast<std::uint16_t>(port), request, reserve, maxAnswer, waits, answer);
  // Any outcome other than Closed, or a close with no bytes, fails. Any partial answer is dropped.
  if (outcome != sorrel::platform::TcpOutcome::Closed || answer.empty()) {
    answer.clear();
    return 0;
  }
  receivedCount = answer.size();
  return 1;
}
