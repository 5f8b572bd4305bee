/*
 * Builds a list dialog in code and runs it while it is open. The prefab builder wires the parts;
 * OpenFromArgs then stores the record's settings, opens the base window, creates the rows and
 * subscribes to events. LayoutList stacks the rows, sets the content height from them and decides
 * whether the list scrolls. Update repeats that layout while link rows are still finding their
 * height, and after a language change. Closing and teardown both end the subscriptions.
 */
#include "screens/windows/container_dialog_window.h"

#include <cmath>

#include "platform/engine/prefabs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "screens/internal/windows/window_prefab.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"

namespace riposte {
namespace {

namespace wp = window_prefab;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;

constexpr float kPanelHeight = 850.0f;
constexpr float kListWidth = 820.0f;
constexpr float kListHeight = 440.0f;
constexpr float kContainerDialogWindowRowWidth = 780.0f;
constexpr int kRowFontSize = 24;
constexpr float kScrollbarWidth = 16.0f;
const engine::Color kLinkColour(0.55f, 0.78f, 1.0f, 1.0f);
const engine::Color kTabLit(0.89f, 0.69f, 0.19f, 1.0f);
const engine::Color kTabDim(0.30f, 0.34f, 0.45f, 1.0f);

Ref<RectTransform> ContainerDialogWindowRectOf(const Ref<GameObject>& go) {
  return go ? go->GetComponent<RectTransform>() : nullptr;
}

// Rows hang from the top of the list.
void HangFromTop(RectTransform& rect) {
  // With anchors and pivot at the top centre, a y of -52 puts a row's top edge 52 below the top of
  // the content, and content that grows extends downwards. LayoutList counts on both.
  rect.set_anchorMin({0.5f, 1.0f});
  rect.set_anchorMax({0.5f, 1.0f});
  rect.set_pivot({0.5f, 1.0f});
}

Ref<LabelAlias> RowLabel(GameObject& root) {
  auto label = wp::Label(root, kRowFontSize);
  label->set_alignment(engine::TextAnchor::UpperLeft);
  label->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
  return label;
}

void BuildTextRow(GameObject& root) {
  auto rect = root.GetComponent<RectTransform>();
  if (!rect) rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({kContainerDialogWindowRowWidth, 40.0f});
  HangFromTop(*rect);
  root.AddComponent<TextRowView>()->label = RowLabel(root);
}

void BuildLinkRow(GameObject& root) {
  auto rect = root.GetComponent<RectTransform>();
  if (!rect) rect = root.AddComponent<RectTransform>();
  rect->set_sizeDelta({kContainerDialogWindowRowWidth, 40.0f});
  HangFromTop(*rect);
  auto row = root.AddComponent<LinkRowView>();
  row->label = RowLabel(root);
  row->label->set_color(kLinkColour);
  // Clicks reach the button through its text, so the label has to take raycasts.
  row->label->set_raycastTarget(true);
  row->button = root.AddComponent<engine::Button>();
  // The link keeps its own colour.
  row->button->set_transition(engine::Selectable::Transition::None);
  row->button->set_targetGraphic(row->label);
}

// Two marks, the selected tab's lit.
Ref<GameObject> TabState(GameObject& parent, const char* name, int lit) {
  auto state = wp::Child(name, parent, {120.0f, 40.0f}, {0.0f, 0.0f});
  for (int i = 0; i < 2; ++i) {
    auto mark = wp::Child(i == 0 ? "Tab0" : "Tab1", *state, {50.0f, 30.0f}, {i == 0 ? -30.0f : 30.0f, 0.0f});
    mark->AddComponent<engine::Image>()->set_color(i == lit ? kTabLit : kTabDim);
  }
  return state;
}

// Takes the shared window look and reshapes it: a taller panel, a masked list with a scrollbar in
// place of the body text, and a hidden tab header. The references stored on the window here are
// what its methods later test and use.
void ContainerDialogWindowBuildWindow(GameObject& root) {
  auto window = root.AddComponent<ContainerDialogWindow>();
  wp::Build(root, *window);
  auto find = [&root](const char* name) { return root.transform()->Find(name); };
  if (auto panel = find("Panel"))
    ContainerDialogWindowRectOf(panel->gameObject())->set_sizeDelta({wp::kWidth, kPanelHeight});
  if (auto title = find("Title"))
    ContainerDialogWindowRectOf(title->gameObject())
        ->set_anchoredPosition({0.0f, kPanelHeight / 2.0f - 70.0f});
  // The body holds the list instead of a text.
  auto body = window->body;
  // The template being built is an asset: its own part goes only when asked for as one.
  if (auto text = body->transform()->Find("BodyText")) engine::Object::DestroyImmediate(text->gameObject().get(), true);
  ContainerDialogWindowRectOf(body)->set_sizeDelta({kListWidth, kListHeight});
  ContainerDialogWindowRectOf(body)->set_anchoredPosition({0.0f, 20.0f});
  auto list = wp::Child("List", *body, {kListWidth, kListHeight}, {0.0f, 0.0f});
  list->AddComponent<engine::RectMask2D>();
  // The height starts at zero because LayoutList sets it from the rows.
  auto content = wp::Child("Content", *list, {kListWidth, 0.0f}, {0.0f, 0.0f});
  HangFromTop(*ContainerDialogWindowRectOf(content));
  window->listContent = ContainerDialogWindowRectOf(content);
  window->scrollRect = list->AddComponent<engine::ScrollRect>();
  window->scrollRect->set_content(window->listContent);
  window->scrollRect->set_viewport(ContainerDialogWindowRectOf(list));
  window->scrollRect->set_horizontal(false);
  window->scrollRect->set_vertical(true);
  // The bar is a child of the body, not of the list, so the list's mask does not clip it. Its
  // centre is at 820 / 2 + 14 = 424, so it spans 416 to 432, clear of the list's edge at 410.
  auto bar = wp::Child("Scrollbar", *body, {kScrollbarWidth, kListHeight}, {kListWidth / 2.0f + 14.0f, 0.0f});
  bar->AddComponent<engine::Image>()->set_color(kTabDim);
  auto handle = wp::Child("Handle", *bar, {kScrollbarWidth, 80.0f}, {0.0f, 0.0f});
  handle->AddComponent<engine::Image>()->set_color(kTabLit);
  window->scrollbar = bar->AddComponent<engine::Scrollbar>();
  window->scrollbar->set_direction(engine::Scrollbar::Direction::BottomToTop);
  window->scrollbar->set_handleRect(ContainerDialogWindowRectOf(handle));
  window->scrollbar->set_size(0.3f);
  // The tab header between the title and the list: the switch, its label beside it.
  auto header = wp::Child("TabHeader", root, {kListWidth, 60.0f}, {0.0f, kListHeight / 2.0f + 60.0f});
  auto tabs = wp::Child("Tabs", *header, {120.0f, 40.0f}, {-10.0f, 0.0f});
  // A right-edge pivot here and a left-edge pivot on the label make the switch end at x = -10 and
  // the label start at x = 10, whatever their widths.
  ContainerDialogWindowRectOf(tabs)->set_pivot({1.0f, 0.5f});
  // The image is invisible but still gives the switch an area that can be clicked.
  tabs->AddComponent<engine::Image>()->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  window->tabGroup = tabs->AddComponent<TwoStateSwitch>();
  window->tabGroup->stateObject0 = TabState(*tabs, "State0", 0);
  window->tabGroup->stateObject1 = TabState(*tabs, "State1", 1);
  auto label = wp::Child("TabLabel", *header, {420.0f, 50.0f}, {10.0f, 0.0f});
  ContainerDialogWindowRectOf(label)->set_pivot({0.0f, 0.5f});
  window->tabLabel = wp::Label(*label, kRowFontSize);
  window->tabLabel->set_alignment(engine::TextAnchor::MiddleLeft);
  window->tabHeader = header;
  header->SetActive(false);
  // The row templates must be registered by now, which is why RegisterPrefab registers them before
  // the window.
  window->textRowPrefab = engine::Prefabs::Template(ContainerDialogWindow::kTextRowPrefab);
  window->linkRowPrefab = engine::Prefabs::Template(ContainerDialogWindow::kLinkRowPrefab);
}

}  // namespace

void ContainerDialogWindow::OpenFromArgs(const std::any& args) {
  if (const auto* a = std::any_cast<ContainerDialogArgs>(&args)) {
    // The styles, flags and tab mode are stored before Open, since the overrides of SetButtonMode
    // and GetPanelHalfHeight read them.
    firstCaptionIsAlias = a->caption1IsAlias;
    secondCaptionIsAlias = a->caption2IsAlias;
    firstStyle_ = a->firstStyle;
    secondStyle_ = a->secondStyle;
    titleIsAlias = a->titleIsAlias;
    tabMode = a->tabMode;
    // Drops handlers left from an earlier opening, also when this one has no tabs.
    if (tabGroup) tabGroup->ClearChanged();
    if (tabMode != 0) {
      // Only the low byte counts: 0x0100 leaves the label layout off, 0x0101 turns it on.
      tabLabelLayout = (a->packedFlags & 0xFF) != 0;
      if (tabLabel) tabLabel->SetAlias(a->tabLabel);
      if (tabHeader) tabHeader->SetActive(true);
      if (tabGroup) {
        // The index is set before the handler is attached, so no callback reports the first tab.
        // The button gate is therefore applied by hand below.
        tabGroup->SetIndex(a->tabIndex);
        tabGroup->ClearChanged();
        tabGroup->add_Changed(engine::Delegate<void(int32_t)>::Of(this, &ContainerDialogWindow::OnTabChanged));
        ApplyButtonGate(tabGroup->get_Index());
      }
    } else if (tabHeader) {
      tabHeader->SetActive(false);
    }
    Open(a->title, a->caption1, a->caption2, a->buttonMode);
    if (!a->rows.empty() && listContent && textRowPrefab) BuildRows(a->rows);
  } else {
    // The pointer form of any_cast gives null for another type, and the dialog then opens without
    // rows.
    Open("", firstCaption, secondCaption, 0);
  }
  Subscribe();
  LayoutList();
  // The layout above uses the sizes known now; this asks the next Update for another pass.
  relayoutRequested = true;
}

// Kind 0 makes a text row and kind 2 a link row; a record of another kind is skipped. The rows
// keep the order of the records, which is the order LayoutList stacks them in.
void ContainerDialogWindow::BuildRows(const std::vector<DisplayItem>& records) {
  for (const DisplayItem& record : records) {
    if (record.kind == 0) {
      auto go = engine::Object::Instantiate(textRowPrefab, listContent, false);
      auto row = go->GetComponent<TextRowView>();
      if (!row) continue;
      row->Bind(record);
      rows.push_back(row);
    } else if (record.kind == 2 && linkRowPrefab) {
      auto go = engine::Object::Instantiate(linkRowPrefab, listContent, false);
      auto row = go->GetComponent<LinkRowView>();
      if (!row) continue;
      row->Bind(record);
      rows.push_back(row);
    }
  }
  if (scrollRect) scrollRect->set_verticalNormalizedPosition(1.0f);
}

void ContainerDialogWindow::LayoutList() {
  if (!listContent) return;
  // A running total of heights and gaps. Two rows of 40 and 60 with a gap of 12 land at y = 0 and
  // y = -52 and give a content height of 112.
  float height = 0.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    if (!row) continue;
    // Text rows are measured again on each pass, since their wrapped height can change; link rows
    // set theirs in a coroutine.
    if (auto text = engine::RefCast<TextRowView>(row)) text->Fit();
    auto rect = engine::RefCast<RectTransform>(row->transform());
    if (!rect) continue;
    if (i > 0) height += listSpacing;
    rect->set_anchoredPosition({0.0f, -height});
    height += rect->rect().height;
  }
  listContent->set_sizeDelta({listContent->sizeDelta().x, height});
  if (scrollRect) scrollRect->set_verticalNormalizedPosition(1.0f);
  if (!scrollRect) return;
  auto viewport = engine::RefCast<RectTransform>(scrollRect->transform());
  // The comparison is strict: content of 440 in a list 440 high does not scroll, and its bar is
  // hidden.
  canScroll_ = viewport && height > viewport->rect().height;
  scrollRect->set_enabled(canScroll_);
  if (scrollbar && scrollbar->gameObject()->activeSelf() != canScroll_) scrollbar->gameObject()->SetActive(canScroll_);
}

// Mode 2 enables the buttons on tab 0 and mode 1 on tab 1. Mode 0 matches neither case and would
// disable both buttons, so this is called only when the dialog has tabs.
void ContainerDialogWindow::ApplyButtonGate(int tab) {
  const bool on = (tab == 0 && tabMode == 2) || (tab == 1 && tabMode == 1);
  if (firstButton) firstButton->set_interactable(on);
  if (secondButton) secondButton->set_interactable(on);
}

void ContainerDialogWindow::OnTabChanged(int32_t tab) { ApplyButtonGate(tab); }

void ContainerDialogWindow::SetButtonMode(int mode) {
  // The base goes first, so that the record's styles win over any it sets.
  WindowBase::SetButtonMode(mode);
  if (firstButton) firstButton->SetStyle(firstStyle_);
  if (secondButton) secondButton->SetStyle(secondStyle_);
}

float ContainerDialogWindow::GetPanelHalfHeight() const {
  return WindowBase::GetPanelHalfHeight() + (tabMode != 0 ? kTabHeaderRise : 0.0f);
}

void ContainerDialogWindow::SetTitle(const std::string& text) {
  WindowBase::SetTitle(text);
  if (titleLabel) titleLabel->SetBaseFontSize(44);
}

void ContainerDialogWindow::Update() {
  // A link row settles its height a moment after it is bound (after this update): lay out
  // again the frame after its fit ended too.
  bool fitting = false;
  for (const auto& row : rows) {
    if (auto link = engine::RefCast<LinkRowView>(row); link && link->Fitting()) fitting = true;
  }
  // rowsFitting_ holds the previous frame's answer. When it is true and fitting has just become
  // false, one more pass picks up the final height.
  if (fitting || rowsFitting_) relayoutRequested = true;
  rowsFitting_ = fitting;
  if (relayoutRequested) {
    // Cleared before the layout, so a request raised during it is kept for the next frame.
    relayoutRequested = false;
    LayoutList();
  }
  if (tabLabelLayout && tabGroup && tabLabel && tabGroup->gameObject()->activeInHierarchy() &&
      tabLabel->gameObject()->activeInHierarchy()) {
    auto groupRect = engine::RefCast<RectTransform>(tabGroup->transform());
    auto labelRect = tabLabel->rectTransform();
    // Centres the switch and label as a pair, given their facing pivots. Widths of 120 and 420
    // give x = -150: the switch spans -275 to -155 and the label -145 to 275, with a gap of 10
    // between them.
    const float x = (groupRect->rect().width - labelRect->rect().width) * 0.5f;
    groupRect->set_anchoredPosition({x - 5.0f, groupRect->anchoredPosition().y});
    labelRect->set_anchoredPosition({x + 5.0f, labelRect->anchoredPosition().y});
  }
}

void ContainerDialogWindow::OnScrollbarChanged(float value) {
  if (!scrollRect) return;
  const float position = 1.0f - value;
  // Writing only on a difference lets this handler and OnScrollChanged settle instead of answering
  // each other endlessly.
  if (scrollRect->verticalNormalizedPosition() != position) scrollRect->set_verticalNormalizedPosition(position);
}

void ContainerDialogWindow::OnScrollChanged(engine::Vector2) {
  if (!scrollRect || !scrollbar) return;
  const float value = 1.0f - scrollRect->verticalNormalizedPosition();
  if (scrollbar->value() != value) scrollbar->set_value(value);
}

void ContainerDialogWindow::Subscribe() {
  // A second opening without a close must not add the listeners twice, as only the latest ids are
  // kept for removal.
  if (subscribed_) return;
  subscribed_ = true;
  engine::Ref<ContainerDialogWindow> self(this);
  if (scrollbar) {
    scrollbarListener_ = scrollbar->onValueChanged().AddListener([self](float v) {
      if (self) self->OnScrollbarChanged(v);
    });
  }
  if (scrollRect) {
    scrollListener_ = scrollRect->onValueChanged().AddListener([self](engine::Vector2 p) {
      if (self) self->OnScrollChanged(p);
    });
  }
  // A new language can change the text heights, so the rows are laid out again in the next Update.
  textStyleChanged_ = Localization::LanguageChanged().Add(this, [self] {
    if (self) self->relayoutRequested = true;
  });
}

void ContainerDialogWindow::Unsubscribe() {
  // CloseWithResult and TearDown both come here; the flag turns the second call into a no-op.
  if (!subscribed_) return;
  subscribed_ = false;
  if (scrollbar) scrollbar->onValueChanged().RemoveListener(scrollbarListener_);
  if (scrollRect) scrollRect->onValueChanged().RemoveListener(scrollListener_);
  Localization::LanguageChanged().Remove(textStyleChanged_);
}

void ContainerDialogWindow::CloseWithResult(const WindowResult& result) {
  // Emptying the list first leaves a later Update no rows to measure. This drops the references
  // only and does not destroy the row objects.
  rows.clear();
  Unsubscribe();
  WindowBase::CloseWithResult(result);
}

void ContainerDialogWindow::TearDown() {
  Unsubscribe();
  WindowBase::TearDown();
}

std::string ContainerDialogWindow::DumpState() const {
  std::string out = WindowBase::DumpState();
  out += " tabs=" + std::to_string(tabMode);
  if (tabMode != 0 && tabGroup) out += " tab=" + std::to_string(tabGroup->get_Index());
  out += " rows=" + std::to_string(rows.size());
  out += canScroll_ ? " scrolls" : " fits";
  // The first button speaks for both, as the gate sets them together; when it is hidden, nothing
  // is reported.
  if (firstButton && firstButton->gameObject()->activeSelf()) {
    out += firstButton->interactable() ? " buttons=on" : " buttons=off";
  }
  return out;
}

void ContainerDialogWindow::RegisterPrefab() {
  // Each registration has its own check, so calling this again adds nothing.
  if (!engine::Prefabs::IsRegistered(kTextRowPrefab)) engine::Prefabs::Register(kTextRowPrefab, "TextRow", BuildTextRow);
  if (!engine::Prefabs::IsRegistered(kLinkRowPrefab)) engine::Prefabs::Register(kLinkRowPrefab, "LinkRow", BuildLinkRow);
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, kTypeName, ContainerDialogWindowBuildWindow);
  if (UiRoot::TypeNameOf(typeid(ContainerDialogWindow)).empty()) {
    UiRoot::RegisterWindowPrefab<ContainerDialogWindow>(kTypeName, kPrefabPath);
  }
}

}  // namespace riposte
