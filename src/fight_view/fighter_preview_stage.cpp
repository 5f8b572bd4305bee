/*
 * Runs the preview's move as a countdown: PlayMove sets the time, Update takes the frame time off
 * it and calls the listener at zero, and ResetFighter returns to idle.
 */
#include "fight_view/fighter_preview_stage.h"

#include "fight/moves/move_data.h"
#include "platform/engine/number_format.h"
#include "platform/engine/time.h"

namespace riposte {

void FighterPreviewStage::ShowPlayer(const LoadoutPtr& loadout, int pose, const std::string& animation) {
  // A clone, so later changes to the caller's loadout do not reach the preview.
  loadout_ = loadout ? loadout->Clone() : nullptr;
  pose_ = pose;
  animation_ = animation;
  ResetFighter();
}

bool FighterPreviewStage::PlayMove(const std::string& name) {
  if (name.empty() || playing_) return false;
  const std::shared_ptr<MoveData> move = FightStatics::FindMoveByName(name);
  const int ticks = move ? move->GetDurationTicks() : 0;
  // A move that is unknown or has no length still gets a duration, so the listener is always
  // called in the end unless a reset comes first.
  left_ = ticks > 0 ? static_cast<float>(ticks) * kTickSeconds : kUnknownMoveSeconds;
  move_ = name;
  playing_ = true;
  ShowCaption(name);
  return true;
}

void FighterPreviewStage::ResetFighter() {
  playing_ = false;
  move_.clear();
  left_ = 0.0f;
  ShowCaption(std::string());
}

void FighterPreviewStage::ShowCaption(const std::string& text) {
  if (!caption) return;
  caption->SetText(text);
  caption->gameObject()->SetActive(!text.empty());
}

void FighterPreviewStage::Update() {
  if (!playing_) return;
  left_ -= engine::Time::deltaTime();
  if (left_ > 0.0f) return;
  // Stays on the move's last frame until the listener resets it.
  playing_ = false;
  // playing_ is already false here, so the listener can start the next move from inside this call.
  finished_.Invoke();
}

std::string FighterPreviewStage::DumpState() const {
  return "pose=" + engine::FormatInt(pose_) + (playing_ ? " playing=" + move_ : std::string());
}

}  // namespace riposte
