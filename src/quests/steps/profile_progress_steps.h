#pragma once
// Steps that change the saved player profile and finish inside their own start: profile
// entries (6), currencies and counters (23), the selected entry (25), an inventory item's amount
// (32), the counter group (34), the refilling counter (36), the configured section (38), the
// reported text (44), the mode switch (57), a save now (58), an unlock (72), a profile load (73)
// and the tutorial progress (111).
#include <string>

#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 6, 23, 25, 32, 34, 36, 38, 44, 57, 58, 72, 73 and 111.
void RegisterProfileProgressSteps();

// A step whose whole start is one action; the action runs between the common start and finish.
class ProfileActionStep : public ScriptedStep {
 public:
  void Start(StepData data) override;

 protected:
  virtual void Act() = 0;
  bool IsKindObject() const override { return true; }
};

class SetProfileEntryStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 6;
  bool Adding = true;
  bool Active = false;
  bool Animate = false;
  std::string Name;
  std::string State;
  std::string EntryValue;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class AddCurrencyStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 23;
  // The `type` words of the second currency and of the gems.
  static constexpr const char* kCurrencyWord = "currency";
  static constexpr const char* kGemsWord = "gems";
  static constexpr int kGemReason = 6;
  std::string Type;
  std::string Value;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class SelectListEntryStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 25;
  std::string Key;
  // Seconds: the attribute counts frames at 60 a second.
  float Count = 0.0f;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class InventoryValueStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 32;
  // The one field the step can set.
  static constexpr const char* kAmountField = "amount";
  std::string Name;
  std::string Field;
  std::string Value;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class ProfileListStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 34;

 protected:
  void Act() override;
};

class SetProfileIntStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 36;
  int Value = 0;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class ClearProfileListStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 38;

 protected:
  void Act() override;
};

class SetProfileStringStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 44;
  std::string Name;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class SetProfileSwitchStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 57;
  std::string Enabled;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class SaveProfileStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 58;

 protected:
  void Act() override;
};

class UnlockEntryStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 72;
  std::string Name;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

class LoadProfileStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 73;

 protected:
  void Act() override;
};

class AdvanceTutorialStep : public ProfileActionStep {
 public:
  static constexpr int kKind = 111;
  std::string Value;
  void Load(const pugi::xml_node& element) override;

 protected:
  void Act() override;
};

}  // namespace riposte
