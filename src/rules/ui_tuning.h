#pragma once
// Tunings of the views that a developer command may change while the game runs. Main thread.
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
  static void ResetForTests() {
    rowsPerFrame_ = kDefaultRowsPerFrame;
    fillBudgetMs_ = kDefaultFillBudgetMs;
  }

 private:
  static inline int32_t rowsPerFrame_ = kDefaultRowsPerFrame;
  static inline double fillBudgetMs_ = kDefaultFillBudgetMs;
};

}  // namespace riposte
