/*
 * Runs the options screen: fills the option widgets from the stored settings, routes input and
 * carries out what the options ask for. Pressed actions 4 to 15 and released actions outside that
 * range go to the current tab's list or, during a slot choice, to OnSlotAction. ShowTab records
 * the previous and current tab, and SwapTabs or AnimateTabChange then reads that pair to change
 * what is visible, so ShowTab has to come first. A picked user slot passes through a short pause,
 * a question and a script trigger before FinishUserSwitch stores it and shows the loader. Delayed
 * work keeps a flag or routine handle that tells whether it is pending.
 */
#include "screens/options_screen.h"

#include "base/switch_flags.h"
#include "core/input/gamepad_input.h"
#include "core/input/handler_registry.h"
#include "core/screens/screen_ids.h"
#include "core/sound/sound_cues.h"
#include "core/startup/app_root.h"
#include "core/util/stage_variables.h"
#include "foundation/job_runner.h"
#include "screens/card_view.h"
#include "screens/options/options_prefab.h"
#include "screens/options/tab_popup.h"
#include "screens/user_slots.h"
#include "core/sound/sound_facade.h"
#include "core/sound/sound_settings.h"
#include "device/file_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/text_format.h"
#include "platform/engine/ascii.h"
#include "platform/tween/dotween.h"
#include "platform/engine/unicode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "quests/quest_stage.h"
#include "ui/widgets/control_hint_group.h"
#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "content/saved/settings_store.h"
#include "profile/game_data.h"
#include "rules/game_rules.h"
#include "services/video_controller.h"
#include "ui/popup_base.h"
#include "ui/windows/window_helpers.h"

namespace riposte {

void OptionsScreen::SelectUserSlot(int slot) {
  if (selecting_) return;
  selecting_ = true;
  StartCoroutine(SelectionRoutine(slot));
}

engine::Routine OptionsScreen::SelectionRoutine(int slot) {
  // Input is registered before the pause, so actions still arrive during it. A second confirm is
  // then dropped by SelectUserSlot, and left and right are ignored by OnSlotAction, both through
  // selecting_.
  SetUpInputHandlers();
  co_yield engine::WaitForSeconds{kSelectDelay};
  // Cleared before the question appears, so that a slot can be picked again after the player
  // declines.
  selecting_ = false;
  // Stages of every group may run again.
  GameData::SetMenuChoice(1);
  // Both halves matter: the current index without a user element behind it is treated like any
  // other slot and leads to the question.
  if (slot == GameData::GetUserIndex() && GameData::Instance().GetUserElement(slot)) {
    // The player's own slot: back into the game.
    GameRules::FireBackupTrigger();
    ScreenManager::Instance().Show(ScreenIds::kHub);
    co_return;
  }
  // The answer may come after the screen has gone, so the callback holds a reference and tests it
  // rather than using a bare this.
  engine::Ref<OptionsScreen> self(this);
  WindowHelpers::ShowMessageBox(kSwitchTitle, kSwitchText, std::string(kSwitchConfirm), std::string(kSwitchCancel),
                                [self, slot](const WindowResult& result) {
                                  if (self) self->OnUserSwitchAnswer(result, slot);
                                });
}

bool OptionsScreen::IsChoosingSlot() const { return userSlots && userSlots->IsChoosing(); }

void OptionsScreen::BeginSlotChoice() {
  if (!userSlots || userSlots->IsChoosing()) return;
  userSlots->BeginChoice();
  // BeginChoice may leave the choice unstarted. The list row then keeps its mark and the hint bar
  // its hints.
  if (!userSlots->IsChoosing()) return;
  // One mark on screen: the chosen slot's, not the list row's as well.
  if (currentTab >= 0 && currentTab < static_cast<int>(tabs.size()) && tabs[static_cast<size_t>(currentTab)]) {
    tabs[static_cast<size_t>(currentTab)]->ClearHighlights();
  }
  if (hintBar) {
    hintBar->ShowOnly({OptionsPrefab::kHintChange, OptionsPrefab::kHintSelect, OptionsPrefab::kHintBack});
    // Placed at once: the bar's hints change places.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RefCast<engine::RectTransform>(hintBar->transform()));
  }
}

void OptionsScreen::EndSlotChoice() {
  if (!IsChoosingSlot()) return;
  userSlots->EndChoice();
  // The list row and its hints come back.
  if (currentTab >= 0 && currentTab < static_cast<int>(tabs.size()) && tabs[static_cast<size_t>(currentTab)]) {
    tabs[static_cast<size_t>(currentTab)]->SelectCurrent();
  }
}

// Expects a choice in progress: both input handlers test IsChoosingSlot first, which also proves
// that userSlots is set. Action 0 picks, 1 goes back, and the rest are looked up in the right and
// left action lists; a number in neither does nothing.
void OptionsScreen::OnSlotAction(int action) {
  switch (action) {
    case 0:
      SoundCues::PlayButton(1.0f);
      SelectUserSlot(userSlots->ChosenSlot());
      break;
    case 1:
      SoundCues::PlayButton(1.0f);
      EndSlotChoice();
      break;
    default:
      // A pick under way keeps its slot marked.
      if (selecting_) return;
      for (int right : OptionValueList::kRight) {
        if (action == right) {
          userSlots->MoveChoice(1);
          SoundCues::Play5(1.0f);
        }
      }
      for (int left : OptionValueList::kLeft) {
        if (action == left) {
          userSlots->MoveChoice(-1);
          SoundCues::Play5(1.0f);
        }
      }
      break;
  }
}

void OptionsScreen::OnUserSwitchAnswer(const WindowResult& result, int slot) {
  StartCoroutine(ConfirmationRoutine(result, slot));
}

// The result is taken by value because the routine goes on after its caller has returned, when a
// reference could point at a result that is gone.
engine::Routine OptionsScreen::ConfirmationRoutine(WindowResult result, int slot) {
  co_yield nullptr;
  // A missing result counts as a refusal, as does any answer but kConfirmed. Nothing has been
  // stored by then, so taking the input back is enough.
  if (!result || *result != kConfirmed) {
    SetUpInputHandlers();
    co_return;
  }
  SwitchUserThroughScripts(slot);
}

void OptionsScreen::SwitchUserThroughScripts(int index) {
  // False means that no script took the trigger, so there is nothing to wait for.
  if (!GameData::FireTrigger(kSwitchUserTrigger)) {
    FinishUserSwitch(index);
    return;
  }
  // Without the stage the switch would wait for nothing: it follows at once.
  QuestStage* stage = GameData::FindStage(kSwitchStage);
  if (!stage) {
    Log::Warning(std::string("No stage ") + kSwitchStage + ": the user switch follows at once");
    // The trigger has been taken, so its scripts still get their run before the loader is shown.
    GameData::RunPendingScripts();
    FinishUserSwitch(index);
    return;
  }
  // Index and flag are set before the scripts run, so a stage that completes inside
  // RunPendingScripts already finds them. A second request while one is waiting replaces the
  // index: ask for slot 1, then slot 2, and completion switches to 2.
  switch_index_ = index;
  switch_waiting_ = true;
  // One handler however often the switch is asked for.
  const auto handler = QuestStage::Callback::Of(this, &OptionsScreen::OnSwitchStageCompleted);
  stage->RemoveHandler(QuestStage::kCompleted, handler);
  stage->AddHandler(QuestStage::kCompleted, handler);
  GameData::RunPendingScripts();
  Log::Debug("User switch handed to the scripts");
}

void OptionsScreen::OnSwitchStageCompleted(QuestStage* stage) {
  if (stage) stage->RemoveHandler(QuestStage::kCompleted, QuestStage::Callback::Of(this, &OptionsScreen::OnSwitchStageCompleted));
  // A completion that no switch is waiting for changes nothing. Clearing the flag before finishing
  // makes each wait good for one switch.
  if (!switch_waiting_) return;
  switch_waiting_ = false;
  FinishUserSwitch(switch_index_);
}

void OptionsScreen::FinishUserSwitch(int index) {
  // The loader picks the user the store names, so without a store nothing would switch.
  const auto& settings = GameData::Settings();
  // Tested ahead of both writes below, so a failed switch leaves the running user index as it was,
  // and the player gets the input back.
  if (!settings) {
    Log::Error("the user slot was not switched: no settings store");
    SetUpInputHandlers();
    return;
  }
  Log::Info("switching to user slot " + engine::FormatInt(index));
  GameData::SetUserIndex(index);
  // Saved at once, so the restart finds it even when the process ends first.
  settings->SetUserIndex(index);
  ScreenManager::Instance().Show(ScreenIds::kLoader);
}

void OptionsScreen::PlayVideoByName(const std::string& name) {
  if (!SwitchFlags::Get3() || VideoController::Instance()) return;
  // The name becomes a file name of the streaming assets' video folder.
  if (!FileUtils::IsPlainFileName(name)) {
    Log::Warning("Options video: not a plain name: " + name);
    return;
  }
  engine::Ref<VideoController> controller = VideoController::Create();
  if (!controller) return;
  // The loop does not stop at a match, so of two clips with the same name the later one is chosen.
  for (const auto& clip : videoClips) {
    if (clip && clip->name() == name) chosen_clip_ = clip;
  }
  // With the default format the name "credits" becomes "videos/credits.mp4" below the streaming
  // assets folder.
  const std::string address =
      engine::Application::streamingAssetsPath() + "/" + engine::Format(videoPathFormat, name);
  engine::Ref<OptionsScreen> self(this);
  controller->Play(address, chosen_clip_, [self] {
    if (self) self->OnVideoFinished();
  });
}

void OptionsScreen::OnVideoFinished() {
  Log::Info("Options video finished");
  CloseVideo();
}

// PlayVideoByName refuses to start while a controller exists, so destroying it is what makes room
// for the next video.
void OptionsScreen::CloseVideo() { VideoController::Destroy(); }

// --- the menu's small actions ---

namespace {

// Works on whole code points, because changing single bytes would damage letters stored in
// several. A decoded length of 0 still moves on by one byte, so the loop ends on any input.
std::string UpperCase(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const char32_t c = engine::unicode::DecodeAt(text, i, &length);
    out += engine::unicode::Encode(engine::unicode::ToUpper(c));
    i += length == 0 ? 1 : length;
  }
  return out;
}

// Add and Remove each receive a newly built handler, so both must be built from the same screen
// and method to match. This helper and the next keep that pairing in one place.
HandlerRegistry::CommandHandler PressedHandlerOf(OptionsScreen* screen) {
  return HandlerRegistry::CommandHandler::Of(screen, &OptionsScreen::OnDirectionAction);
}

HandlerRegistry::CommandHandler ReleasedHandlerOf(OptionsScreen* screen) {
  return HandlerRegistry::CommandHandler::Of(screen, &OptionsScreen::OnOtherAction);
}

}  // namespace

void OptionsScreen::OnVibrationLevelChosen(int level) {
  SoundCues::PlayHalfVolume();
  if (const auto& settings = GameData::Settings()) {
    settings->SetVibrationLevel(static_cast<uint8_t>(level));
    settings->RequestSave(false);
  }
  // The preset is a callback that may be unset. The level is then still stored and logged, just
  // without the test vibration.
  if (const auto& preset = GamepadInput::GetVibrationHooks().test_preset) {
    if (auto input = GamepadInput::Instance()) input->VibrateAll(preset());
  }
  Log::Info(kVibrationLogText + engine::FormatInt(level));
}

void OptionsScreen::ShowPopup() {
  // Tries the popup found on opening, then a tab popup among the children, then any popup at all.
  // The last kind is shown without being given tabs.
  engine::Ref<PopupBase> popup = tabPopup;
  if (!popup) popup = GetComponentInChildren<TabPopup>(true);
  if (!popup) popup = GetComponentInChildren<PopupBase>(true);
  if (!popup) return;
  // Shown before it is filled: the popup's first showing clears its tabs, so any added earlier
  // would be lost.
  popup->Show();
  // The popup's tabs are the screen's, the current one selected.
  auto tabbed = engine::RefCast<TabPopup>(popup);
  // Buttons left from an earlier showing are kept, together with the tab that was selected among
  // them.
  if (!tabbed || !tabbed->buttons.empty()) return;
  for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab) tabbed->AddTab(tab);
  // Checked against the buttons rather than the screen's tabs, since AddTab can return without
  // adding one. The selection is silent because the player did not make it.
  if (currentTab >= 0 && currentTab < static_cast<int>(tabbed->buttons.size())) {
    tabbed->Select(tabbed->buttons[static_cast<size_t>(currentTab)], false);
  }
}

void OptionsScreen::OpenPanel() {
  // Just the pressed handler is taken away. The released one stays registered and
  // input_registered_ stays true, so UnregisterInput still does its work if the screen closes
  // meanwhile.
  if (auto registry = HandlerRegistry::Existing()) registry->GetTable1().Remove(PressedHandlerOf(this));
  CardView::OpenFor(engine::Ref<OptionsScreen>(this), &OptionsScreen::OnPanelClosed);
}

void OptionsScreen::OnPanelClosed() {
  if (auto registry = HandlerRegistry::Existing()) registry->GetTable1().Add(PressedHandlerOf(this), 0);
}

void OptionsScreen::OpenScreen8Soon() {
  if (screen8_) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  screen8_ = runner->Start(Screen8Routine(kScreen8Delay));
}

engine::Routine OptionsScreen::Screen8Routine(float delay) {
  // JobRunner runs this routine, so the screen can be destroyed during the pause. The reference is
  // tested after it, before any member is touched.
  const engine::Ref<OptionsScreen> self(this);
  // Both handlers go before the pause, so the screen takes no further action while screen 8 is on
  // its way. The cleared flag tells UnregisterInput that nothing is left to remove.
  if (auto registry = HandlerRegistry::Existing()) {
    registry->GetTable1().Remove(PressedHandlerOf(this));
    registry->GetTable2().Remove(ReleasedHandlerOf(this));
  }
  input_registered_ = false;
  co_yield engine::WaitForSeconds{delay};
  if (!self) co_return;
  // Emptied before the screen is shown, so IsScreen8Pending turns false and a later call is
  // accepted again.
  screen8_ = {};
  GameData::SetMenuChoice(2);
  ScreenManager::Instance().Show(ScreenIds::kLinked, {}, nullptr, true);
}

void OptionsScreen::Quit() { AppRoot::Terminate(); }

void OptionsScreen::OnLanguageChosen(int index) {
  SoundCues::PlayHalfVolume();
  // Looked up now rather than after the delay, so the routine keeps the language that stood at
  // this index when it was picked.
  LanguageInfoPtr language = Localization::GetLanguageAt(index);
  auto runner = JobRunner::Instance();
  if (!runner) return;
  // Stopping the earlier routine makes the last choice win: two picks within the default delay of
  // 1 second apply just the second, and the delay starts afresh.
  if (language_) runner->Stop(language_);
  language_ = runner->Start(LanguageRoutine(std::move(language)));
}

engine::Routine OptionsScreen::LanguageRoutine(LanguageInfoPtr language) {
  const engine::Ref<OptionsScreen> self(this);
  co_yield engine::WaitForSeconds{languageDelay};
  if (!self) co_return;
  // The argument is put in place before the trigger fires, so that a script it starts can read the
  // language code. A null language passes an empty code and, if no script takes the trigger,
  // changes nothing.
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
  // Emptied at the end, so the next choice does not try to stop a routine that has already done
  // its work.
  language_ = {};
  Log::Info(kLanguageLogText + (language ? language->Code : std::string()));
  if (const auto& settings = GameData::Settings()) settings->RequestSave(false);
}

// --- tabs, options and input ---

void OptionsScreen::Open(const std::any& args) {
  SimpleScreen::Open(args);
  hintBar = GetComponentInChildren<ControlHintGroup>(true);
  if (hintBar) hintBar->PrepareEntries();
  tabPopup = GetComponentInChildren<TabPopup>(true);
  for (const auto& tab : tabs) OptionList::Hide(tab.get());
  InitOptions();
  RegisterInput();
  ShowTab(0);
  GameData::SetMenuChoice(0);
  // ShowTab has only recorded the tab and selected its row, and the lists were hidden above. This
  // call makes the first one visible, without animation.
  SwapTabs();
  if (!SoundFacade::IsMusicPlaying()) SoundFacade::PlayMusic(kMenuMusic, true);
}

void OptionsScreen::Close() {
  GameScreenBase::Close();
  UnregisterInput();
}

void OptionsScreen::OnDestroy() {
  // Covers a screen destroyed without being closed. After Close the cleared flag makes this call
  // do nothing.
  UnregisterInput();
  SimpleScreen::OnDestroy();
}

void OptionsScreen::InitOptions() {
  if (soundOption) {
    // A muted channel is shown as 0, whatever volume is stored for it.
    soundOption->SetValue(SoundSettings::IsSoundMuted() ? 0.0f : SoundSettings::GetSoundVolume());
    // Removing this screen's handlers before adding one keeps a single subscription however often
    // the screen opens. The other options below follow the same pattern.
    soundOption->valueChanged.RemoveAll(this);
    soundOption->valueChanged.Add(this, &OptionsScreen::SetSoundVolume);
  }
  if (musicOption) {
    musicOption->SetValue(SoundSettings::IsMusicMuted() ? 0.0f : SoundSettings::GetMusicVolume());
    musicOption->valueChanged.RemoveAll(this);
    musicOption->valueChanged.Add(this, &OptionsScreen::SetMusicVolume);
  }
  if (languageOption) {
    languageOption->isList = true;
    languageOption->ClearEntries();
    int current = 0;
    const auto& languages = Localization::Languages();
    for (size_t i = 0; i < languages.size(); ++i) {
      const LanguageInfoPtr& language = languages[i];
      // A null language still gets a blank entry. Entry numbers must equal language indices,
      // because OnLanguageChosen passes the chosen entry straight to GetLanguageAt.
      languageOption->AddEntry(UpperCase(language ? language->DisplayName : std::string()));
      // With no match the index stays 0 and the first language is shown as selected.
      if (language && language == Localization::CurrentLanguage()) current = static_cast<int>(i);
    }
    languageOption->SetSelectedIndex(current);
    languageOption->selectionChanged.RemoveAll(this);
    languageOption->selectionChanged.Add(this, &OptionsScreen::OnLanguageChosen);
  }
  if (controllerOption) {
    controllerOption->isList = true;
    controllerOption->ClearEntries();
    // The order of the names is the level: "off" is entry 0 and "strong" is entry 3, and the
    // chosen entry number is stored as the vibration level. Without a settings store the list
    // shows "off".
    for (const char* name : kControllerNames) {
      controllerOption->AddEntry(Localization::Get(std::string(kControllerPrefix) + name));
    }
    const auto& settings = GameData::Settings();
    controllerOption->SetSelectedIndex(settings ? settings->GetVibrationLevel() : 0);
    controllerOption->selectionChanged.RemoveAll(this);
    controllerOption->selectionChanged.Add(this, &OptionsScreen::OnControllerChosen);
  }
}

void OptionsScreen::ShowTab(int tab) {
  Log::Info(kTabLogText + engine::FormatInt(tab));
  if (userSlots) userSlots->EndChoice();
  // Showing the current tab again makes both fields equal, which SwapTabs and AnimateTabChange
  // read as having no old tab to hide. An index outside the list is recorded as well, so readers
  // of currentTab check its range.
  previousTab = currentTab;
  currentTab = tab;
  if (tab == 0 && userButton) {
    const int user = GameData::GetUserIndex();
    // The button appears only when there is a current user and that user has an element in the
    // game data.
    userButton->SetActive(user != -1 && GameData::Instance().GetUserElement(user));
  }
  if (tab >= 0 && tab < static_cast<int>(tabs.size()) && tabs[static_cast<size_t>(tab)]) {
    OptionList& list = *tabs[static_cast<size_t>(tab)];
    list.Init();
    list.Select(list.selectedIndex, false);
  }
}

void OptionsScreen::SwapTabs() {
  auto at = [this](int tab) -> OptionList* {
    return tab >= 0 && tab < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(tab)].get() : nullptr;
  };
  if (OptionList* previous = at(previousTab); previous && previousTab != currentTab) OptionList::Hide(previous);
  if (OptionList* current = at(currentTab)) current->gameObject()->SetActive(true);
}

void OptionsScreen::RegisterInput() {
  auto registry = HandlerRegistry::Instance();
  if (!registry) return;
  // Once each: a second registration would deliver every action twice.
  registry->GetTable1().Remove(PressedHandlerOf(this));
  registry->GetTable2().Remove(ReleasedHandlerOf(this));
  registry->GetTable1().Add(PressedHandlerOf(this), 0);
  registry->GetTable2().Add(ReleasedHandlerOf(this), 0);
  input_registered_ = true;
}

void OptionsScreen::UnregisterInput() {
  // The flag lets Close and OnDestroy both call this, and skips the tables once Screen8Routine has
  // emptied them.
  if (!input_registered_) return;
  input_registered_ = false;
  if (auto registry = HandlerRegistry::Existing()) {
    registry->GetTable1().Remove(PressedHandlerOf(this));
    registry->GetTable2().Remove(ReleasedHandlerOf(this));
  }
}

void OptionsScreen::OnHintPressed(int hintId) {
  // While the popup is shown, hints other than its own two are swallowed and do not reach the
  // options behind it.
  if (tabPopup && tabPopup->IsShown()) {
    if (hintId == TabPopup::kStepHint) tabPopup->SelectNext();
    // Sent through the popup's released handler, so a blocked close hint stays blocked for the
    // pointer too.
    if (hintId == TabPopup::kCloseHint) tabPopup->OnReleasedAction(0, 0, TabPopup::kCloseAction);
    return;
  }
  switch (hintId) {
    case OptionsPrefab::kHintSelect: OnOtherAction(0, 0, 0); break;
    case OptionsPrefab::kHintChange: {
      OptionList* list = currentTab >= 0 && currentTab < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(currentTab)].get() : nullptr;
      auto option = list ? list->GetOption(list->selectedIndex) : nullptr;
      // Only a value list can step through values; on any other kind of option the change hint
      // does nothing.
      if (auto* values = dynamic_cast<OptionValueList*>(option.get())) values->StepAround();
      break;
    }
    case OptionsPrefab::kHintBack: OnOtherAction(0, 0, 1); break;
    case TabPopup::kStepHint: OnOtherAction(0, 0, TabPopup::kNextAction); break;
    default: break;
  }
}

void OptionsScreen::OnDirectionAction(int, int, int action) {
  // The range here and the one in OnOtherAction complement each other, so an action that arrives
  // both pressed and released acts once: 7 on the press, 0 on the release.
  if (action < 4 || action > 15) return;
  if (IsChoosingSlot()) {
    OnSlotAction(action);
    return;
  }
  if (currentTab < 0 || currentTab >= static_cast<int>(tabs.size())) return;
  OptionList* list = tabs[static_cast<size_t>(currentTab)].get();
  if (!list) return;
  switch (action) {
    case 6:
    case 10:
    case 14:
      list->SelectPrevious();
      break;
    case 7:
    case 11:
    case 15:
      list->SelectNext();
      break;
    // What remains of 4 to 15 is 4, 5, 8, 9, 12 and 13, and these go to the selected option.
    default:
      list->ForwardAction(list->selectedIndex, action);
      break;
  }
}

void OptionsScreen::OnOtherAction(int, int, int action) {
  if (action >= 4 && action <= 15) return;
  if (IsChoosingSlot()) {
    OnSlotAction(action);
    return;
  }
  if (currentTab < 0 || currentTab >= static_cast<int>(tabs.size())) return;
  if (OptionList* list = tabs[static_cast<size_t>(currentTab)].get()) list->ForwardAction(list->selectedIndex, action);
}

void OptionsScreen::StartUserSwitch(int userIndex) {
  if (user_switch_) return;
  auto runner = JobRunner::Instance();
  if (!runner) return;
  user_switch_ = runner->Start(UserSwitchRoutine(userIndex));
}

engine::Routine OptionsScreen::UserSwitchRoutine(int userIndex) {
  const engine::Ref<OptionsScreen> self(this);
  // This pause adds to the one in SelectionRoutine, so a switch started here takes effect after
  // 0.12 + 0.12 = 0.24 seconds.
  co_yield engine::WaitForSeconds{kSelectDelay};
  if (!self) co_return;
  user_switch_ = {};
  SelectUserSlot(userIndex);
}

int OptionsScreen::ParseTab(const std::string& name) {
  const std::string lower = engine::ToLowerAscii(name);
  for (int i = 0; i < kNoTab; ++i) {
    // Entries without characters are skipped, so a blank name gives kNoTab instead of a nameless
    // tab. "Game" is lowered to "game" and gives 1.
    if (*kTabNames[i] && lower == kTabNames[i]) return i;
  }
  return kNoTab;
}

void OptionsScreen::ShowTabByName(const std::string& name) {
  const int tab = ParseTab(name);
  // A known name can still lie beyond the lists this screen holds, so the index is checked against
  // them as well.
  if (tab == kNoTab || tab >= static_cast<int>(tabs.size())) {
    Log::Warning(kBadTabText + name);
    return;
  }
  if (tab == currentTab) return;
  // Worked out before ShowTab, which overwrites currentTab.
  const bool forward = tab > currentTab;
  ShowTab(tab);
  AnimateTabChange(forward);
}

void OptionsScreen::ShowNextTab() {
  const int count = static_cast<int>(tabs.size());
  if (count < 2) return;
  // With two tabs, (1 + 1) % 2 gives 0, so the step after "game" is "sound". Going by name reuses
  // the range check and the animation.
  ShowTabByName(kTabNames[(currentTab + 1) % count]);
}

void OptionsScreen::ShowPreviousTab() {
  const int count = static_cast<int>(tabs.size());
  if (count < 2) return;
  // count is added before the subtraction to stay out of negative numbers: from tab 0 of two, (0 +
  // 2 - 1) % 2 gives 1.
  ShowTabByName(kTabNames[(currentTab + count - 1) % count]);
}

void OptionsScreen::RefreshTab() {
  ShowTab(currentTab);
  SwapTabs();
}

void OptionsScreen::RefreshCurrentPanel() {
  if (currentTab < 0 || currentTab >= static_cast<int>(tabs.size()) || !tabs[static_cast<size_t>(currentTab)]) return;
  OptionList& list = *tabs[static_cast<size_t>(currentTab)];
  list.Select(list.selectedIndex, true);
}

float OptionsScreen::TabAlpha(int tab) const {
  if (tab < 0 || tab >= static_cast<int>(tabs.size()) || !tabs[static_cast<size_t>(tab)]) return 0.0f;
  auto group = tabs[static_cast<size_t>(tab)]->GetComponent<engine::CanvasGroup>();
  // A tab without a canvas group counts as fully opaque, and SetTabAlpha leaves it alone. Such a
  // tab changes by scale, without a fade.
  return group ? group->alpha() : 1.0f;
}

void OptionsScreen::SetTabAlpha(int tab, float alpha) {
  if (tab < 0 || tab >= static_cast<int>(tabs.size()) || !tabs[static_cast<size_t>(tab)]) return;
  auto group = tabs[static_cast<size_t>(tab)]->GetComponent<engine::CanvasGroup>();
  if (group) group->set_alpha(alpha);
}

// Fades and scales both lists at once over 0.2 seconds. Going forward, the old list grows from 1
// to 1.1 while the new one grows from 0.8 to 1; going back, the old one shrinks to 0.8 and the new
// one comes down from 1.1. ShowTab must have set previousTab and currentTab first.
void OptionsScreen::AnimateTabChange(bool forward) {
  using engine::tween::DOTween;
  using engine::tween::Ease;
  auto at = [this](int tab) -> engine::Ref<OptionList> {
    return tab >= 0 && tab < static_cast<int>(tabs.size()) ? tabs[static_cast<size_t>(tab)] : nullptr;
  };
  engine::Ref<OptionList> outgoing = at(previousTab);
  engine::Ref<OptionList> incoming = at(currentTab);
  if (!incoming) return;
  if (outgoing && outgoing.get() != incoming.get()) {
    outgoing->gameObject()->SetActive(true);
    // Copied because previousTab may change while the tween is running; the fade has to stay with
    // the list it began on.
    const int tab = previousTab;
    engine::Ref<OptionsScreen> self(this);
    SetTabAlpha(tab, 1.0f);
    DOTween::To([self, tab] { return self ? self->TabAlpha(tab) : 0.0f; },
                [self, tab](float a) {
                  if (self) self->SetTabAlpha(tab, a);
                },
                0.0f, kTabSeconds);
    auto rect = outgoing->transform();
    rect->set_localScale({1.0f, 1.0f, 1.0f});
    const float to = forward ? 1.1f : 0.8f;
    auto scale = DOTween::To([rect] { return rect ? rect->localScale().x : 1.0f; },
                             [rect](float v) {
                               if (rect) rect->set_localScale({v, v, 1.0f});
                             },
                             to, kTabSeconds);
    if (!forward) scale->SetEase(Ease::InCubic);
    engine::Ref<OptionList> hide = outgoing;
    // The old list has to stay active until its scaling ends. Its scale then goes back to 1, so
    // that SwapTabs, which sets no scale, can show it at full size.
    scale->OnComplete([hide] {
      if (hide) {
        hide->gameObject()->SetActive(false);
        hide->transform()->set_localScale({1.0f, 1.0f, 1.0f});
      }
    });
  }
  incoming->gameObject()->SetActive(true);
  const int tab = currentTab;
  engine::Ref<OptionsScreen> self(this);
  // Alpha and scale get their starting values before the tweens run, so the new list does not
  // appear at full size first.
  SetTabAlpha(tab, 0.0f);
  DOTween::To([self, tab] { return self ? self->TabAlpha(tab) : 1.0f; },
              [self, tab](float a) {
                if (self) self->SetTabAlpha(tab, a);
              },
              1.0f, kTabSeconds);
  auto rect = incoming->transform();
  const float from = forward ? 0.8f : 1.1f;
  rect->set_localScale({from, from, 1.0f});
  auto scale = DOTween::To([rect] { return rect ? rect->localScale().x : 1.0f; },
                           [rect](float v) {
                             if (rect) rect->set_localScale({v, v, 1.0f});
                           },
                           1.0f, kTabSeconds);
  if (!forward) scale->SetEase(Ease::OutCubic);
}

void OptionsScreen::SetMusicVolume(float volume) {
  SoundCues::PlayHalfVolume();
  SoundSettings::SetMusicVolume(volume);
}

void OptionsScreen::SetSoundVolume(float volume) {
  SoundCues::PlayHalfVolume();
  SoundSettings::SetSoundVolume(volume);
}

// Does more than log: it starts a switch to the current user. If that user has an element,
// SelectionRoutine takes it as the player's own slot and goes to the hub without asking.
void OptionsScreen::ShowUserIndex() {
  const int user = GameData::GetUserIndex();
  Log::Info("Current user index " + engine::FormatInt(user));
  StartUserSwitch(user);
}

// Goes straight to the trigger, without the pause or the question that a picked slot passes
// through.
void OptionsScreen::SwitchUser(int index) {
  if (!GameData::Instance().GetUserElement(index)) {
    Log::Info(kNoUserText + engine::FormatInt(index));
    return;
  }
  SwitchUserThroughScripts(index);
}

}  // namespace riposte
