#pragma once
// A stat block of the item catalogue: a stats part (a source reference, three numbers and five
// further values, one of them the order) and eight flag bytes. Copies are value by value.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace riposte {

struct StatBlock {
  struct Stats {
    const void* source = nullptr;
    std::array<int, 3> numbers{};
    std::array<float, 4> values{};
    int order = 0;
  };
  Stats stats;
  std::array<std::uint8_t, 8> flags{};

  // -1 when a's order is lower, else 1 (never 0: callers that need a sort use SortByOrder).
  static int CompareByOrder(const StatBlock& a, const StatBlock& b) {
    return a.stats.order < b.stats.order ? -1 : 1;
  }
  // Every sort of stat blocks: order < order, stable, so equal orders keep their places.
  static void SortByOrder(std::vector<StatBlock>& blocks) {
    std::stable_sort(blocks.begin(), blocks.end(), [](const StatBlock& a, const StatBlock& b) {
      return a.stats.order < b.stats.order;
    });
  }
};

}  // namespace riposte
