#include "screens/internal/hub/hub_clan_button.h"

#include <memory>

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "platform/engine/time.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void HubHighlight::Clear() {
  if (marker) marker->SetActive(false);
  time_ = 0.0f;
}

void HubHighlight::Update() { time_ += engine::Time::deltaTime(); }

void HubClanButton::OnClick() {
  engine::Ref<HubHighlight> shown = highlight ? highlight : engine::Object::FindObjectOfType<HubHighlight>();
  if (shown) shown->Clear();
  if (PlayerState::IsInClan()) {
    // Only the player's own clan opens; without its record nothing does.
    const std::shared_ptr<ClanManager> clans = OnlineServices::Current().Clans();
    if (clans && clans->HasPlayerClan()) clans->ShowOwnClanWindow(kClanWindowValue);
  } else {
    WindowHelpers::ShowClanWindow36();
  }
  SoundCues::PlayClick(1.0f);
}

void HubClanButton::Update() {
  if (!face) return;
  // The hub's own screen only: its canvas stays over the list and shop screens.
  const ScreenManager* screens = ScreenManager::Existing();
  const bool shown = OnlineNotifier::Instance().IsOnline() && screens && screens->GetCurrentScreen() == ScreenIds::kHub;
  if (face->activeSelf() != shown) face->SetActive(shown);
}

}  // namespace riposte
