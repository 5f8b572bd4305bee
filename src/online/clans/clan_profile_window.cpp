#include "online/clans/clan_profile_window.h"

namespace riposte {

void ClanProfileWindow::OpenFromArgs(const std::any&) {}
void ClanProfileWindow::Save() {}
void ClanProfileWindow::ApplyPermissions(const protocol::Clan*) {}
std::string ClanProfileWindow::DumpState() const { return {}; }
void ClanProfileWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>&) {}

}  // namespace riposte
