#pragma once
// One condition of a fight set-up: the game state compares a value of the player's progress
// with a target (the set-up is open while all hold). Kept here because the set-up holds them;
// the game state reads and evaluates them.
#include <cstdint>
#include <string_view>

#include "content/rules/text_key.h"

namespace riposte {

class SetupCondition {
 public:
  // Kind 2 compares; source 3 is a progress record's open count; comparisons 0 >=, 1 <=, 2 >,
  // 3 <, 4 ==.
  static constexpr std::int32_t kCompareKind = 2;
  static constexpr std::int32_t kRecordSource = 3;

  const TextKey& GetKey() const { return Key; }
  void SetKeyText(std::string_view text) { Key.Parse(text); }

  std::int32_t Kind = kCompareKind;
  std::int32_t Source = kRecordSource;
  std::int32_t Target = 0;
  std::int32_t Comparison = 0;
  TextKey Key;
};

}  // namespace riposte
