#include "quests/internal/steps/offerwall_steps.h"

#include <pugixml.hpp>

#include <functional>
#include <string_view>
#include <utility>

#include "foundation/diagnostic_switches.h"
#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "generic/name_code_table.h"
#include "rules/game_rules.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

namespace n = script_names;

void RegisterOfferwallSteps() {
  RegisterStepKind<OfferwallPlacementStep>();
  RegisterStepKind<RaidSectionStep>();
  RegisterStepKind<RaidLobbyStep>();
  RegisterStepKind<RaidCardScrollStep>();
}

OfferwallPlacementStep::~OfferwallPlacementStep() { StopListening(); }

void OfferwallPlacementStep::Load(const pugi::xml_node& element) {
  BranchingStep::Load(element);
  PlacementType = 0;
  const std::string_view word = element.attribute(n::kType).as_string("");
  for (int i = 0; i < 4; ++i) {
    if (word == kTypeWords[i]) PlacementType = i + 1;
  }
}

void OfferwallPlacementStep::Start(StepData data) {
  Reset();
  ScriptedStep::Start(std::move(data));
  if (DiagnosticSwitches::DebugMode()) Log::InfoFormat("Offer wall placement type {0}", PlacementType);
  StopListening();
  if (PlacementType == 0) {
    No.RunNext(Data);
    return;
  }
  StepHooks& hooks = StepHooks::Current();
  std::weak_ptr<int> alive = alive_;
  handle_ = hooks.AddOfferwallHandler([this, alive](int event, int placement) {
    if (!alive.expired()) OnEvent(event, placement);
  });
  hooks.ShowOfferwallPlacement(kPlacements[PlacementType - 1]);
}

void OfferwallPlacementStep::OnEvent(int event, int placement) {
  // Only the first event after the start counts: no-content comes just before not-shown.
  if (handle_ == 0) return;
  StopListening();
  const bool dismissed = event == StepHooks::kOfferwallDismissed && (placement == 9 || placement == 7);
  (dismissed ? Yes : No).RunNext(Data);
}

void OfferwallPlacementStep::StopListening() {
  if (handle_ == 0) return;
  StepHooks::Current().RemoveOfferwallHandler(handle_);
  handle_ = 0;
}

void RaidLobbyStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StepHooks::Current().OpenRaidLobby();
  Finish();
}

RaidCardScrollStep::~RaidCardScrollStep() {
  if (delay_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(delay_);
  }
}

void RaidCardScrollStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::optional<bool> scrolled = StepHooks::Current().ScrollRaidCard();
  if (!scrolled) {
    Log::Error("No raid window is open: no card to scroll");
    Finish();
    return;
  }
  auto runner = JobRunner::Instance();
  if (!*scrolled || !runner) {
    Finish();
    return;
  }
  std::weak_ptr<int> alive = alive_;
  delay_ = runner->CallLater(
      [this, alive] {
        if (alive.expired()) return;
        delay_ = {};
        Finish();
      },
      kFinishDelaySeconds);
}

// --- 104 ---

namespace {

// Runs the step's check once a frame until the step has ended; the runner holds its first run
// to the next frame.
engine::Routine SectionChecks(std::weak_ptr<int> alive, std::function<bool()> check) {
  while (!alive.expired() && check()) co_yield nullptr;
}

}  // namespace

RaidSectionStep::~RaidSectionStep() { StopJob(); }

void RaidSectionStep::Start(StepData data) {
  StopJob();
  ScriptedStep::Start(std::move(data));
  // The section as the data holds it now; later changes of the data do not move the check.
  const std::string section = Data ? Data->sectionName : std::string();
  std::weak_ptr<int> alive = alive_;
  job_ = JobRunner::Instance()->Add(SectionChecks(alive, [this, section] { return Check(section); }), true);
}

bool RaidSectionStep::Check(const std::string& section) {
  const int code = NameCodeTable::Lookup(std::string_view(section));
  // Without the list screen the scripts are asked again next frame.
  const bool done = GameRules::FireScreenChangeTrigger(code, kRaidSection) || StepHooks::Current().ShowListFallback();
  if (!done) return true;
  // The job that runs this check ends when it returns; a restart from the finish starts its own.
  job_ = {};
  Finish();
  return false;
}

void RaidSectionStep::StopJob() {
  if (job_) {
    if (auto runner = JobRunner::Instance()) runner->Remove(job_);
  }
  job_ = {};
}

}  // namespace riposte
