#pragma once
// The members tab of the clan window: the shown clan's member list, the buttons the viewer may
// use on that clan (join without a clan; leave or, alone with the right, disband; a new clan raid
// when free to open one; the close button always), and the confirmations behind the rows' kick,
// promote and demote. Promoting an officer hands the leadership over. Requests go through the
// clan manager, which shows a failure; the replies here run only on success.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "protocol/clan_messages.h"
#include "ui/widgets/tab_group.h"
#include "ui/windows/window_base.h"
#include "ui/windows/window_button.h"

namespace riposte {

class ClanManager;
class ClanMemberEntry;
class ClanMemberListPanel;
class LayoutContainer;

class ClanMembersPage : public TabPage {
 public:
  static constexpr const char* kCloseCaption = "clan.page.close";
  static constexpr const char* kJoinCaption = "clan.page.join";
  static constexpr const char* kLeaveCaption = "clan.page.leave";
  static constexpr const char* kDisbandCaption = "clan.page.disband";
  static constexpr const char* kNewRaidCaption = "clan.page.new_raid";
  // "{0}" the officer's role text, "{1}" the leader's.
  static constexpr const char* kLeaderLeaves = "clan.page.leader_leaves";
  static constexpr const char* kLeaveQuestion = "clan.page.leave_question";
  static constexpr const char* kDisbandQuestion = "clan.page.disband_question";
  // "{0}" is the member's name.
  static constexpr const char* kKickQuestion = "clan.page.kick_question";
  static constexpr const char* kRoleQuestion = "clan.page.role_question";
  static constexpr const char* kLeadershipQuestion = "clan.page.leadership_question";
  static constexpr const char* kLeadershipCaption = "clan.page.leadership";
  static constexpr const char* kNewLeader = "clan.page.new_leader";
  static constexpr const char* kInfoTitle = "clan.page.info_title";
  // "{0}" is the clan's name.
  static constexpr const char* kLeftClan = "clan.page.left_clan";
  static constexpr float kHintSeconds = 2.0f;

  engine::Ref<WindowButton> closeButton;
  engine::Ref<WindowButton> newRaidButton;
  engine::Ref<WindowButton> joinButton;
  engine::Ref<WindowButton> leaveButton;
  engine::Ref<WindowButton> disbandButton;
  engine::Ref<ClanMemberListPanel> memberList;

  // Builds the buttons and the list where the prefab gave none.
  void EnsureParts();
  // The viewer and the window's page host (kept, not read).
  void Init(std::int64_t viewerId, std::any host);
  // A clan (by pointer); anything else is ignored.
  void SetData(const std::any& data) override;
  void Refresh();

  void OnClosePressed();
  void OnJoinPressed();
  void OnLeavePressed();
  void OnDisbandPressed();
  void OnNewRaidPressed();
  void OnKickRequested(std::shared_ptr<ClanMemberEntry> entry);
  void OnPromoteRequested(std::shared_ptr<ClanMemberEntry> entry);
  void OnDemoteRequested(std::shared_ptr<ClanMemberEntry> entry);
  void OnRoleInfoRequested(engine::Ref<engine::Transform> anchor, std::string alias);
  void OnMemberRoleChanged(std::shared_ptr<protocol::ClanMember> member);

  const std::shared_ptr<protocol::Clan>& ShownClan() const { return clan_; }
  std::int64_t ViewerId() const { return viewerId_; }
  const std::shared_ptr<ClanMemberEntry>& SelectedMember() const { return selected_; }
  const std::vector<engine::Ref<WindowButton>>& ShownButtons() const { return shown_; }
  std::string DumpState() const;

  void OnDestroy() override;

 private:
  void OnJoinReply();
  void OnLeftReply();
  void OnDisbandedReply();
  void Subscribe();
  void Unsubscribe();
  // The member's confirmation: its first button runs the action, then the selection clears.
  void AskAboutMember(const std::shared_ptr<ClanMemberEntry>& entry, const char* alias, const char* caption,
                      std::function<void(const ClanMemberEntry&)> action);
  void SendRole(const ClanMemberEntry& entry, int role);

  std::shared_ptr<protocol::Clan> clan_;
  std::shared_ptr<ClanManager> clans_;
  engine::Ref<LayoutContainer> layout_;
  bool listReady_ = false;
  std::int64_t viewerId_ = 0;
  std::any host_;
  std::shared_ptr<ClanMemberEntry> selected_;
  std::vector<engine::Ref<WindowButton>> shown_;
  bool overPopup_ = false;
  bool subscribed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace riposte
