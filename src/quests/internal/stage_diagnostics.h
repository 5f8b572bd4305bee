#pragma once
// Developer checks of the stage conditions: a self-check that evaluates every condition of every
// registered stage (also inside groups) and counts the results, and an explanation of one stage's
// conditions line by line. The conditions are reachable only while the debug build switch is on;
// otherwise both answer with one line saying so. The self-check shows its summary in the debug
// dialog when a condition threw, or always while every debug dialog is asked for.
#include <memory>
#include <string>
#include <vector>

namespace riposte {

class QuestStage;
class ScriptRuntime;
class TemplateContext;

struct ConditionCheckSummary {
  int stages = 0;
  int evaluated = 0;
  int trueCount = 0;
  int falseCount = 0;
  int exceptions = 0;
  int maxDepth = 0;
  // One per exception: stage data, name and state, both operands and the message.
  std::vector<std::string> lines;
  std::string text;
};

class StageDiagnostics {
 public:
  static constexpr const char* kNeedsDebugBuild = "Stage conditions are shown in debug builds only";
  static constexpr const char* kNoSuchStage = "No stage named ";
  static constexpr const char* kSelfCheckTitle = "Stage conditions";

  // The stage's conditions, or null while the debug build switch is off.
  static const std::vector<std::unique_ptr<TemplateContext>>* ConditionsOf(const QuestStage& stage);
  static ConditionCheckSummary SelfCheck(const ScriptRuntime& runtime);
  // The first stage whose name matches ignoring case.
  static std::string Explain(const ScriptRuntime& runtime, const std::string& name);
  // The comparison's word, or its negation's.
  static const char* ComparisonWord(int type, bool negate);
};

}  // namespace riposte
