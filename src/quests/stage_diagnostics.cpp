/*
 * Evaluates the conditions of quest stages in debug mode and reports the outcome as text.
 * SelfCheck walks the condition trees of every stage and gathers counts and exception lines, while
 * Explain finds one stage by name and writes a line for each of its top-level conditions. Both
 * test for debug mode before calling ConditionsOf, because they dereference its result and it is
 * null in other modes. An exception from a condition is caught and reported, so the remaining
 * conditions still run.
 */
#include "quests/internal/stage_diagnostics.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/system/debug_dialog.h"
#include "device/build_config.h"
#include "platform/engine/ascii.h"
#include "platform/engine/number_format.h"
#include "quests/quest_stage.h"
#include "quests/script_runtime.h"
#include "ui/templates/template_context.h"

namespace riposte {
namespace {

std::string ExceptionLine(const QuestStage& stage, const TemplateContext& condition, const char* message) {
  return stage.Data + " " + stage.Name + " state " + engine::FormatInt(stage.State) + ": '" + condition.Left +
         "' / '" + condition.Right + "': " + message;
}

// Counts one node, then descends whatever that node returned, even if it threw, so a failing child
// gets its own line besides its group's. A top-level group with two plain children adds 3 to
// evaluated and raises maxDepth to 2.
void Walk(const QuestStage& stage, TemplateContext& condition, const StageVariables* variables, int depth,
          ConditionCheckSummary& summary) {
  summary.maxDepth = std::max(summary.maxDepth, depth);
  ++summary.evaluated;
  try {
    if (condition.Evaluate(variables, stage.Record.get())) {
      ++summary.trueCount;
    } else {
      ++summary.falseCount;
    }
  } catch (const std::exception& e) {
    ++summary.exceptions;
    summary.lines.push_back(ExceptionLine(stage, condition, e.what()));
  }
  if (condition.Type != TemplateContext::kGroup) return;
  for (const auto& child : condition.Children) {
    if (child) Walk(stage, *child, variables, depth + 1, summary);
  }
}

}  // namespace

// The pointer refers to the stage's own list and is valid only while the stage lives.
const std::vector<std::unique_ptr<TemplateContext>>* StageDiagnostics::ConditionsOf(const QuestStage& stage) {
  if (!BuildConfig::IsDebugMode()) return nullptr;
  return &stage.Conditions;
}

// The words describe the test, not its outcome, so a failed equality reads "a equals b: false".
// Types without a comparison, groups among them, fall to the default.
const char* StageDiagnostics::ComparisonWord(int type, bool negate) {
  switch (type) {
    case TemplateContext::kEqual: return negate ? "differs from" : "equals";
    case TemplateContext::kGreater: return negate ? "is not greater than" : "is greater than";
    case TemplateContext::kGreaterOrEqual: return negate ? "is below" : "is at least";
    case TemplateContext::kLess: return negate ? "is not less than" : "is less than";
    case TemplateContext::kLessOrEqual: return negate ? "is above" : "is at most";
    default: return negate ? "fails" : "holds";
  }
}

// After the walk, evaluated equals trueCount plus falseCount plus exceptions, since each visited
// node lands in exactly one of the three.
ConditionCheckSummary StageDiagnostics::SelfCheck(const ScriptRuntime& runtime) {
  ConditionCheckSummary summary;
  if (!BuildConfig::IsDebugMode()) {
    summary.text = kNeedsDebugBuild;
    return summary;
  }
  const StageVariables* variables = runtime.Variables.get();
  for (const auto& stage : runtime.AllStages) {
    if (!stage) continue;
    ++summary.stages;
    for (const auto& condition : *ConditionsOf(*stage)) {
      if (condition) Walk(*stage, *condition, variables, 1, summary);
    }
  }
  summary.text = "stages " + engine::FormatInt(summary.stages) + ", conditions " +
                 engine::FormatInt(summary.evaluated) + ", true " + engine::FormatInt(summary.trueCount) +
                 ", false " + engine::FormatInt(summary.falseCount) + ", exceptions " +
                 engine::FormatInt(summary.exceptions) + ", depth " + engine::FormatInt(summary.maxDepth);
  for (const std::string& line : summary.lines) summary.text += "\n" + line;
  // A false condition is a normal result; only exceptions make the first argument true.
  DebugDialog::Assert(summary.exceptions > 0, kSelfCheckTitle, summary.text);
  return summary;
}

std::string StageDiagnostics::Explain(const ScriptRuntime& runtime, const std::string& name) {
  if (!BuildConfig::IsDebugMode()) return kNeedsDebugBuild;
  const std::string wanted = engine::ToLowerAscii(name);
  const QuestStage* stage = nullptr;
  for (const auto& s : runtime.AllStages) {
    // Names match without regard to ASCII case, and the first match in AllStages wins when several
    // stages share a name.
    if (s && engine::ToLowerAscii(s->Name) == wanted) {
      stage = s.get();
      break;
    }
  }
  if (!stage) return kNoSuchStage + name;
  std::string out;
  // Starts true, so a stage without conditions is reported as having all of them hold.
  bool all = true;
  for (const auto& condition : *ConditionsOf(*stage)) {
    if (!condition) continue;
    std::string line;
    try {
      const bool result = condition->Evaluate(runtime.Variables.get(), stage->Record.get());
      // The condition has already been evaluated above, so an earlier false does not keep later
      // ones from getting their line.
      all = all && result;
      const char* answer = result ? "true" : "false";
      // With both operands empty there is nothing to put around a comparison word, so the numeric
      // type is shown instead.
      if (condition->Left.empty() && condition->Right.empty()) {
        line = "type " + engine::FormatInt(condition->Type) + ": " + answer;
      } else {
        line = condition->Left + " " + ComparisonWord(condition->Type, condition->Negate) + " " + condition->Right +
               ": " + answer;
      }
    } catch (const std::exception& e) {
      // A condition that throws has no result and counts as not holding.
      all = false;
      line = ExceptionLine(*stage, *condition, e.what());
    }
    out += line + "\n";
  }
  out += stage->Name + (all ? ": all conditions hold" : ": not all conditions hold");
  return out;
}

}  // namespace riposte
