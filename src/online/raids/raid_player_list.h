#pragma once
// The lower half of the raid battle screen: one row per participant, ordered by damage, with
// shared places for equal damage, the reward each place earns and the damage that qualifies.
// Records are kept by player id and never removed: a player who leaves keeps his row, out of
// the raid. Changes mark the list dirty; the next frame reorders it once. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/lists/online_rows.h"
#include "online/online_hosts.h"
#include "online/raids/raid_battle_info_util.h"
#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "protocol/player_messages.h"
#include "protocol/raid_messages.h"

namespace riposte {

class EmblemView;
class RaidPlayerListPanel;
class RequestResult;

namespace raid_row_names {
inline constexpr const char* kOfflineIcon = "ui/raid/presence_offline";
inline constexpr const char* kInRaidIcon = "ui/raid/presence_in_raid";
inline constexpr const char* kInRoundIcon = "ui/raid/presence_in_round";
inline constexpr const char* kOwnHighlight = "ui/raid/own_row";
inline constexpr const char* kRewardIcon = "ui/raid/reward_chest";
inline constexpr const char* kDamageSeparator = ".";
inline constexpr const char* kThousands = "K";
inline constexpr const char* kMillions = "M";
// The place of a row that has not dealt the qualifying damage.
inline constexpr const char* kUnrewardedPlace = "-";
inline constexpr const char* kHintAlias = "raid.battle.damage_hint";
// A player out of the raid: his row fades, its texts still legible (4.5:1) over the list.
inline constexpr float kOutOfRaidAlpha = 0.8f;
inline const engine::Color kQualified{1.0f, 0.86f, 0.35f, 1.0f};
inline const engine::Color kBelow{0.88f, 0.90f, 0.94f, 1.0f};
}  // namespace raid_row_names

class RaidPlayerRow : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Text> placeLabel;
  engine::Ref<engine::Image> ownHighlight;
  engine::Ref<engine::Image> presenceIcon;
  engine::Ref<engine::Image> badgeImage;
  engine::Ref<engine::Text> danLabel;
  engine::Ref<engine::Button> profileButton;
  engine::Ref<engine::Text> nameLabel;
  engine::Ref<engine::Text> damageLabel;
  engine::Ref<engine::Button> damageButton;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::Transform> hintAnchor;
  engine::Ref<engine::Transform> emblemHolder;
  engine::Ref<EmblemView> emblem;
  // Shown while the list's hint is up: the player has not dealt the damage that qualifies.
  engine::Ref<engine::GameObject> hint;

  void Fill(std::shared_ptr<RaidParticipant> record, RaidPlayerListPanel* context);
  void ShowPresence();
  void ShowDamage();
  void ShowReward();
  void SetAlpha(float alpha);
  void ShowHint();
  void OnClanInfo(const RequestResult& answer);

  bool IsOwn() const { return record_ && record_->isMe; }
  const std::shared_ptr<RaidParticipant>& Record() const { return record_; }
  std::int64_t PlayerId() const;
  std::int32_t Damage() const { return record_ ? static_cast<std::int32_t>(record_->damage) : 0; }
  std::int32_t Place() const { return record_ ? record_->place : -1; }
  protocol::RaidPlayerStatus Status() const;
  const std::string& Name() const { return name_; }
  float Alpha() const;
  const std::string& RewardPath() const { return rewardPath_; }
  int ClanRequests() const { return clanRequests_; }

  std::string DumpState() const override;

 private:
  void OnProfile();
  void OnDamageHint();
  bool Busy() const;
  std::shared_ptr<RaidParticipant> record_;
  RaidPlayerListPanel* context_ = nullptr;
  std::string name_;
  std::string rewardPath_;
  int clanRequests_ = 0;
  std::int64_t askedClan_ = 0;
};

// The participants by player id and, on demand, in order.
class RaidPlayerEntries {
 public:
  using Comparison = std::function<int(const RaidParticipant&, const RaidParticipant&)>;
  using Record = std::shared_ptr<RaidParticipant>;

  // False (logged) when the id already has a record.
  bool Add(const protocol::ShortPlayer& player);
  void Set(const protocol::ShortPlayer& player);
  void Update(const protocol::ShortPlayer& player, bool logMissing);
  bool Contains(std::int64_t playerId) const { return records_.count(playerId) != 0; }
  Record Get(std::int64_t playerId) const;
  int Count() const { return static_cast<int>(records_.size()); }
  void EnsureList(const Comparison& comparison, bool force);
  const std::vector<Record>& GetOrdered();
  Record GetAt(int index, const Comparison& comparison);
  const std::map<std::int64_t, Record>& All() const { return records_; }

 private:
  static Record Make(const protocol::ShortPlayer& player);
  std::map<std::int64_t, Record> records_;
  std::optional<std::vector<Record>> ordered_;
};

class RaidPlayerListPanel : public engine::MonoBehaviour {
 public:
  static constexpr float kRowHeight = 44.0f;

  // The boss whose battle the list shows.
  std::int32_t bossId = 0;
  // The parent of the rows.
  engine::Ref<engine::Transform> content;

  void Init();
  std::int32_t get_BossId() const { return bossId; }
  void set_BossId(std::int32_t id) { bossId = id; }
  bool Contains(std::int64_t playerId) const { return entries_.Contains(playerId); }
  void SetPlayer(const protocol::RaidBattlePlayer& entry, const protocol::ShortPlayer& player);
  void AddOrUpdate(const protocol::ShortPlayer& player);
  void SetStatus(const protocol::ShortPlayer& player, protocol::RaidPlayerStatus status);
  void SetDamage(const protocol::RaidBattlePlayer& entry);
  void UpdateShortPlayer(const protocol::ShortPlayer& player);
  void MarkAllOutOfRaid();
  int CountInRound() const;
  int Count() const { return entries_.Count(); }
  void ShowHints();
  bool HintsShown() const { return hintsShown_; }
  void ScrollTo(int index, float seconds);
  engine::Ref<RaidPlayerRow> FindRow(const protocol::ShortPlayer& player) const;
  engine::Ref<RaidPlayerRow> Find(std::int64_t playerId) const;
  void MarkDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  void RefreshIfDirty();
  void Rebuild(bool sort);
  // Higher damage first; among equal damage the local player first.
  static int CompareEntries(const RaidParticipant& a, const RaidParticipant& b);
  // The reward of a place: its own entry, else the nearest better bound's (none for bound 0);
  // none without damage.
  static const RaidPlaceReward* RewardFor(const std::map<std::int32_t, RaidPlaceReward>& table, std::int32_t place,
                                          float damage);

  std::int32_t OwnPlace() const { return ownPlace_; }
  float Scroll() const { return scroll_; }
  bool ScrollEnabled() const { return scrollEnabled_; }
  // Whether the rows move (the buttons wait).
  bool IsBusy() const { return false; }
  // The rows from the first place down.
  std::vector<engine::Ref<RaidPlayerRow>> Cards() const;

  void LateUpdate() override { RefreshIfDirty(); }

 private:
  void AssignPlaces();
  void ScrollToOwn();
  void Layout();
  engine::Ref<RaidPlayerRow> MakeRow(std::int64_t playerId);
  RaidPlayerEntries entries_;
  std::map<std::int64_t, engine::Ref<RaidPlayerRow>> rows_;
  std::vector<std::int64_t> order_;
  std::int32_t ownPlace_ = 0;
  bool dirty_ = false;
  bool hintsShown_ = false;
  bool scrollEnabled_ = true;
  float scroll_ = 0.0f;
};

}  // namespace riposte
