#include "online/clans/new_clan_raid_window.h"

namespace riposte {

bool NewClanRaidWindow::CanAfford(const FightSetup&) { return true; }
void NewClanRaidWindow::EnsureParts() {}
void NewClanRaidWindow::OpenFromArgs(const std::any&) { Open(kTitle, kConfirmCaption, kCancelCaption, 0); }
void NewClanRaidWindow::Open(const std::string& title, const std::string& firstCaption,
                             const std::string& secondCaption, int buttonMode) {
  ClanWindowBase::Open(title, firstCaption, secondCaption, buttonMode);
}
void NewClanRaidWindow::FillBosses(int) {}
void NewClanRaidWindow::RefreshBosses() {}
void NewClanRaidWindow::OnBossCentred(engine::Ref<BossEntry>) {}
void NewClanRaidWindow::OnCreateClicked() {}
void NewClanRaidWindow::CreateRaid() {}
void NewClanRaidWindow::AskToBuy() {}
void NewClanRaidWindow::OnBuyDialogClosed(const WindowResult&) {}
void NewClanRaidWindow::OnPackBought(bool) {}
void NewClanRaidWindow::OnRaidCreated(const std::shared_ptr<protocol::ClanRaid>&) {}
void NewClanRaidWindow::TearDown() { ClanWindowBase::TearDown(); }
std::string NewClanRaidWindow::DumpState() const { return ClanWindowBase::DumpState(); }
void NewClanRaidWindow::OnMemberRoleChanged(const std::shared_ptr<protocol::ClanMember>&) {}

}  // namespace riposte
