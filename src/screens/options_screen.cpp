#include "screens/options_screen.h"

#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "content/saved/settings_store.h"
#include "profile/game_data.h"
#include "rules/game_rules.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void OptionsScreen::SelectUserSlot(int slot) {
  if (selecting_) return;
  selecting_ = true;
  StartCoroutine(SelectionRoutine(slot));
}

engine::Routine OptionsScreen::SelectionRoutine(int slot) {
  SetUpInputHandlers();
  co_yield engine::WaitForSeconds{kSelectDelay};
  selecting_ = false;
  // Stages of every group may run again.
  GameData::SetMenuChoice(1);
  if (slot == GameData::GetUserIndex() && GameData::Instance().GetUserElement(slot)) {
    // The player's own slot: back into the game.
    GameRules::FireBackupTrigger();
    co_return;
  }
  engine::Ref<OptionsScreen> self(this);
  WindowHelpers::ShowMessageBox(kSwitchTitle, kSwitchText, std::string(kSwitchConfirm), std::string(kSwitchCancel),
                                [self, slot](const WindowResult& result) {
                                  if (self) self->OnUserSwitchAnswer(result, slot);
                                });
}

void OptionsScreen::OnUserSwitchAnswer(const WindowResult& result, int slot) {
  StartCoroutine(ConfirmationRoutine(result, slot));
}

engine::Routine OptionsScreen::ConfirmationRoutine(WindowResult result, int slot) {
  co_yield nullptr;
  if (!result || *result != kConfirmed) {
    SetUpInputHandlers();
    co_return;
  }
  // The loader picks the user the store names, so without a store nothing would switch.
  const auto& settings = GameData::Settings();
  if (!settings) {
    Log::Error("the user slot was not switched: no settings store");
    SetUpInputHandlers();
    co_return;
  }
  Log::Info("switching to user slot " + engine::FormatInt(slot));
  GameData::SetUserIndex(slot);
  // Saved at once, so the restart finds it even when the process ends first.
  settings->SetUserIndex(slot);
  ScreenManager::Instance().Show(ScreenIds::kLoader);
}

}  // namespace riposte
