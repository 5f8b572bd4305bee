#pragma once
// What a rule filter is tested against: the fired event and the rule runtime's named values.
// The rule runtime above builds these; filters below only read them.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "content/fight/fight_subject.h"

namespace riposte {

class MoveData;

// Keys of the rule runtime's named values (hit resolution and the rule actions write them).
namespace rule_keys {
inline constexpr std::string_view kMove = "move";
inline constexpr std::string_view kDamageKind = "damageKind";  // the hit's name
inline constexpr std::string_view kCritical = "critical";
inline constexpr std::string_view kStagger = "stagger";  // the knockdown flag
inline constexpr std::string_view kBlocked = "blocked";
inline constexpr std::string_view kDamage = "damage";
inline constexpr std::string_view kEventTickCount = "eventTickCount";
inline constexpr std::string_view kEndedAction = "endedAction";
inline constexpr std::string_view kActionKey = "actionKey";
inline constexpr std::string_view kActionItem = "actionItem";
}  // namespace rule_keys

// A named-value table kept in insertion order. Setting a key again replaces its value in place;
// `None` is a present key without a value.
class RuleValues {
 public:
  struct None {
    bool operator==(const None&) const = default;
  };
  using Value = std::variant<None, bool, int, float, std::string, const MoveData*,
                             const RuleOwner*>;

  void Set(std::string_view key, Value value);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const Value* Find(std::string_view key) const;
  void Remove(std::string_view key);
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  // Typed reads: a missing key, or a value of another type, gives the fallback.
  bool GetBool(std::string_view key, bool fallback = false) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;  // ints widen
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetText(std::string_view key) const;  // empty when absent or not a text
  const MoveData* GetMove(std::string_view key) const;
  const RuleOwner* GetItem(std::string_view key) const;

 private:
  std::vector<std::pair<std::string, Value>> entries_;
};

// One rule event as one rule sees it.
struct RuleEvent {
  int kind = 0;                          // 1..13
  const RuleValues* context = nullptr;   // set when the event was fired with the context
  const RuleSubject* owner = nullptr;    // the fighter owning the tested rule
  const RuleSubject* subject = nullptr;  // the fighter the event was fired for
  std::string actionKey;                 // the ended action's group, empty when none
};

}  // namespace riposte
