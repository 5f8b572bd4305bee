/*
 * Guides the player through one action on a screen while the shared overlay is shown. Each step
 * takes a view from the hooks, selects something in it and subscribes to the event that proves the
 * action was done. The held view marks a run in progress: a new start or the destructor releases
 * it first. Release removes the handlers, drops the view and hides the overlay, and it comes
 * before Finish.
 */
#include "quests/internal/steps/screen_guide_steps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/log.h"
#include "profile/game_data.h"
#include "quests/internal/steps/step_support.h"
#include "rules/game_rules.h"
#include "ui/widgets/ui_element.h"
#include "ui/widgets/ui_overlay.h"

namespace riposte {

void RegisterScreenGuideSteps() {
  RegisterStepKind<LoadoutTutorialStep>();
  RegisterStepKind<TutorialBuyStep>();
}

namespace {

// Hiding goes through Existing, so there is nothing to do when no overlay exists.
void Dim(bool on) {
  if (on) {
    UiOverlay::Instance()->SetShown(true);
  } else if (auto overlay = UiOverlay::Existing()) {
    overlay->SetShown(false);
  }
}

}  // namespace

// --- 93 ---

LoadoutTutorialStep::~LoadoutTutorialStep() {
  // Release hides the shared overlay too, so it runs just while this step holds a view and has
  // shown it.
  if (view_) Release();
}

void LoadoutTutorialStep::Start(StepData data) {
  if (view_) Release();
  ScriptedStep::Start(std::move(data));
  view_ = StepHooks::Current().DetailTutorial();
  if (!view_) {
    Finish();
    return;
  }
  Dim(true);
  std::vector<LoadoutMove> entries = GameRules::GetLoadoutEntries(kCategory);
  if (entries.empty()) {
    Log::Error("Loadout tutorial: the player has no unlockable move");
    ReleaseAndFinish();
    return;
  }
  // The lowest order comes first, and the stable sort keeps equal ones as the rules listed them:
  // with orders 3, 1, 1 the first of the two 1s is shown.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LoadoutMove& a, const LoadoutMove& b) { return a.order < b.order; });
  view_->ShowTabEntry(kTab, entries.front().id);
  engine::Ref<engine::Button> button = view_->ActionButton();
  if (!button) {
    Log::Error("Loadout tutorial: the collection screen shows no action button");
    ReleaseAndFinish();
    return;
  }
  button_ = button;
  button->gameObject()->SetActive(true);
  MarkerFlag::Set(button.get());
  std::weak_ptr<int> alive = alive_;
  listener_ = button->onClick().AddListener([this, alive] {
    if (!alive.expired()) OnPressed();
  });
}

// The press is half of the step: it swaps the button's listener for one on the action's
// completion, and OnActionDone then finishes. A second press finds button_ empty and returns.
void LoadoutTutorialStep::OnPressed() {
  if (!button_ || !view_) return;
  std::weak_ptr<int> alive = alive_;
  actionHandle_ = view_->AddActionDone([this, alive] {
    if (!alive.expired()) OnActionDone();
  });
  // The local reference keeps the button alive through the calls below, while the member is
  // already empty for anything they set off.
  engine::Ref<engine::Button> button = std::move(button_);
  button_ = nullptr;
  if (button) {
    button->gameObject()->SetActive(false);
    MarkerFlag::Clear(button.get());
    button->onClick().RemoveListener(listener_);
  }
  listener_ = 0;
  // A screen without the event has nothing to wait for.
  if (actionHandle_ == 0) ReleaseAndFinish();
}

void LoadoutTutorialStep::OnActionDone() {
  // A zero handle means that the wait was already released, so a late call must not finish the
  // step again.
  if (actionHandle_ == 0) return;
  ReleaseAndFinish();
}

void LoadoutTutorialStep::Release() {
  if (button_) {
    MarkerFlag::Clear(button_.get());
    button_->onClick().RemoveListener(listener_);
  }
  button_ = nullptr;
  listener_ = 0;
  // The handler has to be removed while the view is still held, hence before the reset below.
  if (view_ && actionHandle_ != 0) view_->RemoveActionDone(actionHandle_);
  actionHandle_ = 0;
  view_.reset();
  Dim(false);
}

void LoadoutTutorialStep::ReleaseAndFinish() {
  Release();
  Finish();
}

// --- 94 ---

TutorialBuyStep::~TutorialBuyStep() {
  if (view_) Release();
}

void TutorialBuyStep::Start(StepData data) {
  if (view_) Release();
  ScriptedStep::Start(std::move(data));
  view_ = StepHooks::Current().TutorialBuy();
  if (!view_) {
    Log::Error("Buy tutorial: no inventory screen");
    Finish();
    return;
  }
  Dim(true);
  // Selection gets two tries. If the first finds nothing, one piece of the first listed item is
  // given and the list reloaded; if the second fails too, the step gives up and finishes.
  if (!SelectLastSelectable()) {
    const std::vector<std::pair<std::string, bool>> entries = view_->ItemEntries();
    // The first item becomes the player's, free, so that there is something to select.
    if (!entries.empty() && GameData::GiveItem(entries.front().first, 1)) {
      view_->ReloadItems();
    }
    if (!SelectLastSelectable()) {
      Log::Error("Buy tutorial: the inventory screen has no item to select");
      ReleaseAndFinish();
      return;
    }
  }
  // An open panel will not announce an opening, so the step finishes instead of waiting for a
  // move.
  if (view_->IsSlidePanelOpen()) {
    ReleaseAndFinish();
    return;
  }
  std::weak_ptr<int> alive = alive_;
  // Added before OpenSlidePanel, so that a move reported during that call is caught.
  movedHandle_ = view_->AddSlidePanelMoved([this, alive] {
    if (!alive.expired()) OnPanelMoved();
  });
  // A panel the player drags is left to finish its own move.
  if (!view_->IsSlidePanelDirectionSet()) view_->OpenSlidePanel();
}

// Walks back from the end, so flags of true, true, false select index 1. The index is signed
// because the loop ends at -1; an empty list returns false.
bool TutorialBuyStep::SelectLastSelectable() {
  const std::vector<std::pair<std::string, bool>> entries = view_->ItemEntries();
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    if (entries[static_cast<std::size_t>(i)].second) {
      view_->SelectItem(i);
      return true;
    }
  }
  return false;
}

void TutorialBuyStep::OnPanelMoved() {
  if (movedHandle_ == 0) return;
  ReleaseAndFinish();
}

void TutorialBuyStep::Release() {
  if (view_ && movedHandle_ != 0) view_->RemoveSlidePanelMoved(movedHandle_);
  movedHandle_ = 0;
  view_.reset();
  Dim(false);
}

void TutorialBuyStep::ReleaseAndFinish() {
  Release();
  Finish();
}

}  // namespace riposte
