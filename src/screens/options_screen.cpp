#include "screens/options_screen.h"

#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_ids.h"
#include "core/sound/sound_cues.h"
#include "core/startup/app_root.h"
#include "core/util/stage_variables.h"
#include "foundation/job_runner.h"
#include "screens/card_view.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "content/saved/settings_store.h"
#include "profile/game_data.h"
#include "rules/game_rules.h"
#include "ui/popup_base.h"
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

// --- the menu's small actions ---

namespace {

HandlerRegistry::CommandHandler CommandHandlerOf(OptionsScreen* screen) {
  return HandlerRegistry::CommandHandler::Of(screen, &OptionsScreen::OnCommand);
}

}  // namespace

void OptionsScreen::OnCommand(int source, int device, int command) {
  (void)source;
  (void)device;
  (void)command;
}

void OptionsScreen::OnVibrationLevelChosen(int level) {
  SoundCues::PlayHalfVolume();
  if (const auto& settings = GameData::Settings()) {
    settings->SetVibrationLevel(static_cast<uint8_t>(level));
    settings->RequestSave(false);
  }
  if (const auto& preset = GamepadInput::GetVibrationHooks().test_preset) {
    if (auto input = GamepadInput::Instance()) input->VibrateAll(preset());
  }
  Log::Info(kVibrationLogText + engine::FormatInt(level));
}

void OptionsScreen::ShowPopup() {
  if (auto popup = GetComponentInChildren<PopupBase>(true)) popup->Show();
}

void OptionsScreen::OpenPanel() {
  if (auto registry = HandlerRegistry::Existing()) registry->GetTable1().Remove(CommandHandlerOf(this));
  CardView::OpenFor(engine::Ref<OptionsScreen>(this), &OptionsScreen::OnPanelClosed);
}

void OptionsScreen::OnPanelClosed() {
  if (auto registry = HandlerRegistry::Existing()) registry->GetTable1().Add(CommandHandlerOf(this), 0);
}

void OptionsScreen::OpenScreen8Soon() {
  if (screen8_) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  screen8_ = runner->Start(Screen8Routine(kScreen8Delay));
}

engine::Routine OptionsScreen::Screen8Routine(float delay) {
  const engine::Ref<OptionsScreen> self(this);
  if (auto registry = HandlerRegistry::Existing()) {
    registry->GetTable1().Remove(CommandHandlerOf(this));
    registry->GetTable2().Remove(CommandHandlerOf(this));
  }
  co_yield engine::WaitForSeconds{delay};
  if (!self) co_return;
  screen8_ = {};
  GameData::SetMenuChoice(2);
  ScreenManager::Instance().Show(ScreenIds::kLinked, {}, nullptr, true);
}

void OptionsScreen::Quit() { AppRoot::Terminate(); }

void OptionsScreen::OnLanguageChosen(int index) {
  SoundCues::PlayHalfVolume();
  LanguageInfoPtr language = Localization::GetLanguageAt(index);
  auto runner = JobRunner::Instance();
  if (!runner) return;
  if (language_) runner->Stop(language_);
  language_ = runner->Start(LanguageRoutine(std::move(language)));
}

engine::Routine OptionsScreen::LanguageRoutine(LanguageInfoPtr language) {
  const engine::Ref<OptionsScreen> self(this);
  co_yield engine::WaitForSeconds{languageDelay};
  if (!self) co_return;
  StageVariablesPtr context = GameData::GetScriptContext();
  if (context) {
    auto argument = std::make_shared<StageVariables::TriggerArgument>();
    argument->name = kLanguageArgument;
    argument->value = language ? language->Code : std::string();
    context->triggerArgument = std::move(argument);
  }
  // A script waiting for the choice decides what it does; otherwise the language is applied.
  if (GameData::FireTrigger(kLanguageTrigger)) {
    GameData::RunPendingScripts();
  } else if (language) {
    Localization::ChangeLanguage(language, true);
  }
  language_ = {};
  Log::Info(kLanguageLogText + (language ? language->Code : std::string()));
  if (const auto& settings = GameData::Settings()) settings->RequestSave(false);
}

}  // namespace riposte
