#pragma once
// A developer's tally of fight results: while switched on, every finished fight appends one
// line with its winner's and loser's names to a results file in the cache folder, and
// BuildSummary turns the whole file into one line per name (times first, times second, and
// the percentage of first places), written to a summary file. Off in normal play. Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class FightResultsLog {
 public:
  static bool Enabled() { return enabled_; }
  static void SetEnabled(bool on) { enabled_ = on; }
  static int32_t FightNumber() { return fight_number_; }

  static std::string ResultsPath();
  static std::string SummaryPath();

  // While switched on: appends the line and counts the fight. A failed append is logged and
  // counted (WriteFailures), never thrown into the fight.
  static void OnFightFinished(std::string_view firstName, std::string_view secondName);
  static int32_t WriteFailures() { return write_failures_; }
  // Why the last result could not be written (the failing call's reason).
  static const std::string& LastWriteError() { return last_write_error_; }

  // The summary of the results file, also written whole to the summary file. A results file
  // that is missing, unreadable or too long gives an empty summary (logged) and writes nothing;
  // a failed write of the summary throws.
  static std::string BuildSummary();
  // The summary of a results text, without files.
  static std::string Summarise(std::string_view results);

  static constexpr std::int64_t kMaxResultsBytes = std::int64_t{16} << 20;

  // Rounds go to the detail file, only while both this switch and the log's are on (nothing
  // in the game turns this one on).
  static bool RoundsEnabled() { return rounds_enabled_; }
  static void SetRoundsEnabled(bool on) { rounds_enabled_ = on; }
  static std::string DetailPath();
  static void AddRound(int32_t round, int32_t firstWins, int32_t secondWins);

  static void ResetForTests();

 private:
  static inline bool enabled_ = false;
  static inline int32_t fight_number_ = 0;
  static inline int32_t write_failures_ = 0;
  static inline std::string last_write_error_;
  static inline bool rounds_enabled_ = false;
};

using FightTestLog = FightResultsLog;

// A developer's list of hit texts, kept only while switched on (off by default).
class DevHitLog {
 public:
  static bool IsEnabled() { return enabled_; }
  static void SetEnabled(bool on) { enabled_ = on; }
  static void Add(std::string_view text) {
    if (enabled_) lines_.emplace_back(text);
  }
  static const std::vector<std::string>& Lines() { return lines_; }
  static void ResetForTests() {
    enabled_ = false;
    lines_.clear();
  }

 private:
  static inline bool enabled_ = false;
  static inline std::vector<std::string> lines_;
};

}  // namespace riposte
