#pragma once
// The small records and helpers the clan, raid, league and season views make from the server's
// records: a raid battle's participant, the clan window's member entries, the clan raid
// reminder's test, the season start notice, the hub's league button and the daily-quest window.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "protocol/enums.h"
#include "online/seasons/season_tasks.h"
#include "rules/notice_queue.h"
#include "ui/windows/window_base.h"

namespace riposte {

namespace protocol {
class ClanMember;
class SeasonStartEvent;
class ShortPlayer;
}  // namespace protocol

// One participant of a raid battle's player list, kept by player id; the list fills the damage,
// the raid status, the reward and the place. RaidPlayerRow is the row view that shows it.
class RaidParticipant {
 public:
  explicit RaidParticipant(std::shared_ptr<const protocol::ShortPlayer> record);
  // A newer record of the same player: status, record and whether it is the local player.
  void Update(std::shared_ptr<const protocol::ShortPlayer> record);

  bool GetIsMe() const { return isMe; }
  void SetIsMe(bool value) { isMe = value; }
  const std::shared_ptr<const protocol::ShortPlayer>& GetPlayer() const { return player; }
  void SetPlayer(std::shared_ptr<const protocol::ShortPlayer> record) { player = std::move(record); }

  bool isMe = false;
  float damageThreshold = 0.0f;
  float damage = 0.0f;
  protocol::RaidPlayerStatus raidStatus = protocol::RaidPlayerStatus::IN_RAID;
  protocol::PlayerStatus playerStatus = protocol::PlayerStatus::OFFLINE;
  std::shared_ptr<const protocol::ShortPlayer> player;
  // The boss's reward record of the row's place; empty when none.
  std::any reward;
  // 1-based by damage, equal damage sharing a place; -1 until the list sets it.
  std::int32_t place = -1;
};

// An entry of the clan window's lists: kind 0 a member, kind 1 a rating tier.
class ClanListEntry {
 public:
  virtual ~ClanListEntry() = default;
  std::int32_t Kind() const { return kind_; }

 protected:
  explicit ClanListEntry(std::int32_t kind) : kind_(kind) {}

 private:
  std::int32_t kind_;
};

// A member of the shown clan. The window numbers the sorted entries, fills status and dan from
// the player cache and the three rights from the local player's role.
class ClanMemberEntry : public ClanListEntry {
 public:
  static constexpr std::int32_t kKind = 0;
  ClanMemberEntry() : ClanListEntry(kKind) {}
  static std::shared_ptr<ClanMemberEntry> FromMember(const protocol::ClanMember& member);

  std::int32_t place = 0;
  protocol::PlayerStatus status = protocol::PlayerStatus::OFFLINE;
  std::string displayName;
  std::int32_t rating = 0;
  std::int32_t dan = 0;
  protocol::ClanRole role = protocol::ClanRole::NOVICE;
  std::int64_t playerId = 0;
  bool canPromote = false;
  bool canDemote = false;
  bool canKick = false;
  bool isMe = false;
};
using ClanMemberRow = ClanMemberEntry;

using SeasonStartNotice = SeasonStartTask;

// The hub's league button: the league window, trigger 43 and the button sound; without a held
// league an error line and nothing else.
class HubLeagueButton {
 public:
  static constexpr int kTrigger = 43;
  static constexpr const char* kNoLeague = "League button: no league is held";
  // True when the window was opened.
  static bool OnClick();
};

}  // namespace riposte
