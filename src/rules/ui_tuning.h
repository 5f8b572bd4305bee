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
  static void ResetForTests() { rowsPerFrame_ = kDefaultRowsPerFrame; }

 private:
  static inline int32_t rowsPerFrame_ = kDefaultRowsPerFrame;
};

}  // namespace riposte
