#include "maintenance/cleaning/outcome_rows.h"

#include <thread>

#include "common/store/datastore.h"
#include "maintenance/cleaning/cleaning_pass.h"

namespace {

constexpr std::size_t kRowsPerWrite = 100;
constexpr auto kLongestWait = std::chrono::milliseconds(200);
constexpr int kWriteAttempts = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(100);

}  // namespace

void OutcomeRows::record(const std::string& storedPath, const char* text) {
  if (pending_.empty()) firstPending_ = std::chrono::steady_clock::now();
  // The stored text is Base64 and holds no quote; it is quoted all the same.
  // A row that says its entry was moved keeps saying so (a later pass finds the entry gone).
  const std::string newText = std::string("'") + text + "'";
  const std::string outcome = std::string(text) == kMissingText
                                  ? "case when fileinfo = '" + std::string(kMovedText) + "' then fileinfo else " + newText + " end"
                                  : newText;
  pending_.push_back("update fileinfo set CompactDatabase = '1', fileinfo = " + outcome + " where filepath = '" +
                     qevSqlQuote(storedPath) + "'");
  if (pending_.size() >= kRowsPerWrite || std::chrono::steady_clock::now() - firstPending_ >= kLongestWait) flush();
}

void OutcomeRows::flush() {
  if (pending_.empty()) return;
  // Relaxed: a write that a power loss undoes leaves the rows at '2' and the next pass records
  // their entries as no longer present, so waiting for the disk buys nothing here.
  for (int attempt = 1; qevExecuteSqlList(pending_, CommitDurability::Relaxed) != 1; ++attempt) {
    if (attempt == kWriteAttempts) {
      notWritten_ += static_cast<unsigned>(pending_.size());
      break;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  pending_.clear();
}
