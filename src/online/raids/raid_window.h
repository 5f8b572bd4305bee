#pragma once
// Window 29, the last step before a raid round: the three consumable cards, the round's
// cool-down as a filling fight button with its countdown, and a second button that skips the
// cool-down for gems (the price from the boss's skip step) or, with no cool-down running,
// leads to the shop. Its answer is result key 1: no value to start the round, the shown price
// to start it at once. A won battle shows the won caption and no price; the round time
// running out closes it with no result; so do leaving the screen and going offline.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/event_behaviour.h"
#include "online/common_ui/online_window_base.h"
#include "online/player_state.h"
#include "online/raids/raid_player_card.h"
#include "platform/ui/image.h"
#include "profile/raid_node.h"
#include "protocol/raid_messages.h"
#include "ui/windows/guided_raid_window.h"
#include "ui/windows/window_button.h"

namespace riposte {

// The caller's record of window 29.
struct RaidWindowArgs {
  // The battle's time left for one more round (RaidBattleInfoUtil::GetRoundTimeLeftMs).
  std::int64_t roundTimeLeftMs = 0;
  std::shared_ptr<const protocol::RaidBattleInfo> battle;
  std::shared_ptr<const RaidBossDef> boss;
};

class RaidWindow : public OnlineWindowBase, public GuidedRaidWindow {
 public:
  static constexpr int kResultKey = 1;
  static constexpr const char* kTitleAlias = "raid_window_title";
  static constexpr const char* kFightAlias = "raid_window_fight";
  static constexpr const char* kWonAlias = "raid_window_won";
  static constexpr const char* kShopAlias = "raid_window_shop";
  // "{0}" is the price in gems.
  static constexpr const char* kSkipAlias = "raid_window_skip";
  static constexpr int kShopMode = 2;
  static constexpr int kSkipMode = 1;
  static constexpr int kShopScreen = 3;
  static constexpr int kShopSection = 8;
  // A window title's size, not the base's banner size.
  static constexpr int kTitleFontSize = 44;

  engine::Ref<WindowButton> fightButton;
  engine::Ref<engine::Image> fightFill;
  engine::Ref<WindowButton> skipButton;
  std::array<engine::Ref<engine::Transform>, 3> anchors;
  engine::Ref<engine::GameObject> highlight;
  bool guided = false;

  // Builds the buttons, the fill and the anchors under the body (or the window) where the
  // prefab gave none.
  void EnsureParts();
  // A record other than RaidWindowArgs is logged and the window closes with no result.
  void OpenFromArgs(const std::any& args) override;
  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  void SetTitle(const std::string& text) override;
  // The title stays where the prefab put it: the body's cards would push it off the panel.
  void PlaceTitle() override {}
  std::string DumpState() const override;

  void SetProgressRange(float min, float max);
  void SetCoolDownEnd(std::int64_t endMs);
  void UpdateTimers(float secondsElapsed);
  void RefreshFightButton(float secondsElapsed);
  void UpdateSkipPrice();
  void SetSecondButtonMode(int mode);
  void OnFight();
  void OnSkip();
  void OpenShop();
  void RefreshCards();
  // The once-per-second tick (also called by tests).
  void Tick();

  std::int64_t RoundTimeLeftMs() const { return roundTimeLeftMs_; }
  std::int64_t CoolDownEnd() const { return coolDownEnd_; }
  std::int64_t ShownPrice() const { return shownPrice_; }
  int SecondButtonMode() const { return secondMode_; }
  float Progress() const { return progress_; }
  // How often the skip caption was written (it is written only when the price changes).
  int SkipCaptionWrites() const { return skipCaptionWrites_; }
  engine::Ref<RaidPlayerCard> GetCard(const std::string& consumable) const;
  engine::Ref<RaidPlayerCard> GetCard1() const;
  engine::Ref<RaidPlayerCard> GetCard2() const;
  engine::Ref<RaidPlayerCard> GetCard3() const;
  engine::Ref<engine::Button> GetCardButton1() const;
  engine::Ref<engine::Button> GetCardButton2() const;
  engine::Ref<engine::Button> GetCardButton3() const;
  engine::Ref<engine::Button> GetFightButton() const { return fightButton; }

  // What the guided raid window step reads.
  void SetGuided(bool on) override { guided = on; }
  engine::Ref<engine::GameObject> GetHighlight() override { return highlight; }
  engine::Ref<engine::Button> CardButton() override { return GetCardButton2(); }
  int AddCardReady(std::function<void()> handler) override;
  void RemoveCardReady(int handle) override;
  void ResetCard() override { cardLayout_.Request(); }
  void Update() override;

  // The game's definition of the boss the server knows by that id; none without one.
  static std::shared_ptr<const RaidBossDef> FindBossDef(std::int32_t bossId);

  // Where "now" is read for the cool-down: the raid helpers' server clock unless set.
  std::function<std::int64_t()> serverNow;

 private:
  void OnHubTick(HubEvent&) { Tick(); }
  void OnScreenLeaving(int screen);
  void OnConsumablesChanged(const PlayerState::Items&) { RefreshCards(); }
  void Unsubscribe();
  bool BattleWon() const;
  std::int64_t Now() const;
  void SetFightCaption(const std::string& text, bool isAlias);
  void ShowProgress(float value);
  void PressIfReady(const engine::Ref<WindowButton>& button, bool& pressed);

  std::int64_t roundTimeLeftMs_ = 0;
  std::shared_ptr<const protocol::RaidBattleInfo> battle_;
  std::shared_ptr<const RaidBossDef> boss_;
  std::int64_t coolDownEnd_ = 0;
  std::int64_t shownPrice_ = 0;
  int secondMode_ = 0;
  float progressMin_ = 0.0f;
  float progressMax_ = 1000.0f;
  float progress_ = 0.0f;
  int skipCaptionWrites_ = 0;
  std::map<std::string, engine::Ref<RaidPlayerCard>> cards_;
  engine::Ref<EventBehaviour> hub_;
  bool screenSubscribed_ = false;
  bool consumablesSubscribed_ = false;
  GuidedCardLayout cardLayout_;
};

}  // namespace riposte
