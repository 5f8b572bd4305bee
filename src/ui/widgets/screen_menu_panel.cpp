/*
 * Drops down a menu of screens that can be worked by clicks or by input actions. The panel goes
 * from closed through opening to open and back through closing, with a size tween in between; Open
 * acts only when closed and Close only when open. The first show builds the entries, measures both
 * sizes and hides the object, leaving a release handler registered that can open it. From Open
 * until CloseDone the menu holds a raised input layer, and it pauses a running fight.
 */
#include "ui/prefab_kit.h"
#include "ui/widgets/screen_menu_panel.h"

#include <utility>

#include "core/input/handler_registry.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "core/sound/sound_cues.h"
#include "device/resources.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/tween/ease.h"
#include "platform/tween/ui/ui_shortcuts.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

constexpr float kWidth = 360.0f;
constexpr float kHeaderHeight = 40.0f;
constexpr float kFooterHeight = 30.0f;
constexpr float kEntryHeight = 90.0f;
// The menu hangs below the hub's header bar (96 pixels high on its unscaled canvas, as this
// menu's is), never over its texts.
constexpr float kTopClearance = 104.0f;
constexpr const char* kEntryPrefabPath = "UI/ScreenMenuEntry";
// Dark on every entry's light shade (the current screen's gold included); the glow marks the
// selected one.
const engine::Color kSelectedText(0.04f, 0.05f, 0.1f, 1.0f);
const engine::Color kOtherText(0.0f, 0.0f, 0.0f, 1.0f);

engine::Ref<ScreenMenuPanel>& ScreenMenuPanelLive() {
  static engine::Ref<ScreenMenuPanel> live;
  return live;
}

// Add and Remove both build their handler here from the same owner and method, so no handler has
// to be stored.
HandlerRegistry::CommandHandler Handler(ScreenMenuPanel* owner, void (ScreenMenuPanel::*method)(int, int, int)) {
  return HandlerRegistry::CommandHandler::Of(owner, method);
}

engine::Ref<engine::RectTransform> Rect(const char* name, const engine::Ref<engine::Transform>& parent, engine::Vector2 size,
                                        engine::Vector2 anchor) {
  auto go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto rect = go->GetComponent<engine::RectTransform>();
  // Both anchors and the pivot share one point, so the size is absolute and the rectangle grows
  // away from that point.
  rect->set_anchorMin(anchor);
  rect->set_anchorMax(anchor);
  rect->set_pivot(anchor);
  rect->set_sizeDelta(size);
  return rect;
}

// The entry's prefab: its picture button, glow and label.
void BuildEntry(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({kWidth - 20.0f, kEntryHeight});
  auto entryRect = root.GetComponent<engine::RectTransform>();
  // Anchored to the top centre, because RebuildEntries places each entry by a downward offset from
  // the top of the list.
  entryRect->set_anchorMin({0.5f, 1.0f});
  entryRect->set_anchorMax({0.5f, 1.0f});
  entryRect->set_pivot({0.5f, 1.0f});
  auto entry = root.AddComponent<ScreenMenuEntry>();
  // Behind the button, so that it rims the selected entry without fading its label.
  auto glow = Rect("Glow", root.transform(), {kWidth - 30.0f, kEntryHeight - 4.0f}, {0.5f, 0.5f});
  entry->glow = glow->gameObject()->AddComponent<engine::Image>();
  entry->glow->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
  // The glow and the label ignore raycasts, so they never take a click meant for the button.
  entry->glow->set_raycastTarget(false);
  // The button is 320 by 78 and the glow 330 by 86, which leaves a rim of 5 at the sides and 4
  // above and below.
  auto picture = Rect("Button", root.transform(), {kWidth - 40.0f, kEntryHeight - 12.0f}, {0.5f, 0.5f});
  auto image = picture->gameObject()->AddComponent<engine::Image>();
  entry->button = picture->gameObject()->AddComponent<engine::Button>();
  entry->button->set_targetGraphic(image);
  auto text = Rect("Label", picture->transform(), {kWidth - 60.0f, kEntryHeight - 20.0f}, {0.5f, 0.5f});
  entry->label = text->gameObject()->AddComponent<LabelAlias>();
  entry->label->set_font(device::Resources::Load<engine::Font>(prefab_kit::kFontPath));
  entry->label->SetBaseFontSize(28);
  entry->label->set_alignment(engine::TextAnchor::MiddleCenter);
  entry->label->set_raycastTarget(false);
}

}  // namespace

// --- entries ---

std::string ScreenMenuEntry::AliasOf(int screenId) { return "screen_menu_" + engine::FormatInt(screenId); }

void ScreenMenuEntry::SetScreen(const engine::Ref<ScreenMenuPanel>& owner, int id) {
  panel = owner;
  screenId = id;
  if (label) label->SetAlias(AliasOf(id));
  if (button) {
    // Cleared first, so that setting the screen again does not make one click act twice.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([entry = engine::Ref<ScreenMenuEntry>(this)] {
      if (entry) entry->OnClick();
    });
  }
  // Also paints the starting colours, which depend on the screen id set above.
  SetSelected(false);
}

void ScreenMenuEntry::SetSelected(bool on) {
  selected = on;
  if (glow) glow->gameObject()->SetActive(on);
  if (label) label->set_color(on ? kSelectedText : kOtherText);
  if (button && button->targetGraphic()) {
    // Read afresh on each call, so calling again with an unchanged selection still updates the
    // shade.
    const bool current = ScreenManager::Instance().GetCurrentScreen() == screenId;
    // The current screen, the highlighted one and the others in three shades.
    button->targetGraphic()->set_color(current ? engine::Color(0.95f, 0.75f, 0.25f, 1.0f)
                                       : on    ? engine::Color(0.75f, 0.85f, 1.0f, 1.0f)
                                               : engine::Color(0.6f, 0.64f, 0.72f, 1.0f));
  }
}

void ScreenMenuEntry::OnClick() {
  // A menu opened with a non-zero value ignores its entries; OnOpenPressed and OnOpenReleased make
  // the same test.
  if (!panel || panel->OpenedFor() != 0) return;
  if (ScreenManager::Instance().GetCurrentScreen() == screenId) {
    panel->Close();
    return;
  }
  ScreenManager::Instance().Show(screenId);
  // Left open it would keep the chosen screen's input on its raised layer and its box over the
  // screen's buttons.
  panel->Close();
}

std::string ScreenMenuEntry::DumpState() const {
  return "screen=" + engine::FormatInt(screenId) + (selected ? " selected" : "");
}

// --- panel ---

ScreenMenuPanel::Hooks& ScreenMenuPanel::CurrentHooks() { return *UiHosts::Current().screenMenu; }

engine::Ref<ScreenMenuPanel> ScreenMenuPanel::Instance() {
  return ScreenMenuPanelLive();
}

bool ScreenMenuPanel::IsValidScreen(int screenId) {
  // The range is tested first, so the name lookup only sees ids from 0 up to the scene count.
  return screenId >= 0 && screenId < ScreenIds::kSceneCount && !ScreenIds::GetSceneName(screenId).empty();
}

void ScreenMenuPanel::OnFirstShow() {
  ScreenMenuPanelLive() = engine::Ref<ScreenMenuPanel>(this);
  RebuildEntries();
  SelectScreen(ScreenManager::Instance().GetCurrentScreen());
  const float width = panel ? panel->sizeDelta().x : kWidth;
  const float frame = (header ? header->sizeDelta().y : 0.0f) + (footer ? footer->sizeDelta().y : 0.0f);
  float entryHeight = 0.0f;
  if (!entries.empty()) {
    // Every entry is a copy of one template, so the first one's height stands for all.
    if (auto rect = engine::RefCast<engine::RectTransform>(entries.front()->transform())) entryHeight = rect->sizeDelta().y;
  }
  closedSize = {width, frame};
  // With the sizes Create uses, the frame is 40 + 30 = 70, and five entries would open the menu to
  // 5 * 90 + 70 = 520.
  openSize = {width, entryHeight * static_cast<float>(entries.size()) + frame};
  if (panel) panel->set_sizeDelta(closedSize);
  // The flag keeps a repeated first show from adding the handler twice; OnRelease resets it.
  if (!closedHandlerAdded_) {
    closedHandlerAdded_ = true;
    // Stays registered while the object is inactive, since this handler is what opens the hidden
    // menu.
    HandlerRegistry::Instance()->GetTable2().Add(Handler(this, &ScreenMenuPanel::OnClosedReleased), 0);
  }
  gameObject()->SetActive(false);
}

void ScreenMenuPanel::OnRelease() {
  // Killed first, so that OpenDone or CloseDone does not run on a released panel.
  if (tween_) tween_->Kill();
  tween_.reset();
  if (auto registry = HandlerRegistry::Existing()) {
    // The release can come in any state, so the handlers of the open menu go as well as the closed
    // one's.
    registry->GetTable2().Remove(Handler(this, &ScreenMenuPanel::OnClosedReleased));
    registry->GetTable1().Remove(Handler(this, &ScreenMenuPanel::OnOpenPressed));
    registry->GetTable2().Remove(Handler(this, &ScreenMenuPanel::OnOpenReleased));
  }
  closedHandlerAdded_ = false;
  // The flag pairs each push with one pop, whether CloseDone or this method gets there first.
  if (layerPushed_) {
    layerPushed_ = false;
    InputBlock::PopInputLayer(kLayer);
  }
  if (ScreenMenuPanelLive().get() == this) ScreenMenuPanelLive() = nullptr;
}

void ScreenMenuPanel::RebuildEntries() {
  for (const auto& entry : entries) {
    if (entry) engine::Object::Destroy(entry->gameObject());
  }
  entries.clear();
  screenSet.clear();
  // The old selection belongs to an entry that was just destroyed.
  currentEntry = nullptr;
  if (!entryTemplate || !entriesParent) return;
  for (int id : kScreens) {
    if (!IsValidScreen(id)) continue;
    auto copy = engine::Object::Instantiate(entryTemplate->gameObject(), entriesParent, false);
    auto entry = copy ? copy->GetComponent<ScreenMenuEntry>() : nullptr;
    if (!entry) continue;
    copy->SetActive(true);
    copy->set_name("Entry" + engine::FormatInt(id));
    if (auto rect = engine::RefCast<engine::RectTransform>(copy->transform())) {
      // The count is taken before this entry is added: at a height of 90 the first sits at 0, the
      // second at -90, the third at -180. Skipped ids leave no gap.
      rect->set_anchoredPosition({0.0f, -rect->sizeDelta().y * static_cast<float>(entries.size())});
    }
    entry->SetScreen(engine::Ref<ScreenMenuPanel>(this), id);
    entries.push_back(entry);
    screenSet.insert(id);
  }
}

void ScreenMenuPanel::Select(const engine::Ref<ScreenMenuEntry>& entry) {
  // The old entry is cleared before the new one is set, so choosing the same entry again leaves it
  // selected.
  if (currentEntry) currentEntry->SetSelected(false);
  currentEntry = entry;
  if (currentEntry) currentEntry->SetSelected(true);
}

void ScreenMenuPanel::SelectScreen(int screenId) {
  // A screen without an entry leaves the selection as it was.
  if (!screenSet.contains(screenId)) return;
  for (const auto& entry : entries) {
    if (entry && entry->screenId == screenId) Select(entry);
  }
}

int ScreenMenuPanel::CurrentIndex() const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == currentEntry) return static_cast<int>(i);
  }
  // With nothing selected the keys count from the first entry.
  return 0;
}

void ScreenMenuPanel::SetState(int state) {
  state_ = state;
  stateEvent.Invoke(state);
}

void ScreenMenuPanel::StartTween(engine::Vector2 size, void (ScreenMenuPanel::*done)()) {
  if (tween_) tween_->Kill();
  tween_.reset();
  if (!panel) {
    (this->*done)();
    return;
  }
  // Real time: the fight it pauses may have stopped the game clock.
  auto tween = engine::tween::DOSizeDelta(panel, size, duration);
  tween->SetEase(static_cast<engine::tween::Ease>(ease))->SetUpdate(true)->OnComplete(
      [self = engine::Ref<ScreenMenuPanel>(this), done] {
        if (self) (self.get()->*done)();
      });
  tween_ = tween;
}

void ScreenMenuPanel::Open(int openedFor) {
  if (state_ != kClosed) return;
  // The screen may have changed since the menu was last open, so the selection is brought up to
  // date first.
  SelectScreen(ScreenManager::Instance().GetCurrentScreen());
  // Off the main screens the keys start from the first entry.
  if (!currentEntry && !entries.empty()) Select(entries.front());
  openedFor_ = openedFor;
  gameObject()->SetActive(true);
  Hooks& hooks = CurrentHooks();
  if (hooks.FightRunning()) {
    hooks.SetFightPaused(true);
    hooks.SetFightHudEnabled(false);
  }
  if (!layerPushed_) {
    layerPushed_ = true;
    InputBlock::PushInputLayer(kLayer);
  }
  auto registry = HandlerRegistry::Instance();
  // These two are registered before the opening tween and removed after the closing one, so each
  // checks for the open state itself and ignores input during a slide.
  registry->GetTable1().Add(Handler(this, &ScreenMenuPanel::OnOpenPressed), kLayer);
  registry->GetTable2().Add(Handler(this, &ScreenMenuPanel::OnOpenReleased), kLayer);
  SetState(kOpening);
  StartTween(openSize, &ScreenMenuPanel::OpenDone);
}

void ScreenMenuPanel::OpenDone() {
  tween_.reset();
  SetState(kOpen);
}

void ScreenMenuPanel::Close() {
  if (state_ != kOpen) return;
  // Same selection, fresh colours: OnClick may just have asked for another screen, and the current
  // one has its own shade.
  if (currentEntry && currentEntry->button) currentEntry->SetSelected(currentEntry->selected);
  SetState(kClosing);
  StartTween(closedSize, &ScreenMenuPanel::CloseDone);
}

void ScreenMenuPanel::CloseDone() {
  tween_.reset();
  if (auto registry = HandlerRegistry::Existing()) {
    registry->GetTable1().Remove(Handler(this, &ScreenMenuPanel::OnOpenPressed));
    registry->GetTable2().Remove(Handler(this, &ScreenMenuPanel::OnOpenReleased));
  }
  if (layerPushed_) {
    layerPushed_ = false;
    InputBlock::PopInputLayer(kLayer);
  }
  Hooks& hooks = CurrentHooks();
  // Asked again instead of remembered from Open, so a fight that ended meanwhile is left alone.
  // The calls undo those in Open in reverse order.
  if (hooks.FightRunning()) {
    hooks.SetFightHudEnabled(true);
    hooks.SetFightPaused(false);
  }
  openedFor_ = 0;
  gameObject()->SetActive(false);
  // Announced last, when handlers, layer and fight are all given back, so a listener may open the
  // menu again at once.
  SetState(kClosed);
}

void ScreenMenuPanel::Toggle() {
  // During a slide neither branch matches and the call does nothing.
  if (state_ == kOpen) {
    Close();
  } else if (state_ == kClosed) {
    Open(0);
  }
}

void ScreenMenuPanel::OnClosedReleased(int, int, int action) {
  // The notice is held back by hint index 0 and the menu by index 1, which OnOpenReleased also
  // tests before closing.
  if (action == kNoticeAction && !IsHintBlocked(0)) {
    SoundCues::Play2(1.0f);
    CurrentHooks().ShowFixedNotice();
  } else if (action == kMenuAction && !IsHintBlocked(1)) {
    SoundCues::Play2(1.0f);
    Open(0);
  }
}

void ScreenMenuPanel::OnOpenPressed(int, int, int action) {
  // The test for an empty list also protects the remainder by count below.
  if (state_ != kOpen || openedFor_ != 0 || action >= 14 || entries.empty()) return;
  const int count = static_cast<int>(entries.size());
  if (action == 4 || action == 8 || action == 12) {
    SoundCues::Play5(1.0f);
    Select(entries[static_cast<std::size_t>((CurrentIndex() + 1) % count)]);
  } else if (action == 5 || action == 9 || action == 13) {
    SoundCues::Play5(1.0f);
    // Adding count - 1 steps back without going negative: with five entries, index 0 gives 4 % 5 =
    // 4, the last one.
    Select(entries[static_cast<std::size_t>((CurrentIndex() + count - 1) % count)]);
  }
}

void ScreenMenuPanel::OnOpenReleased(int, int, int action) {
  if (state_ != kOpen || openedFor_ != 0) return;
  if (action == 0 && currentEntry) {
    SoundCues::Play2(1.0f);
    // Takes the same path as a click on the entry's button.
    currentEntry->OnClick();
  } else if ((action == 1 || action == kMenuAction) && !IsHintBlocked(1)) {
    SoundCues::Play2(1.0f);
    Close();
  }
}

engine::Ref<ScreenMenuPanel> ScreenMenuPanel::Create(engine::Transform* parent) {
  auto root = engine::GameObject::CreateWith<engine::RectTransform>("ScreenMenuPanel", parent);
  auto rootRect = root->GetComponent<engine::RectTransform>();
  rootRect->set_anchorMin({0.5f, 1.0f});
  rootRect->set_anchorMax({0.5f, 1.0f});
  rootRect->set_pivot({0.5f, 1.0f});
  rootRect->set_sizeDelta({kWidth, kHeaderHeight + kFooterHeight});
  rootRect->set_anchoredPosition({0.0f, -kTopClearance});
  root->AddComponent<engine::Image>()->set_color(engine::Color(0.1f, 0.12f, 0.2f, 0.95f));
  auto menu = root->AddComponent<ScreenMenuPanel>();
  menu->panel = rootRect;
  menu->header = Rect("Header", root->transform(), {kWidth, kHeaderHeight}, {0.5f, 1.0f});
  // Pinned to the bottom edge, so it travels down as the panel grows.
  menu->footer = Rect("Footer", root->transform(), {kWidth, kFooterHeight}, {0.5f, 0.0f});
  // Zero height is enough, as entries are placed by offset from its top edge, which lies just
  // under the header.
  auto list = Rect("Entries", root->transform(), {kWidth, 0.0f}, {0.5f, 1.0f});
  list->set_anchoredPosition({0.0f, -kHeaderHeight});
  menu->entriesParent = list;
  // The registration outlasts one menu, so a second Create must not repeat it.
  if (!engine::Prefabs::IsRegistered(kEntryPrefabPath)) engine::Prefabs::Register(kEntryPrefabPath, "Entry", BuildEntry);
  auto templateObject = engine::Resources::Load<engine::GameObject>(kEntryPrefabPath);
  auto entry = templateObject ? templateObject->GetComponent<ScreenMenuEntry>() : nullptr;
  menu->entryTemplate = entry;
  // Comes last because OnFirstShow reads the header, the footer, the template and the entries'
  // parent.
  menu->Show();
  return menu;
}

std::string ScreenMenuPanel::DumpState() const {
  return "state=" + engine::FormatInt(state_) + " openedFor=" + engine::FormatInt(openedFor_) +
         " entries=" + engine::FormatInt(static_cast<std::int64_t>(entries.size()));
}

}  // namespace riposte
