/*
 * Changes player state from a script: variables, profile entries, recipes and shown hints, plus a
 * log line and a text expansion. Load stores the attributes as written, and the work is done in
 * Act, or in Start for the hint step. Steps that write to the profile skip the write when there is
 * none, and ask for a save after changes that are to last.
 */
#include "quests/internal/steps/variable_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "content/config/object_registry.h"
#include "content/rules/perk_scheme.h"
#include "data/xml_utils.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/feature_hints.h"
#include "quests/internal/script_names.h"
#include "quests/script_runtime.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

namespace n = script_names;

namespace {

// Keeps a missing attribute apart from an empty one: a missing one gives nullopt, one written as
// "" gives an empty string.
std::optional<std::string> OptionalText(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

}  // namespace

void RegisterVariableSteps() {
  RegisterStepKind<SetVariableStep>();
  RegisterStepKind<EnableItemUpgradesStep>();
  RegisterStepKind<ProfileAttributeStep>();
  RegisterStepKind<ExpandTextStep>();
  RegisterStepKind<ClearProfileValueStep>();
  RegisterStepKind<DisableRegistryEntryStep>();
  RegisterStepKind<LogInfoStep>();
  RegisterStepKind<MarkHintShownStep>();
}

void SetVariableStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
  Value = element.attribute(n::kValue).as_string("");
  // The codes are 0 for saved with the profile, 1 for temporary and 2 for stage. A missing or
  // unknown word leaves 0, also when the step is loaded again after holding another scope.
  Scope = 0;
  const pugi::xml_attribute scope = element.attribute(n::kScope);
  if (!scope) return;
  const std::string_view word = scope.value();
  if (word == kScopeProfile) {
    Scope = 0;
  } else if (word == kScopeTemporary) {
    Scope = 1;
  } else if (word == kScopeStage) {
    Scope = 2;
  } else {
    Log::ErrorFormat("Unknown variable scope '{0}': the variable is saved with the profile", word);
  }
}

void SetVariableStep::Act() {
  const TemplateData data = StepTemplate(Data);
  const std::string name = TemplateText::GetText(data, std::string_view(Name));
  const std::string value = TemplateText::GetValueText(data, std::string_view(Value));
  // Stage variables go to the running script and need no profile, so this case comes before the
  // profile test.
  if (Scope == 2) {
    // Stage locals are keyed as the profile keys its variables, so one lookup finds either.
    ScriptRuntime::Instance().SetRunningLocal(value, std::string(PlayerProfile::kVariablePrefix) + name);
    return;
  }
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->SetVariable(name, value, Scope);
  // A temporary variable is set on the profile too, but asks for no save.
  if (Scope == 0) profile->RequestSave(false);
}

void EnableItemUpgradesStep::Act() {
  if (const auto& profile = GameData::Profile()) {
    profile->SetShowUpgrades(true);
    profile->RequestSave(false);
  }
  // The panels are refreshed even when there is no profile to change.
  StepHooks::Current().RefreshInventoryPanels();
}

void ProfileAttributeStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
  Value = element.attribute(n::kValue).as_string("");
}

bool ProfileAttributeStep::IsElementName(const std::string& name) { return XmlUtils::IsElementName(name); }

void ProfileAttributeStep::Act() {
  // Name and Value are used as loaded, without template rendering, so a template left in Name is
  // tested literally. A bad name is refused before the profile is touched.
  if (!IsElementName(Name)) {
    Log::ErrorFormat("A profile entry needs an element name, not '{0}': nothing is written", Name);
    return;
  }
  const auto& profile = GameData::Profile();
  if (!profile) return;
  profile->SetNamedValue(Name, Value);
  profile->RequestSave(false);
}

void ExpandTextStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  First = OptionalText(element, n::kFirst);
  Second = OptionalText(element, n::kSecond);
  Third = OptionalText(element, n::kThird);
}

// The rendered texts are dropped, so the step matters only for what rendering itself does, in the
// order First, Second, Third.
void ExpandTextStep::Act() {
  const TemplateData data = StepTemplate(Data);
  for (const std::optional<std::string>* text : {&First, &Second, &Third}) {
    // An absent text is the renderer's empty template.
    (void)TemplateText::GetText(data, *text ? NullableText(std::string_view(**text)) : NullableText());
  }
}

void ClearProfileValueStep::Act() {
  if (const auto& profile = GameData::Profile()) {
    profile->SetDeadline(0);
    profile->RequestSave(false);
  }
}

void DisableRegistryEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void DisableRegistryEntryStep::Act() {
  const std::string name = TemplateText::GetText(StepTemplate(Data), std::string_view(Name));
  // The recipe stays registered and is only flagged; an unknown name changes nothing and is not
  // logged.
  if (Recipe* recipe = ObjectRegistry::Instance().FindRecipe(name)) recipe->disabled = true;
}

void LogInfoStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void LogInfoStep::Act() { Log::Info(std::string(kPrefix) + Name); }

void MarkHintShownStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Value = element.attribute(n::kValue).as_string("");
}

void MarkHintShownStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  FeatureHints::MarkShownByName(Value);
  Finish();
  // The hub is refreshed after Finish, so it follows whatever finishing sets off in the same call.
  // No member of the step is used from here on.
  StepHooks::Current().RefreshHub();
}

}  // namespace riposte
