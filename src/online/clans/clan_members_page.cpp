#include "online/clans/clan_members_page.h"

namespace riposte {

void ClanMembersPage::EnsureParts() {}
void ClanMembersPage::Init(std::int64_t viewerId, std::any host) {
  viewerId_ = viewerId;
  host_ = std::move(host);
}
void ClanMembersPage::SetData(const std::any& data) {
  if (const auto* clan = std::any_cast<std::shared_ptr<protocol::Clan>>(&data)) clan_ = *clan;
  Refresh();
}
void ClanMembersPage::Refresh() {}
void ClanMembersPage::OnClosePressed() { RaiseCallback(); }
void ClanMembersPage::OnJoinPressed() {}
void ClanMembersPage::OnLeavePressed() {}
void ClanMembersPage::OnDisbandPressed() {}
void ClanMembersPage::OnNewRaidPressed() {}
void ClanMembersPage::OnKickRequested(const std::shared_ptr<ClanMemberEntry>&) {}
void ClanMembersPage::OnPromoteRequested(const std::shared_ptr<ClanMemberEntry>&) {}
void ClanMembersPage::OnDemoteRequested(const std::shared_ptr<ClanMemberEntry>&) {}
void ClanMembersPage::OnRoleInfoRequested(const engine::Ref<engine::Transform>&, const std::string&) {}
void ClanMembersPage::OnMemberRoleChanged(std::shared_ptr<protocol::ClanMember>) {}
std::string ClanMembersPage::DumpState() const { return {}; }
void ClanMembersPage::OnDestroy() { *alive_ = false; }
void ClanMembersPage::OnJoinReply() {}
void ClanMembersPage::OnLeftReply() {}
void ClanMembersPage::OnDisbandedReply() {}
void ClanMembersPage::Subscribe() {}
void ClanMembersPage::Unsubscribe() {}

}  // namespace riposte
