/*
 * Turns pages from registered input commands, using the same two buttons that can be clicked.
 * While enabled it sits in two handler tables: a press only shows the matching button as pressed,
 * and the release plays the sound, restores the look and raises the page event.
 */
#include "ui/internal/widgets/page_buttons.h"

#include "core/input/handler_registry.h"
#include "core/sound/sound_facade.h"

namespace riposte {
namespace {

bool Available(const engine::Ref<UiElement>& button) {
  return button && ComponentUtil::IsUsable(button.get()) && !MarkerFlag::IsSelectableBlocked(button.get());
}

}  // namespace

engine::Ref<UiElement> PageButtons::ButtonOf(int command) const {
  if (command == kNextCommand) return nextButton;
  if (command == kPreviousCommand) return previousButton;
  return nullptr;
}

void PageButtons::OnEnable() {
  UiBehaviourBase::OnEnable();
  if (nextButton) nextButton->onClick().AddListener(this, &PageButtons::OnNextClicked);
  if (previousButton) previousButton->onClick().AddListener(this, &PageButtons::OnPreviousClicked);
  if (auto registry = HandlerRegistry::Instance()) {
    registry->GetTable1().Add(HandlerRegistry::CommandHandler::Of(this, &PageButtons::OnCommandPressed),
                              InputPriority::kNormal);
    registry->GetTable2().Add(HandlerRegistry::CommandHandler::Of(this, &PageButtons::OnCommandReleased),
                              InputPriority::kNormal);
  }
}

void PageButtons::OnDisable() {
  if (nextButton) nextButton->onClick().RemoveListener(this, &PageButtons::OnNextClicked);
  if (previousButton) previousButton->onClick().RemoveListener(this, &PageButtons::OnPreviousClicked);
  if (auto registry = HandlerRegistry::Existing()) {
    // Each handler is removed with the same owner and method it was added with in OnEnable.
    registry->GetTable1().Remove(HandlerRegistry::CommandHandler::Of(this, &PageButtons::OnCommandPressed));
    registry->GetTable2().Remove(HandlerRegistry::CommandHandler::Of(this, &PageButtons::OnCommandReleased));
  }
  UiBehaviourBase::OnDisable();
}

void PageButtons::OnCommandPressed(int, int, int command) {
  const engine::Ref<UiElement> button = ButtonOf(command);
  // ButtonOf gives null for a command that is neither next nor previous, so other commands end
  // here.
  if (!Available(button)) return;
  button->ShowPressed();
}

void PageButtons::OnCommandReleased(int, int, int command) {
  const engine::Ref<UiElement> button = ButtonOf(command);
  // Availability is tested again on release, so a button blocked since the press turns no page.
  if (!Available(button)) return;
  SoundFacade::PlayOnce(kPageSound, kPageVolume, 1.0f);
  button->ShowNormal();
  // Listeners get a direction, not a page number: 1 for next, -1 for previous.
  paged_.Invoke(command == kNextCommand ? 1 : -1);
}

}  // namespace riposte
