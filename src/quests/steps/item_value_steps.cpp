/*
 * Script steps that change the player's profile and inventory. Load() keeps the script's
 * attributes, and Act() applies them to the profile that GameData currently holds. GiveItemsStep
 * and SetProfileResourceStep expand their templates only in Act(), because the values depend on
 * the data of the run. Several steps end with a save request to the profile, while the coin
 * settings and the restart save through StepHooks, which also refreshes what is on screen.
 */
#include "quests/internal/steps/item_value_steps.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "foundation/log.h"
#include "generic/profile_timers.h"
#include "platform/engine/color_utility.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"
#include "rules/game_rules.h"

namespace riposte {

namespace n = script_names;

namespace {

// Expands the template against the run's data and reads the result as a number, so a script may
// give a literal or a template for the same attribute.
double Number(const StepData& data, const std::string& source) {
  return TemplateText::ExpandToDouble(StepTemplate(data), std::string_view(source));
}

// The level record of the product for the level, when the product has one.
std::optional<ShopItemLevel> LevelRecord(const ShopItem& product, std::int32_t level) {
  // Level 0 stands for "no level given" in GiveItemsStep, so it must not match a record. The match
  // is on the record's own ItemLevel, not on its position in the list.
  if (level <= 0) return std::nullopt;
  for (const ShopItemLevel& record : product.GetLevels()) {
    if (record.Values.ItemLevel == level) return record;
  }
  return std::nullopt;
}

}  // namespace

void RegisterItemValueSteps() {
  RegisterStepKind<GiveItemsStep>();
  RegisterStepKind<NormalizeItemLevelsStep>();
  RegisterStepKind<SetProfileDeadlineStep>();
  RegisterStepKind<SetProfileValueStep>();
  RegisterStepKind<RemoveProfileEntryStep>();
  RegisterStepKind<SaveAndRestartStep>();
  RegisterStepKind<SetProfileColorStep>();
  RegisterStepKind<SetProfileResourceStep>();
  RegisterStepKind<NoOpStep>();
  RegisterStepKind<ProfileFlagStep>();
}

// All three stay unexpanded texts here; Act() turns Equip and Count into numbers for each run.
void GiveItemsStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Id = element.attribute(n::kId).as_string("");
  Equip = element.attribute(n::kEquip).as_string("");
  Count = element.attribute(n::kCount).as_string("");
}

// Gives, takes or equips one product. A positive count gives; a negative count takes from an owned
// item; a count of 0 on an owned item equips it when Equip is above 0, and otherwise resets its
// bought count.
void GiveItemsStep::Act() {
  const std::string text = TemplateText::GetText(StepTemplate(Data), std::string_view(Id));
  // The text is a product id with an optional level after a bar: "sword|3" gives "sword" and level
  // 3. Without a bar, find() returns npos and substr() keeps the whole text. A level that does not
  // parse stays 0, which means no level.
  const std::size_t bar = text.find('|');
  const std::string productId = text.substr(0, bar);
  std::int32_t level = 0;
  if (bar != std::string::npos) {
    std::int32_t parsed = 0;
    if (engine::TryParseInt32(std::string_view(text).substr(bar + 1), engine::NumberStyles::Integer, parsed)) level = parsed;
  }
  const ShopItemPtr product = ShopCatalog::Instance().FindById(productId);
  if (!product) {
    Log::ErrorFormat("No product '{0}' (level {1}) to give", text, level);
    return;
  }
  const auto& profile = GameData::Profile();
  if (!profile) return;
  // Looked up before anything changes. A level the product has no record for leaves this empty,
  // and the item is then given without touching its level.
  const std::optional<ShopItemLevel> levelRecord = LevelRecord(*product, level);
  const bool equip = Number(Data, Equip) > 0.0;
  // The fraction is cut toward zero and the result held to the 32-bit range before the cast, since
  // casting a double outside that range is undefined. So 2.7 gives 2 and -2.7 gives -2, while NaN
  // or infinity counts as 0.
  const double countValue = Number(Data, Count);
  const std::int32_t count =
      std::isfinite(countValue) ? static_cast<std::int32_t>(std::clamp(std::trunc(countValue), -2147483648.0, 2147483647.0)) : 0;
  StepHooks& hooks = StepHooks::Current();
  // Comes before the branches below, so that the product is equipped or given only after the
  // others of its kind are off.
  if (equip) GameData::UnequipOthersOfKind(product);
  const ItemRecordPtr owned = GameData::FindInventoryItem(product->Id);
  if (owned && count <= 0) {
    if (count < 0) {
      GameData::RemoveItems(owned, -count);
    } else if (equip) {
      // The inventory screen is turned to the product only if SetEquipped() reports success.
      if (GameData::SetEquipped(owned, true, true)) hooks.ShowInventoryProduct(product->Id);
      return;
    }
    if (!equip) {
      product->SetBoughtCount(0);
      profile->WriteBoughtItems();
      profile->RequestSave(false);
    }
    return;
  }
  // Reached with a negative count only when the item is not owned, as the owned case has returned
  // above.
  if (count < 0) {
    // Taking what the player does not own changes nothing.
    Log::WarningFormat("No '{0}' owned to take {1} from", product->Id, -count);
    return;
  }
  // Gets positive counts, and also a count of 0 when the product is not owned yet. Equipping is
  // left to GiveItem() through the equip argument.
  const ItemRecordPtr record = GameData::GiveItem(product, count, 0, equip, true);
  if (record && levelRecord) {
    // The level has to be set before RecomputeVariant(), which works on the record as it stands.
    record->SetUpgraded(true);
    record->SetLevel(levelRecord->Values.ItemLevel);
    record->RecomputeVariant(profile->GetProtectedInt());
  }
  // Only a bought count of 0 is raised, so a product already counted keeps its number. With a
  // PlayerLevel of 5 and a profile value of 7, a count of 0 becomes 1 and a count of 4 stays 4.
  if (product->PlayerLevel <= profile->GetProtectedInt() && product->GetBoughtCount() == 0) {
    product->SetBoughtCount(1);
    profile->WriteBoughtItems();
  }
  profile->RequestSave(false);
  // Done last, so the panels are redrawn from the record with its new level and variant.
  if (levelRecord) hooks.RefreshInventoryPanels();
}

void NormalizeItemLevelsStep::Act() {
  if (const auto& profile = GameData::Profile()) {
    profile->GetInventory().NormalizeLevels();
    profile->RequestSave(false);
  }
}

void SetProfileDeadlineStep::Act() { GameData::StartDeadline(); }

void SetProfileValueStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  // A script without the attribute gives -1, which Act() passes on as it is.
  Precision = element.attribute(n::kPrecision).as_int(-1);
  Format = element.attribute(n::kFormat).as_string("");
}

void SetProfileValueStep::Act() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  // The old scale must be read before SetCoinScale() replaces it; RescaleCoins() below needs it to
  // convert the balance the player already has.
  const std::int32_t previous = profile->GetCoinScale();
  profile->SetCoinScale(Precision);
  profile->SetCoinImage(Format);
  ShopItem::RoundAllPrices(Precision);
  profile->RescaleCoins(previous);
  StepHooks& hooks = StepHooks::Current();
  hooks.RefreshHub();
  // Screens other than kKeptScreen are reloaded so that they show the new prices and coin image.
  if (hooks.CurrentScreen() != kKeptScreen) hooks.ReloadScreen();
  hooks.SaveProfileNow();
}

void RemoveProfileEntryStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Id = element.attribute(n::kId).as_string("");
}

void RemoveProfileEntryStep::Act() {
  const auto& profile = GameData::Profile();
  if (!profile) return;
  ProfileTimers& timers = profile->GetValueStore();
  // An unknown name returns early, so the store is not compacted and no save is requested for
  // nothing.
  if (!timers.FindByName(Id)) return;
  timers.RemoveByName(Id);
  timers.Compact();
  profile->RequestSave(false);
}

// The profile is saved first, so the restart finds the changes of earlier steps. The step finishes
// before the restart is requested.
void SaveAndRestartStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  StepHooks& hooks = StepHooks::Current();
  hooks.SaveProfileNow();
  Finish();
  hooks.RestartGame(kReason);
}

void SetProfileColorStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Colour = engine::Color();
  // A text that does not parse leaves all four parts at 0.
  if (!engine::ColorUtility::TryParseHtmlString(element.attribute(n::kColor).as_string(kDefaultColor), Colour)) {
    // Clears whatever a failed parse may have written into Colour.
    Colour = engine::Color();
  }
}

void SetProfileColorStep::Act() {
  if (const auto& profile = GameData::Profile()) {
    profile->SetTagColor(Colour);
    profile->RequestSave(false);
  }
}

void SetProfileResourceStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Resource = element.attribute(n::kResource).as_string("");
}

void SetProfileResourceStep::Act() {
  const std::string name = TemplateText::GetText(StepTemplate(Data), std::string_view(Resource));
  const auto& profile = GameData::Profile();
  // A name the rules do not know leaves the profile's current resource in place and requests no
  // save.
  if (!profile || !GameRules::ResourceExists(name)) return;
  profile->SetResourceName(name);
  profile->RequestSave(false);
}

// Skips ScriptedStep::Start(), so the data passed in is not stored.
void NoOpStep::Start(StepData) { Finish(); }

void ProfileFlagStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Value = element.attribute(n::kValue).as_bool(false);
}

void ProfileFlagStep::Act() {
  if (const auto& profile = GameData::Profile()) {
    profile->SetFeatureFlag(Value);
    profile->RequestSave(false);
  }
  StepHooks& hooks = StepHooks::Current();
  // Runs after the flag is set, so the panels of the open screen pick up the new value.
  if (hooks.CurrentScreen() == kFlagScreen) hooks.RefreshScreenPanels();
}

}  // namespace riposte
