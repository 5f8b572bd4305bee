/*
 * Forwards each screen-service call to the scene loader, the screen manager or the current screen
 * host and keeps no state of its own. Manager and host are looked up again on each call that needs
 * them, so one replaced in between is picked up by the next call.
 */
#include "core/screens/core_screen_services.h"

#include "core/screens/screen_host.h"
#include "core/screens/screen_manager.h"

namespace riposte {

bool CoreScreenServices::CheckFirstScreen(int screenId) { return SceneLoader::CheckFirstScreen(screenId); }
void CoreScreenServices::SetCurrentScreenId(int screenId) { SceneLoader::SetCurrentScreenId(screenId); }
// Gives a copy, so the caller's value survives the next accepted change, which overwrites the
// manager's arguments.
std::any CoreScreenServices::CurrentRequestArgs() { return ScreenManager::Instance().State().args; }
void CoreScreenServices::OnScreenOpened(GameScreenBase& screen) {
  ScreenManager::Instance().OnScreenOpened(screen);
}
void CoreScreenServices::OnScreenClosed(GameScreenBase& screen) {
  ScreenManager::Instance().OnScreenClosed(screen);
}
bool CoreScreenServices::HasSceneTransition() { return ScreenHost::Current()->HasTransitionController(); }
void CoreScreenServices::ScreenShown(int screenId) { ScreenHost::Current()->TransitionScreenShown(screenId); }
void CoreScreenServices::AddKeyDown(const KeyHandler& handler) { ScreenHost::Current()->AddKeyDown(handler); }
void CoreScreenServices::RemoveKeyDown(const KeyHandler& handler) {
  ScreenHost::Current()->RemoveKeyDown(handler);
}


}  // namespace riposte
