/*
 * Changes the saved profile through small actions that share one frame. ProfileActionStep::Start
 * stores the data, calls the subclass's Act and then finishes, so an Act may return early without
 * leaving the step open. Load mostly keeps attributes as text, and the Act methods expand many of
 * them against the stored Data through the helpers below, which is why Act must not run before the
 * common start. Where an Act needs the profile and none is loaded, that change is skipped. Screen
 * updates go through StepHooks.
 */
#include "quests/steps/profile_progress_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "content/rules/text_key.h"
#include "foundation/log.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_settings.h"
#include "profile/profile_value_names.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "rules/game_rules.h"

namespace riposte {

namespace n = script_names;

namespace {

std::string Text(const StepData& data, const std::string& source) {
  return TemplateText::GetText(StepTemplate(data), std::string_view(source));
}
double ProfileProgressStepsNumber(const StepData& data, const std::string& source) {
  return TemplateText::ExpandToDouble(StepTemplate(data), std::string_view(source));
}
// A rendered number cut to an int; what lies beyond the int range stops at its ends.
std::int32_t WholeNumber(double value) {
  // NaN and the infinities become 0 instead of going to an end of the range; clamp could not order
  // a NaN.
  if (!std::isfinite(value)) return 0;
  // Clamped before the cast, since converting an out-of-range double is undefined. 2.9 gives 2,
  // -2.9 gives -2 and 3e9 gives 2147483647.
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

}  // namespace

void RegisterProfileProgressSteps() {
  RegisterStepKind<SetProfileEntryStep>();
  RegisterStepKind<AddCurrencyStep>();
  RegisterStepKind<SelectListEntryStep>();
  RegisterStepKind<InventoryValueStep>();
  RegisterStepKind<ProfileListStep>();
  RegisterStepKind<SetProfileIntStep>();
  RegisterStepKind<ClearProfileListStep>();
  RegisterStepKind<SetProfileStringStep>();
  RegisterStepKind<SetProfileSwitchStep>();
  RegisterStepKind<SaveProfileStep>();
  RegisterStepKind<UnlockEntryStep>();
  RegisterStepKind<LoadProfileStep>();
  RegisterStepKind<AdvanceTutorialStep>();
}

// Finish is called here for every subclass, so an Act must not call it itself.
void ProfileActionStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  Act();
  Finish();
}

void SetProfileEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // One class serves two element names: the name registered for kKind adds the entry, and a
  // different name means removal.
  Adding = std::string_view(element.name()) == n::StepName(kKind);
  Active = element.attribute(n::kActive).as_bool(false);
  Name = element.attribute(n::kName).as_string("");
  Animate = element.attribute(n::kAnimate).as_bool(false);
  State = element.attribute(n::kState).as_string("");
  EntryValue = element.attribute(n::kEntryValue).as_string("");
}

// Updates the entry in the profile first, then brings an open list screen into line with it.
void SetProfileEntryStep::Act() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  const TextKey key(Text(Data, Name));
  const std::int32_t value = WholeNumber(ProfileProgressStepsNumber(Data, EntryValue));
  // The state is a number compared with a tolerance: 1.005 counts as set, while 0 and 2 do not.
  const bool stateFlag = std::fabs(ProfileProgressStepsNumber(Data, State) - 1.0) <= 0.01;
  // Must be read before SetEntry, because the comparison below needs the group's presence from
  // both sides of the change.
  const bool presentBefore = !profile->GetEntriesOfGroup(key.GetFirst()).empty();
  // The removing form is the adding form with nothing present: every record of the key goes.
  profile->SetEntry(&key, true, Adding, Active, stateFlag, value);
  profile->RequestSave(false);
  const bool presentAfter = !profile->GetEntriesOfGroup(key.GetFirst()).empty();
  StepHooks& hooks = StepHooks::Current();
  if (!hooks.HasEntryListScreen()) return;
  // The list is rebuilt only when the group gains its first entry or loses its last one. The
  // single view is updated in either case, after the rebuild.
  if (presentBefore != presentAfter) hooks.RebuildEntryList();
  hooks.UpdateEntryView(key.ToString(), Adding, Animate);
}

void AddCurrencyStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Type = element.attribute(n::kType).as_string("");
  Value = element.attribute(n::kValue).as_string("");
}

// Two type words address the coin and gem balances, and other text is taken as a counter's name.
// An empty type changes nothing. The amount is added as it is, so a negative one lowers the
// balance.
void AddCurrencyStep::Act() {
  const std::string type = Text(Data, Type);
  const std::int32_t amount = WholeNumber(ProfileProgressStepsNumber(Data, Value));
  if (const auto& profile = GameData::Profile()) {
    if (type == kCurrencyWord) {
      profile->SetCoins(profile->GetCoins() + amount);
    } else if (type == kGemsWord) {
      profile->SetGems(profile->GetGems() + amount, kGemReason);
    } else if (!type.empty()) {
      profile->AddCounterByName(type, amount);
    }
  }
  // Runs even when no balance changed.
  StepHooks::Current().RefreshHub();
  // Once at the start and once for the amount.
  if (!SoundName.empty()) PlaySound();
}

void SelectListEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Key = element.attribute(n::kKey).as_string("");
  // 90 frames become 1.5 seconds; a missing attribute gives 0.
  Count = element.attribute(n::kCount).as_float(0.0f) / 60.0f;
}

void SelectListEntryStep::Act() {
  const std::string key = Text(Data, Key);
  const auto& profile = GameData::Profile();
  // The comparison uses the text form TextKey produces, not the raw string, so the stored key is
  // rewritten only if the two forms differ.
  if (profile && !profile->GetPrimaryEntryKey().EqualsText(TextKey(key).ToString())) {
    profile->SetPrimaryEntryKeyText(key);
  }
  StepHooks& hooks = StepHooks::Current();
  // Scrolls even when the entry was selected already, so the step can also be used to bring it
  // into view.
  if (hooks.HasEntryListScreen()) hooks.ScrollToEntry(key, Count);
}

void InventoryValueStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
  Field = element.attribute(n::kField).as_string("");
  Value = element.attribute(n::kValue).as_string("");
}

// Sets the count outright rather than adding to it. An item that is not in the inventory is not
// created, and a field other than the amount is ignored; neither case requests a save.
void InventoryValueStep::Act() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  ItemRecordPtr item = profile->GetInventory().FindItem(Text(Data, Name));
  if (!item || Text(Data, Field) != kAmountField) return;
  item->SetCount(WholeNumber(ProfileProgressStepsNumber(Data, Value)));
  profile->RequestSave(false);
}

void ProfileListStep::Act() { GameRules::CountCounterGroup(); }

void SetProfileIntStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // Read as a plain integer at load, so unlike the text values of other steps it cannot hold a
  // template. Text that is no number reads as 0.
  Value = element.attribute(n::kValue).as_int(0);
  if (Value < 0) {
    Log::ErrorFormat("A refill count below 0: {0}; 0 is used", Value);
    Value = 0;
  }
}

void SetProfileIntStep::Act() {
  // The profile stops at the maximum and clears the refill times there.
  if (const auto& profile = GameData::Profile()) profile->SetEnergy(Value);
}

void ClearProfileListStep::Act() {
  Log::Warning("No configured profile section: nothing is reset");
}

void SetProfileStringStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

// The name is expanded when the step runs, so it can depend on the step's data.
void SetProfileStringStep::Act() {
  if (const auto& profile = GameData::Profile()) profile->SetProgressName(Text(Data, Name));
}

void SetProfileSwitchStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // A missing attribute takes the "on" word, so a bare element turns the mode on.
  Enabled = element.attribute(n::kEnabled).as_string(profile_value_names::kModeOn);
}

void SetProfileSwitchStep::Act() {
  if (const auto& profile = GameData::Profile()) {
    // Only an exact match with the "on" word enables the mode; other text, an empty one included,
    // turns it off.
    profile->SetAlternateMode(Text(Data, Enabled) == profile_value_names::kModeOn);
    profile->RequestSave(false);
  }
}

// Goes straight to the save hook, where other steps here leave a save request with the profile.
void SaveProfileStep::Act() { StepHooks::Current().SaveProfileNow(); }

void UnlockEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void UnlockEntryStep::Act() {
  // Unlocked names are the profile's keys.
  const auto& profile = GameData::Profile();
  // The name is used literally, without template expansion, and an empty one adds no key.
  if (profile && !Name.empty()) profile->AddKey(Name, true);
}

void LoadProfileStep::Act() { StepHooks::Current().LoadProfile(); }

void AdvanceTutorialStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Value = element.attribute(n::kValue).as_string("");
}

void AdvanceTutorialStep::Act() {
  // Never backwards; the profile tells the online state of a change.
  if (const auto& profile = GameData::Profile()) {
    // The word is converted to a tutorial state when the step runs, and is not expanded as a
    // template.
    profile->GetOptions().AdvanceTutorialState(ProfileSettings::ReadTutorialWord(Value));
  }
}

}  // namespace riposte
