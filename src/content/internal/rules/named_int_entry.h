#pragma once
// A counter or currency definition with an amount and a second amount: the rows of the reward
// totals, the profile records' per-definition counts and the fight and reward windows.
#include <cstdint>
#include <memory>
#include <utility>

#include "content/config/counter_table.h"

namespace riposte {

class NamedIntEntry {
 public:
  NamedIntEntry(std::shared_ptr<const CounterDef> definition, int32_t value)
      : definition_(std::move(definition)), value_(value) {}

  const std::shared_ptr<const CounterDef>& GetName() const { return definition_; }
  void SetDefinition(std::shared_ptr<const CounterDef> definition) { definition_ = std::move(definition); }
  int32_t GetValue() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }
  int32_t GetSecondValue() const { return secondValue_; }
  void SetSecondValue(int32_t value) { secondValue_ = value; }

 private:
  std::shared_ptr<const CounterDef> definition_;
  int32_t value_ = 0;
  int32_t secondValue_ = 0;
};

}  // namespace riposte
