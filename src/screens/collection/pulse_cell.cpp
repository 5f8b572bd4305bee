/*
 * Drives a collection cell's look: its picture, its closed and alternate states, and a glow that
 * swings between two alpha limits. Each update advances a counter that runs up to the step count,
 * then restarts and flips the direction. Derived cells add their own effects to the pulse step and
 * read the same counter, so the effects stay in phase. A click plays a sound and hands the cell to
 * the live collection screen.
 */
#include "screens/collection/pulse_cell.h"

#include <algorithm>

#include "base/switch_flags.h"
#include "core/sound/sound_cues.h"
#include "platform/engine/number_format.h"
#include "screens/collection/collection_screen.h"
#include "ui/collection_ui_settings.h"

namespace riposte {
namespace {

// One switch shared by all cells, on until it is changed.
bool& AnimationsOn() {
  static bool on = true;
  return on;
}

void PulseCellSetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

bool PulseCell::CellAnimationsEnabled() { return AnimationsOn(); }
void PulseCell::SetCellAnimationsEnabled(bool on) { AnimationsOn() = on; }

void PulseCell::SetupPulse() {
  steps_ = CollectionUiSettings::PulseSteps();
  const LimitPair glow = CollectionUiSettings::GlowLimits();
  glow_max_ = glow.second / 255.0f;
  glow_min_ = glow.first / 255.0f;
  // Setup hides the extra mark, so SetExtraMark(true) has to come after it.
  PulseCellSetActive(extraMark, false);
}

void PulseCell::SetAltState(bool on) {
  alt_state_ = on;
  RefreshAltState();
}

void PulseCell::SetOpen(bool on) {
  open_ = on;
  RefreshClosedMark();
}

void PulseCell::SetPulsing(bool on) {
  pulsing_ = on;
  if (glowFrame) glowFrame->gameObject()->SetActive(on);
  // With the switch off the extra glow is left as it is, also when pulsing ends.
  if (SwitchFlags::Get26()) PulseCellSetActive(extraGlow, on);
}

void PulseCell::SetLevel(float level) { level_ = std::clamp(level, 0.0f, 1.0f); }

void PulseCell::SetExtraMark(bool on) {
  PulseCellSetActive(extraMark, on);
}

std::optional<float> PulseCell::SwingAlpha(float min, float max, int32_t steps, int32_t counter, bool rising) {
  // Equal or reversed limits have nothing to swing, and fewer than one step would divide by zero.
  if (!(max - min > 0.0f) || steps < 1) return std::nullopt;
  // With limits 0.2 and 1.0 and 4 steps, counter 1 gives 0.4 when rising and 0.8 when falling.
  const float d = (max - min) / static_cast<float>(steps) * static_cast<float>(counter);
  return rising ? min + d : max - d;
}

void PulseCell::Pulse() {
  if (AnimationsOn()) PulseStep();
  // Counts on even while animations are off. With 4 steps it runs from 0 to 4, so both limits are
  // reached, and each is applied twice in a row at the turn.
  ++counter_;
  if (counter_ > steps_) {
    counter_ = 0;
    direction_ = !direction_;
  }
}

void PulseCell::PulseStep() {
  if (!pulsing_ || !glowFrame) return;
  if (const auto alpha = SwingAlpha(glow_min_, glow_max_, steps_, counter_, direction_)) {
    FloatField::Apply(glowFrame.get(), *alpha);
  }
}

void PulseCell::ImagePulse() {
  if (!image) return;
  if (const auto alpha = SwingAlpha(image_min_, image_max_, steps_, counter_, direction_)) image->SetAlpha(*alpha);
}

void PulseCell::ShowImage() {
  if (image) {
    image->SetPath(image_folder_ + image_name_);
    // A cell without a picture shows its back, not a blank square.
    image->set_enabled(!image_name_.empty());
  }
  // Hides the glow object but leaves pulsing_ set; a caller that wants the glow visible calls
  // SetPulsing after this.
  if (glowFrame) glowFrame->gameObject()->SetActive(false);
  PulseCellSetActive(alternateObject, false);
  PulseCellSetActive(closedMark, false);
  RefreshClosedMark();
}

void PulseCell::RefreshClosedMark() {
  PulseCellSetActive(closedMark, !open_);
}

void PulseCell::RefreshAltState() {
  PulseCellSetActive(alternateObject, alt_state_);
  // The picture and the alternate object replace each other, so one goes off as the other comes
  // on.
  if (image) image->gameObject()->SetActive(!alt_state_);
}

void PulseCell::Activate() {
  // Does nothing while no collection screen is live.
  if (auto screen = CollectionScreen::Instance()) screen->SelectCell(engine::Ref<PulseCell>(this));
}

void PulseCell::PerformClick(engine::PointerEventData& eventData) {
  UiElement::PerformClick(eventData);
  SoundCues::Play5(1.0f);
  Activate();
}

void PulseCell::Start() {
  UiElement::Start();
  set_firstOption(false);
}

void PulseCell::Update() {
  UiElement::Update();
  Pulse();
}

void PulseCell::OnDestroy() {
  UiElement::OnDestroy();
  ClearHandlers();
}

std::string PulseCell::DumpState() const {
  // A rising, open cell at counter 3 adds " pulse=3+ open".
  return UiElement::DumpState() + " pulse=" + engine::FormatInt(counter_) + (direction_ ? "+" : "-") +
         (alt_state_ ? " alt" : "") + (open_ ? " open" : "");
}

}  // namespace riposte
