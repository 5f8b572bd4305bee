#include "quests/internal/steps/raid_steps.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/job_runner.h"
#include "foundation/log.h"
#include "generic/name_code_table.h"
#include "rules/game_rules.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

void RegisterRaidSteps() {
  RegisterStepKind<RaidSectionStep>();
  RegisterStepKind<RaidLobbyStep>();
  RegisterStepKind<RaidCardScrollStep>();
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

// The raid section (104).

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
