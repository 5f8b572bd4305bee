#include "online/clans/clan_member_list.h"

namespace riposte {

void ClanMemberRowView::EnsureParts() {}
void ClanMemberRowView::SetData(const std::shared_ptr<ClanListEntry>& entry) {
  entry_ = std::dynamic_pointer_cast<ClanMemberEntry>(entry);
}
void ClanMemberRowView::Refresh() {}
void ClanMemberRowView::RefreshPlayerInfo() {}
void ClanMemberRowView::SetHighlighted(bool highlighted) { highlighted_ = highlighted; }
void ClanMemberRowView::OnProfileClicked() {}
void ClanMemberRowView::OnRoleInfoClicked() {}
void ClanMemberRowView::OnKickClicked() {}
void ClanMemberRowView::OnPromoteClicked() {}
void ClanMemberRowView::OnDemoteClicked() {}
std::string ClanMemberRowView::DumpState() const { return "member"; }

void RatingTierRowView::EnsureParts() {}
void RatingTierRowView::SetData(const std::shared_ptr<ClanListEntry>& entry) {
  entry_ = std::dynamic_pointer_cast<RatingTierEntry>(entry);
}
std::string RatingTierRowView::DumpState() const { return "tier"; }

bool ClanMemberListPanel::MemberBefore(const ClanMemberEntry& a, const ClanMemberEntry& b) {
  return a.rating < b.rating;
}
void ClanMemberListPanel::Init(const engine::Ref<LayoutContainer>& container,
                               const engine::Ref<ClanMemberRowView>& memberPrefab,
                               const engine::Ref<RatingTierRowView>& tierPrefab) {
  layout_ = container;
  memberPrefab_ = memberPrefab;
  tierPrefab_ = tierPrefab;
}
void ClanMemberListPanel::SetClan(std::shared_ptr<const protocol::Clan>) {}
void ClanMemberListPanel::SetKickFlags(bool, int) {}
void ClanMemberListPanel::SetRoleFlags(bool, int) {}
void ClanMemberListPanel::Rebuild() {}
void ClanMemberListPanel::StopBuild() {}
void ClanMemberListPanel::OnPlayersLoaded() {}
void ClanMemberListPanel::OnShortPlayer(const RequestResult&) {}
std::vector<engine::Ref<ClanMemberRowView>> ClanMemberListPanel::MemberRows() const { return {}; }
void ClanMemberListPanel::OnDestroy() {}
void ClanMemberListPanel::StartBuild() {}
void ClanMemberListPanel::RefreshShownRows() {}
void ClanMemberListPanel::Relay(ClanMemberRowView&) {}

}  // namespace riposte
