/*
 * Puts the game rules' own hooks into the shared host records, loads two small XML definitions
 * into process-wide registries, then gives the profile its dust and its sword, so a derived test
 * starts with recipes it can run. The hooks go in before the definitions are loaded, and the perks
 * before the recipes that name them. TearDown empties the registries before the base fixture takes
 * down the profile.
 */
#pragma once
// The shop profile with two perks and two perk schemes on an owned sword and 5 dust, for the
// item processes and the game state's item jobs over them. Header-only.
#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/content_hosts.h"
#include "content/items/record_list.h"
#include "content/rules/rule_hooks.h"
#include "content/rules/rule_state.h"
#include "fight/fight_game_hosts.h"
#include "fight/loadout/loadout_sources.h"
#include "profile/game_data.h"
#include "profile/inventory.h"
#include "profile/item_record.h"
#include "profile/profile_hosts.h"
#include "profile/profile_rule_hooks.h"
#include "rules/game_rules.h"
#include "tests/support/shop_profile_fixture.h"

namespace riposte::testing {

// The recipes below offer keen and stout; bond, the set perk, is in neither offer list.
inline constexpr const char* kItemProcessPerks = R"(<items>
  <item name="keen" details="Sharper"><vars always="1" rate="1"/></item>
  <item name="stout" details="Tougher"><vars always="1"/></item>
  <item name="bond" kind="setPerk" set="guardian" details="Together"><vars always="1"/></item>
</items>)";

// "hone" gives one perk at once for 2 dust; "temper" after 100 s for 1 dust, skip price 7 gems.
inline constexpr const char* kItemProcessRegistry = R"(<registry><recipes>
  <recipe name="hone">
    <categories><category category="weapon" track="t" perks="1"/></categories>
    <tracks><track name="t"><entry dust="2"/></track></tracks>
    <rules><rule><offers><perk id="keen"><values power="?eval[2+3]"/></perk><perk id="stout"/></offers></rule></rules>
  </recipe>
  <recipe name="temper">
    <categories><category category="weapon" track="t" perks="2"/></categories>
    <tracks><track name="t"><entry duration="100" skipPrice="7" dust="1"/></track></tracks>
    <rules><rule><offers><perk id="keen"/><perk id="stout"/></offers></rule></rules>
  </recipe>
</recipes></registry>)";

class ItemProcessProfileTest : public ShopProfileTest {
 protected:
  void SetUp() override {
    ShopProfileTest::SetUp();
    // Each Modify here assigns one member of its record, so what the base fixture put in the
    // others stays.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<ProfileRuleHooks>(); });
    ProfileHosts::Modify(
        [](ProfileHosts& hosts) { hosts.processCompletion = &GameRules::CompleteDueProcesses; });
    FightGameHosts::Modify([](FightGameHosts& hosts) { hosts.loadout = GameRules::ItemLoadoutSources(); });
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.objectRegistry = GameRules::ItemProcessRegistryHooks(); });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.purchases = GameRules::ProfilePurchaseHooks(); });
    // A fatal assertion in SetUp skips the test body, but TearDown still runs, so it has to cope
    // with a half-built state.
    ASSERT_TRUE(perks_.load_string(kItemProcessPerks));
    RecordList::Instance().LoadDefinitions(perks_.child("items"));
    ASSERT_TRUE(registry_.load_string(kItemProcessRegistry));
    ObjectRegistry::Instance().Load(&registry_);
    // The counter definitions are read after the registry.
    RuleState::CounterNames() = {"dust"};
    // Enough for both recipes in one test: two runs of hone take 4 and the last 1 pays for a
    // temper.
    profile_->SetCounterByName("dust", 5);
    record_ = GameData::GiveItem("sword", 1);
    ASSERT_TRUE(record_);
  }
  void TearDown() override {
    // The hooks leave the record first, so they are no longer there when the registry is cleared.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.objectRegistry = {}; });
    ObjectRegistry::Instance().Clear();
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.processCompletion = nullptr; });
    LoadoutSources::Reset();
    RecordList::Instance().Clear();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    ShopProfileTest::TearDown();
  }
  // Counts over the whole recorded list, not since the last call: with 3, 5, 3 fired, Fired(3) is
  // 2 and Fired(4) is 0.
  int Fired(int trigger) { return static_cast<int>(std::count(scripts_->fired.begin(), scripts_->fired.end(), trigger)); }

  // Held as members because the registries are loaded from their nodes: they outlive TearDown,
  // where the registries are cleared.
  pugi::xml_document perks_, registry_;
  ItemRecordPtr record_;
};

}  // namespace riposte::testing
