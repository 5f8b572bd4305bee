#pragma once
// The two panels of the raid battle screen: the boss panel (the boss's health, the time left, the
// cool-down, the player counts, the fight and exit buttons, the result) and the player list (one
// card per player of the battle, by player id, ordered by place). Both are built by code with the
// screen (raid_battle_screen.h); the controller fills them through the screen. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "protocol/player_messages.h"
#include "protocol/raid_messages.h"

namespace riposte {

class RaidBossPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kWonAlias = "raid.battle.won";
  static constexpr const char* kOverAlias = "raid.battle.over";
  static constexpr const char* kHealthAlias = "raid.battle.health";
  static constexpr const char* kTimeAlias = "raid.battle.time_left";
  static constexpr const char* kPlayersAlias = "raid.battle.players";
  static constexpr const char* kCoolDownAlias = "raid.battle.cool_down";

  engine::Event<> FightPressed;
  engine::Event<> ExitPressed;

  engine::Ref<engine::Text> healthLabel;
  engine::Ref<engine::Text> timeLabel;
  engine::Ref<engine::Text> playersLabel;
  engine::Ref<engine::Text> coolDownLabel;
  engine::Ref<engine::Text> resultLabel;
  // The health bar's fill: its width follows the boss's share of health.
  engine::Ref<engine::RectTransform> healthFill;
  engine::Ref<engine::Button> fightButton;
  engine::Ref<engine::Button> exitButton;

  // Hooks the two buttons once; the labels start empty, the result hidden.
  void Init();
  void SetBoss(const protocol::RaidBoss& boss);
  void SetTimeLeft(std::int64_t seconds);
  void ShowFightControls(bool show);
  void ShowResult(bool won);
  void SetCoolDownEnd(std::int64_t serverMs);
  std::int64_t GetCoolDownEnd() const { return coolDownEnd_; }
  // The cool-down label counts down to the end on this server time (hidden once it passed).
  void RefreshCoolDown(std::int64_t serverNowMs);
  void SetButtonsInteractable(bool interactable);
  void SetPlayerCounts(int inRound, int total);

  std::int32_t CurrentHp() const { return currentHp_; }
  std::int32_t MaxHp() const { return maxHp_; }
  bool FightControlsShown() const;
  bool ButtonsInteractable() const { return interactable_; }
  // "won", "over" or empty.
  const std::string& Result() const { return result_; }
  // One line for tree dumps and tests.
  std::string DumpState() const;

  void OnDestroy() override;

 private:
  void OnFight();
  void OnExit();
  bool hooked_ = false;
  bool interactable_ = true;
  std::int32_t currentHp_ = 0;
  std::int32_t maxHp_ = 0;
  std::int64_t timeLeft_ = 0;
  std::int64_t coolDownEnd_ = 0;
  int inRound_ = 0;
  int total_ = 0;
  std::string result_;
};

// One player's row: the name, the damage and the place; its status greys it once out of the raid.
class RaidPlayerRow : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<engine::Text> damageLabel;
  engine::Ref<engine::Text> placeLabel;
  // Shown while the list's hint is up: the player has not dealt the damage that qualifies.
  engine::Ref<engine::GameObject> hint;

  // The entry and the player's name card; a name is the server's text, shown as it stands.
  void Fill(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player);
  void Refresh(std::int32_t place);
  void SetStatus(protocol::RaidPlayerStatus status);
  void UpdateShortPlayer(const protocol::ShortPlayer& player);
  // The player's public profile (the row's tap).
  void OpenProfile();

  std::int64_t PlayerId() const { return playerId_; }
  std::int32_t Damage() const { return damage_; }
  std::int32_t Place() const { return place_; }
  protocol::RaidPlayerStatus Status() const { return status_; }
  const std::string& Name() const { return name_; }

 private:
  void Show();
  std::int64_t playerId_ = 0;
  std::int32_t damage_ = 0;
  std::int32_t place_ = 0;
  protocol::RaidPlayerStatus status_ = protocol::RaidPlayerStatus::IN_RAID;
  std::string name_;
};

class RaidPlayerListPanel : public engine::MonoBehaviour {
 public:
  static constexpr float kRowHeight = 44.0f;

  // The boss whose battle the list shows.
  std::int32_t bossId = 0;
  // The parent of the cards.
  engine::Ref<engine::Transform> content;

  void Init();
  // Adds the player's card or fills it again, then lays the cards out by place.
  void SetPlayer(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player);
  // A player known only by name card: a card with no damage yet.
  void AddOrUpdate(const protocol::ShortPlayer& player);
  void UpdateShortPlayer(const protocol::ShortPlayer& player);
  bool Contains(std::int64_t playerId) const;
  int Count() const { return static_cast<int>(cards_.size()); }
  int CountInRound() const;
  void MarkAllOutOfRaid();
  void ShowHints();
  bool HintsShown() const { return hintsShown_; }
  // The next layout builds the rows again.
  void MarkDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  void ScrollTo(int row, float seconds);
  // The cards from the first place down.
  std::vector<engine::Ref<RaidPlayerRow>> Cards() const;
  engine::Ref<RaidPlayerRow> Find(std::int64_t playerId) const;

  void LateUpdate() override;

 private:
  engine::Ref<RaidPlayerRow> MakeCard(std::int64_t playerId);
  void Layout();
  std::map<std::int64_t, engine::Ref<RaidPlayerRow>> cards_;
  std::map<std::int64_t, std::shared_ptr<protocol::RaidBattlePlayer>> entries_;
  bool hintsShown_ = false;
  bool dirty_ = false;
  float scroll_ = 0.0f;
};

}  // namespace riposte
