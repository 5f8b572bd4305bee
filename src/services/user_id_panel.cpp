/*
 * Picks one of two layouts each time the panel is enabled and starts a routine that fills the
 * labels. The routine first writes whatever identifier the stored login gives, then looks at the
 * profile on each resume until it has an identifier to write. fill_ marks the routine as pending,
 * so OnDisable can stop it and the next OnEnable starts afresh.
 */
#include "services/user_id_panel.h"

#include "foundation/job_runner.h"
#include "platform/engine/screen.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace riposte {

engine::Ref<engine::GameObject> UserIdPanel::Current() const {
  return wideObject && wideObject->activeSelf() ? wideObject : narrowObject;
}

void UserIdPanel::SetLabel(const engine::Ref<engine::Text>& label, const std::string& identifier) {
  if (!label) return;
  label->set_text(identifier.empty() ? std::string() : kPrefix + identifier);
}

void UserIdPanel::SetLabels(const std::string& identifier) {
  for (const auto& label : labels) SetLabel(label, identifier);
}

void UserIdPanel::OnEnable() {
  const float height = static_cast<float>(engine::Screen::height());
  // A height of zero gives ratio 0, which selects the narrow object instead of dividing by zero.
  const float ratio = height > 0.0f ? static_cast<float>(engine::Screen::width()) / height : 0.0f;
  const bool wide = ratio >= kWideRatio;
  if (narrowObject) narrowObject->SetActive(!wide);
  if (wideObject) wideObject->SetActive(wide);
  if (auto runner = JobRunner::Instance()) fill_ = runner->Start(Fill());
}

void UserIdPanel::OnDisable() {
  if (!fill_) return;
  if (auto runner = JobRunner::Instance()) runner->Stop(fill_);
  fill_ = {};
}

engine::Routine UserIdPanel::Fill() {
  const engine::Ref<UserIdPanel> self(this);
  const std::optional<std::string> login = GameData::Exists() ? GameData::Instance().GetUserId() : std::nullopt;
  SetLabels(login.value_or(std::string()));
  co_yield nullptr;
  while (self) {
    const auto& profile = GameData::Profile();
    if (profile && !profile->GetId().empty()) {
      // A label destroyed meanwhile is skipped.
      SetLabels(profile->GetId());
      // Cleared on completion, so IsFilling turns false and a later OnDisable has nothing to stop.
      fill_ = {};
      co_return;
    }
    co_yield nullptr;
  }
}

}  // namespace riposte
