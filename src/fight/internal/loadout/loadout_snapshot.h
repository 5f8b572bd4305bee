#pragma once
// Nine values of a fighter's loadout in a fixed order, taken before and after an update: the
// fighter is recomputed only when the two differ. Values 2, 5 and 6 are object references
// (compared by identity), the others numbers; value 9 is not compared.
#include <array>
#include <variant>

namespace riposte {

class LoadoutSnapshot {
 public:
  using Value = std::variant<float, const void*>;
  static constexpr int kCount = 9;

  LoadoutSnapshot() {
    for (int i = 1; i <= kCount; ++i) values_[static_cast<size_t>(i - 1)] = IsReference(i) ? Value(nullptr) : Value(0.0f);
  }
  static constexpr bool IsReference(int position) { return position == 2 || position == 5 || position == 6; }

  // Position 1 to 9; a number into a reference place (or the other way) is ignored.
  void Set(int position, Value value) {
    if (position < 1 || position > kCount) return;
    if (IsReference(position) != std::holds_alternative<const void*>(value)) return;
    values_[static_cast<size_t>(position - 1)] = value;
  }
  const Value& Get(int position) const { return values_[static_cast<size_t>(position - 1)]; }

  bool Equals(const LoadoutSnapshot& other) const {
    for (size_t i = 0; i + 1 < values_.size(); ++i) {
      if (values_[i] != other.values_[i]) return false;
    }
    return true;
  }
  LoadoutSnapshot Clone() const { return *this; }

 private:
  std::array<Value, kCount> values_;
};

}  // namespace riposte
