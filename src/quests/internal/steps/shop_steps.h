#pragma once
// Steps between the quests and the shop: a shop item shown on the inventory screen at its tab,
// the screen opened for it when needed (14), and a profile key granted or withdrawn with the
// new-marks of the shop items tied to it (16).
#include <memory>
#include <string>

#include "quests/internal/steps/screen_entry_steps.h"

namespace riposte {

class ShopItem;

// Registers kinds 14 and 16.
void RegisterShopSteps();

// Kind 14 (the kind table's "inventory tab").
class ShopProductCheckStep : public ScreenWaitStep {
 public:
  static constexpr int kKind = 14;
  static constexpr const char* kTabAttribute = "tab";
  std::string Tab;
  std::string Product;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

  int SectionCode() const { return code_; }
  const std::shared_ptr<ShopItem>& Item() const { return item_; }

 protected:
  void OnScreenChanged() override;

 private:
  std::string ItemId() const;
  int code_ = 0;
  std::string itemId_;
  std::shared_ptr<ShopItem> item_;
  bool onShop_ = false;
};

// Kind 16.
class ProfileFeatureStep : public ScriptedStep {
 public:
  static constexpr int kKind = 16;
  // The mode that grants the key; any other withdraws it.
  static constexpr const char* kOnText = "true";
  std::string Enabled = kOnText;
  std::string Key;
  void Load(const pugi::xml_node& element) override;
  void Start(StepData data) override;

  // Granted: every shop item tied to the key whose level matches (an offer's own level, else the
  // player's) is marked new. Withdrawn: the new-marks of the items tied to it are cleared.
  static void ApplyShopUnlocks(const std::string& key, bool unlock);

 protected:
  bool IsKindObject() const override { return true; }
};

}  // namespace riposte
