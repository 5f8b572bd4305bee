#pragma once
// The panel before a fight on the list screen: the chosen entry's title, type icon, the entry
// panel that fits its type, and the fight button, whose caption shows the price when the fight
// costs a currency. The button starts the fight through the game rules; a fight online checks
// the connection first, a raid checks the currencies and offers the missing pack for gems. The
// panel keeps only the key of what it shows and looks the set-up and entry up again each time.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "content/rules/text_key.h"
#include "fight/setup/fight_setup.h"
#include "fight_view/entry_panels.h"
#include "ui/popup_base.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_button.h"

namespace riposte {

class PackPurchase;

struct OfferPanelTexts {
  static constexpr const char* kFightAlias = "prefight_fight";
  static constexpr const char* kRaidAlias = "prefight_raid";
  static constexpr const char* kRaidCaption = "^prefight_raid_pay^ ";
  static constexpr const char* kPriceFormat = "<icon={0}> {1}";
  static constexpr const char* kNoConnectionTitle = "prefight_offline_title";
  static constexpr const char* kNoConnectionBody = "prefight_offline_body";
  static constexpr const char* kMissingTitle = "prefight_missing_title";
  static constexpr const char* kMissingBody = "prefight_missing_body";
  static constexpr const char* kBuyAlias = "prefight_buy_pack";
  static constexpr const char* kCancelAlias = "prefight_cancel";
  static constexpr const char* kCloseAlias = "prefight_close";
  static constexpr const char* kGemIcon = "<icon=gem>";
  static constexpr const char* kIconOpen = "<icon=";
  static constexpr const char* kIconClose = ">";
  static constexpr const char* kRaidListTitle = "prefight_raid_list_title";
  static constexpr const char* kRaidListItem = "prefight_raid_list_item";
  static constexpr const char* kTypeIconFolder = "ui/";
  static constexpr const char* kTypeIconPrefix = "list_";
  static constexpr const char* kRaidIconPrefix = "map_";
  // The profile's named values: ask before a raid that brings helpers, and the option a
  // two-stage fight starts with.
  static constexpr const char* kAskFirstValue = "raidAskFirst";
  static constexpr const char* kOptionValue = "fightOption";
};

class OfferPanel : public PopupBase {
 public:
  const char* TypeName() const override { return "OfferPanel"; }
  // The buy button's caption when the gems fall short.
  static constexpr uint8_t kShortColour[4] = {155, 28, 7, 255};
  static constexpr float kWidth = 900.0f;
  static constexpr float kHeight = 600.0f;

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<ResolutionImage> typeIcon;
  engine::Ref<ResolutionImage> picture;
  engine::Ref<WindowButton> fightButton;
  // Reset, online reset and instant win; the flagged-entry button is the first.
  std::array<engine::Ref<engine::Button>, 3> developerButtons;
  std::array<engine::Ref<engine::GameObject>, 2> furtherObjects;
  int32_t option = 0;

  engine::Ref<TitleEntryPanel> titlePanel;
  engine::Ref<TimedEntryPanel> timedPanel;
  engine::Ref<FightEntryPanel> fightPanel;
  engine::Ref<FightEntryPanel> secondFightPanel;
  engine::Ref<StageEntryPanel> stagePanel;
  engine::Ref<OnlineEntryPanel> onlinePanel;
  engine::Ref<TwoStageRewardPanel> twoStagePanel;
  engine::Ref<TwoStageRewardPanel> secondTwoStagePanel;
  engine::Ref<SeriesEntryPanel> seriesPanel;
  engine::Ref<RaidEntryPanel> raidPanel;

  void Start() override;
  // The buttons' actions and the first HideAll, once (Start, or the first show before it).
  void Prepare();
  void OnDestroy() override;

  void Show(const MapNodePtr& entry);
  // Shows the entry an event carries (none for anything else).
  void ShowEntryObject(const std::any& object);
  void Refresh() { Show(GetOfferItem()); }
  MapNodePtr GetOfferItem() const;
  FightSetupPtr GetSetup() const;
  void OnEntryChanged(const MapNodePtr& entry);
  bool StartCurrent();
  void OnFightClick();
  void HideAll();

  // While suspended a show does nothing (the list screen suspends it while it moves).
  bool IsSuspended() const { return suspended_; }
  void SetSuspended(bool on) { suspended_ = on; }

  const TwoPartKey& GetKey() const { return key_; }
  engine::Ref<PreFightEntryPanel> GetCurrent() const { return current_; }
  engine::Ref<WindowButton> GetFightButton() const { return fightButton; }
  engine::Ref<engine::GameObject> GetTimedMarker() const;

  // What the fight button and its dialogs do next (public for the list screen and tests).
  void OnOnlineChecked();
  void OnRaidListResult(int result);
  // The raid matcher's waiting window, or the no-connection message when raids are unavailable.
  void OpenRaidWindow(int raidId);
  void AskToBuyMissing(const CurrencyCostPtr& cost);
  void OnBuyDialogResult(const WindowResult& result);
  void OnPackBought(const PackPurchase* purchase);
  void OnPlayerChanged();
  // The developer actions: reset the entry, reset the timed entries, win the fight at once.
  void DeveloperAction(int action);

  // The panel and its entry panels, built by code.
  static constexpr const char* kPrefab = "ui/prefight/offer_panel";
  static void RegisterPrefabs();

 private:
  void ShowByType(const MapNodePtr& entry, const FightSetupPtr& setup);
  void SetTypeIcon(const MapNode& entry);
  void SetPicture(const std::string& path);
  void UpdateFightButton(const MapNode& entry, const FightSetupPtr& setup);
  void StartFight(const FightSetupPtr& setup);
  void MakeCurrent(const engine::Ref<PreFightEntryPanel>& panel);
  void ListenForShowAgain(const engine::Ref<PreFightEntryPanel>& panel);

  TwoPartKey key_;
  engine::Ref<PreFightEntryPanel> current_;
  bool suspended_ = false;
  bool prepared_ = false;
  int playerToken_ = 0;
};

}  // namespace riposte
