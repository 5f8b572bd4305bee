/*
 * Shows captions or a fight hint and finishes the step when the player or the clock ends it. A
 * caption step hands the overlay a callback tied to one run. The fight hints share a base that
 * listens for attacks, a timeout and the tutorial skip; whichever comes first goes through
 * Complete, which releases the listeners before it finishes. Derived hints only decide in OnAttack
 * whether an attack is the last one needed.
 */
#include "quests/steps/caption_hint_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "core/util/name_map.h"
#include "fight_view/hud_names.h"
#include "foundation/job_runner.h"
#include "rules/game_rules.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

void RegisterCaptionHintSteps() {
  RegisterStepKind<CaptionSequenceStep>();
  RegisterStepKind<AttackCountHintStep>();
  RegisterStepKind<MoveHintStep>();
}

// --- 5 ---

void CaptionSequenceStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Text = element.attribute(kTextAttribute).as_string("");
  Captions.clear();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    Captions.push_back({child.attribute(kTextAttribute).as_string(""), child.attribute(kFrameAttribute).as_int(0)});
  }
}

void CaptionSequenceStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const TemplateData context = StepTemplate(Data);
  // Numbers the run so a late end of an earlier one is dropped: if the step starts again and run_
  // goes from 1 to 2, the callback holding 1 no longer matches.
  const int run = ++run_;
  std::weak_ptr<int> alive = alive_;
  auto onEnd = [this, alive, run] {
    if (alive.expired() || run != run_) return;
    // A second call of the same end finishes nothing.
    ++run_;
    Finish();
  };
  // Text is used only when there are no child captions.
  if (Captions.empty()) {
    GameRules::ShowCaption(TextUtils::ExpandBraces(Text, context), onEnd);
  } else {
    CaptionList captions;
    captions.reserve(Captions.size());
    for (const CaptionEntry& caption : Captions) {
      captions.push_back({TextUtils::ExpandBraces(caption.text, context), caption.frames});
    }
    GameRules::ShowCaptionSequence(captions, onEnd);
  }
  // The overlay may have ended at once; the list screen still shows its list again.
  if (!alive.expired()) StepHooks::Current().RefreshListScreen();
}

// --- the fight hints ---

FightHintStep::~FightHintStep() { Release(); }

// Releasing first drops the listeners and timer of an earlier run, so a restart cannot leave two
// sets active.
void FightHintStep::Start(StepData data) {
  Release();
  ScriptedStep::Start(std::move(data));
  running_ = true;
  StepHooks& hooks = StepHooks::Current();
  if (std::shared_ptr<HubTourView> hub = hooks.HubTour()) hub->SetBusy(false);
  std::weak_ptr<int> alive = alive_;
  // Outside a fight there is no attack listener, and only the timer or the skip can end the hint.
  if (IsFightRunning() && (fight_ = hooks.FightHint())) {
    if (indicator_) fight_->SetHintIndicator(true);
    if (widgets_ > 0) fight_->ShowHintWidgets(widgets_, hud_names::kAttackHintSprite, kPictureScale);
    attackHandle_ = fight_->AddAttackStarted([this, alive](int moveType, const std::string& moveId) {
      if (!alive.expired() && running_ && OnAttack(moveType, moveId)) Complete();
    });
  }
  timer_ = JobRunner::Instance()->CallLater(
      [this, alive] {
        if (alive.expired()) return;
        // The job is already running, so its handle is dropped before Release would try to remove
        // it.
        timer_ = {};
        Complete();
      },
      hooks.TutorialHintSeconds());
  skipHandle_ = hooks.AddTutorialSkipped([this, alive] {
    if (!alive.expired()) Complete();
  });
}

void FightHintStep::Complete() {
  if (!running_) return;
  Release();
  if (std::shared_ptr<HubTourView> hub = StepHooks::Current().HubTour()) hub->SetBusy(true);
  // A skipped tutorial leaves the step where it is.
  if (StepHooks::Current().IsTutorialSkipped()) return;
  Finish();
}

// Runs from Start, Complete and the destructor, so each handle is cleared once used and a second
// call does nothing.
void FightHintStep::Release() {
  running_ = false;
  if (skipHandle_ != 0) StepHooks::Current().RemoveTutorialSkipped(skipHandle_);
  skipHandle_ = 0;
  if (timer_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(timer_);
    timer_ = {};
  }
  if (fight_) {
    if (widgets_ > 0) fight_->HideHintWidgets(widgets_);
    if (indicator_) fight_->SetHintIndicator(false);
    if (attackHandle_ != 0) fight_->RemoveAttackStarted(attackHandle_);
  }
  attackHandle_ = 0;
  fight_.reset();
}

// --- 88, 89 ---

void CountedAttackHintStep::Start(StepData data) {
  // Cleared before the base start, which begins listening for attacks.
  counted_ = 0;
  pending_ = false;
  FightHintStep::Start(std::move(data));
}

// With move types 2, 0, 2, 2, 0 the count goes to 1 at the second attack, 2 at the fourth and 3 at
// the fifth, which completes the hint.
bool CountedAttackHintStep::OnAttack(int moveType, const std::string&) {
  // An attack counts once the next one starts after it.
  if (pending_) {
    pending_ = false;
    if (++counted_ >= kThreshold) return true;
  }
  pending_ = moveType == countedMoveType_;
  return false;
}

// --- 92 ---

void MoveHintStep::Start(StepData data) {
  pending_ = false;
  FightHintStep::Start(std::move(data));
}

bool MoveHintStep::OnAttack(int, const std::string& moveId) {
  // Any attack after the hint's move completes it, even the same move again; other moves before it
  // are ignored.
  if (pending_) return true;
  pending_ = moveId == kHintMove;
  return false;
}

}  // namespace riposte
