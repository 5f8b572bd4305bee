#pragma once
// Steps that switch or hand over something and finish at once: kind 29 sets the settings
// option from a word and refreshes the open settings windows; kind 30 checks a shop offer by
// id, or, with an empty `text`, gives the player the item whose id `text2` renders.
#include <string>

#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 29 and 30.
void RegisterSwitchSteps();

class WindowFlagStep : public ScriptedStep {
 public:
  static constexpr int kKind = 29;
  // The option is on only for exactly this word.
  static constexpr const char* kOnWord = "on";
  std::string Value;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ApplyTextStep : public ScriptedStep {
 public:
  static constexpr int kKind = 30;
  // The reason the rules record for an item a script hands over.
  static constexpr int kItemReason = 17;
  std::string Text;
  std::string Text2;

  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
