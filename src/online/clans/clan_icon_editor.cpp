/*
 * Lets the player compose a clan icon from three carousels and see it in a preview. Init registers
 * the carousels by layer, fills them from the catalogue and settles whether the editor is locked,
 * so it has to run before SetIcon can select anything. From then on the carousels hold the state:
 * the icon text is read back from their current entries, both after SetIcon and after a player's
 * move. Only the move goes on to the change handler.
 */
#include "online/clans/clan_icon_editor.h"

#include <algorithm>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "online/clans/clan_form_rules.h"
#include "online/clans/clan_utils.h"
#include "platform/engine/number_format.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/widgets/emblem_view.h"

namespace riposte {
namespace {

constexpr float kCarouselWidth = 640.0f;
constexpr float kRowHeight = 170.0f;

// One pointer shared by all editors; null means the content service's catalogue is used. It is not
// owned here, so a catalogue set through it must outlive its use.
const EmblemCatalog*& CatalogOverride() {
  static const EmblemCatalog* catalog = nullptr;
  return catalog;
}

// Kept outside the editors, so a request made while none exists waits for the next Init.
bool& ReannounceFlag() {
  static bool flag = false;
  return flag;
}

// One filled list is enough to count as a catalogue; the editor locks only when all three are
// empty or the pointer is null.
bool Empty(const EmblemCatalog* catalog) {
  return !catalog || (catalog->first.empty() && catalog->third.empty() && catalog->colours.empty());
}

}  // namespace

ClanIconEditor::LayerScales ClanIconEditor::ScalesOf(int layer) {
  switch (layer) {
    case 0: return {1.0f, 0.62f};
    case 1: return {1.25f, 0.7f};
    case 2: return {0.81f, 0.59f};
    default: return {1.0f, 0.6f};
  }
}

// The root measures 900 by 570. The layers stand at y 170, 0 and -170, layer 0 on top, and the
// preview's centre lies at x -340, 110 in from the left edge.
engine::Ref<ClanIconEditor> ClanIconEditor::BuildInto(engine::GameObject& root) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  root.GetComponent<engine::RectTransform>()->set_sizeDelta({kCarouselWidth + 260.0f, 3.0f * kRowHeight + 60.0f});
  auto editor = root.AddComponent<ClanIconEditor>();
  editor->titleLabel = prefab_kit::Label(root.transform(), "Title", {kCarouselWidth + 260.0f, 50.0f},
                                         {0.0f, 1.5f * kRowHeight + 20.0f}, 34, engine::Color::white());
  auto preview = engine::GameObject::CreateWith<engine::RectTransform>("Preview", root.transform());
  preview->GetComponent<engine::RectTransform>()->set_sizeDelta({200.0f, 200.0f});
  preview->GetComponent<engine::RectTransform>()->set_anchoredPosition({-(kCarouselWidth + 260.0f) / 2.0f + 110.0f, 0.0f});
  editor->previewHolder = preview->transform();
  for (int i = 0; i < kLayerCount; ++i) {
    auto layer = engine::GameObject::CreateWith<engine::RectTransform>("Layer" + engine::FormatInt(i), root.transform());
    layer->GetComponent<engine::RectTransform>()->set_anchoredPosition(
        {130.0f, kRowHeight - static_cast<float>(i) * kRowHeight});
    editor->layers[static_cast<std::size_t>(i)] = IconLayerCarousel::BuildInto(*layer, kCarouselWidth);
  }
  return editor;
}

// The emblem view gets the same catalogue, since otherwise the preview would draw from another one
// than the carousels choose from.
void ClanIconEditor::SetCatalogOverride(const EmblemCatalog* catalog) {
  CatalogOverride() = catalog;
  EmblemView::SetCatalogOverride(catalog);
}

const EmblemCatalog* ClanIconEditor::Catalog() {
  if (CatalogOverride()) return CatalogOverride();
  auto service = GameContent::Service();
  return service ? service->GetEmblemCatalog() : nullptr;
}

std::array<int32_t, ClanIconEditor::kLayerCount> ClanIconEditor::CountsOf(const EmblemCatalog* catalog) {
  if (!catalog) return {0, 0, 0};
  return {static_cast<int32_t>(catalog->first.size()), static_cast<int32_t>(catalog->third.size()),
          static_cast<int32_t>(catalog->colours.size())};
}

// Sizes come from the registered carousels, not from the catalogue, so they match what can be
// selected. A layer without a carousel counts 0.
std::array<int32_t, ClanIconEditor::kLayerCount> ClanIconEditor::Counts() const {
  std::array<int32_t, kLayerCount> counts{0, 0, 0};
  for (const auto& [layer, carousel] : byLayer_) {
    if (layer >= 0 && layer < kLayerCount && carousel) counts[static_cast<std::size_t>(layer)] = carousel->get_ItemCount();
  }
  return counts;
}

// The steps depend on each other: FillLayers walks byLayer_, so the carousels are registered
// first, and SetEditable combines its argument with hasCatalog_, so that is settled before it is
// called.
void ClanIconEditor::Init(std::function<void(const std::string&)> handler) {
  if (titleLabel) titleLabel->SetAlias(kTitleAlias);
  changed_ = std::move(handler);
  for (int i = 0; i < kLayerCount; ++i) {
    const auto& carousel = layers[static_cast<std::size_t>(i)];
    if (!carousel) continue;
    const engine::Ref<ClanIconEditor> self(this);
    carousel->Init(i, [self](int32_t layer) {
      if (self) self->OnLayerMoved(layer);
    });
    byLayer_[i] = carousel;
  }
  const EmblemCatalog* catalog = Catalog();
  hasCatalog_ = !Empty(catalog);
  FillLayers(hasCatalog_ ? catalog : nullptr);
  // Without a catalogue there is nothing to choose from: the default icon, locked.
  SetEditable(editable_);
  if (!hasCatalog_) ShowPreview(std::string());
  if (ReannounceFlag()) {
    // Cleared before the carousels announce, so one request is served by one Init.
    ReannounceFlag() = false;
    for (const auto& carousel : layers) {
      if (carousel) carousel->NotifyCentered();
    }
  }
}

// The order of base, third pictures and colours is the one CountsOf uses, and the parts of the
// icon text follow it. A null catalogue gives each registered carousel an empty list.
void ClanIconEditor::FillLayers(const EmblemCatalog* catalog) {
  for (const auto& [layer, carousel] : byLayer_) {
    if (!carousel) continue;
    std::vector<IconLayerEntry> entries;
    if (catalog && layer == 0) {
      for (const auto& name : catalog->first) entries.emplace_back(IconEntry{name});
    } else if (catalog && layer == 1) {
      for (const auto& name : catalog->third) entries.emplace_back(IconEntry{name});
    } else if (catalog && layer == 2) {
      for (const auto& pair : catalog->colours) entries.emplace_back(ColourPair{pair.first, pair.second});
    }
    const LayerScales scales = ScalesOf(layer);
    carousel->SetScales(scales.selected, scales.other);
    carousel->SetItems(entries);
  }
}

void ClanIconEditor::SetIcon(const std::string& icon) {
  if (!hasCatalog_) {
    ShowPreview(std::string());
    return;
  }
  const std::array<int32_t, kLayerCount> selected = ClanFormRules::SelectedIndices(icon, Counts());
  for (int i = 0; i < kLayerCount; ++i) {
    const auto it = byLayer_.find(i);
    // An index of -1 means the text had no part for this layer, so its carousel keeps its entry:
    // "4,0" moves the first two layers and leaves the colours.
    if (it == byLayer_.end() || !it->second || selected[static_cast<std::size_t>(i)] < 0) continue;
    it->second->SelectIndex(selected[static_cast<std::size_t>(i)]);
  }
  // The preview shows what the layers now hold, so an out-of-range text never previews another
  // icon than the one selected.
  ShowPreview(CurrentIcon());
}

std::string ClanIconEditor::GetDefaultIcon() const { return hasCatalog_ ? ClanFormRules::DefaultIcon(Counts()) : std::string(); }

// The wish is remembered apart from the lock: without a catalogue the carousels stay disabled, yet
// editable_ keeps the value for the next Init.
void ClanIconEditor::SetEditable(bool editable) {
  editable_ = editable;
  for (const auto& [layer, carousel] : byLayer_) {
    if (carousel) carousel->SetInteractable(editable && hasCatalog_);
  }
}

bool ClanIconEditor::IsEditable() const { return editable_ && hasCatalog_; }

void ClanIconEditor::RequestReannounce() { ReannounceFlag() = true; }

// A missing carousel writes -1 instead of being skipped, so the text keeps three parts and each
// part's position still names its layer.
std::string ClanIconEditor::CurrentIcon() const {
  std::string text;
  for (int i = 0; i < kLayerCount; ++i) {
    const auto it = byLayer_.find(i);
    if (i > 0) text += ',';
    text += engine::FormatInt(it != byLayer_.end() && it->second ? it->second->GetCurrentIndex() : -1);
  }
  return text;
}

// The layer that moved does not matter, because the handler receives the whole icon text. The
// preview is updated first, so it already shows the new icon when the handler runs.
void ClanIconEditor::OnLayerMoved(int32_t) {
  const std::string icon = CurrentIcon();
  ShowPreview(icon);
  if (changed_) changed_(icon);
}

// The first call creates the emblem under the holder; later calls change that same emblem.
void ClanIconEditor::ShowPreview(const std::string& icon) {
  if (!preview_) {
    preview_ = ClanUtils::CreateClanIcon(previewHolder, icon, 0, kPreviewScale);
    return;
  }
  ClanUtils::SetClanIcon(*preview_, icon, 0, kPreviewScale);
}

std::string ClanIconEditor::DumpState() const {
  return "icon " + CurrentIcon() + (IsEditable() ? "" : " locked") +
         (preview_ && preview_->ShownCode() ? " preview=" + *preview_->ShownCode() : std::string());
}

}  // namespace riposte
