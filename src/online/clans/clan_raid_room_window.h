#pragma once
// Window 34, the waiting room of one clan raid: the boss's name, the members who joined over
// the members the boss needs (a filling bar), their rows, and for the raid's leader the cancel
// and start buttons (start only once the room is full), for the others the leave button. It
// follows the raid through the clan raid client and closes: with 0 when the battle starts, the
// own clan no longer lists the raid, the player leaves it by its close or loses the clan; with
// no result when the raid is removed or disbanded out of battle or the player is no longer in
// it; with the leave result after a leave. A boss needing no members shows the bar full.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "online/clans/clan_window_base.h"
#include "online/clans/raid_member_list.h"
#include "platform/ui/image.h"
#include "protocol/clan_messages.h"
#include "ui/text/label_alias.h"
#include "ui/windows/window_button.h"

namespace riposte {

class ClanRaidClient;

class ClanRaidRoomWindow : public ClanWindowBase {
 public:
  static constexpr int kWindowId = 34;
  static constexpr int kLeftResult = 2;
  static constexpr const char* kFallbackTitle = "clan.room.title";
  static constexpr const char* kLeaveCaption = "clan.room.leave";
  static constexpr const char* kStartCaption = "clan.room.start";
  static constexpr const char* kCountPrefix = "clan.members.count_prefix";
  static constexpr const char* kCountSeparator = "clan.members.count_separator";
  static constexpr const char* kBoxTitle = "clan.room.box_title";
  static constexpr const char* kNotInRaid = "clan.room.not_in_raid";
  static constexpr const char* kRemoved = "clan.room.removed";
  static constexpr const char* kDisbanded = "clan.room.disbanded";
  static constexpr const char* kDisbandQuestion = "clan.room.disband_question";
  static constexpr const char* kHint = "clan.room.hint";
  static constexpr int kTitleFontSize = 44;

  engine::Ref<engine::Image> progressFill;
  engine::Ref<LabelAlias> countLabel;
  engine::Ref<WindowButton> leaderButton;
  engine::Ref<WindowButton> leaveButton;
  engine::Ref<WindowButton> startButton;
  engine::Ref<RaidMemberListPanel> memberList;

  // Builds the bar, the count, the buttons and the member list where the prefab gave none.
  void EnsureParts();
  // A record other than a clan raid is logged and the window closes with no result.
  void OpenFromArgs(const std::any& args) override;
  void SetTitle(const std::string& text) override;
  void PlaceTitle() override {}
  // The window's refresh redraws the room too.
  void RefreshContent() override { RefreshRoom(); }
  // Count, bar, buttons and rows from the stored raid.
  void RefreshRoom();
  bool IsFull() const { return count_ >= needed_; }

  // The leader's start (the engine's Start is the window's first refresh).
  void StartBattle();
  void LeaveOrDisband();
  void CloseWithHint();
  // The back key is the close with its hint.
  void OnBack(int) override { CloseWithHint(); }

  void OnRaidChanged(const std::shared_ptr<protocol::ClanRaid>& raid);
  void OnRaidRemoved(std::int64_t raidId);
  void OnRaidDisbanded(std::int64_t raidId);
  void OnOwnClanChanged(std::shared_ptr<protocol::Clan> clan);
  void OnDisbandConfirm(const WindowResult& result);

  void CloseWithResult(const WindowResult& result) override;
  void TearDown() override;
  std::string DumpState() const override;

  const std::shared_ptr<const protocol::ClanRaid>& Raid() const { return raid_; }
  int Needed() const { return needed_; }
  int Count() const { return count_; }
  bool IsLeader() const { return isLeader_; }
  bool IsLeaving() const { return leaving_; }
  // What the bar shows, 0 to 1.
  float Progress() const { return progress_; }
  // The raid the leave answer returned.

 protected:
  void OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>& member) override;

 private:
  void Subscribe();
  void Unsubscribe();
  void ResubscribeRemoved();
  void RemovedOrDisbanded(std::int64_t raidId, const char* text);
  void KickMember(std::int64_t playerId);

  std::shared_ptr<const protocol::ClanRaid> raid_;
  ClanRaidClient* raids_ = nullptr;
  std::shared_ptr<ClanManager> clans_;
  int needed_ = 0;
  int count_ = 0;
  float progress_ = 0.0f;
  bool leaving_ = false;
  bool isLeader_ = false;
  bool removedHooked_ = false;
};

}  // namespace riposte
