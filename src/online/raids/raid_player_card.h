#pragma once
// One of window 29's three cards, one per raid consumable: the consumable's kind title, how
// many the player owns and one button. The second kind's card chooses its consumable for the
// next round when one is owned; the other cards show no button.
#include <string>

#include "platform/engine/behaviour.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

class RaidPlayerCard : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTitlePrefix = "raid_card_kind";
  static constexpr const char* kChooseAlias = "raid_card_choose";
  static constexpr const char* kChosenAlias = "raid_card_chosen";
  static constexpr int kChoosingKind = 1;

  engine::Ref<LabelAlias> title;
  engine::Ref<LabelAlias> count;
  engine::Ref<WindowButton> button;

  // Builds the card's parts under its object when the card has none yet.
  void EnsureParts();
  // The kind is the name's place among the raid consumables; another name leaves the card
  // unfilled (kind -1).
  void Fill(const std::string& consumable);
  // The count and the button from the player's consumables and the round's choice.
  void Refresh();
  const std::string& Name() const { return name_; }
  int Kind() const { return kind_; }

 private:
  void OnButton();
  std::string name_;
  int kind_ = -1;
};

}  // namespace riposte
