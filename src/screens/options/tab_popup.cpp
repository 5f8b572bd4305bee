/*
 * Makes tab buttons from a template, keeps one of them current and shows its pages. A button's
 * click reaches the popup's Select, which unmarks the old button, marks the new one and compares
 * every page's id with the button's. Stepping goes by position in the button list, while pages are
 * matched by id. The first showing empties the button list and collects the pages, so tabs have to
 * be added after it. One flag pairs the input layer and the two handlers taken on showing with
 * their release on hiding or destruction.
 */
#include "screens/options/tab_popup.h"

#include "core/input/handler_registry.h"
#include "core/sound/sound_cues.h"
#include "platform/engine/object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "screens/options_screen.h"
#include "ui/widgets/control_hint_group.h"

namespace riposte {

void TabButton::SetId(int32_t value) {
  if (value == id) return;
  id = value;
  if (!label) return;
  label->SetAlias(value == 0 ? kFirstAlias : value == 1 ? kSecondAlias : "");
}

void TabButton::Select(bool playSound) {
  if (highlight) highlight->set_enabled(true);
  if (idlePart) idlePart->gameObject()->SetActive(false);
  if (playSound) SoundCues::Play2(1.0f);
}

void TabButton::Deselect() {
  if (highlight) highlight->set_enabled(false);
  if (idlePart) idlePart->gameObject()->SetActive(true);
}

void TabButton::Click() { clicked.Invoke(engine::Ref<TabButton>(this)); }

bool TabButton::IsSelected() const { return highlight && highlight->enabled(); }

void TabPopup::AddTab(int32_t id) {
  // A new button already holds -1, and SetId would return early for it, so -1 cannot name a tab.
  if (id == -1 || !buttonTemplate) return;
  auto copy = engine::Object::Instantiate(buttonTemplate, buttonParent, false);
  auto button = copy ? copy->GetComponent<TabButton>() : nullptr;
  if (!button) return;
  button->SetId(id);
  button->clicked.Add(this, &TabPopup::OnTabClicked);
  buttons.push_back(button);
}

void TabPopup::Select(const engine::Ref<TabButton>& button, bool playSound) {
  if (!button) return;
  if (current) current->Deselect();
  current = button;
  current->Select(playSound);
  for (const auto& page : pages) {
    if (page) page->gameObject()->SetActive(page->GetId() == current->id);
  }
}

int TabPopup::IndexOfCurrent() const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (current && buttons[i].get() == current.get()) return static_cast<int>(i);
  }
  return -1;
}

void TabPopup::SelectNext() {
  const int count = static_cast<int>(buttons.size());
  if (count == 0) return;
  // Wraps round: from the last of three tabs (2 + 1) % 3 gives 0. With no current tab the index is
  // -1, and the step lands on 0, the first.
  Select(buttons[static_cast<size_t>((IndexOfCurrent() + 1) % count)], true);
}

void TabPopup::SelectPrevious() {
  const int count = static_cast<int>(buttons.size());
  if (count == 0) return;
  // Adding count keeps the left side of % from going negative: from the first of three tabs, (0 +
  // 3 - 1) % 3 gives 2, the last.
  Select(buttons[static_cast<size_t>((IndexOfCurrent() + count - 1) % count)], true);
}

void TabPopup::ClearTabs() {
  for (const auto& button : buttons) {
    if (button) engine::Object::Destroy(button->gameObject());
  }
  // OptionsScreen::ShowPopup adds tabs just when this list is empty, so clearing it is what lets
  // them be built again.
  buttons.clear();
  current = nullptr;
}

void TabPopup::CollectPages() {
  pages.clear();
  // Inactive pages are wanted too, since Select switches off those whose id does not match.
  for (const auto& page : GetComponentsInChildren<TabPage>(true)) pages.push_back(page);
}

bool TabPopup::IsHintBlocked(int hintId) {
  auto bar = PopupBase::Find<ControlHintGroup>();
  return bar && bar->IsEntryBlocked(hintId);
}

void TabPopup::OnReleasedAction(int, int, int action) {
  switch (action) {
    case kCloseAction:
      if (!IsHintBlocked(kCloseHint)) Hide();
      break;
    case kNextAction:
      if (!IsHintBlocked(kStepHint)) SelectNext();
      break;
    case kPreviousAction:
      if (!IsHintBlocked(kStepHint)) SelectPrevious();
      break;
    default:
      break;
  }
}

void TabPopup::OnPressedAction(int, int, int) {}

void TabPopup::OnFirstShow() {
  ClearTabs();
  CollectPages();
}

void TabPopup::OnRelease() { ClearTabs(); }

void TabPopup::OnShown() {
  // The layer is pushed once per registration, so a repeated showing does not leave a push without
  // its pop.
  if (!registered_) {
    InputBlock::PushInputLayer(kInputLayer);
    auto registry = HandlerRegistry::Instance();
    registry->GetTable1().Add(HandlerRegistry::CommandHandler::Of(this, &TabPopup::OnPressedAction), kInputLayer);
    registry->GetTable2().Add(HandlerRegistry::CommandHandler::Of(this, &TabPopup::OnReleasedAction), kInputLayer);
    registered_ = true;
  }
  if (auto screen = OptionsScreen::Instance()) {
    if (auto bar = screen->GetHintBar()) {
      bar->ShowOnly({kCloseHint, kStepHint});
      // Placed at once: the bar's hints change places.
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RefCast<engine::RectTransform>(bar->transform()));
    }
  }
}

void TabPopup::OnDestroy() {
  ReleaseInput();
  PopupBase::OnDestroy();
}

void TabPopup::OnHidden() {
  if (auto screen = OptionsScreen::Instance()) screen->RefreshCurrentPanel();
  ReleaseInput();
}

// Reached from both OnHidden and OnDestroy; the flag turns the second call into nothing. The layer
// is popped even when the registry no longer exists.
void TabPopup::ReleaseInput() {
  if (!registered_) return;
  registered_ = false;
  if (auto registry = HandlerRegistry::Existing()) {
    registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &TabPopup::OnPressedAction));
    registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &TabPopup::OnReleasedAction));
  }
  InputBlock::PopInputLayer(kInputLayer);
}

}  // namespace riposte
