#pragma once
// The pages of window 28, one at a time: the league result, the finished league's standings,
// the reward container, its contents, a new dan and the leaderboard reward. Each raises Done
// (with a flag the window does not read) when the player is through with it; the tweens it
// started die with it when its object is disabled. A reference the prefab leaves unset makes
// the page skip what uses it. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/seasons/season_leaderboard.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/tween/tween.h"
#include "protocol/player_messages.h"
#include "ui/ui_behaviour_base.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_manager.h"

namespace riposte {

class LabelAlias;
class LayoutContainer;
class LeaderboardListView;
class ItemIconSpawner;
class ResolutionImage;
struct LootContainerDef;
struct PlaceReward;

class SeasonResultPage : public UiBehaviourBase {
 public:
  static constexpr const char* kContinueAlias = "season.result.continue";
  static constexpr int kOrdinaryStyle = 1;
  static constexpr int kHighlightedStyle = 2;

  engine::Ref<engine::Button> firstButton;
  engine::Ref<LabelAlias> firstCaption;
  engine::Ref<engine::Button> secondButton;
  engine::Ref<LabelAlias> secondCaption;

  engine::Event<bool>& Done() { return done_; }
  void SetupButtons(bool firstOn, int firstStyle, const std::string& firstAlias, bool secondOn, int secondStyle,
                    const std::string& secondAlias);
  void AddTween(std::shared_ptr<engine::tween::Tween> running) { tweens_.push_back(std::move(running)); }
  void KillTweens();
  std::size_t TweenCount() const { return tweens_.size(); }
  void Finish() { done_.Invoke(false); }
  void FinishConfirmed() { done_.Invoke(true); }
  virtual void OnFirstButton() { Finish(); }
  virtual void OnSecondButton() { Finish(); }
  // The style of the button as last set (0 before).
  int FirstStyle() const { return firstStyle_; }
  int SecondStyle() const { return secondStyle_; }

  void OnDisable() override;

 private:
  engine::Event<bool> done_;
  std::vector<std::shared_ptr<engine::tween::Tween>> tweens_;
  int firstStyle_ = 0;
  int secondStyle_ = 0;
  bool wired_ = false;
};

// The player's league result, with the previous season's top three.
class SeasonLeaguePage : public SeasonResultPage {
 public:
  static constexpr const char* kTitleAlias = "season.result.league_title";
  static constexpr const char* kBelowAlias = "season.result.league_unranked";
  static constexpr const char* kRankedAlias = "season.result.league_ranked";
  static constexpr const char* kNoteAlias = "season.result.league_note";
  static constexpr int kTopEntries = 3;

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> resultLabel;
  engine::Ref<LabelAlias> noteLabel;
  engine::Ref<LeaderboardListView> listView;
  engine::Ref<LayoutContainer> container;
  engine::Ref<LeaderboardRowView> rowTemplate;
  engine::Ref<engine::GameObject> loadingOverlay;
  engine::Ref<engine::GameObject> spinner;

  void Show(std::shared_ptr<const protocol::LeaguePlayer> player);
  void OnRowsLoaded(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows);
  void OnRowsUnavailable(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows);
  void FillRows(std::shared_ptr<const protocol::SeasonLeaderboardRows> rows);
  SeasonLeaderboard* Leaderboard() const { return leaderboard_.get(); }
  const std::string& ResultAlias() const { return resultAlias_; }

  void OnDisable() override;

 private:
  void RemoveHandlers();
  std::unique_ptr<SeasonLeaderboard> leaderboard_;
  std::string resultAlias_;
  bool listening_ = false;
};

// Opens window 26 on the previous league; its close finishes the page.
class SeasonLeagueWindowPage : public SeasonResultPage {
 public:
  static constexpr const char* kStatusAlias = "season.result.standings_status";
  engine::Ref<LabelAlias> statusLabel;
  void Show();
  const WindowRef& Opened() const { return opened_; }

 private:
  WindowRef opened_;
};

// The reward container pops in between two turning rays; its own button opens it.
class SeasonLootContainerPage : public SeasonResultPage {
 public:
  static constexpr const char* kSoundPrefix = "season_chest_";
  static constexpr const char* kSoundSuffix = "_open";
  static constexpr const char* kRaysPath = "season/rays";
  static constexpr float kPopScale = 0.75f;
  static constexpr float kPopSeconds = 0.305f;
  static constexpr float kRayDegreesPerSecond = 15.0f;

  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::GameObject> shine;
  engine::Ref<ResolutionImage> containerImage;
  engine::Ref<ResolutionImage> firstRay;
  engine::Ref<ResolutionImage> secondRay;

  void Show(const LootContainerDef* record);
  // The shine's animation for a record's animation kind: a keyword's animation, else the kind.
  static std::string ShineAnimation(const std::string& kind);
  const std::string& PlayedAnimation() const { return played_; }
  const LootContainerDef* Record() const { return record_; }
  void Update() override;

 private:
  void OnPoppedIn();
  const LootContainerDef* record_ = nullptr;
  std::string played_;
};

// The reward's contents as a row of icons with their counts; the window applied them to the
// profile before, and the hub is told to show the new amounts.
class SeasonLootPage : public SeasonResultPage {
 public:
  static constexpr const char* kCollectAlias = "season.result.collect";
  engine::Ref<ItemIconSpawner> lootView;
  void Show(const protocol::Loot& loot);
};

// The new dan: a burst, a glow, the badge growing, then the number popping in at 1.35 s.
class SeasonDanPage : public SeasonResultPage {
 public:
  static constexpr const char* kTitleAlias = "season.result.dan_title";
  static constexpr const char* kBadgePath = "season/dan_badge";
  static constexpr const char* kAuraPath = "season/rays";
  static constexpr const char* kBurstPath = "season/burst";
  static constexpr const char* kGlowPath = "season/glow";
  static constexpr float kGlowAt = 0.27f;
  static constexpr float kBadgeAt = 0.55f;
  static constexpr float kBurstEnds = 0.675f;
  static constexpr float kNumberAt = 1.35f;

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<ResolutionImage> badge;
  engine::Ref<LabelAlias> danLabel;
  engine::Ref<engine::GameObject> burst;
  engine::Ref<engine::GameObject> glow;
  engine::Ref<engine::GameObject> aura;

  void Show(int dan);
};

// The place the previous season gave, in the colour of its reward; its first button opens 27.
class SeasonRewardPage : public SeasonResultPage {
 public:
  static constexpr const char* kTitleAlias = "season.result.reward_title";
  static constexpr const char* kLeaderboardAlias = "season.result.leaderboard";
  static constexpr const char* kPlaceholderImage = "season/reward_placeholder";

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<ResolutionImage> rewardImage;
  engine::Ref<LabelAlias> placeLabel;

  void Show(bool preview, const PlaceReward* reward);
  void OnFirstButton() override;
  const WindowRef& Opened() const { return opened_; }
  void OnDestroy() override;

 private:
  void OnWindowClosed(const WindowRef& window);
  WindowRef opened_;
  bool listening_ = false;
};

}  // namespace riposte
