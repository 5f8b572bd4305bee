#pragma once
// Steps that bring entries into view or change saved data and finish inside their start: the
// list screen's entry shown (9), the stored data version (26), owned items' missing sub-records
// built (66), definitions and profile records or an owned item's sub-records from the step's
// own template (67), an inventory entry opened (79) or the detail view cleared (80), an item's value set
// granted once (96), an entry marked or unmarked (63); and the one-time gem reward dialog
// (117), which waits for its answer.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "quests/scripted_step.h"

namespace riposte {

// Registers kinds 9, 26, 63, 66, 67, 79, 80, 96 and 117.
void RegisterEntrySteps();

class ShowListEntryStep : public ScriptedStep {
 public:
  static constexpr int kKind = 9;
  std::string Name;
  int Count = 0;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class SetDataVersionStep : public ScriptedStep {
 public:
  static constexpr int kKind = 26;
  static constexpr const char* kPartNames[4] = {"part1", "part2", "part3", "part4"};
  static constexpr const char* kSeparator = ".";
  std::string Parts[4];
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class BuildItemRecordsStep : public ScriptedStep {
 public:
  static constexpr int kKind = 66;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

// The template is the step's child elements (other nodes are left out), with every attribute
// rendered against the start data at each run. Add mode merges them into the definitions and
// gives the profile a record for each element whose id names a definition; update mode makes a
// sub-record of each element and applies them to the owned product.
class TemplateRecordsStep : public ScriptedStep {
 public:
  static constexpr int kKind = 67;
  static constexpr const char* kModeAttribute = "mode";
  static constexpr const char* kProductAttribute = "product";
  // The add word; the update word is the product attribute's own spelling.
  static constexpr const char* kAddWord = "add";
  static constexpr const char* kUpdateWord = kProductAttribute;
  static constexpr const char* kNumberAttribute = "number";
  static constexpr const char* kAmountAttribute = "amount";
  std::string Mode;
  std::string Product;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;
  const pugi::xml_document& Template() const { return *template_; }

 protected:
  bool IsKindObject() const override { return true; }

 private:
  // A copy of the template with every attribute rendered.
  void Expand(pugi::xml_document& into) const;
  void AddRecords(const pugi::xml_document& document) const;
  void UpdateProduct(const pugi::xml_document& document) const;

  std::unique_ptr<pugi::xml_document> template_ = std::make_unique<pugi::xml_document>();
};

class OpenInventoryEntryStep : public ScriptedStep {
 public:
  static constexpr int kKind = 79;
  // The `panel` names of panels 0 and 1; any other name is 2.
  static constexpr const char* kPanelNames[2] = {"items", "details"};
  int Panel = 2;
  int EntryIndex = 0;
  bool Flag = false;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class CloseItemDetailsStep : public ScriptedStep {
 public:
  static constexpr int kKind = 80;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class GrantShownItemValuesStep : public ScriptedStep {
 public:
  static constexpr int kKind = 96;
  void Start(StepData data) override;
  // Adds the shown record's values once; false when there is nothing to grant from.
  static bool GrantShownItemValues();

 protected:
  bool IsKindObject() const override { return true; }
};

class MarkEntryStep : public ScriptedStep {
 public:
  static constexpr int kKind = 63;
  // The `state` words: the first unmarks, the second (or none) marks.
  static constexpr const char* kUnmarkWord = "unmarked";
  static constexpr const char* kMarkWord = "marked";
  bool Unmark = false;
  std::string Name;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }
};

class GemRewardDialogStep : public ScriptedStep {
 public:
  static constexpr int kKind = 117;
  static constexpr int kGems = 5;
  static constexpr int kReason = 6;
  static constexpr const char* kTitle = "reward_title";
  static constexpr const char* kBodyAlias = "gem_reward_text";
  static constexpr const char* kBodyArgument = "tutorial";
  static constexpr const char* kCaption = "button_ok";
  void Start(StepData data) override;

 protected:
  bool IsKindObject() const override { return true; }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace riposte
