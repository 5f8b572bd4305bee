#pragma once
// Equality and slicing of byte arrays held by shared pointers (a missing array is null).
#include <cstdint>
#include <memory>
#include <vector>

namespace riposte {

class ByteArrays {
 public:
  using Array = std::shared_ptr<const std::vector<std::uint8_t>>;
  static bool Equal(const Array& a, const Array& b);
  // Throws std::invalid_argument for a missing array and std::out_of_range for an offset not
  // inside the array or a count beyond its end. The whole array is answered as itself.
  static Array Slice(const Array& array, int offset, int count);
};

}  // namespace riposte
