#pragma once
// The any-bit test over enumeration values used as flag sets. Both values are of one
// enumeration type: values of two types do not compile.
#include <cstdint>
#include <optional>
#include <type_traits>

namespace riposte {

class FlagUtils {
 public:
  // True when the two share a set bit (taken as unsigned 64-bit numbers); not an all-bits test.
  template <class E>
    requires std::is_enum_v<E>
  static bool HasAnyFlag(E value, E flags) {
    return (Bits(value) & Bits(flags)) != 0;
  }
  // False when either is missing.
  template <class E>
    requires std::is_enum_v<E>
  static bool HasAnyFlag(std::optional<E> value, std::optional<E> flags) {
    return value && flags && HasAnyFlag(*value, *flags);
  }

 private:
  template <class E>
  static uint64_t Bits(E value) {
    return static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(value));
  }
};

}  // namespace riposte
