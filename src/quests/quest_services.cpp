/*
 * Answers the game state's script calls from the one script runtime and passes the remaining calls
 * unchanged to the services object it wraps. Stages enter through RegisterStage, which reports
 * mistakes in the stage and adds it to the runtime, where FindStage then looks names up. After a
 * profile load, RestoreRunningStages matches saved records to those stages, hands the runtime the
 * ones to resume and brings back the screen of the first. StopScripts ends the runtime, so stage
 * pointers taken from it must not be kept past that call.
 */
#include "quests/quest_services.h"

#include <algorithm>

#include "core/screens/screen_manager.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/script_runtime.h"
#include "rules/game_rules.h"

namespace riposte {

// A null `inner` is replaced by a plain GameServices, so the forwarding methods can use inner_
// without a null check.
QuestServices::QuestServices(std::shared_ptr<GameServices> inner)
    : inner_(inner ? std::move(inner) : std::make_shared<GameServices>()) {}

bool QuestServices::FireTrigger(int kind) { return ScriptRuntime::Instance().Fire(kind); }
void QuestServices::RunPendingScripts() { ScriptRuntime::Instance().RunPending(); }

// Four slot names write straight into the runtime's current variables; any other name goes to the
// wrapped services.
void QuestServices::SetScriptSlot(const std::string& slot, const std::string& value) {
  StageVariables& vars = *ScriptRuntime::Instance().Variables;
  if (slot == "item") {
    vars.definitionName = value;
  } else if (slot == "text1") {
    vars.text = value;
  } else if (slot == "text2") {
    vars.secondText = value;
  } else if (slot == GameRules::kNoticeTextSlot) {
    // What a refused purchase lacked: the not-enough stage shows it.
    vars.detailText = value;
  } else {
    inner_->SetScriptSlot(slot, value);
  }
}

void QuestServices::AddJournalEvent(int kind, const std::vector<std::string>& values) {
  inner_->AddJournalEvent(kind, values);
}
void QuestServices::AddJournalValues(int kind, JournalValues values) { inner_->AddJournalValues(kind, std::move(values)); }
ShopItemPtr QuestServices::FindShopItem(const std::string& id) { return inner_->FindShopItem(id); }
void QuestServices::RefreshAfterLevelUp(int level) { inner_->RefreshAfterLevelUp(level); }

bool QuestServices::StartStage(const std::string& name, bool sortNow) {
  return ScriptRuntime::Instance().StartByName(name, sortNow);
}

int QuestServices::CancelStages(const std::vector<std::string>& tags) {
  return ScriptRuntime::Instance().CancelByTags(tags);
}

void QuestServices::RegisterStage(const pugi::xml_node& stage, const std::string& file) {
  auto loaded = std::make_unique<QuestStage>(stage, file);
  // What a stage file gets wrong is told when it loads, not when a player reaches it.
  ScriptRuntime& runtime = ScriptRuntime::Instance();
  if (loaded->Name.empty()) {
    Log::ErrorFormat("A stage of {0} has no name", file);
  } else if (const QuestStage* same = runtime.FindByName(loaded->Name)) {
    Log::ErrorFormat("The stage name {0} of {1} is taken by a stage of {2}", loaded->Name, file, same->Data);
  }
  // None of these errors stops the registration: a nameless, duplicate or partly unbuilt stage is
  // still added below.
  for (const std::string& step : loaded->UnbuiltSteps()) {
    Log::ErrorFormat("The stage {0} of {1} holds the step '{2}', which no step kind builds", loaded->Name, file, step);
  }
  // Must stay last: the name check above would otherwise find the new stage itself, and `loaded`
  // is null after the move.
  runtime.AddByType(std::move(loaded));
}

// Looking a name up does not start a runtime; with none running the answer is null, as for an
// unknown name.
QuestStage* QuestServices::FindStage(const std::string& name) {
  ScriptRuntime* runtime = ScriptRuntime::Existing();
  return runtime ? runtime->FindByName(name) : nullptr;
}

bool QuestServices::EnqueueStage(QuestStage* stage, bool sortNow) {
  if (stage == nullptr) return false;
  return ScriptRuntime::Instance().EnqueueStage(stage, sortNow);
}

bool QuestServices::RestoreStages(const std::vector<QuestStage*>& stages) {
  return ScriptRuntime::Instance().Restore(stages);
}

void QuestServices::RestoreRunningStages() {
  const auto& profile = GameData::Profile();
  if (!profile || !GameData::Exists()) return;
  std::vector<QuestStage*> stages;
  int firstScreen = -1;
  bool first = true;
  // A copy: loading a stage file never adds records, but a cleared one must not move others.
  const auto records = profile->GetStageRecords();
  for (const auto& record : records) {
    if (!record || !record->HasProgress()) continue;
    auto progress = record->GetProgress();
    // Loaded before the lookup, since reading the file is what registers its stages.
    GameData::Instance().LoadStageFile(record->GetFile(), "restore");
    QuestStage* stage = FindStage(record->GetName());
    // The file no longer provides this stage: its saved progress is dropped and the record stays,
    // marked as an orphan.
    if (stage == nullptr) {
      record->ClearProgress();
      record->SetOrphan(true);
      continue;
    }
    // Such a stage gets its record back but is unregistered instead of resumed, and its saved
    // screen does not count below.
    if (stage->NoRestore > 0) {
      stage->Record = record;
      stage->Unregister();
      continue;
    }
    if (std::find(stages.begin(), stages.end(), stage) != stages.end()) {
      Log::ErrorFormat("The stage {0} is restored twice", record->GetName());
    }
    stage->Record = record;
    stages.push_back(stage);
    // Only the first stage to be resumed decides the screen, even when its saved value is -1 and a
    // later one has a real screen.
    if (first) {
      firstScreen = progress ? progress->screen : -1;
      first = false;
    }
  }
  if (stages.empty()) return;
  RestoreStages(stages);
  auto& screens = ScreenManager::Instance();
  const int current = screens.GetCurrentScreen();
  // Screen 5 is not reopened directly: saved 5 with current 3 shows screen 2, while saved 4 with
  // current 2 shows 4. A saved -1, or the screen already current, changes nothing.
  if (firstScreen == 5 && current != 5) {
    screens.Show(2);
  } else if (firstScreen != -1 && firstScreen != current && firstScreen != 5) {
    screens.Show(firstScreen, 0);
  }
}

bool QuestServices::GetSelectedJobCost(std::vector<CounterEntry>& cost) {
  return inner_->GetSelectedJobCost(cost);
}
void QuestServices::RefreshAfterJobRefund() { inner_->RefreshAfterJobRefund(); }
void QuestServices::RefreshHubSecondPanel() { inner_->RefreshHubSecondPanel(); }
void QuestServices::ClearNotifications() { inner_->ClearNotifications(); }

StageVariablesPtr QuestServices::GetScriptContext() { return ScriptRuntime::Instance().Variables; }

void QuestServices::StopScripts() {
  // The queue is reset while the runtime still exists, and Existing() avoids creating one merely
  // to clear it.
  if (ScriptRuntime* runtime = ScriptRuntime::Existing()) runtime->ResetQueue();
  ScriptRuntime::DestroyInstance();
}

bool QuestServices::PlatformPending() { return inner_->PlatformPending(); }
void QuestServices::SyncMilestones(std::int32_t argument) { inner_->SyncMilestones(argument); }

int QuestServices::CurrentSetupKind() { return inner_->CurrentSetupKind(); }
std::array<std::string, 3> QuestServices::GetContentChoices() { return inner_->GetContentChoices(); }
void QuestServices::SetContentChoices(const std::array<std::string, 3>& choices) {
  inner_->SetContentChoices(choices);
}

bool QuestServices::UiStartupFlagSet() { return inner_->UiStartupFlagSet(); }

}  // namespace riposte
