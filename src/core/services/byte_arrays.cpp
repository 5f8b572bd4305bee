/*
 * Compares and slices shared immutable byte arrays, sharing the input instead of copying where
 * possible.
 */
#include "core/internal/services/byte_arrays.h"

#include <stdexcept>

namespace riposte {

bool ByteArrays::Equal(const Array& a, const Array& b) {
  // Same pointer, so two null arrays are equal; one null is not.
  if (a == b) return true;
  if (!a || !b || a->size() != b->size()) return false;
  return *a == *b;
}

ByteArrays::Array ByteArrays::Slice(const Array& array, int offset, int count) {
  if (!array) throw std::invalid_argument("array");
  const auto length = static_cast<long long>(array->size());
  // An offset equal to the length is refused, so an empty array has no valid slice.
  if (offset < 0 || offset >= length) throw std::out_of_range("Slice: offset outside the array");
  if (count < 0 || count > length - offset) throw std::out_of_range("Slice: count beyond the array");
  // The whole range returns the caller's own pointer.
  if (offset == 0 && count == length) return array;
  return std::make_shared<const std::vector<std::uint8_t>>(array->begin() + offset,
                                                           array->begin() + offset + count);
}

}  // namespace riposte
