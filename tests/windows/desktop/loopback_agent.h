#pragma once
// A log agent for the Win32 window's download tests: serves the agent protocol on a loopback
// address from files held in memory, one connection at a time, accepting any password proof.
// A file named silent is never answered: its fetch waits until the client gives up.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/tcp_client.h"

class LoopbackAgent {
 public:
  explicit LoopbackAgent(const std::string& ip, std::string silent = {}) : silent_(std::move(silent)) {
    sorrel::platform::startNetworking();
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    int length = sizeof(address);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackAgent() {
    stop_ = true;
    thread_.join();
    closesocket(listener_);
  }
  LoopbackAgent(const LoopbackAgent&) = delete;
  LoopbackAgent& operator=(const LoopbackAgent&) = delete;

  int port() const { return port_; }
  void addLog(const std::string& name, const std::string& content) {
    const std::lock_guard lock(mutex_);
    logs_[name] = content;
  }
  // The names of the files fetched so far (the silent one included), in order.
  std::vector<std::string> fetched() const {
    const std::lock_guard lock(mutex_);
    return fetched_;
  }

 private:
  void serve() {
    while (!stop_) {
      fd_set ready;
      FD_ZERO(&ready);
      FD_SET(listener_, &ready);
      timeval wait{0, 50'000};
      if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
      const SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) continue;
      answer(client);
      closesocket(client);
    }
  }

  // Reads a request up to its last TAB: two in a session request, three in the others.
  static std::string readRequest(SOCKET client) {
    std::string request;
    char buffer[4096];
    for (;;) {
      const std::size_t tabs = std::count(request.begin(), request.end(), '\t');
      if (tabs >= 3 || (tabs == 2 && request.find("\tgetsessionid\t") != std::string::npos)) return request;
      const int got = recv(client, buffer, sizeof(buffer), 0);
      if (got <= 0) return request;
      request.append(buffer, static_cast<std::size_t>(got));
    }
  }

  void answer(SOCKET client) {
    const std::string request = readRequest(client);
    std::string reply;
    if (request.find("\tgetsessionid\t") != std::string::npos) {
      reply = "qevkeyword=1000\r\nsessionid=s1\r\npasscode=p1\r\n";
    } else if (request.find("\tgetfilemonlogdir\t") != std::string::npos) {
      const std::lock_guard lock(mutex_);
      reply = "qevkeyword=1000\r\n\r\n";
      for (const auto& [name, content] : logs_) {
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
        reply += name + "\t" + std::to_string(content.size()) + "\t" + std::to_string(crc) + "\r\n";
      }
    } else if (const std::size_t at = request.find("filename="); at != std::string::npos) {
      const std::string name = request.substr(at + 9, request.find('&', at) - at - 9);
      std::string content;
      {
        const std::lock_guard lock(mutex_);
        fetched_.push_back(name);
        content = logs_[name];
      }
      if (name == silent_) {
        // Holds the connection without a byte until the client leaves or the agent ends.
        char byte;
        while (!stop_ && recv(client, &byte, 1, 0) > 0) {
        }
        return;
      }
      uLongf size = compressBound(static_cast<uLong>(content.size()));
      reply.resize(size);
      compress(reinterpret_cast<Bytef*>(reply.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
               static_cast<uLong>(content.size()));
      reply.resize(size);
    }
    send(client, reply.data(), static_cast<int>(reply.size()), 0);
  }

  std::string silent_;
  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::string> logs_;
  std::vector<std::string> fetched_;
  std::thread thread_;
};
