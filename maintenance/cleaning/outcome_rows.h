#pragma once
#include <chrono>
#include <string>
#include <vector>

// The outcome updates of a cleaning pass, gathered in memory and written in one short
// transaction once 100 are waiting or, when the next one comes, the first has waited 200 ms, and
// whenever flush() is called. No transaction stays open while entries are moved. Each is recorded only after its entry was moved: a pass killed at any moment leaves a
// moved entry's row at '2' at worst, and the next pass records it as no longer present.
class OutcomeRows {
 public:
  OutcomeRows() = default;
  ~OutcomeRows() { flush(); }
  OutcomeRows(const OutcomeRows&) = delete;
  OutcomeRows& operator=(const OutcomeRows&) = delete;

  // Sets state '1' and the outcome text on every row of the stored path. A row that already
  // says its entry was moved into the backup tree keeps that text when the entry is found gone
  // later: where it went is not forgotten.
  void record(const std::string& storedPath, const char* text);
  // Writes what is waiting; a write the store refuses is tried twice more, 100 ms apart, then
  // given up: those rows stay as they were ('2') and are counted.
  void flush();
  // Outcomes the store did not take: their entries were handled, their rows do not say so.
  unsigned notWritten() const { return notWritten_; }

 private:
  std::vector<std::string> pending_;
  unsigned notWritten_ = 0;
  std::chrono::steady_clock::time_point firstPending_;
};
