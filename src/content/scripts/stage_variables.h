#pragma once
// The shared variables of the script runtime: the start argument of every stage and step and
// the data that stage conditions and step templates read. One record, three names.
#include <cstdint>
#include <memory>
#include <string>

namespace riposte {

// A named value a trigger source hands to the scripts (name, text, number).
struct TriggerArgumentRecord {
  std::string name;
  std::string value;
  double number = 0.0;
};

class StageVariables {
 public:
  // The item key "group|id"; empty when none.
  std::string itemKey;
  // The two saved texts (hint name, screen names and other slots the stages use).
  std::string text1;
  std::string text2;
  // The two saved integers.
  std::int32_t int1 = 0;
  std::int32_t int2 = 0;
  // Saved with the progress but not restored.
  float number = 0.0f;
  // Slots that are not saved.
  std::string hintName;
  std::string sectionName;
  std::string loopItem;
  std::int32_t userIndex = 0;
  std::shared_ptr<TriggerArgumentRecord> triggerArgument;
  // The nested record the constructor makes.
  std::shared_ptr<TriggerArgumentRecord> nested = std::make_shared<TriggerArgumentRecord>();
};

using ScriptVariables = StageVariables;
using ScriptContext = StageVariables;
using StageVariablesPtr = std::shared_ptr<StageVariables>;

}  // namespace riposte
