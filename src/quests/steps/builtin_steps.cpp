/*
 * Fills the table of step kinds and implements three small steps that do their work inside Start
 * and finish there. RegisterBuiltInKinds registers five kinds itself and calls one function per
 * remaining group. Of the three steps, one writes the stage's position and variables into the
 * player profile, one fires a game trigger with a temporary argument, and one only finishes. None
 * of them waits for an outside event, so the chain can move on within the same call.
 */
#include "quests/internal/steps/builtin_steps.h"

#include <pugixml.hpp>

#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/steps/branch_steps.h"
#include "quests/steps/caption_hint_steps.h"
#include "quests/internal/steps/dialog_step.h"
#include "quests/internal/steps/flow_steps.h"
#include "quests/steps/guide_steps.h"
#include "quests/internal/steps/pointer_steps.h"
#include "quests/internal/steps/profile_item_steps.h"
#include "quests/steps/profile_progress_steps.h"
#include "quests/internal/steps/screen_steps.h"
#include "quests/steps/show_card_step.h"
#include "quests/internal/steps/switch_steps.h"
#include "quests/internal/steps/tutorial_wait_steps.h"
#include "quests/internal/steps/ui_flag_step.h"
#include "quests/steps/window_steps.h"
// Variables, items and purchases.
#include "quests/internal/steps/entry_steps.h"
#include "quests/internal/steps/item_value_steps.h"
#include "quests/steps/loop_steps.h"
#include "quests/steps/removal_steps.h"
#include "quests/steps/social_steps.h"
#include "quests/internal/steps/offerwall_steps.h"
#include "quests/internal/steps/raid_steps.h"
#include "quests/steps/purchase_steps.h"
#include "quests/internal/steps/screen_entry_steps.h"
#include "quests/internal/steps/screen_guide_steps.h"
#include "quests/internal/steps/shop_steps.h"
#include "quests/internal/steps/variable_steps.h"

namespace riposte {

// Each factory here returns a new object, so two elements of the same kind never share a step or
// its state.
void ScriptedStep::RegisterBuiltInKinds() {
  RegisterKind(SaveStageProgressStep::kKind, [] { return std::make_unique<SaveStageProgressStep>(); });
  RegisterKind(FireTriggerStep::kKind, [] { return std::make_unique<FireTriggerStep>(); });
  RegisterKind(EmptyStep::kKind, [] { return std::make_unique<EmptyStep>(); });
  RegisterKind(ClearUiManagerFlagStep::kKind, [] { return std::make_unique<ClearUiManagerFlagStep>(); });
  RegisterKind(ShowCardStep::kKind, [] { return std::make_unique<ShowCardStep>(); });
  RegisterPointerSteps();
  RegisterSwitchSteps();
  RegisterDialogStep();
  RegisterTutorialWaitSteps();
  RegisterBranchSteps();
  RegisterWindowSteps();
  RegisterGuideSteps();
  RegisterProfileItemSteps();
  RegisterProfileProgressSteps();
  RegisterFlowSteps();
  RegisterScreenSteps();
  // Variables, items and purchases.
  RegisterVariableSteps();
  RegisterItemValueSteps();
  RegisterPurchaseSteps();
  RegisterLoopSteps();
  RegisterSocialSteps();
  RegisterRemovalSteps();
  RegisterEntrySteps();
  RegisterScreenEntrySteps();
  RegisterOfferwallSteps();
  RegisterRaidSteps();
  RegisterCaptionHintSteps();
  RegisterScreenGuideSteps();
  RegisterShopSteps();
}

// Returns null without a profile and writes nothing; Start ignores the result, so the step
// finishes either way and the stage is not held up.
std::shared_ptr<StageRecord> SaveStageProgressStep::Save(const StepData& variables) {
  const auto& profile = GameData::Profile();
  if (!profile) return nullptr;
  std::shared_ptr<StageRecord> record = profile->FindStageRecord(StageName);
  if (!record) {
    record = profile->SaveStageRecord(StageName, StageData);
    // The record is kept in created_ before the event goes out, so a handler can already reach it.
    // The progress below is not in it yet at that moment.
    created_ = record;
    Raise(kRecordCreated, variables);
  }
  // Starts from empty progress: without variables the texts and numbers keep their defaults, while
  // the screen and step index are still written.
  StageRecord::Progress progress;
  if (variables) {
    progress.text1 = variables->text;
    progress.text2 = variables->secondText;
    progress.itemKey = variables->definitionName;
    progress.int1 = variables->numberA;
    progress.int2 = variables->numberB;
    progress.number = variables->amount;
  }
  progress.screen = StageScreen;
  progress.stepIndex = Index;
  record->SaveProgress(progress);
  record->SetFile(StageData);
  profile->RequestSave(false);
  return record;
}

void SaveStageProgressStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  Save(Data);
  Finish();
}

void FireTriggerStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Argument = element.attribute("arg").value();
}

void FireTriggerStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // The argument hangs on the stage's data only while the trigger fires, with the same text as
  // name and value. Clearing it afterwards keeps later triggers from seeing it; without data the
  // trigger fires with no argument.
  if (Data) {
    auto arg = std::make_shared<StageVariables::TriggerArgument>();
    arg->name = Argument;
    arg->value = Argument;
    Data->triggerArgument = arg;
  }
  GameData::FireTrigger(9);
  if (Data) Data->triggerArgument.reset();
  Finish();
}

void EmptyStep::Start(StepData) {
  // No common start: no started event, lock or sound, and the data is not kept.
  Finish();
}

}  // namespace riposte
