#pragma once
// A list of conditions that holds when all of them do.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace riposte {

// Holds when every condition does, in list order; the first false one ends the walk.
template <typename Context>
class AllConditions {
 public:
  using Condition = std::function<bool(const Context&)>;
  void Add(Condition condition) { conditions_.push_back(std::move(condition)); }
  bool Holds(const Context& context) const {
    for (const Condition& condition : conditions_) {
      if (condition && !condition(context)) return false;
    }
    return true;
  }
  size_t Count() const { return conditions_.size(); }
  bool Flag = false;
  int32_t Number = 0;

 private:
  std::vector<Condition> conditions_;
};

}  // namespace riposte
