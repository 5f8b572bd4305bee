/*
 * Turns one stage element of a script into an object that can be tested, started and finished. The
 * constructor reads options, triggers and conditions, then builds the step chain and a separate
 * checkpoint step that saves progress ahead of a run. Start hands control to the chain; its
 * completion event comes back to Finish, which clears the saved progress and raises the stage's
 * own events. Record ties the stage to the profile: it is looked up while steps load and replaced
 * when a saving step reports a new one.
 */
#include "quests/quest_stage.h"

#include <pugixml.hpp>

#include <typeinfo>

#include "data/xml_utils.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"
#include "foundation/text/string_utils.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/script_runtime.h"
#include "quests/script_trace.h"
#include "quests/internal/steps/builtin_steps.h"

namespace riposte {
namespace {

// Bounds of one stage: a script file is outside input.
constexpr int kMaxTriggers = 256;
constexpr int kMaxSteps = 4096;

}  // namespace

QuestStage::QuestStage(const pugi::xml_node& element, std::string data) : Data(std::move(data)) {
  Name = element.attribute("name").value();
  // The stage's own name counts as a tag, so MatchesTags also finds it by name. With name "intro"
  // and tags "a|b" the list becomes intro, a, b.
  Tags.push_back(Name);
  {
    StringUtils::ForEachPart(element.attribute("tags").value(), '|',
                             [this](std::string_view tag) { Tags.emplace_back(tag); });
  }
  Priority = XmlUtils::GetInt(element, "priority", 0);
  NoRestore = XmlUtils::GetInt(element, "noRestore", 0);
  Repeatable = XmlUtils::ParseBool(element, "repeatable", false);
  Gate = script_names::ParseGate(element.attribute("gate").value());
  int count = 0;
  for (pugi::xml_node t = element.child("triggers").first_child(); t; t = t.next_sibling()) {
    if (t.type() != pugi::node_element) continue;
    if (++count > kMaxTriggers) {
      Log::ErrorFormat("The stage {0} lists too many triggers; the rest is ignored", Name);
      break;
    }
    const int kind = script_names::TriggerKind(t.name());
    if (kind == 0) Log::ErrorFormat("Unknown trigger name: {0}", t.name());
    // An unknown name is logged but still stored, as kind 0. ScriptRuntime::AddByType asks for
    // kinds from 1 up, so such an entry puts the stage in no list.
    Triggers.push_back(QuestTrigger{kind});
  }
  if (pugi::xml_node conditions = element.child("conditions")) LoadConditions(conditions);
  if (pugi::xml_node steps = element.child("steps")) LoadSteps(steps);
  Triggers.shrink_to_fit();
  Conditions.shrink_to_fit();
  Tags.shrink_to_fit();
}

QuestStage::~QuestStage() {
  // Existing, not Instance: destroying a stage must not create the runtime anew when it is already
  // gone.
  if (ScriptRuntime* runtime = ScriptRuntime::Existing()) runtime->Unregister(this);
}

void QuestStage::LoadSteps(const pugi::xml_node& steps) {
  pugi::xml_attribute screen = steps.attribute("screen");
  // The attribute is tested first because value() gives an empty string for a missing one too.
  // Missing is passed as null and yields 4, an empty or unknown word yields -1. The steps below
  // copy the result.
  ResumeScreen = script_names::ResumeScreen(screen ? screen.value() : nullptr);
  int i = 0;
  for (pugi::xml_node child = steps.first_child(); child; child = child.next_sibling()) {
    // Comments and text between the steps are not steps.
    if (child.type() != pugi::node_element) continue;
    if (i >= kMaxSteps) {
      Log::ErrorFormat("The stage {0} holds too many steps; the rest is ignored", Name);
      break;
    }
    // The checkpoint is loaded from the same element as the first step but stays outside Chain, so
    // SaveProgress can use it before the chain runs. Without step elements there is no checkpoint.
    if (i == 0) {
      Checkpoint = std::make_unique<SaveStageProgressStep>();
      Checkpoint->StageName = Name;
      Checkpoint->StageData = Data;
      Checkpoint->Index = 0;
      Checkpoint->StageScreen = ResumeScreen;
      Checkpoint->SetStage(this);
      Checkpoint->Load(child);
      Checkpoint->AddHandler(SaveStageProgressStep::kRecordCreated,
                             EventMap<StepData>::Callback::Of(this, &QuestStage::OnRecordCreated));
    }
    ScriptedStepPtr step = ScriptedStep::Create(child.name());
    step->StageName = Name;
    step->StageData = Data;
    step->SetStage(this);
    step->Index = i;
    step->StageScreen = ResumeScreen;
    step->Load(child);
    // A step placed by the author that saves progress reports its record as the checkpoint does.
    if (auto* save = dynamic_cast<SaveStageProgressStep*>(step.get())) {
      save->AddHandler(SaveStageProgressStep::kRecordCreated,
                       EventMap<StepData>::Callback::Of(this, &QuestStage::OnRecordCreated));
    }
    Chain.Add(std::move(step));
    ++i;
  }
  if (const auto& profile = GameData::Profile()) Record = profile->FindStageRecord(Name);
  Chain.AddHandler(StepChain::kCompleted, EventMap<StepData>::Callback::Of(this, &QuestStage::OnChainCompleted));
  // Start reads this flag to learn whether a chain will report completion; without a steps element
  // it stays false.
  finishSubscribed_ = true;
  Chain.Trim();
}

// Chain steps are looked at after the checkpoint and overwrite its record, so the last step that
// created one wins. The profile is asked by name when none was created and Record was null before.
void QuestStage::OnRecordCreated(StepData) {
  if (Checkpoint && Checkpoint->CreatedRecord()) Record = Checkpoint->CreatedRecord();
  for (const auto& step : Chain.Steps()) {
    if (auto* save = dynamic_cast<SaveStageProgressStep*>(step.get()); save && save->CreatedRecord()) {
      Record = save->CreatedRecord();
    }
  }
  if (!Record) {
    if (const auto& profile = GameData::Profile()) Record = profile->FindStageRecord(Name);
  }
}

void QuestStage::OnChainCompleted(StepData) { Finish(); }

bool QuestStage::HasTrigger(int kind) const {
  for (const auto& t : Triggers) {
    if (t.Kind == kind) return true;
  }
  return false;
}

bool QuestStage::ConditionsHold(const StageVariables& variables) {
  for (const auto& c : Conditions) {
    if (!c->Evaluate(&variables, Record.get())) return false;
  }
  return true;
}

void QuestStage::LoadConditions(const pugi::xml_node& conditions) { ReadConditions(conditions, Name, Conditions); }

void QuestStage::ReadConditions(const pugi::xml_node& conditions, const std::string& owner,
                                std::vector<std::unique_ptr<TemplateContext>>& out) {
  // Two forms are read: a lone text node is one expression, otherwise child elements are condition
  // trees. A second sibling of whatever type selects the second form, where loose text is skipped.
  pugi::xml_node only = conditions.first_child();
  if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata)) {
    // One text: one expression, read from the conditions element itself.
    auto test = std::make_unique<TemplateContext>();
    test->Type = TemplateContext::kTest;
    test->Left = TemplateContext::Normalize(only.value());
    if (test->Left.size() > TemplateContext::kMaxExpressionLength) {
      Log::ErrorFormat("The stage {0} has a condition that is too long", owner);
      // The entry is kept with a null left side rather than dropped: an empty condition list would
      // count as fulfilled in ConditionsHold.
      test->Left.clear();
      test->LeftIsNull = true;
    }
    out.push_back(std::move(test));
    return;
  }
  for (pugi::xml_node child = conditions.first_child(); child; child = child.next_sibling()) {
    // Comments and loose text between conditions are not conditions.
    if (child.type() != pugi::node_element) continue;
    if (out.size() >= TemplateContext::kMaxChildren) {
      Log::ErrorFormat("The stage {0} has too many conditions; the rest is ignored", owner);
      break;
    }
    auto condition = std::make_unique<TemplateContext>();
    if (!condition->LoadTree(child)) Log::ErrorFormat("A condition of the stage {0} was cut short", owner);
    out.push_back(std::move(condition));
  }
}

bool QuestStage::MatchesTags(const std::vector<std::string>& tags) const {
  for (const auto& t : tags) {
    for (const auto& own : Tags) {
      if (t == own) return true;
    }
  }
  return false;
}

void QuestStage::SaveProgress(const StepData& variables) {
  if (Checkpoint) {
    auto record = Checkpoint->Save(variables);
    if (record) Record = record;
  }
}

// Registers before the chain runs, so the runtime already lists the stage while its steps execute.
// Locals must be emptied for a repeated run, since SetLocal refuses a name that exists.
void QuestStage::Start(StepData variables) {
  ScriptRuntime::Instance().Register(this);
  Locals.clear();
  if (ScriptTrace::StageTrace()) Log::InfoFormat("Stage start: {0}", Name);
  State = 1;
  Chain.Index = 0;
  if (!finishSubscribed_) {
    // A stage without steps finishes when started, so a queued run of it ends.
    Finish();
    return;
  }
  Chain.RunNext(std::move(variables));
}

// The runtime is told while State is still 1, since ScriptRuntime::Unregister reports a stage that
// is not on top just in that state. The result says whether there was a record to clear, which
// decides about kFinished.
bool QuestStage::Unregister() {
  if (ScriptRuntime* runtime = ScriptRuntime::Existing()) runtime->Unregister(this);
  Locals.clear();
  State = 2;
  if (!Record) return false;
  Record->ClearProgress();
  if (const auto& profile = GameData::Profile()) profile->RequestSave(false);
  return true;
}

// Unregisters before raising, so handlers see State 2 and empty locals. With a record the order is
// kFinished, then kCompleted; without one just kCompleted, which the queue waits for.
void QuestStage::Finish() {
  const bool hadRecord = Unregister();
  if (hadRecord) {
    if (ScriptTrace::StageTrace()) Log::InfoFormat("Stage finished: {0}", Name);
    Raise(kFinished, this);
  }
  Raise(kCompleted, this);
}

// The value comes before the name, and as both are strings a swapped call compiles. The first
// definition stays until Start or Unregister clears Locals.
void QuestStage::SetLocal(const std::string& value, const std::string& name) {
  if (Locals.contains(name)) {
    Log::ErrorFormat("The stage variable {0} is defined already", name);
    return;
  }
  Locals.emplace(name, value);
}

const std::string* QuestStage::GetLocal(const std::string& name) const {
  auto it = Locals.find(name);
  return it == Locals.end() ? nullptr : &it->second;
}

bool QuestStage::Equals(const QuestStage* other) const {
  if (other == this) return true;
  return other != nullptr && other->Name == Name && other->Data == Data;
}

bool QuestStage::CanStart() const {
  return GameData::IsStageGroupAllowed(Gate);
}

// The type follows from parsing: "12" becomes kNumber, "abc" kText. An empty value counts as
// unset.
QuestVariable QuestVariable::FromLocal(const std::string& name, const std::string& value) {
  QuestVariable variable;
  variable.Name = name;
  variable.Value = value;
  double number = 0.0;
  variable.Type = ParseUtils::TryParseDouble(value, number) ? kNumber : kText;
  variable.IsSet = !value.empty();
  return variable;
}

QuestVariableInfo QuestVariable::GetInfo() const {
  return {Value, Name, "type " + engine::FormatInt(Type) + ", " + (IsSet ? "set" : "unset")};
}

std::vector<std::string> QuestStage::GetVariablesInfo() const {
  std::vector<std::string> out;
  for (const auto& [name, value] : Locals) {
    const QuestVariableInfo info = QuestVariable::FromLocal(name, value).GetInfo();
    out.push_back(info.Name + " = " + info.Value + " (" + info.Text + ")");
  }
  return out;
}

namespace {

void CollectUnbuilt(const ScriptedStep& step, std::vector<std::string>& out, int depth) {
  // typeid compares the exact class, so a step of a derived class is skipped and a plain
  // ScriptedStep is listed. This precedes the depth test: at depth 65 a step is still listed, its
  // children are not.
  if (typeid(step) == typeid(ScriptedStep)) out.push_back(step.StepName);
  // Nesting is bounded by the loader; the walk keeps its own bound too.
  if (depth > 64) return;
  if (const auto* nested = step.GetNestedSteps()) {
    for (const ScriptedStep* child : *nested) {
      if (child != nullptr) CollectUnbuilt(*child, out, depth + 1);
    }
  }
}

}  // namespace

std::vector<std::string> QuestStage::UnbuiltSteps() const {
  std::vector<std::string> out;
  for (const auto& step : Chain.Steps()) {
    if (step) CollectUnbuilt(*step, out, 0);
  }
  return out;
}

// Gives default variables, not null, when there is no record or no saved progress. An item key the
// game data does not know becomes empty; the other fields are kept.
StageVariablesPtr QuestStage::BuildVariables() const {
  auto vars = std::make_shared<StageVariables>();
  if (!Record) return vars;
  auto progress = Record->GetProgress();
  if (!progress) return vars;
  vars->text = progress->text1;
  vars->secondText = progress->text2;
  vars->definitionName = GameData::KnowsItemKey(progress->itemKey) ? progress->itemKey : std::string();
  vars->numberA = progress->int1;
  vars->numberB = progress->int2;
  return vars;
}

}  // namespace riposte
