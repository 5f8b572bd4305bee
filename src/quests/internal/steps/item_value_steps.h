#pragma once
// Steps that change the player's items and profile values and finish inside their own start:
// items given, taken or equipped (21), item levels normalised (39), the profile deadline
// started (47), the coin precision and image (51), a named timer removed (54), a save and a
// restart (60), the tag colour (61), the chosen resource (70), a step that does nothing (86) and
// the feature flag (105).
#include <string>

#include "platform/engine/color.h"
#include "quests/steps/profile_progress_steps.h"

namespace riposte {

// Registers kinds 21, 39, 47, 51, 54, 60, 61, 70, 86 and 105.
void RegisterItemValueSteps();

class GiveItemsStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 21;
  std::string Id;
  std::string Equip;
  std::string Count;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class NormalizeItemLevelsStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 39;

 protected:
  void Act() override;
};

class SetProfileDeadlineStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 47;

 protected:
  void Act() override;
};

class SetProfileValueStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 51;
  // The screen that is not shown again after the change.
  static constexpr int kKeptScreen = 5;
  int Precision = -1;
  std::string Format;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class RemoveProfileEntryStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 54;
  std::string Id;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

// Finishes before the restart, which cancels every running stage.
class SaveAndRestartStep : public ScriptedStep {
 public:
  static constexpr int kKind = 60;
  static constexpr const char* kReason = "A script saved and restarts the game";
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SetProfileColorStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 61;
  static constexpr const char* kDefaultColor = "#FFFFFFFF";
  engine::Color Colour;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class SetProfileResourceStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 70;
  std::string Resource;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

// Skips the common start: no started event, no lock, no sound; the finish carries no data.
class NoOpStep : public ScriptedStep {
 public:
  static constexpr int kKind = 86;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class ProfileFlagStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 105;
  // The screen whose governed element follows the flag.
  static constexpr int kFlagScreen = 4;
  bool Value = false;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

}  // namespace riposte
