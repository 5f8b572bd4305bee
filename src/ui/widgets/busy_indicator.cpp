/*
 * Shows or hides one full-screen layer that puts itself in a static slot on Awake, and turns its
 * spinner through a repeating job. SetSpinning owns that job's handle, so waking, showing and
 * destruction all stop the old job through it.
 */
#include "ui/widgets/busy_indicator.h"

#include "foundation/job_runner.h"
#include "platform/engine/quaternion.h"

namespace riposte {
namespace {

engine::Ref<BusyIndicator>& BusyIndicatorSlot() {
  static engine::Ref<BusyIndicator> instance;
  return instance;
}

}  // namespace

engine::Ref<BusyIndicator> BusyIndicator::Instance() {
  return BusyIndicatorSlot();
}

bool BusyIndicator::TryShow(bool visible, bool withSpinner) {
  auto indicator = Instance();
  if (!indicator) return false;
  indicator->Show(visible, withSpinner);
  return true;
}

void BusyIndicator::Awake() {
  BusyIndicatorSlot() = engine::Ref<BusyIndicator>(this);
  engine::Object::DontDestroyOnLoad(gameObject());
  // The engine refuses a deactivation inside the activation that wakes us: the spinner stops
  // now, the object hides at Start unless someone showed it meanwhile.
  SetSpinning(false);
  if (spinner_) spinner_->SetActive(false);
  asked_ = false;
}

void BusyIndicator::Start() {
  // Show sets asked_, so a Show that came between Awake and Start keeps its result.
  if (!asked_) gameObject()->SetActive(false);
}

void BusyIndicator::OnDestroy() {
  SetSpinning(false);
  // Another indicator may have taken the slot since, and its entry must stay.
  if (BusyIndicatorSlot().get() == this) BusyIndicatorSlot() = nullptr;
}

void BusyIndicator::Show(bool visible, bool withSpinner) {
  asked_ = true;
  gameObject()->SetActive(visible);
  if (visible && background_) background_->set_color(withSpinner ? colour_with_ : colour_without_);
  if (spinner_) {
    const bool spin = visible && withSpinner;
    spinner_->SetActive(spin);
    SetSpinning(spin);
  }
}

void BusyIndicator::SetSpinning(bool on) {
  auto runner = JobRunner::Instance();
  // The old job goes before a new one starts; otherwise showing twice would leave two jobs turning
  // the spinner at double speed.
  if (spin_ && runner) runner->Remove(spin_);
  spin_ = {};
  if (!on || !runner) return;
  // The job holds copies, so a changed step or spinner takes effect at the next start.
  const engine::Ref<engine::GameObject> spinner = spinner_;
  const engine::Vector3 step = step_;
  spin_ = runner->Repeat(
      [spinner, step] {
        if (!spinner) return;
        auto t = spinner->transform();
        t->set_localRotation(t->localRotation() * engine::Quaternion::Euler(step.x, step.y, step.z));
      },
      0, interval_);
}

std::string BusyIndicator::DumpState() const { return spin_ ? "busy spinning" : "busy"; }

}  // namespace riposte
