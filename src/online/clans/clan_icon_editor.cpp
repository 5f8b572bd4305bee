#include "online/clans/clan_icon_editor.h"

#include "ui/widgets/emblem_view.h"

namespace riposte {

ClanIconEditor::LayerScales ClanIconEditor::ScalesOf(int) { return {1.0f, 0.6f}; }
engine::Ref<ClanIconEditor> ClanIconEditor::BuildInto(engine::GameObject& root) {
  return root.AddComponent<ClanIconEditor>();
}
void ClanIconEditor::SetCatalogOverride(const EmblemCatalog*) {}
void ClanIconEditor::Init(std::function<void(const std::string&)> handler) { changed_ = std::move(handler); }
void ClanIconEditor::SetIcon(const std::string&) {}
std::string ClanIconEditor::GetDefaultIcon() const { return {}; }
void ClanIconEditor::SetEditable(bool editable) { editable_ = editable; }
bool ClanIconEditor::IsEditable() const { return editable_; }
void ClanIconEditor::RequestReannounce() {}
void ClanIconEditor::OnLayerMoved(int32_t) {}
std::string ClanIconEditor::CurrentIcon() const { return {}; }
std::string ClanIconEditor::DumpState() const { return {}; }
std::array<int32_t, ClanIconEditor::kLayerCount> ClanIconEditor::SelectedIndices(
    std::string_view, const std::array<int32_t, kLayerCount>& counts) {
  return {counts[0] / 2, counts[1] / 2, counts[2] / 2};
}
std::string ClanIconEditor::DefaultIconOf(const std::array<int32_t, kLayerCount>&) { return {}; }
std::array<int32_t, ClanIconEditor::kLayerCount> ClanIconEditor::CountsOf(const EmblemCatalog*) { return {0, 0, 0}; }
const EmblemCatalog* ClanIconEditor::Catalog() { return nullptr; }
void ClanIconEditor::FillLayers(const EmblemCatalog*) {}
void ClanIconEditor::ShowPreview(const std::string&) {}
std::array<int32_t, ClanIconEditor::kLayerCount> ClanIconEditor::Counts() const { return {0, 0, 0}; }

}  // namespace riposte
