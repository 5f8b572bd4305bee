/*
 * Carries out a screen change in two steps: the first MoveNext registers the window's handlers,
 * the second records the stage gate and shows the target screen, and Run puts one wait between
 * them.
 */
#include "screens/internal/delayed_screen_switch.h"

#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "profile/game_data.h"

namespace riposte {

bool DelayedScreenSwitch::MoveNext() {
  switch (state_) {
    case 0:
      if (window_) {
        if (auto registry = HandlerRegistry::Instance()) {
          window_->RegisterHandlers(registry->GetTable1(), registry->GetTable2());
        }
      }
      // A Dispose made while the handlers register would otherwise be overwritten by state 1.
      if (disposed_) return false;
      state_ = 1;
      return true;
    case 1:
      // Set first, so another MoveNext falls to default.
      state_ = -1;
      GameData::SetStageGate(kStageGate);
      if (window_) window_->ClearPending();
      ScreenManager::Instance().Show(kTargetScreen, {}, nullptr, true);
      return false;
    default:
      return false;
  }
}

void DelayedScreenSwitch::Dispose() {
  disposed_ = true;
  state_ = -1;
}

void DelayedScreenSwitch::Reset() { Log::Error("A delayed screen switch cannot start over"); }

engine::Routine DelayedScreenSwitch::Run(std::shared_ptr<DelayedScreenSwitch> step) {
  while (step && step->MoveNext()) co_yield engine::WaitForSeconds{step->Current()};
}

}  // namespace riposte
