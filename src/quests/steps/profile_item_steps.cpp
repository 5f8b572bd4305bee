/*
 * Script steps that each complete inside their own Start. Load copies XML attributes into fields,
 * mostly as unexpanded text; Start then hands the data to ScriptedStep::Start, resolves any
 * templates against the stored Data, makes one change and calls Finish. That order matters because
 * StepTemplate reads Data, which the common start fills. The changes go to the player profile, the
 * shop catalog's items or the screens, the last through StepHooks. A missing profile, product or
 * list entry skips the change but still reaches Finish.
 */
#include "quests/internal/steps/profile_item_steps.h"

#include <pugixml.hpp>

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "content/config/object_registry.h"
#include "content/items/shop_catalog.h"
#include "foundation/log.h"
#include "generic/profile_timers.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "rules/game_rules.h"
#include "ui/widgets/screen_note_list.h"

namespace riposte {

namespace n = script_names;

void RegisterProfileItemSteps() {
  RegisterStepKind<EnableSecondSwitchStep>();
  RegisterStepKind<StartScriptStep>();
  RegisterStepKind<ProductActionStep>();
  RegisterStepKind<SetTimerStep>();
  RegisterStepKind<RemoveScreenNoteStep>();
  RegisterStepKind<FinishAtOnceStep>();
  RegisterStepKind<SetTutorialTextStep>();
  RegisterStepKind<SetItemPartValueStep>();
  RegisterStepKind<SelectContentEntryStep>();
}

// The switch only ever goes on here. When it is already on, or no profile is loaded, nothing is
// saved or redrawn and the step just finishes.
void EnableSecondSwitchStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const auto& profile = GameData::Profile();
  if (profile && !profile->IsPanelSwitch()) {
    profile->SetPanelSwitch(true);
    profile->RequestSave(false);
    // Refreshed after the flag is set, so panels that read the flag see the new value.
    StepHooks::Current().RefreshInventoryPanels();
  }
  Finish();
}

void StartScriptStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

// Name is used as written, with no template expansion, and the stage is started before this step
// reports its own finish.
void StartScriptStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  GameData::StartStage(Name, true);
  Finish();
}

void ProductActionStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
  const std::string_view action = element.attribute(n::kAction).as_string("");
  // 0 stands for a word that matches none of the three. A match gives its position plus one, so
  // the second entry of kActionWords yields 2; reordering that table changes which operation
  // scripts trigger.
  Operation = 0;
  for (int i = 0; i < 3; ++i) {
    if (action == kActionWords[i]) Operation = i + 1;
  }
}

void ProductActionStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string id = TemplateText::GetValueText(StepTemplate(Data), std::string_view(Name));
  // An id the catalog does not know is skipped without a log line.
  if (std::shared_ptr<ShopItem> product = ShopCatalog::Instance().FindById(id)) {
    GameRules::PerformItemAction(product, nullptr, Operation, 1, {});
  }
  Finish();
}

void SetTimerStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
  Value = element.attribute(n::kValue).as_string("");
}

// Value is a template evaluated on every start, while Name is taken literally as the timer's key.
void SetTimerStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const double seconds = TemplateText::ExpandToDouble(StepTemplate(Data), std::string_view(Value));
  // The fraction is dropped; a number beyond the clock's range is no timer.
  if (const auto& profile = GameData::Profile(); profile && std::isfinite(seconds) && std::fabs(seconds) < 1e15) {
    // Stored as an absolute clock time, not as a duration. With the clock at 1000, "90.7" gives
    // 1090 and "-5.9" gives 995, because truncation goes toward zero. The range test above must
    // come first, since casting a double that does not fit the integer is undefined.
    profile->GetValueStore().AddNew(Name, GameData::GetClock() + static_cast<std::int64_t>(std::trunc(seconds)));
    profile->RequestSave(false);
  }
  Finish();
}

void RemoveScreenNoteStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Name = element.attribute(n::kName).as_string("");
}

void RemoveScreenNoteStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // The name is expanded first, so the step's data can decide which note is removed.
  ScreenNoteList::Instance().Remove(TemplateText::GetText(StepTemplate(Data), std::string_view(Name)));
  Finish();
}

void FinishAtOnceStep::Start(StepData) {
  // No common start: the data stays what an earlier run stored.
  Finish();
}

void SetTutorialTextStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Value = element.attribute(n::kValue).as_string("");
}

void SetTutorialTextStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const auto& profile = GameData::Profile();
  // An equal text is left alone, which avoids a save request for no change.
  if (profile && profile->GetOptions().GetText() != Value) {
    profile->GetOptions().SetText(Value);
    profile->RequestSave(false);
  }
  Finish();
}

void SetItemPartValueStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  ItemId = element.attribute(n::kItemId).as_string("");
  Part = element.attribute(n::kPart).as_string("");
  Value = element.attribute(n::kValue).as_string("");
}

// Writes one value into the parts of an item the player owns. The item's own XML is edited in
// place, so no separate copy has to be stored back.
void SetItemPartValueStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const std::string text = TemplateText::GetText(StepTemplate(Data), std::string_view(ItemId));
  const std::size_t bar = text.find('|');
  // With no bar, find returns npos and substr keeps the whole text. "sword|3" gives the product
  // "sword" and the number 3; the number only appears in the error line below.
  const std::string productId = text.substr(0, bar);
  // A second part that is not a whole number reads as 0.
  int number = 0;
  if (bar != std::string::npos &&
      !engine::TryParseInt32(std::string_view(text).substr(bar + 1), engine::NumberStyles::Integer, number)) {
    number = 0;
  }
  std::shared_ptr<ShopItem> product = ShopCatalog::Instance().FindById(productId);
  const auto& profile = GameData::Profile();
  if (!product) {
    Log::ErrorFormat("Part value step: no product '{0}' ({1})", text, number);
  } else if (ItemRecordPtr owned = profile ? profile->GetInventory().FindById(product.get()) : nullptr) {
    std::string value = Value;
    // This reserved word is replaced by a number looked up from the profile at this moment; other
    // values are written as they stand.
    if (value == kLevelValue) {
      value = engine::FormatInt(ObjectRegistry::Instance().GetValueById(profile->GetProtectedInt()));
    }
    int changed = 0;
    // A missing parts element gives an empty range, so the loop does not run and changed stays 0.
    for (pugi::xml_node part : owned->GetElement().child(kPartsElement).children()) {
      if (Part != kEveryPart && Part != part.attribute(n::kName).as_string("")) continue;
      pugi::xml_attribute attribute = part.child(kValueElement).attribute(kValueAttribute);
      // Only an attribute that exists is overwritten. pugixml returns empty handles for a missing
      // child or attribute, so the chain above needs no checks of its own.
      if (!attribute) continue;
      attribute.set_value(value.c_str());
      ++changed;
    }
    // Counts the attributes written, even if the new text equals the old one. Without a write
    // there is neither a save mark nor a display.
    if (changed > 0) {
      profile->MarkSaveRequested();
      StepHooks::Current().ShowInventoryProduct(product->Id);
    }
  }
  Finish();
}

// Picks the entry of the first category with the lowest number. The comparison is strict, so of
// the numbers 4, 2, 2 the earlier 2 wins.
void SelectContentEntryStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StepHooks& hooks = StepHooks::Current();
  std::string chosen;
  float best = std::numeric_limits<float>::max();
  for (const StepHooks::ContentListEntry& entry : hooks.ContentEntries()) {
    if (entry.category == kFirstCategory && entry.number < best) {
      best = entry.number;
      chosen = entry.id;
    }
  }
  // Also called when no entry qualified; the id is then an empty string.
  hooks.SetFirstSelection(chosen);
  Finish();
}

}  // namespace riposte
