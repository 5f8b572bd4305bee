#include "online/clans/clan_card_page.h"

namespace riposte {

void ClanCardPage::EnsureParts() {}
void ClanCardPage::Init(std::int64_t viewerId) { viewerId_ = viewerId; }
void ClanCardPage::SetClan(const std::any& clan) {
  if (const auto* c = std::any_cast<std::shared_ptr<protocol::Clan>>(&clan)) Fill(*c);
  SetButtons();
}
void ClanCardPage::OpenProfile() {}
void ClanCardPage::Join() {}
void ClanCardPage::ShowJoinHint() {}
void ClanCardPage::OnJoinHintResult(const WindowResult&) {}
std::string ClanCardPage::DumpState() const { return {}; }
void ClanCardPage::OnJoined() {}
void ClanCardPage::Fill(const std::shared_ptr<protocol::Clan>& clan) { clan_ = clan; }
void ClanCardPage::SetButtons() {}

}  // namespace riposte
