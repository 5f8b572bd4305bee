#pragma once
// The list scroller's cell-size table.
#include <vector>

namespace riposte {

class CellSizeList {
 public:
  void Init(int count);
  // Only sizes above 0 and indexes inside the table are stored.
  void SetSize(int index, float size);
  float GetSize(int index) const;
  // end(0) = size(0), end(i) = end(i - 1) + spacing + size(i); computed lazily.
  float GetEnd(int index);
  float GetRangeSize(int start, int length);
  int Count() const { return static_cast<int>(sizes_.size()); }
  int EndCount() const { return static_cast<int>(ends_.size()); }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  int lastKnownIndex() const { return last_known_; }

 private:
  std::vector<float> sizes_;
  std::vector<float> ends_;
  int last_known_ = -1;
  float spacing_ = 0.0f;
};

}  // namespace riposte
