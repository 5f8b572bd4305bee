/*
 * Stores cell sizes and sums them into end positions on demand; last_known_ marks how far ends_ is
 * valid, so sizes and spacing must be set before GetEnd passes them.
 */
#include "ui/lists/cell_size_list.h"

#include <cstddef>

namespace riposte {

void CellSizeList::Init(int count) {
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  sizes_.assign(n, 0.0f);
  ends_.assign(n, 0.0f);
  last_known_ = -1;
}

void CellSizeList::SetSize(int index, float size) {
  if (size > 0.0f && index >= 0 && index < Count()) sizes_[static_cast<std::size_t>(index)] = size;
}

float CellSizeList::GetSize(int index) const {
  if (index < 0 || index >= Count()) return 0.0f;
  return sizes_[static_cast<std::size_t>(index)];
}

float CellSizeList::GetEnd(int index) {
  if (index < 0) return 0.0f;
  if (index >= EndCount()) index = EndCount() - 1;
  if (index < 0) return 0.0f;
  while (last_known_ < index) {
    ++last_known_;
    const std::size_t i = static_cast<std::size_t>(last_known_);
    ends_[i] = sizes_[i] + (last_known_ >= 1 ? spacing_ + ends_[i - 1] : 0.0f);
  }
  return ends_[static_cast<std::size_t>(index)];
}

float CellSizeList::GetRangeSize(int start, int length) {
  if (length == 0) return 0.0f;
  // The gap before the start cell counts too: sizes 10, 20, 30 with spacing 5 end at 10, 35, 65,
  // so range (1, 2) is 55.
  return GetEnd(start + length - 1) - GetEnd(start - 1);
}

}  // namespace riposte
