/*
 * Shows the hub registry's entries as icons in two groups of up to two rows, the second group
 * under a header. While the window is open, any change in the registry leads to Rebuild, which
 * discards the old views, makes new ones, sorts them into the groups with Place and lets Relayout
 * share out the height. OpenFromArgs subscribes to the registry and to screen changes, and
 * Unsubscribe undoes both, on reopening as well as in TearDown.
 */
#include "screens/windows/offers_window.h"

#include <algorithm>

#include "core/screens/screen_manager.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/prefab_kit.h"
#include "ui/widgets/hub_entry_registry.h"
#include "ui/windows/ui_root.h"

namespace riposte {

OffersWindow::Split OffersWindow::SplitOf(int count) {
  if (count <= 0) return {};
  // Up to six views fill the first row with three before the second gets any: 2 gives 2 and 0, 5
  // gives 3 and 2. Beyond six they are halved and an odd one goes to the second row: 7 gives 3 and
  // 4.
  const int b = count > 6 ? count / 2 : 3;
  const int first = std::min(count, b);
  return {first, count - first};
}

void OffersWindow::OpenFromArgs(const std::any&) {
  // Drops the handlers of an earlier opening; otherwise their tokens would be overwritten below
  // and those handlers could no longer be removed.
  Unsubscribe();
  auto& registry = HubEntryRegistry::Instance();
  engine::Ref<OffersWindow> self(this);
  auto rebuild = [self](const HubEntry&) {
    if (self) self->Rebuild();
  };
  // The order added, removed, changed matters: Unsubscribe takes the tokens out by index and hands
  // each to the matching remove call.
  registryHandlers_ = {registry.AddEntryAdded(rebuild), registry.AddEntryRemoved(rebuild),
                       registry.AddEntriesChanged(rebuild)};
  Open(kTitle, kFirstCaption, kCancelCaption, 1);
  ScreenManager::Instance().ScreenChanged.Add(this, &OffersWindow::OnScreenChanged);
  screenSubscribed_ = true;
}

// Closes without a button result, since nothing was pressed.
void OffersWindow::OnScreenChanged(int) { CloseWithResult(std::nullopt); }

void OffersWindow::Unsubscribe() {
  if (!registryHandlers_.empty()) {
    auto& registry = HubEntryRegistry::Instance();
    registry.RemoveEntryAdded(registryHandlers_[0]);
    registry.RemoveEntryRemoved(registryHandlers_[1]);
    registry.RemoveEntriesChanged(registryHandlers_[2]);
    registryHandlers_.clear();
  }
  if (screenSubscribed_) {
    // Existing may return null, and then there is no event left to remove the handler from.
    if (ScreenManager* manager = ScreenManager::Existing()) manager->ScreenChanged.Remove(this, &OffersWindow::OnScreenChanged);
    screenSubscribed_ = false;
  }
}

void OffersWindow::TearDown() {
  // Comes before the base step, so a registry or screen change cannot reach a window that is being
  // taken down.
  Unsubscribe();
  WindowBase::TearDown();
}

void OffersWindow::Rebuild() {
  for (auto* rows : {&firstRows, &secondRows}) {
    for (const auto& row : *rows) {
      if (!row) continue;
      for (int i = row->childCount() - 1; i >= 0; --i) {
        auto child = row->GetChild(i)->gameObject();
        // Destroy takes effect only at the end of the frame, so the old view is hidden now to keep
        // it from showing beside the new ones.
        child->SetActive(false);
        engine::Object::Destroy(child);
      }
    }
  }
  std::vector<engine::Ref<NamedItemView>> views;
  if (viewTemplate) {
    HubEntryItemFactory factory(viewTemplate);
    views = factory.MakeViews("");
    auto copy = engine::Object::Instantiate(viewTemplate);
    if (auto all = copy ? copy->GetComponent<NamedItemView>() : nullptr) {
      HubEntry record;
      record.Name = kAllText;
      record.Text = kAllText;
      record.Detail = kAllDetail;
      // Mode 1 sorts this extra view into the first group below, and being added last it stands at
      // that group's end. A press on it opens the overview.
      record.DetailMode = 1;
      all->SetRecord(record);
      all->onClick().AddListener([] { HubEntryRegistry::Instance().OpenOverview(); });
      views.push_back(all);
    }
  }
  std::vector<engine::Ref<NamedItemView>> first;
  std::vector<engine::Ref<NamedItemView>> second;
  for (const auto& view : views) {
    if (!view) continue;
    // A first parent for every view; Place moves them on into the rows. If a group has no first
    // row, its views stay here.
    if (viewsParent) view->transform()->SetParent(viewsParent, false);
    view->gameObject()->SetActive(true);
    const int kind = view->Record().DetailMode;
    (kind == 0 || kind == 1 ? first : second).push_back(view);
  }
  // Has to be settled before Relayout, which subtracts the header's height only while the header
  // is active.
  if (secondHeader) secondHeader->SetActive(!second.empty());
  Place(std::move(first), firstRows);
  Place(std::move(second), secondRows);
  Relayout();
}

void OffersWindow::Place(std::vector<engine::Ref<NamedItemView>> views,
                         std::array<engine::Ref<engine::RectTransform>, 2>& rows) {
  for (const auto& row : rows) {
    if (row) row->gameObject()->SetActive(false);
  }
  if (views.empty() || !rows[0]) return;
  const Split split = SplitOf(static_cast<int>(views.size()));
  rows[0]->gameObject()->SetActive(true);
  // Matches SplitOf, which gives the second row something only from the fourth view on. The 3 here
  // and the 3 there must change together.
  if (rows[1]) rows[1]->gameObject()->SetActive(views.size() > 3);
  int placed[2] = {0, 0};
  for (size_t i = 0; i < views.size(); ++i) {
    // Without a second row, everything goes into the first one.
    const int at = static_cast<int>(i) < split.first || !rows[1] ? 0 : 1;
    views[i]->transform()->SetParent(rows[static_cast<size_t>(at)], false);
    ++placed[at];
  }
  // The old views are destroyed at the end of the frame: the new ones are counted here.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r]) continue;
    if (auto layout = rows[r]->GetComponent<engine::HorizontalLayoutGroup>()) layout->set_spacing(SpacingFor(placed[r]));
  }
}

void OffersWindow::Relayout() {
  WindowBase::Relayout();
  auto bodyRect = GetBodyRect();
  if (!bodyRect) return;
  int visible = 0;
  for (const auto* rows : {&firstRows, &secondRows}) {
    for (const auto& row : *rows) visible += row && row->gameObject()->activeSelf() ? 1 : 0;
  }
  // Also guards the division below against zero rows.
  if (visible == 0) return;
  float header = 0.0f;
  if (secondHeader && secondHeader->activeSelf()) {
    if (auto rect = secondHeader->GetComponent<engine::RectTransform>()) header = rect->rect().height;
  }
  // The rows share what the header leaves: a body 560 high with a header of 60 and four visible
  // rows gives 125 each. With fewer rows the share grows, up to kMaxRowHeight.
  const float height = std::min((bodyRect->rect().height - header) / static_cast<float>(visible), kMaxRowHeight);
  for (auto* rows : {&firstRows, &secondRows}) {
    for (const auto& row : *rows) {
      if (row && row->gameObject()->activeSelf()) row->set_sizeDelta({bodyRect->rect().width, height});
    }
  }
}

std::string OffersWindow::DumpState() const {
  std::string text = WindowBase::DumpState() + " rows=";
  for (const auto* rows : {&firstRows, &secondRows}) {
    for (const auto& row : *rows) {
      // A hidden row is written as "-", so three and two views in the first group alone read
      // "3,2,-,-,". Right after a Rebuild the count still includes old views that wait for the end
      // of the frame.
      text += row && row->gameObject()->activeSelf() ? engine::FormatInt(row->childCount()) : std::string("-");
      text += ",";
    }
  }
  return text;
}

void OffersWindow::RegisterPrefab() {
  // The view's prefab is registered ahead of the window's, whose builder fetches it as
  // viewTemplate.
  if (!engine::Prefabs::IsRegistered(kViewPrefabPath)) {
    engine::Prefabs::Register(kViewPrefabPath, "OfferView", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->set_sizeDelta({200.0f, 200.0f});
      auto view = root.AddComponent<NamedItemView>();
      auto plate = window_prefab::Child("Plate", root, {190.0f, 190.0f}, {0.0f, 0.0f});
      plate->AddComponent<engine::Image>()->set_color(engine::Color(0.22f, 0.30f, 0.48f, 1.0f));
      view->icon = window_prefab::Child("Icon", root, {120.0f, 120.0f}, {0.0f, 0.0f})->AddComponent<ResolutionImage>();
    });
  }
  if (!engine::Prefabs::IsRegistered(kPrefabPath)) {
    engine::Prefabs::Register(kPrefabPath, kTypeName, [](engine::GameObject& root) {
      auto window = root.AddComponent<OffersWindow>();
      window_prefab::Build(root, *window);
      auto& body = *window->body;
      window->body->GetComponent<engine::RectTransform>()->set_sizeDelta({window_prefab::kWidth - 80.0f, 560.0f});
      auto column = window_prefab::Child("Rows", body, {window_prefab::kWidth - 80.0f, 560.0f}, {0.0f, 0.0f});
      prefab_kit::Column(*column, 0.0f, engine::TextAnchor::UpperLeft, {.expandWidth = true});
      window->viewsParent = column->transform();
      auto row = [&column](const char* name) {
        auto go = window_prefab::Child(name, *column, {window_prefab::kWidth - 80.0f, 200.0f}, {0.0f, 0.0f});
        prefab_kit::Row(*go, 0.0f, engine::TextAnchor::MiddleCenter, {.expandHeight = true});
        return go->GetComponent<engine::RectTransform>();
      };
      // A braced list is evaluated from left to right, so the rows are created in the order they
      // are named. The column stacks its children in that order, which is why the header is made
      // between the two groups.
      window->firstRows = {row("FirstRow1"), row("FirstRow2")};
      window->secondHeader = window_prefab::Child("SecondHeader", *column, {window_prefab::kWidth - 80.0f, 60.0f}, {0.0f, 0.0f});
      window_prefab::Label(*window->secondHeader, 26)->SetAlias("offers_second_header");
      window->secondRows = {row("SecondRow1"), row("SecondRow2")};
      window->viewTemplate = engine::Prefabs::Template(kViewPrefabPath);
    });
  }
  if (UiRoot::TypeNameOf(typeid(OffersWindow)).empty()) UiRoot::RegisterWindowPrefab<OffersWindow>(kTypeName, kPrefabPath);
}

}  // namespace riposte
