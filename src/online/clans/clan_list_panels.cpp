#include "online/clans/clan_list_panels.h"

namespace riposte {

void ClanRowView::EnsureParts() {}
void ClanRowView::SetData(std::shared_ptr<const protocol::ShortClan> clan, bool even) {
  clan_ = std::move(clan);
  even_ = even;
}
void ClanRowView::SetVisible(bool visible) { PanelBase::SetVisible(visible); }
void ClanRowView::OnClick() {}
bool ClanRowView::IconNeedsWork() const { return false; }
std::string ClanRowView::DumpState() const { return "clan row"; }

void ClanListPanel::Init(const engine::Ref<LayoutContainer>& container, const engine::Ref<ClanRowView>& prefab) {
  layout = container;
  rowPrefab = prefab;
}
void ClanListPanel::SetData(std::shared_ptr<const protocol::ShortClans> message) {
  clans = std::move(message);
  Rebuild();
}
void ClanListPanel::Rebuild() {}
void ClanListPanel::StopBuild() {}
void ClanListPanel::OnDisable() {}

void ClanSearchPanel::EnsureParts() {}
void ClanSearchPanel::Init() {}
void ClanSearchPanel::ShowRecommended() {}
void ClanSearchPanel::Search() {}
void ClanSearchPanel::OnInputChanged(const std::string&) {}
void ClanSearchPanel::SetStatus(int mode) { statusMode_ = mode; }
void ClanSearchPanel::SetHeaderMode(int mode) { headerMode_ = mode; }
void ClanSearchPanel::OnFindResult(const RequestResult&) {}
void ClanSearchPanel::OnClansLoaded(std::shared_ptr<const protocol::ShortClans>) {}
std::string ClanSearchPanel::DumpState() const { return "clan search"; }
void ClanSearchPanel::OnDestroy() { destroyed_ = true; }
engine::Routine ClanSearchPanel::CaretJob() { co_return; }
void ClanSearchPanel::StopCaret() {}

void ClanListPage::Init() {}

}  // namespace riposte
