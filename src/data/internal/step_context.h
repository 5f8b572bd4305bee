#pragma once
// The nine diagnostic switches of the script runtime, one shared object for the process. All
// start off except the third (step start and finish lines), which follows the build's debug
// switch. The runtime reads the second (a stage logs its start), the third and the ninth (a
// step writes its longer description). Main thread.
#include <array>

#include <pugixml.hpp>

namespace riposte {

// Element names of the switches' settings element.
struct StepContextNames {
  static constexpr const char* kStepLogElement = "stageLog";
  static constexpr const char* kStepDetailElement = "stepLog";
  static constexpr const char* kStepSwitch4Element = "ruleLog";
  static constexpr const char* kStepSwitch8Element = "variableLog";
  static constexpr const char* kStepSwitch9Element = "stepDetail";
  static constexpr const char* kStageLogElement = "runtimeLog";
  static constexpr const char* kStageDetailElement = "queueLog";
  static constexpr const char* kStageExtraElement = "triggerLog";
};

class StepContext {
 public:
  static StepContext& Instance();

  // Switch n, 1 to 9 (others throw std::out_of_range).
  bool Get(int n) const { return switches_.at(static_cast<size_t>(n - 1)); }
  void Set(int n, bool on) { switches_.at(static_cast<size_t>(n - 1)) = on; }

  bool StageStartLog() const { return Get(2); }
  bool StepLog() const { return Get(3); }
  bool StepDescriptionLog() const { return Get(9); }

  // Switch 1 from the element's first attribute; when on, the others from their child
  // elements' first attributes (a missing child gives off).
  void Load(const pugi::xml_node& element);

  // ParseBool of the node's first attribute, default false; false for a missing node.
  static bool FirstAttributeBool(const pugi::xml_node& node);

  static void ResetForTests();

 private:
  StepContext();
  std::array<bool, 9> switches_{};
};

}  // namespace riposte
