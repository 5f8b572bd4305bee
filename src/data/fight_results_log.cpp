/*
 * Keeps a text record of fight results and condenses it into a tally per name. OnFightFinished
 * writes one line per fight, and BuildSummary later reads the whole file back and passes it to
 * Summarise, which finds the names by their square brackets alone. The line format and that
 * parsing therefore have to change together. Failures to write a result or a round are caught,
 * logged and counted in shared static state.
 */
#include "data/fight_results_log.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "base/file_paths.h"
#include "data/internal/results_log_names.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"

namespace riposte {
namespace n_results_log = names::results_log;
namespace {

// Brackets delimit the names for Summarise; one left inside a name would add a piece and shift
// every name after it.
std::string Clean(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '[') c = n_results_log::kOpenReplacement;
    if (c == ']') c = n_results_log::kCloseReplacement;
  }
  return out;
}

}  // namespace

std::string FightResultsLog::ResultsPath() {
  return FilePaths::GetCacheFile1() + n_results_log::kResultsSuffix;
}
std::string FightResultsLog::SummaryPath() {
  return FilePaths::GetCacheFile1() + n_results_log::kSummarySuffix;
}

void FightResultsLog::OnFightFinished(std::string_view firstName, std::string_view secondName) {
  if (!enabled_) return;
  const std::string line = engine::Format(n_results_log::kResultLine, fight_number_,
                                          Clean(firstName), Clean(secondName));
  try {
    FileUtils::SaveText(ResultsPath(), line, false);
  } catch (const std::exception& e) {
    ++write_failures_;
    last_write_error_ = e.what();
    Log::Error(std::string("Fight results log: the result could not be written: ") + e.what());
  }
  // Advances even after a failed write, so the file can skip a number. The first fight is number
  // 0, and switching the log off and on does not restart the count.
  ++fight_number_;
}

std::string FightResultsLog::Summarise(std::string_view results) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < results.size(); ++i) {
    // Both brackets split alike, so "x[A]y[B]z" gives the pieces x, A, y, B, z.
    if (results[i] == '[' || results[i] == ']') {
      parts.push_back(results.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(results.substr(start));

  struct Entry {
    std::string name;
    int32_t first = 0;
    int32_t second = 0;
  };
  std::vector<Entry> entries;
  // The keys are views into results, which outlives the map. The values are positions, not
  // pointers, because entries may move its elements as it grows.
  std::unordered_map<std::string_view, size_t> index;
  auto entry = [&](std::string_view name) -> Entry& {
    auto [it, added] = index.emplace(name, entries.size());
    if (added) entries.push_back({std::string(name)});
    return entries[it->second];
  };
  // Pieces repeat in fours: text, first name, text, second name. The names are thus pieces 1 and
  // 3, then 5 and 7, and a last group with fewer than four pieces is ignored.
  for (size_t i = 3; i < parts.size(); i += 4) {
    ++entry(parts[i - 2]).first;
    ++entry(parts[i]).second;
  }
  std::string summary;
  for (const Entry& e : entries) {
    // An entry is created only to be counted at once, so the divisor is at least 1. Three firsts
    // and one second give 75.
    const double percent = static_cast<double>(e.first) * 100.0 / static_cast<double>(e.first + e.second);
    summary += engine::Format(n_results_log::kSummaryLine, e.name, e.first, e.second,
                              engine::FormatNumber(percent, n_results_log::kPercentFormat));
  }
  return summary;
}

std::string FightResultsLog::BuildSummary() {
  const std::string path = ResultsPath();
  std::string results;
  try {
    // Checked before reading, so an oversized file is never loaded into memory; a file of exactly
    // the limit is still accepted.
    if (FileUtils::GetLength(path) > kMaxResultsBytes) {
      Log::Error("Fight results log: " + path + " is too long to summarise");
      return {};
    }
    results = FileUtils::ReadAllText(path);
  } catch (const std::exception& e) {
    Log::Error(std::string("Fight results log: the results could not be read: ") + e.what());
    return {};
  }
  std::string summary = Summarise(results);
  FileUtils::WriteAllText(SummaryPath(), summary);
  return summary;
}

std::string FightResultsLog::DetailPath() {
  return FilePaths::GetCacheFile1() + n_results_log::kDetailSuffix;
}

void FightResultsLog::AddRound(int32_t round, int32_t firstWins, int32_t secondWins) {
  if (!enabled_ || !rounds_enabled_) return;
  try {
    FileUtils::SaveText(DetailPath(),
                        engine::Format(n_results_log::kRoundLine, round, firstWins, secondWins),
                        false);
  } catch (const std::exception& e) {
    // Shares the counter and the error text with OnFightFinished, so WriteFailures covers rounds
    // as well as results.
    ++write_failures_;
    last_write_error_ = e.what();
    Log::Error(std::string("Fight results log: the round could not be written: ") + e.what());
  }
}

void FightResultsLog::ResetForTests() {
  rounds_enabled_ = false;
  enabled_ = false;
  fight_number_ = 0;
  write_failures_ = 0;
  last_write_error_.clear();
}

}  // namespace riposte
