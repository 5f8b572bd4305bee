#pragma once
// A developer aid: milliseconds elapsed per key and the heap's growth, written to the engine log.
// No game code calls it, so it may read the wall clock. Marks live for the process and are
// replaced, never removed. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace riposte {

struct DebugTimerTexts {
  static constexpr const char* kElapsedPrefix = "Timer: ";
  static constexpr const char* kLabelSeparator = ": ";
  static constexpr const char* kMemoryPrefix = "Memory";
  static constexpr const char* kMemoryLabelOpen = " (";
  static constexpr const char* kMemoryLabelClose = "): ";
  static constexpr const char* kMemoryNoLabel = ": ";
  static constexpr const char* kMemoryUnit = " MiB";
};

class DebugTimer {
 public:
  // Milliseconds from 1970-01-01 08:00:00, taken as UTC, to now (UTC).
  static double NowMs();
  static void Mark(const std::string& key);
  // NowMs minus the key's mark; NowMs itself when the key has none.
  static double Elapsed(const std::string& key);
  static double LogElapsed(const std::string& key);
  static double LogElapsedLabelled(const std::string& label, const std::string& key);
  // Logs the time since the key's mark, then starts the key's next interval.
  static double LogAndMark(const std::string& label, const std::string& key);
  // The heap in use after unused memory is handed back, kept as the base of LogMemory.
  static void MarkMemory();
  // Logs the heap's growth since MarkMemory in MiB; returns it.
  static float LogMemory(const std::optional<std::string>& label);
  static int64_t MemoryMark() { return memoryMark_; }

  // Tests replace the clock (milliseconds since 1970 UTC) and the heap reading; null restores.
  using Source = std::function<double()>;
  static void ReplaceClockForTests(Source clock);
  static void ReplaceHeapForTests(std::function<int64_t()> heap);
  static void ResetForTests();

 private:
  static std::map<std::string, double>& Marks();
  static int64_t HeapBytes();
  static inline int64_t memoryMark_ = 0;
};

}  // namespace riposte
