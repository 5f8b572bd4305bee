#pragma once
// Predicates over the item type codes of the definitions: the four-wide groups from 4 to 15
// (a head, then its first, second and third member) and the table that maps a code of 0 to
// 23 onto another type list's code.
#include <array>
#include <cstdint>

namespace riposte {

class ItemTypes {
 public:
  static constexpr bool IsInRange4To15(int32_t code) { return code >= 4 && code <= 15; }
  static constexpr bool IsGroupHead(int32_t code) { return IsInRange4To15(code) && code % 4 == 0; }
  static constexpr bool IsFirstOfGroup(int32_t code) { return IsInRange4To15(code) && code % 4 == 1; }
  static constexpr bool IsSecondOfGroup(int32_t code) { return IsInRange4To15(code) && code % 4 == 2; }
  static constexpr bool IsThirdOfGroup(int32_t code) { return IsInRange4To15(code) && code % 4 == 3; }
  // -1 for a code the table does not hold.
  static constexpr int32_t MapCode(int32_t code) {
    if (code < 0 || code >= static_cast<int32_t>(kCodeMap.size())) return -1;
    return kCodeMap[static_cast<size_t>(code)];
  }

 private:
  static constexpr std::array<int32_t, 24> kCodeMap = {0,  1,  2,  3,  -1, -1, -1, -1, -1, -1, -1, -1,
                                                       -1, -1, -1, -1, -1, -1, 11, 12, 13, 14, 9,  10};
};

}  // namespace riposte
