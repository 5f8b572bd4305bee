#pragma once
// One of window 29's three cards, one per raid consumable kind: the kind's variants in a small
// carousel (the arrows move it one item in 0.35 s, a swipe drags it, a tapped item comes to the
// middle), how many of each the player owns, the centred one's cheapest shop offer and one
// button: buy it, or, for the second kind with one owned, choose it for the next round
// (replacing another choice asks first; an unchosen one pulses). The info button shows the
// kind's tip or the centred variant's description for a while. The second button opens the
// shop's section of the card's kind. The centred variant is kept per kind in the player state.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/lists/layout_container.h"
#include "ui/lists/panel_base.h"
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
inline constexpr const char* kEmptyTipAlias = "raid_card_empty_tip";
inline constexpr const char* kInfoMark = "?";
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

class RaidPlayerCard;

// One variant in the card's carousel: its icon, the owned count, the chosen marker; a tap brings
// it to the middle.
class RaidCardItemView : public PanelBase {
 public:
  static constexpr float kWidth = 150.0f;
  static constexpr float kHeight = 84.0f;
  engine::Ref<ResolutionImage> icon;
  engine::Ref<engine::GameObject> countGroup;
  engine::Ref<LabelAlias> countLabel;
  engine::Ref<engine::GameObject> selectedMarker;

  static engine::Ref<RaidCardItemView> BuildInto(engine::GameObject& root);
  void Fill(const std::string& recordName, const std::string& iconPath, int index,
            const engine::Ref<LayoutContainer>& owner);
  const std::string& RecordName() const { return recordName_; }
  int Index() const { return index_; }
  std::string DumpState() const override;

 private:
  void OnTapped();
  std::string recordName_;
  int index_ = 0;
  engine::Ref<LayoutContainer> owner_;
  bool wired_ = false;
};

class RaidPlayerCard : public engine::MonoBehaviour {
 public:
  static constexpr float kMoveSeconds = 0.35f;
  static constexpr int kMoveEase = 5;
  static constexpr float kPulseDelay = 0.3f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kPulseScale = 1.12f;
  // The tutorial step at which the first kind's start is taken modulo its item count.
  static constexpr int kTutorialStartStep = 50;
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
  engine::Ref<LayoutContainer> carousel;
  engine::Ref<LabelAlias> description;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::GameObject> tooltip;
  engine::Ref<engine::GameObject> descriptionTooltip;
  engine::Ref<LabelAlias> descriptionTooltipLabel;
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
  // The carousel's centred item changed (its Moved event).
  void OnCentered(const engine::Ref<PanelBase>& item);
  // The carousel came to rest: a finger still on the screen hides the tips; the arrows return.
  void OnCarouselStopped();
  void SetInteractable(bool on);
  void ShowTooltip();
  void HideTooltip();
  void ShowDescription();
  void HideDescription();
  bool TooltipShown() const;
  bool DescriptionShown() const;
  bool ArrowsShown() const;
  // The carousel's start: the first kind at the tutorial's step takes the index modulo the count.
  static int StartIndex(int kind, int tutorialStep, int index, int count);
  std::vector<engine::Ref<RaidCardItemView>> Items() const;
  engine::Ref<RaidCardItemView> CentredItem() const { return centred_; }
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

 protected:
  void OnDestroy() override;

 private:
  void ShowItem();
  void ShowButton(const RaidCardOffer& offer, std::int64_t owned);
  void MoveBy(int step, bool sound);
  void OpenShop();
  void Populate();
  void StartPulse();
  void StopPulse();
  void ShowArrows(bool shown);
  void OnInfo();
  engine::Routine HideLater(engine::Ref<engine::GameObject> shown);
  std::string name_;
  int kind_ = -1;
  bool empty_ = true;
  std::vector<RaidCardVariant> variants_;
  int index_ = 0;
  bool choosing_ = false;
  bool pulsing_ = false;
  bool wired_ = false;
  engine::Ref<RaidCardItemView> centred_;
  engine::Coroutine tooltipTimer_;
  engine::Coroutine descriptionTimer_;
};

}  // namespace riposte
