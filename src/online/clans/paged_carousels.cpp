#include "online/clans/paged_carousels.h"

#include "profile/raid_node.h"

namespace riposte {

void PagedCarousel::SetScales(float selected, float other) {
  selectedScale = selected;
  otherScale = other;
}
void PagedCarousel::SetArrowsVisible(bool) {}
bool PagedCarousel::ArrowsVisible() const { return false; }
void PagedCarousel::Step(int32_t) {}
void PagedCarousel::InitCommon() {}
void PagedCarousel::BuildParts(PagedCarousel&, engine::GameObject&, float) {}

engine::Ref<BossEntry> BossEntry::BuildInto(engine::GameObject& root) { return root.AddComponent<BossEntry>(); }
void BossEntry::Init(const std::shared_ptr<const RaidBossDef>& boss, const engine::Ref<LayoutContainer>& owner) {
  owner_ = owner;
  SetData(boss);
}
void BossEntry::SetData(const std::shared_ptr<const RaidBossDef>& boss) { boss_ = boss; }
void BossEntry::Refresh() {}
std::string BossEntry::GetImagePath() const { return {}; }
void BossEntry::SetScale(float) {}
void BossEntry::OnClick() {}
std::string BossEntry::DumpState() const { return {}; }

engine::Ref<BossCarousel> BossCarousel::BuildInto(engine::GameObject& root, float) {
  return root.AddComponent<BossCarousel>();
}
void BossCarousel::Init() {}
void BossCarousel::SetItems(const std::vector<std::shared_ptr<const RaidBossDef>>& bosses) { entries_ = bosses; }
void BossCarousel::RefreshArrows() {}
void BossCarousel::MoveToIndex(int32_t, float) {}
int32_t BossCarousel::GetFirstVisibleIndex() const { return -1; }
std::string BossCarousel::DumpState() const { return {}; }
void BossCarousel::OnMoved(const engine::Ref<PanelBase>&) {}

engine::Ref<IconLayerCarousel> IconLayerCarousel::BuildInto(engine::GameObject& root, float) {
  return root.AddComponent<IconLayerCarousel>();
}
void IconLayerCarousel::Init(int32_t layer, std::function<void(int32_t)>) { layer_ = layer; }
void IconLayerCarousel::SetItems(const std::vector<IconLayerEntry>& entries) { entries_ = entries; }
void IconLayerCarousel::RefreshArrows() {}
void IconLayerCarousel::SelectIndex(int32_t) {}
void IconLayerCarousel::SetInteractable(bool) {}
bool IconLayerCarousel::IsInteractable() const { return true; }
void IconLayerCarousel::NotifyCentered() {}
int32_t IconLayerCarousel::GetCurrentIndex() const { return -1; }
std::string IconLayerCarousel::DumpState() const { return {}; }
void IconLayerCarousel::OnMoved(const engine::Ref<PanelBase>&) {}

}  // namespace riposte
