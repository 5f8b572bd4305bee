/*
 * Leads the player to a product in the shop, and switches profile keys together with the shop
 * marks that depend on them. The product step resolves its tab and item first, then selects them
 * at once, at the next screen change, or through a switch that carries them along. The key step
 * changes the profile first and touches the catalog just when the profile reports a change.
 */
#include "quests/internal/steps/shop_steps.h"

#include <pugixml.hpp>

#include <string_view>
#include <utility>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "core/util/template_text.h"
#include "generic/name_code_table.h"
#include "profile/game_data.h"
#include "profile/offer_item.h"
#include "profile/player_profile.h"
#include "quests/internal/script_names.h"
#include "quests/internal/steps/step_support.h"

namespace riposte {

namespace n = script_names;

namespace {

constexpr int kShopStepsInventoryScreen = 3;

}  // namespace

void RegisterShopSteps() {
  RegisterStepKind<ShopProductCheckStep>();
  RegisterStepKind<ProfileFeatureStep>();
}

void ShopProductCheckStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Tab = element.attribute(kTabAttribute).as_string("");
  Product = element.attribute(n::kProduct).as_string("");
}

// Gives an empty id when no item was found; the tab is then still opened, with no entry named.
std::string ShopProductCheckStep::ItemId() const { return item_ ? item_->Id : std::string(); }

void ShopProductCheckStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  // Ends the wait of an earlier run before its code and item are replaced, so an old handler
  // cannot act on the new values.
  StopWaiting();
  const TemplateData template_data = StepTemplate(Data);
  code_ = NameCodeTable::Lookup(std::string_view(TemplateText::GetText(template_data, std::string_view(Tab))));
  itemId_ = TemplateText::GetText(template_data, std::string_view(Product));
  item_ = ShopCatalog::Instance().FindById(itemId_);
  StepHooks& hooks = StepHooks::Current();
  // The catalog comes first. The online packs are searched just when it has no such id and the
  // client is connected, and the first pack with the id wins.
  if (!item_) {
    const auto online = hooks.OnlineClient();
    if (online && online->IsConnected()) {
      for (const auto& pack : GameData::GetOnlinePacks()) {
        if (pack && pack->Id == itemId_) {
          item_ = pack;
          break;
        }
      }
    }
  }
  // A tab code of 0 does not take this way even with the view present; it goes on to the wait.
  if (const auto inventory = hooks.InventoryScreen(); inventory && code_ != 0) {
    inventory->SelectTab(code_, "");
    inventory->SelectEntry(ItemId());
    Finish();
    return;
  }
  onShop_ = hooks.CurrentScreen() == kShopStepsInventoryScreen;
  // Starts the wait before the switch is requested, so its change event is not missed. If the shop
  // is already current, no switch is made and the handler selects at the next change.
  WaitForScreen();
  if (onShop_) return;
  // A refused switch ends the step here, whereas ShowScreenTabStep goes on waiting.
  if (!hooks.ShowInventoryTab({code_, ItemId()})) {
    StopWaiting();
    Finish();
  }
}

void ShopProductCheckStep::OnScreenChanged() {
  if (onShop_) {
    // On the shop already: shown also without a tab.
    if (const auto inventory = StepHooks::Current().InventoryScreen()) {
      inventory->SelectTab(code_, "");
      inventory->SelectEntry(ItemId());
    }
  }
  Finish();
}

void ProfileFeatureStep::Load(const pugi::xml_node& element) {
  ScriptedStep::Load(element);
  Enabled = element.attribute(n::kEnabled).as_string(kOnText);
  Key = element.attribute(n::kKey).as_string("");
}

void ProfileFeatureStep::Start(StepData data) {
  ScriptedStep::Start(std::move(data));
  const TemplateData template_data = StepTemplate(Data);
  const std::string key = TemplateText::GetText(template_data, std::string_view(Key));
  const std::string mode = TemplateText::GetText(template_data, std::string_view(Enabled));
  if (const auto& profile = GameData::Profile()) {
    // Just the exact text kOnText adds the key; any other text, an empty one included, removes it.
    if (mode == kOnText) {
      // The shop is updated on a true result alone, so a call that changed nothing does not mark
      // the items again.
      if (profile->AddKey(key, true)) ApplyShopUnlocks(key, true);
    } else if (profile->RemoveKey(key)) {
      ApplyShopUnlocks(key, false);
    }
  }
  Finish();
}

void ProfileFeatureStep::ApplyShopUnlocks(const std::string& key, bool unlock) {
  // An item without an unlock key has an empty one, so an empty key would match all of those in
  // the loop below.
  if (key.empty()) return;
  ShopCatalog& catalog = ShopCatalog::Instance();
  if (!unlock) {
    catalog.ClearNewForKey(key);
    return;
  }
  const auto& profile = GameData::Profile();
  const std::int32_t level = profile ? profile->GetLevel() : 0;
  // Without a profile just an empty unlock key passes, and the level above counts as 0.
  const ShopCatalog::KeyTest known = [&profile](const std::string& unlockKey) {
    return profile ? profile->IsEmptyOrKnown(unlockKey) : unlockKey.empty();
  };
  for (const auto& item : catalog.Products()) {
    if (!item || item->UnlockKey != key) continue;
    // An offer is marked whatever the player's level; any other item at its own level only.
    ShopCatalog::MarkNew(item, true, item->Category == OfferItem::kOfferCategory ? item->PlayerLevel : level, known);
  }
}

}  // namespace riposte
