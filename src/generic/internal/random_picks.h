#pragma once
// Random picks and shuffles over the shared seeded generator (RandomUtils). The foundation's
// RandomUtils keeps the generator; these are the list and array forms the game's code calls.
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "device/debug_log.h"
#include "foundation/random/random_utils.h"

namespace riposte {

class RandomPicks {
 public:
  // The element at RandomUtils::Next(length). An empty array is reported while the developer
  // log is on, then throws std::out_of_range. A draw of exactly 1.0 would reach the length;
  // the index is clamped to the last element.
  template <class T>
  static const T& Pick(std::span<const T> items) {
    if (items.empty()) {
      DebugLog::LogError("A random element of an empty array was asked for");
      throw std::out_of_range("Index was out of range.");
    }
    return items[Index(items.size())];
  }
  template <class T, size_t N>
  static const T& Pick(const std::array<T, N>& items) {
    return Pick(std::span<const T>(items));
  }
  template <class T>
  static const T& PickFromList(const std::vector<T>& list) {
    if (list.empty()) {
      DebugLog::LogError("A random element of an empty list was asked for");
      throw std::out_of_range("Index was out of range.");
    }
    return list[Index(list.size())];
  }

  // In place with the shared generator: for i from n - 1 down to 1 exchange i with a j drawn
  // from [0, i), so no element keeps its place (a single cycle).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    RandomUtils::Generator().Shuffle(list);
  }
  template <class T>
  static void Shuffle(std::span<T> items) {
    RandomUtils::Generator().Shuffle(items);
  }

 private:
  static size_t Index(size_t count) {
    const auto drawn = static_cast<size_t>(
        static_cast<std::uint32_t>(RandomUtils::Next(static_cast<std::int32_t>(count))));
    return drawn < count ? drawn : count - 1;
  }
};

}  // namespace riposte
