#pragma once
// The files and line patterns of the fight results log, in the cache folder's misc folder
// (FilePaths::GetCacheFile1). The result line puts the two names in square brackets, first name
// first, and holds no other brackets: the summary splits the file at them.
namespace riposte::names::results_log {

inline constexpr char kResultsSuffix[] = "fight_results.txt";
inline constexpr char kSummarySuffix[] = "fight_results_summary.txt";
// The per-round detail lines, written only while the round switch is on.
inline constexpr char kDetailSuffix[] = "fight_results_detail.txt";
// Round, wins of the first side, wins of the second.
inline constexpr char kRoundLine[] = "round {0}: {1} - {2}\n";

// Fight number, first name, second name.
inline constexpr char kResultLine[] = "{0} [{1}] [{2}]\n";
// Name, times first, times second, percentage of first places.
inline constexpr char kSummaryLine[] = "{0}: {1}, {2}, {3}\n";
inline constexpr char kPercentFormat[] = "F2";

// Brackets in a name would shift the pairing of every later line: they are written as these.
inline constexpr char kOpenReplacement = '(';
inline constexpr char kCloseReplacement = ')';

}  // namespace riposte::names::results_log
