/*
 * Script steps that run one of two nested chains, Yes or No, depending on a test made in Start.
 * Load builds both chains and connects the completion of each to a handler, and the completion
 * handlers here end the step through Finish. Start resets the chains, stores the data through the
 * base class and only then decides, since the chains and the templates read Data. The tests cover
 * paying a cost, finding stages to resume and reaching the online client, the last of which may
 * answer later through callbacks.
 */
#include "quests/steps/branch_steps.h"

#include <pugixml.hpp>

#include <utility>

#include "core/screens/screen_manager.h"
#include "core/sound/sound_facade.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"
#include "quests/quest_stage.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_templates.h"

namespace riposte {

static_assert(script_names::kResourceGems == std::string_view(profile_value_names::kGems),
              "the gems word is the name the profile stores its gems under");

void RegisterBranchSteps() {
  ScriptedStep::RegisterKind(SpendResourceStep::kKind, [] { return std::make_unique<SpendResourceStep>(); });
  ScriptedStep::RegisterKind(ResumeCheckStep::kKind, [] { return std::make_unique<ResumeCheckStep>(); });
  ScriptedStep::RegisterKind(OnlineCheckStep::kKind, [] { return std::make_unique<OnlineCheckStep>(); });
}

void BranchingStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  LoadNestedChain(element.child(script_names::kYes), Yes,
                  CompletionCallback::Of(this, &BranchingStep::YesCompleted));
  LoadNestedChain(element.child(script_names::kNo), No, CompletionCallback::Of(this, &BranchingStep::OnNoCompleted));
  // nested_ holds plain pointers to steps owned by Yes and No, so it is rebuilt once both chains
  // are loaded, with the Yes steps first.
  nested_.clear();
  for (const auto& step : Yes.Steps()) nested_.push_back(step.get());
  for (const auto& step : No.Steps()) nested_.push_back(step.get());
}

void BranchingStep::Reset() {
  Yes.Reset();
  No.Reset();
}

// The attributes are kept as raw text; type, name and value are resolved as templates at each
// Start, so they follow the current data.
void SpendResourceStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  Type = element.attribute(script_names::kType).as_string("");
  Name = element.attribute(script_names::kName).as_string("");
  Value = element.attribute(script_names::kValue).as_string("");
  Sound = element.attribute("sound").as_string("");
}

// The result tells whether the resource exists, and amount how much there is: a counter standing
// at 0 gives true with amount 0, an unknown counter gives false. Any word other than the gems,
// currency and action words is itself taken as the counter's name.
bool SpendResourceStep::Available(const std::string& word, const std::string& name, std::int64_t& amount) {
  amount = 0;
  const auto& profile = GameData::Profile();
  if (!profile || word.empty()) return false;
  if (word == script_names::kResourceGems) {
    amount = profile->GetGems();
    return true;
  }
  if (word == script_names::kResourceCurrency) {
    amount = profile->GetCoins();
    return true;
  }
  const std::string& counter = word == script_names::kResourceAction ? name : word;
  if (!profile->HasCounter(counter)) return false;
  amount = profile->GetStoredCount(counter);
  return true;
}

void SpendResourceStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  const std::string word = step_templates::Text(Data, Type);
  const std::string name = step_templates::Text(Data, Name);
  std::int64_t cost = 0;
  // Text that does not parse as an integer makes the cost 0.
  if (!engine::TryParseInt64(step_templates::ValueText(Data, Value), engine::NumberStyles::Integer, cost)) cost = 0;
  std::int64_t amount = 0;
  const bool available = Available(word, name, amount);
  // Having exactly the cost is enough: with a cost of 30, an amount of 30 pays and leaves 0, while
  // 29 runs No and takes nothing.
  if (!available || amount < cost) {
    No.RunNext(Data);
    return;
  }
  const auto& profile = GameData::Profile();
  if (word == script_names::kResourceGems) {
    profile->SetGems(amount - cost, 6);
  } else if (word == script_names::kResourceCurrency) {
    profile->SetCoins(amount - cost);
  } else {
    // Counters are changed by a difference, hence the minus sign, whereas gems and coins are set
    // to the new total.
    profile->AddCounterByName(word == script_names::kResourceAction ? name : word, static_cast<std::int32_t>(-cost));
  }
  // The panels are refreshed after the payment and before the Yes chain starts its steps.
  StepHooks::Current().RefreshScreenPanels();
  Yes.RunNext(Data);
  if (!Sound.empty()) SoundFacade::PlayOnce(Sound, 1.0f, 1.0f);
}

// Counts records with progress whose stage can be found and has NoRestore at 0 or below, leaving
// out the record named StageName. Without a profile the count is 0.
int ResumeCheckStep::CountResumable() const {
  const auto& profile = GameData::Profile();
  if (!profile) return 0;
  int count = 0;
  for (const auto& record : profile->GetStageRecords()) {
    if (!record || record->GetName() == StageName || !record->HasProgress()) continue;
    QuestStage* stage = GameData::FindStage(record->GetName());
    if (stage == nullptr || stage->NoRestore > 0) continue;
    Log::InfoFormat("Resumable stage: {0}", record->GetName());
    ++count;
  }
  return count;
}

void ResumeCheckStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  if (CountResumable() > 0) {
    Yes.RunNext(Data);
    return;
  }
  // With nothing to resume, the last screen decides: 0, 1, 7 and 10 run No, and any other id, such
  // as 3, runs Yes.
  const int last = SceneLoader::LastScreenId();
  if (last == 0 || last == 1 || last == 7 || last == 10) {
    No.RunNext(Data);
  } else {
    Yes.RunNext(Data);
  }
}

void ResumeCheckStep::OnYesCompleted(StepData) {
  // This step finishes before the other stages are restored, and nothing after Finish reads its
  // members.
  Finish();
  GameData::RestoreRunningStages();
}

// The client's handlers capture this step, so they are removed before it goes away.
OnlineCheckStep::~OnlineCheckStep() { StopListening(); }

void OnlineCheckStep::Start(StepData data) {
  // A repeated Start must drop the earlier handlers first, as their ids are overwritten below and
  // could no longer be used to remove them.
  StopListening();
  Reset();
  ScriptedStep::Start(std::move(data));
  std::shared_ptr<OnlineClientView> client = StepHooks::Current().OnlineClient();
  if (!client) {
    Log::Info("Online check: no online client, the game stays offline");
    No.RunNext(Data);
    return;
  }
  if (client->IsConnected()) {
    Yes.RunNext(Data);
    return;
  }
  // A set client_ also marks that the step is listening; the callbacks do nothing once
  // StopListening has cleared it.
  client_ = client;
  std::weak_ptr<int> alive = alive_;
  ready_ = client->AddReady([this, alive] {
    // The weak pointer is tested first, because client_ is a member and may be read only while the
    // step exists.
    if (!alive.expired() && client_) Yes.RunNext(Data);
  });
  offline_ = client->AddWentOffline([this, alive] {
    if (!alive.expired() && client_) No.RunNext(Data);
  });
  // Called after both handlers are added, so an answer given during this call still reaches them.
  client->GoOnline();
}

void OnlineCheckStep::OnYesCompleted(StepData) {
  // Listening ends before Finish, so the handlers are gone by the time anything reacts to the
  // finished step.
  StopListening();
  Finish();
}

void OnlineCheckStep::OnNoCompleted(StepData) {
  StopListening();
  Finish();
}

void OnlineCheckStep::StopListening() {
  // Makes repeated calls harmless: Start, both completion handlers and the destructor may each
  // call this with nothing registered.
  if (!client_) return;
  client_->RemoveHandler(ready_);
  client_->RemoveHandler(offline_);
  client_.reset();
  ready_ = 0;
  offline_ = 0;
}

}  // namespace riposte
