#pragma once
// Window 35: a member who may manage clan raids picks a raid boss in a carousel and starts a
// clan raid against it. The centred boss puts its price on the confirm button and shows whether
// the player's dan is high enough, the boss's health, the raid's time limit and member count.
// Without enough of the price's currency the window offers the pack that sells it (or says what
// is missing when none does); the raid request's answer closes the windows down to the pinned
// one and opens the raid room. Closes when the player loses the clan-raid permission.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/clans/clan_window_base.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

class BossCarousel;
class BossEntry;
class FightSetup;
class RaidNode;
namespace protocol {
class ClanRaid;
}

class NewClanRaidWindow : public ClanWindowBase {
 public:
  static constexpr int kWindowId = 35;
  static constexpr const char* kTypeName = "NewClanRaidWindow";
  static constexpr int kCloseKey = 2;
  static constexpr float kSelectedScale = 1.2f;
  // The clan windows' title size: the base window's own is for a full-screen dialog.
  static constexpr int kTitleFontSize = 44;
  static constexpr float kOtherScale = 0.9f;
  static constexpr const char* kTitle = "clan.new_raid.title";
  static constexpr const char* kCreateCaption = "clan.new_raid.create";
  // "{0}" the currency mark, "{1}" the amount.
  static constexpr const char* kPriceCaption = "clan.new_raid.price";
  static constexpr const char* kReady = "clan.new_raid.ready";
  // "{0}" the minimum dan.
  static constexpr const char* kDanRequirement = "clan.new_raid.min_dan";
  static constexpr const char* kHealthPrefix = "HP: ";
  static constexpr const char* kDurationPrefix = "Time: ";
  static constexpr const char* kMembersPrefix = "Members: ";
  static constexpr const char* kLockNote = "Locked";
  // "{0}" needed, "{1}" its mark, "{2}" held, "{3}" its mark.
  static constexpr const char* kNeedAndHave = "clan.new_raid.need_have";
  static constexpr const char* kBuyTitle = "clan.new_raid.buy_title";
  // "{0}" the pack's gem price, "{1}" the suffix.
  static constexpr const char* kBuyCaption = "clan.new_raid.buy";
  static constexpr const char* kBuySuffix = " <sprite name=gem>";
  static constexpr const char* kMarkOpen = "<b>";
  static constexpr const char* kMarkClose = "</b>";
  static constexpr const char* kNoSetupError = "New clan raid: the boss has no raid fight set-up";
  static constexpr const char* kNoDefinitionError = "New clan raid: the entry has no boss";
  static constexpr const char* kNoBossError = "New clan raid: nothing to create";
  static constexpr const char* kNoPriceSetupError = "New clan raid: no set-up to buy for";
  // A pale red that still reads on the green confirm button (a dark red did not).
  static engine::Color UnaffordableColour() { return engine::Color(1.0f, 0.93f, 0.91f, 1.0f); }

  engine::Ref<BossCarousel> carousel;
  engine::Ref<WindowButton> createButton;
  engine::Ref<WindowButton> closeButton;
  engine::Ref<LabelAlias> statusLabel;
  engine::Ref<LabelAlias> healthLabel;
  engine::Ref<LabelAlias> durationLabel;
  engine::Ref<LabelAlias> membersLabel;
  engine::Ref<LabelAlias> lockNoteLabel;

  // What the window asks outside itself; each empty member is the game's (tests set them).
  struct Sources {
    // The raid bosses in list order; the rules' map nodes unless set.
    std::function<std::vector<std::shared_ptr<const RaidNode>>()> bosses;
    std::function<std::int32_t(std::int32_t bossId, std::function<void(std::shared_ptr<protocol::ClanRaid>)>)> request;
    // Buys the pack of the set-up's first price; the callback hears whether it was bought.
    std::function<void(const FightSetup& setup, std::function<void(bool bought)>)> buyFirstPricePack;
  };
  static inline Sources sources;

  // True for an empty price list; else each currency's entries summed (in 64 bits) against the
  // player's amount of it.
  static bool CanAfford(const FightSetup& setup);
  // The boss's raid fight set-up: its first fight; none without one.
  static std::shared_ptr<FightSetup> RaidSetupOf(const RaidNode& boss);

  const char* TypeName() const override { return kTypeName; }
  void EnsureParts();
  void OpenFromArgs(const std::any& args) override;
  void Open(const std::string& title, const std::string& firstCaption, const std::string& secondCaption,
            int buttonMode) override;
  void SetTitle(const std::string& text) override;
  void FillBosses(int index);
  // The online notifier's refresh: the bosses again, the first visible one kept, no selection.
  void RefreshBosses();
  void OnBossCentred(engine::Ref<BossEntry> entry);
  void OnCreateClicked();
  void CreateRaid();
  void AskToBuy();
  void OnBuyDialogClosed(const WindowResult& result);
  void OnPackBought(bool bought);
  static void OnRaidCreated(const std::shared_ptr<protocol::ClanRaid>& raid);
  void TearDown() override;

  const engine::Ref<BossEntry>& Selection() const { return selection_; }
  std::string DumpState() const override;

 protected:
  void OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) override;

 private:
  engine::Ref<BossEntry> selection_;
  bool refreshHooked_ = false;
};

}  // namespace riposte
