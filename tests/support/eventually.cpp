/*
 * Polls against a steady-clock deadline, unaffected by wall-clock changes.
 */
#include "support/eventually.h"

#include <chrono>
#include <thread>

bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Catches a condition met during the final sleep.
  return condition();
}
