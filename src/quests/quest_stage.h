#pragma once
// A quest stage of a script file: trigger kinds, conditions, tags, priority, options and the
// chain of its top-level steps, with its saved record in the profile. Keys of its event map
// (argument: the stage): 0 finished (only with a record), 1 completed (always). Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quests/step_chain.h"
#include "ui/templates/template_context.h"

namespace riposte {

class StageRecord;
class SaveStageProgressStep;

struct QuestTrigger {
  int Kind = 0;
};

// What the inspector shows of one variable: its two values the other way round, and a text of
// its type number and whether it holds a value.
struct QuestVariableInfo {
  std::string Value;
  std::string Name;
  std::string Text;
};

// One local variable of a stage as the inspector sees it: a number (type 1) or a text (type 0).
struct QuestVariable {
  static constexpr int kText = 0;
  static constexpr int kNumber = 1;
  std::string Name;
  std::string Value;
  int Type = kText;
  bool IsSet = false;

  static QuestVariable FromLocal(const std::string& name, const std::string& value);
  QuestVariableInfo GetInfo() const;
};

class QuestStage : public EventMap<QuestStage*> {
 public:
  static constexpr int kFinished = 0;
  static constexpr int kCompleted = 1;

  // Reads the stage element of the script file at `data`.
  QuestStage(const pugi::xml_node& element, std::string data);
  ~QuestStage() override;

  std::map<std::string, std::string> Locals;
  std::vector<QuestTrigger> Triggers;
  // Template-context condition trees; all must hold.
  std::vector<std::unique_ptr<TemplateContext>> Conditions;
  std::vector<std::string> Tags;
  StepChain Chain;
  std::unique_ptr<SaveStageProgressStep> Checkpoint;
  int ResumeScreen = -1;
  int Priority = 0;
  int QueuePosition = 0;
  int NoRestore = 0;
  bool Repeatable = false;
  int Gate = 1;
  std::string Name;
  std::string Data;
  std::shared_ptr<StageRecord> Record;
  int State = 0;

  bool HasTrigger(int kind) const;
  bool ConditionsHold(const StageVariables& variables);
  // Reads a conditions element as a stage reads its own; `owner` names it in the log.
  static void ReadConditions(const pugi::xml_node& conditions, const std::string& owner,
                             std::vector<std::unique_ptr<TemplateContext>>& out);
  bool MatchesTags(const std::vector<std::string>& tags) const;
  void SaveProgress(const StepData& variables);
  void Start(StepData variables);
  void Finish();
  bool Unregister();
  void SetLocal(const std::string& value, const std::string& name);
  // Null when the name is not defined.
  const std::string* GetLocal(const std::string& name) const;
  bool Equals(const QuestStage* other) const;
  bool CanStart() const;
  // One line per local variable, in name order: "name = value (type N, set)".
  std::vector<std::string> GetVariablesInfo() const;
  // The element names of its steps, nested ones included, that no step kind builds.
  std::vector<std::string> UnbuiltSteps() const;
  // A variables record from the record's saved progress.
  StageVariablesPtr BuildVariables() const;

  const std::string& GetName() const { return Name; }
  const std::string& GetData() const { return Data; }
  int GetState() const { return State; }

 private:
  void OnChainCompleted(StepData data);
  void OnRecordCreated(StepData data);
  void LoadSteps(const pugi::xml_node& steps);
  void LoadConditions(const pugi::xml_node& conditions);
  bool finishSubscribed_ = false;
};

using QuestStagePtr = std::unique_ptr<QuestStage>;

}  // namespace riposte
