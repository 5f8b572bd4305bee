/*
 * Measures elapsed time per key and heap growth against a stored base, and writes both to the
 * engine log. Each reading goes through NowMs or HeapBytes, which prefer an installed replacement
 * over the real source. Marks, memory base and replacements are shared by the whole process
 * without locking.
 */
#include "core/system/debug_timer.h"

#include <malloc.h>

#include <chrono>

#include "platform/engine/number_format.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// 1970-01-01 08:00:00 in milliseconds since the epoch.
constexpr double kOriginMs = 8.0 * 3600.0 * 1000.0;

DebugTimer::Source& Clock() {
  // An empty function means that the system clock is used.
  static DebugTimer::Source clock;
  return clock;
}

std::function<int64_t()>& Heap() {
  static std::function<int64_t()> heap;
  return heap;
}

double WallMs() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // 100-ns ticks divided by 10000, as the platform's clock counts.
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(now);
  // 12345 ticks give 1.2345 ms, so fractions of a millisecond are kept.
  return static_cast<double>(ticks.count()) / 10000.0;
}

}  // namespace

std::map<std::string, double>& DebugTimer::Marks() {
  static auto* marks = new std::map<std::string, double>();
  return *marks;
}

// The origin is 28,800,000 ms, so a clock reading of 28,800,500 gives 500. It cancels out when two
// readings are subtracted.
double DebugTimer::NowMs() { return (Clock() ? Clock()() : WallMs()) - kOriginMs; }

void DebugTimer::Mark(const std::string& key) { Marks()[key] = NowMs(); }

double DebugTimer::Elapsed(const std::string& key) {
  // Looked up with find, because operator[] would add a mark for an unknown key.
  const auto it = Marks().find(key);
  return NowMs() - (it == Marks().end() ? 0.0 : it->second);
}

double DebugTimer::LogElapsed(const std::string& key) {
  const double elapsed = Elapsed(key);
  engine::Debug::Log(std::string(DebugTimerTexts::kElapsedPrefix) + engine::FormatDouble(elapsed));
  return elapsed;
}

double DebugTimer::LogElapsedLabelled(const std::string& label, const std::string& key) {
  const double elapsed = Elapsed(key);
  engine::Debug::Log(std::string(DebugTimerTexts::kElapsedPrefix) + label + DebugTimerTexts::kLabelSeparator +
                     engine::FormatDouble(elapsed));
  return elapsed;
}

double DebugTimer::LogAndMark(const std::string& label, const std::string& key) {
  const double elapsed = LogElapsedLabelled(label, key);
  // Mark reads the clock anew after the line is logged, so the time spent logging falls into
  // neither interval.
  Mark(key);
  return elapsed;
}

int64_t DebugTimer::HeapBytes() {
  if (Heap()) return Heap()();
  malloc_trim(0);
  const struct mallinfo2 info = mallinfo2();
  // glibc counts blocks obtained through mmap, typically the large ones, apart from those in its
  // arenas, so both figures are added.
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

void DebugTimer::MarkMemory() { memoryMark_ = HeapBytes(); }

float DebugTimer::LogMemory(const std::optional<std::string>& label) {
  // Subtracted as signed integers, so a heap that shrank gives a negative result; growth of
  // 3,145,728 bytes gives 3. Without an earlier MarkMemory the base is 0 and the whole heap is
  // reported.
  const float mib = static_cast<float>(static_cast<double>(HeapBytes() - memoryMark_) / (1024.0 * 1024.0));
  std::string line = DebugTimerTexts::kMemoryPrefix;
  if (label) {
    line += std::string(DebugTimerTexts::kMemoryLabelOpen) + *label + DebugTimerTexts::kMemoryLabelClose;
  } else {
    line += DebugTimerTexts::kMemoryNoLabel;
  }
  engine::Debug::Log(line + engine::FormatFloat(mib) + DebugTimerTexts::kMemoryUnit);
  return mib;
}

void DebugTimer::ReplaceClockForTests(Source clock) { Clock() = std::move(clock); }
void DebugTimer::ReplaceHeapForTests(std::function<int64_t()> heap) { Heap() = std::move(heap); }

// Clears every piece of shared state, since anything left over would carry into the next test.
void DebugTimer::ResetForTests() {
  Marks().clear();
  memoryMark_ = 0;
  Clock() = nullptr;
  Heap() = nullptr;
}

}  // namespace riposte
