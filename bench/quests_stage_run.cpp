// A generated 200-step stage from its trigger to its end: profile writes (timers, currencies,
// entries, tutorial progress), branches with nested chains, pointer hides and plain steps, all
// finishing inside their starts, beside the same number of empty steps through the same fire
// and queue (the reference: the chain and runtime alone). Times are per step.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "core/util/template_text.h"
#include "foundation/text/text_template.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/script_runtime.h"
#include "quests/scripted_step.h"
#include "ui/templates/template_context.h"

namespace riposte {
namespace {

constexpr int kSteps = 200;

// The steps cycle through these; a branch counts as one step of the stage.
const char* const kMixed[] = {
    "<setTimer name='t{0}' value='3600'/>",
    "<addCurrency type='tokens' value='1'/>",
    "<setProfileEntry name='bench|e{0}' active='true' state='1' entryValue='{0}'/>",
    "<conditional><conditions>1</conditions><then><empty/><finishAtOnce/></then><else><empty/></else></conditional>",
    "<advanceTutorial value='first'/>",
    "<hidePointer/>",
    "<setProfileString name='bench'/>",
    "<selectListEntry key='bench|e{0}'/>",
};

std::string StageText(bool mixed) {
  std::string text = "<stage name='bench' repeatable='true' noRestore='1'><triggers><scriptTrigger/></triggers><steps>";
  for (int i = 0; i < kSteps; ++i) {
    std::string step = mixed ? kMixed[i % (sizeof(kMixed) / sizeof(kMixed[0]))] : "<empty/>";
    for (std::size_t at = step.find("{0}"); at != std::string::npos; at = step.find("{0}")) {
      step.replace(at, 3, std::to_string(i % 16));
    }
    text += step;
  }
  return text + "</steps></stage>";
}

void RunStage(benchmark::State& state, bool mixed) {
  ScriptedStep::RegisterBuiltInKinds();
  TemplateContext::InstallAsTemplateContext();
  pugi::xml_document profileDocument;
  GameData::SetProfile(std::make_shared<PlayerProfile>(profileDocument.append_child("User")));
  pugi::xml_document document;
  document.load_string(StageText(mixed).c_str());
  ScriptRuntime& runtime = ScriptRuntime::Instance();
  QuestStage* stage = runtime.AddByType(std::make_unique<QuestStage>(document.first_child(), "bench.xml"));
  int completed = 0;
  stage->AddHandler(QuestStage::kCompleted, EventMap<QuestStage*>::Callback(stage, [&completed](QuestStage*) { ++completed; }));
  for (auto _ : state) {
    runtime.Fire(9);
    runtime.RunPending();
    runtime.RunQueue();
  }
  if (completed != static_cast<int>(state.iterations())) state.SkipWithError("the stage did not run to its end");
  state.SetItemsProcessed(state.iterations() * kSteps);
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations() * kSteps),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ScriptRuntime::DestroyInstance();
  TemplateText::ResetForTests();
  TextTemplate::ClearCache();
  GameData::Reset();
}

void BM_GeneratedStageFireToEnd(benchmark::State& state) { RunStage(state, true); }
BENCHMARK(BM_GeneratedStageFireToEnd)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_EmptyStepStageFireToEndReference(benchmark::State& state) { RunStage(state, false); }
BENCHMARK(BM_EmptyStepStageFireToEndReference)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace riposte
