#pragma once
// One of window 29's three cards, one per raid consumable kind: the kind's variants in a small
// carousel (arrows step through them), how many of the centred one the player owns, its
// cheapest shop offer and one button: buy it, or, for the second kind with one owned, choose
// it for the next round (replacing another choice asks first). The second button opens the
// shop's section of the card's kind. The centred variant is kept per kind in the player state.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

class ResolutionImage;

namespace raid_card_names {
inline constexpr const char* kTitlePrefix = "raid_card_kind";
inline constexpr const char* kChooseAlias = "raid_card_choose";
inline constexpr const char* kChosenAlias = "raid_card_chosen";
inline constexpr const char* kBuyAlias = "raid_card_buy";
inline constexpr const char* kBuyManyAlias = "raid_card_buy_many";
inline constexpr const char* kShopAlias = "raid_card_shop";
inline constexpr const char* kEmptyAlias = "raid_card_empty";
inline constexpr const char* kLootPrefix = "raid_card_loot";
inline constexpr const char* kReplaceTitle = "raid_card_replace_title";
inline constexpr const char* kReplaceText = "raid_card_replace";
inline constexpr const char* kConfirm = "button_ok";
inline constexpr const char* kCancel = "button_cancel";
inline constexpr const char* kPlaceholderIcon = "ui/raid/card_empty_";
inline constexpr const char* kPlaceholderName = "-";
inline constexpr int kShopScreen = 3;
inline constexpr int kShopSection = 8;
}  // namespace raid_card_names

// A variant as the card shows it, and the offers that sell it.
struct RaidCardVariant {
  std::string name;
  std::string icon;
  std::string title;
  std::string description;
};
struct RaidCardOffer {
  std::string pack;
  std::string item;
  int pieces = 0;
  int price = 0;
  bool available = true;
};

class RaidPlayerCard : public engine::MonoBehaviour {
 public:
  static constexpr int kChoosingKind = 1;
  static constexpr const char* kTitlePrefix = raid_card_names::kTitlePrefix;
  static constexpr const char* kChooseAlias = raid_card_names::kChooseAlias;
  static constexpr const char* kChosenAlias = raid_card_names::kChosenAlias;

  // What the card reads: the content's variants and offers, the owned counts, the round's
  // choice, the box that asks before a replacement, the purchase and the shop. Each empty part
  // takes the game's.
  struct Sources {
    std::function<std::vector<RaidCardVariant>(const std::string& kind)> variants;
    std::function<std::vector<RaidCardOffer>()> offers;
    std::function<std::int64_t(const std::string& name)> owned;
    std::function<std::string()> roundConsumable;
    std::function<void(const std::string& name)> setRoundConsumable;
    std::function<void(std::function<void(int result)> answer)> askReplace;
    std::function<void(const std::string& pack)> buy;
    std::function<void(int kind)> openShop;
  };
  Sources sources;

  engine::Ref<LabelAlias> title;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<engine::GameObject> selectedMarker;
  engine::Ref<LabelAlias> count;
  engine::Ref<LabelAlias> description;
  engine::Ref<engine::GameObject> emptyGroup;
  engine::Ref<engine::Button> previousButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<WindowButton> button;
  engine::Ref<WindowButton> shopButton;

  // Builds the card's parts under its object when the card has none yet.
  void EnsureParts();
  // The kind is the name's place among the raid consumables; another name leaves the card
  // unfilled (kind -1).
  void Fill(const std::string& consumable);
  void Refresh();
  void Next(bool sound);
  void Previous(bool sound);
  void OnButton();
  void OnReplaceConfirmed(int result);

  // The offer of the fewest pieces for the variant (the first among equals), or none.
  static std::optional<RaidCardOffer> FindOffer(const std::vector<RaidCardOffer>& offers, const std::string& variant);

  const std::string& Name() const { return name_; }
  int Kind() const { return kind_; }
  bool IsEmpty() const { return empty_; }
  int ItemCount() const { return static_cast<int>(variants_.size()); }
  // The centred variant's name; the placeholder's on an empty card.
  const std::string& CurrentName() const;
  bool ButtonShown() const;
  bool Pulsing() const { return pulsing_; }
  std::string DumpState() const override;

 private:
  void ShowItem();
  void ShowButton(const RaidCardOffer& offer, std::int64_t owned);
  void MoveBy(int step, bool sound);
  void OpenShop();
  std::string name_;
  int kind_ = -1;
  bool empty_ = true;
  std::vector<RaidCardVariant> variants_;
  int index_ = 0;
  bool choosing_ = false;
  bool pulsing_ = false;
};

}  // namespace riposte
