#include "online/clans/clan_window.h"

#include "online/clans/clan_card_page.h"
#include "online/clans/clan_members_page.h"

namespace riposte {

void ClanWindow::EnsureParts() {}
void ClanWindow::OpenFromArgs(const std::any& args) { (void)args; }
void ClanWindow::Start() { ClanWindowBase::Start(); }
void ClanWindow::CloseWithResult(const WindowResult& result) { ClanWindowBase::CloseWithResult(result); }
void ClanWindow::TearDown() { ClanWindowBase::TearDown(); }
void ClanWindow::BuildTabs() {}
engine::Ref<TabPage> ClanWindow::GetPage(int) { return nullptr; }
void ClanWindow::ShowTab(int) {}
void ClanWindow::RefreshPage() {}
void ClanWindow::OnOwnClanChanged(std::shared_ptr<protocol::Clan>) {}
void ClanWindow::OnTabSelected(int32_t index) { ShowTab(index); }
std::string ClanWindow::DumpState() const { return ClanWindowBase::DumpState(); }
void ClanWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>&) {}
void ClanWindow::Unsubscribe() {}
void ClanWindow::Adopt(const engine::Ref<TabPage>&) {}

}  // namespace riposte
