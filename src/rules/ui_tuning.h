#pragma once
// Tunings of the views that a developer command may change while the game runs. Main thread.
#include <chrono>
#include <cstdint>

namespace riposte {

class UiTuning {
 public:
  static constexpr int32_t kDefaultRowsPerFrame = 1024;
  // How many rows a long list creates before it waits for the next frame.
  static int32_t RowsPerFrame() { return rowsPerFrame_; }
  static void SetRowsPerFrame(int32_t rows) { rowsPerFrame_ = rows; }
  // And how long it fills rows in one frame at the most (milliseconds; 0 or less: no bound), so
  // a list of heavy rows opens within the frame, a few rows a frame, whatever the batch.
  static constexpr double kDefaultFillBudgetMs = 4.0;
  static double FillBudgetMs() { return fillBudgetMs_; }
  static void SetFillBudgetMs(double milliseconds) { fillBudgetMs_ = milliseconds; }
  // The clock the budget is measured with, in milliseconds (the steady clock unless a test sets
  // its own; null puts it back).
  static double NowMs() { return clock_ ? clock_() : SteadyMs(); }
  static void SetClock(double (*clock)()) { clock_ = clock; }
  static void ResetForTests() {
    rowsPerFrame_ = kDefaultRowsPerFrame;
    fillBudgetMs_ = kDefaultFillBudgetMs;
    clock_ = nullptr;
  }

 private:
  static double SteadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  static inline int32_t rowsPerFrame_ = kDefaultRowsPerFrame;
  static inline double fillBudgetMs_ = kDefaultFillBudgetMs;
  static inline double (*clock_)() = nullptr;
};

}  // namespace riposte
