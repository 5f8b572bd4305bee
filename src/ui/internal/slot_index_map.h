#pragma once
// Equipment slot indices and the slots the inventory and loadout views show them in: the
// display order swaps the last two slots.
#include <array>
#include <cstdint>

namespace riposte {

struct SlotIndexMap {
  // Index 0..7 to display slot 1..8; any other index is 0.
  static constexpr int32_t ToDisplaySlot(int32_t index) {
    constexpr std::array<int32_t, 8> kDisplay{1, 2, 3, 4, 5, 6, 8, 7};
    return index >= 0 && index < 8 ? kDisplay[static_cast<std::size_t>(index)] : 0;
  }
  // Display slot 1..8 to index 0..7; any other slot is 8.
  static constexpr int32_t FromDisplaySlot(int32_t slot) {
    constexpr std::array<int32_t, 8> kIndex{0, 1, 2, 3, 4, 5, 7, 6};
    return slot >= 1 && slot <= 8 ? kIndex[static_cast<std::size_t>(slot - 1)] : 8;
  }
};

}  // namespace riposte
