#pragma once
// The pages shown one at a time after a raid round's report or the player's finish: each is
// filled from the answer (or the round's numbers) and raises Done when it is through, by its
// button or, for the boss page, by itself after its wait. A reference a prefab leaves unset
// makes the page skip what uses it. Main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/vector2.h"
#include "platform/ui/button.h"
#include "platform/ui/unity_event.h"
#include "protocol/raid_messages.h"

namespace riposte {

class LabelAlias;
class ResolutionImage;
struct LootContainerDef;

class ResultPage : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> button;

  engine::UnityEvent<>& Done() { return done_; }
  void OnButton() { done_.Invoke(); }

 protected:
  void WireButton();

 private:
  engine::UnityEvent<> done_;
  bool wired_ = false;
};

// Waits for the battle's last seconds (at least one) with an animated waiting label, then done.
class RaidBossPage : public ResultPage {
 public:
  static constexpr const char* kWaitAlias = "raid.result.boss_wait";
  static constexpr std::array<const char*, 3> kSuffixes = {".", "..", "..."};

  engine::Ref<LabelAlias> label;
  float animationInterval = 0.4f;

  void Fill(const protocol::RaidBattleInfo* battle);
  void StartClose(float seconds);
  void Update() override;

  const std::vector<std::string>& Texts() const { return texts_; }
  float CloseSeconds() const { return closeSeconds_; }

 private:
  void ShowNextText();
  std::vector<std::string> texts_;
  std::size_t textIndex_ = 0;
  float closeSeconds_ = 0.0f;
  float elapsed_ = 0.0f;
  float sinceText_ = 0.0f;
  bool closing_ = false;
};

// The round's base, missile and total damage once the server took them, under a title that
// cheers while the battle goes on and consoles once its time is up.
class RaidDamagePage : public ResultPage {
 public:
  static constexpr const char* kRunningTitlePrefix = "raid.result.damage_title";
  static constexpr const char* kOverTitlePrefix = "raid.result.over_title";
  static constexpr int kRunningTitles = 7;
  static constexpr int kOverTitles = 4;

  engine::Ref<LabelAlias> titleLabel;
  engine::Ref<LabelAlias> baseLabel;
  engine::Ref<LabelAlias> missileLabel;
  engine::Ref<LabelAlias> totalLabel;

  void Fill(bool damageAccepted);
  void ShowTitle();
  // The title alias of the prefix's variant: prefix '.' number.
  static std::string TitleAlias(const char* prefix, int number);
};

class RewardRow : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> label;
  engine::Ref<LabelAlias> valueLabel;
  void SetLabel(const std::string& text);
  void SetValue(const std::string& text);
};

// One row per rating the reward holds, then the total.
class RewardPage : public ResultPage {
 public:
  static constexpr const char* kBaseAlias = "raid.result.base_rating";
  static constexpr const char* kPlaceAlias = "raid.result.place_rating";
  static constexpr const char* kDamageAlias = "raid.result.damage_rating";

  engine::Ref<engine::GameObject> rowPrefab;
  engine::Ref<engine::GameObject> totalRowPrefab;
  engine::Ref<engine::Transform> rowsParent;

  void Fill(const protocol::BattleReward* reward, std::int32_t place);
  void AddRow(const std::string& text, std::int32_t value);
  void AddTotal(std::int64_t total);
  const std::vector<engine::Ref<RewardRow>>& Rows() const { return rows_; }

 private:
  engine::Ref<RewardRow> MakeRow(const engine::Ref<engine::GameObject>& prefab);
  std::vector<engine::Ref<RewardRow>> rows_;
};

// The loot container's picture grows from the start to the end scale; its glow pulses.
class LootContainerPage : public ResultPage {
 public:
  static constexpr const char* kSoundPrefix = "loot_";
  static constexpr const char* kSoundSuffix = "_open";

  engine::Ref<ResolutionImage> image;
  engine::Ref<engine::GameObject> glow;
  float startScale = 0.2f;
  float endScale = 1.0f;
  float duration = 0.4f;
  float glowLow = 0.9f;
  float glowHigh = 1.1f;
  float glowPeriod = 1.2f;

  void Fill(const std::string& name, const std::string& key);
  void Update() override;
  const std::string& Key() const { return key_; }

 private:
  std::string name_;
  std::string key_;
  float elapsed_ = 0.0f;
  bool filled_ = false;
};

// The currencies and consumables of the reward's loot, one line each.
class LootItemsPage : public ResultPage {
 public:
  engine::Ref<LabelAlias> label;
  void Fill(const protocol::BattleReward* reward);
  // The loot's lines: gems, rating, then each currency and consumable as name and count.
  static std::vector<std::string> LootLines(const protocol::Loot& loot);
};

class MessagePage : public ResultPage {
 public:
  engine::Ref<LabelAlias> label;
  engine::Ref<LabelAlias> caption;
  engine::Vector2 buttonPosition{0.0f, -160.0f};
  void Fill(const std::string& textAlias, const std::string& captionAlias, bool move);
};

class BattleOverPage : public ResultPage {
 public:
  engine::Ref<LabelAlias> label;
  void Fill(const std::string& textAlias);
};

// The page prefabs, built by code.
struct RaidResultPagePrefabs {
  static constexpr const char* kBossPage = "ui/raid/result_boss_page";
  static constexpr const char* kDamagePage = "ui/raid/result_damage_page";
  static constexpr const char* kDailyQuestsPage = "ui/raid/result_daily_quests_page";
  static constexpr const char* kRewardPage = "ui/raid/result_reward_page";
  static constexpr const char* kRewardRow = "ui/raid/result_reward_row";
  static constexpr const char* kRewardTotalRow = "ui/raid/result_reward_total_row";
  static constexpr const char* kLootContainerPage = "ui/raid/result_loot_container_page";
  static constexpr const char* kLootItemsPage = "ui/raid/result_loot_items_page";
  static constexpr const char* kMessagePage = "ui/raid/result_message_page";
  static constexpr const char* kBattleOverPage = "ui/raid/result_battle_over_page";
  static void Register();
};

}  // namespace riposte
