// The built-in fight data's items: what the fighters equip, the stats that reach their
// loadouts, and the perk whose rule heals its wearer in a fight played headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <algorithm>

#include <pugixml.hpp>

#include "content/fight/rule_records.h"
#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "base/file_paths.h"
#include "data/game_constants.h"
#include "fight/controller/headless_fight.h"
#include "fight/fight_game_hosts.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/loadout_effects.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/setup/fight_data_reader.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"
#include "support/shipped_moves.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using namespace loadout_names;

std::filesystem::path FightDataItemsAssets() {
  const std::filesystem::path base = ::riposte::testing::SourceRoot();
  return base / "assets";
}

// The caller owns the document, so its nodes stay valid for as long as the test uses the returned
// data. EXPECT_TRUE records a failed load but does not leave the function, so Read still runs
// afterwards.
FightData ReadBuiltIn(pugi::xml_document& doc) {
  EXPECT_TRUE(doc.load_file((FightDataItemsAssets() / "data" / fight_data_names::kFile).c_str()));
  return FightDataReader::Read(doc.first_child());
}

// The result of TryGetStatValue is dropped. The starting -1 is what tells the tests that a loadout
// lacks the stat, so the helper suits only stats whose real value cannot be -1.
int32_t FightDataItemsStat(const FighterLoadout& l, const std::string& key) {
  int32_t v = -1;
  l.TryGetStatValue(key, v);
  return v;
}

TEST(FightDataItemsTest, FightersEquipTheirItemsAndCarryTheirStats) {
  pugi::xml_document doc;
  FightData data = ReadBuiltIn(doc);
  ASSERT_EQ(data.items.count("leech_charm"), 1u);
  const auto& ryo = data.fighters.at("ryo");
  ASSERT_NE(ryo->slotA, nullptr);
  EXPECT_EQ(ryo->slotA->Id, "iron_knuckles");
  EXPECT_NE(ryo->slotA, data.items.at("iron_knuckles")) << "each fighter wears an instance of its own";
  ASSERT_NE(ryo->slotC, nullptr);
  EXPECT_EQ(FightDataItemsStat(*ryo, kStat1), 40);
  EXPECT_EQ(FightDataItemsStat(*ryo, kStat4), 40);
  EXPECT_EQ(ryo->modelNames.size(), 2u);
  EXPECT_EQ(ryo->team ? ryo->team->name : "", Fighter::kTeamName);
  // Both opponents are equipped, and their stats differ from the player's.
  for (const char* id : {"ken", "gou"}) {
    const auto& l = data.fighters.at(id);
    EXPECT_FALSE(l->GetItems().empty()) << id;
    EXPECT_EQ(FightDataItemsStat(*l, kStat1), 25) << id;
  }
  EXPECT_EQ(FightDataItemsStat(*data.fighters.at("ken"), kStat5), 45);
  EXPECT_EQ(FightDataItemsStat(*data.fighters.at("gou"), kStat4), 80);

  // The charm's perk carries its rule: a hit on the wearer's opponent heals the wearer.
  const auto& charm = data.items.at("leech_charm");
  ASSERT_EQ(charm->FightDefinitions.size(), 1u);
  const auto rules = loadout_effects::RulesOf(charm->FightDefinitions[0].get());
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->GetId(), "leech_heal");
  ASSERT_EQ(rules[0]->GetFilters().size(), 1u);
  EXPECT_EQ(rules[0]->GetFilters()[0]->GetEventKind(), 7);
  ASSERT_EQ(rules[0]->GetActions().size(), 1u);

  // The players are keyed by the set-up's id, not by a fighter's. The owner is compared by
  // address, so the charm worn here has to share its definition object with the item in
  // data.items.
  const auto& rin = data.players.at("leech_duel");
  rin->RebuildEffects();
  const auto owners = loadout_effects::EffectOwners(*rin);
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0], charm->FightDefinitions[0].get());
}

// Four entries are wrong: the second item a, the power of item b, the equip of ghost and the equip
// without an item. Each accounts for one of the four error lines, but only the bad number also
// lands in data.refused.
TEST(FightDataItemsTest, BadItemsAndEquipmentAreSkippedWithAnError) {
  engine::LogCapture log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<d>
    <item id="a" category="weapon"/>
    <item id="a" category="armor"/>
    <item id="b" category="weapon" power="x"/>
    <fighter id="f" body="b.xml"><equip item="a"/><equip item="ghost"/><equip/></fighter>
  </d>)"));
  FightData data = FightDataReader::Read(doc.first_child());
  ASSERT_EQ(data.items.size(), 1u);
  EXPECT_EQ(data.items.at("a")->Category, "weapon") << "the first definition stays";
  const auto& f = data.fighters.at("f");
  ASSERT_NE(f->slotA, nullptr);
  EXPECT_EQ(f->GetItems().size(), 1u);
  // Item a has no stats in this document, so the lookup finds nothing and the helper's -1 remains.
  EXPECT_EQ(FightDataItemsStat(*f, kStat1), -1);
  // A stat that is not a number refuses the data, naming the item and the value.
  ASSERT_EQ(data.refused.size(), 1u);
  EXPECT_NE(data.refused.front().find("item b: power \"x\""), std::string::npos) << data.refused.front();
  EXPECT_GE(log.Count(engine::LogType::Error), 4u);
}

// Plays the leech duel in the shipped fight world, with or without the sources that let the fight
// read the rules of perks. A fatal failure in SetUp makes gtest skip the test body but still run
// TearDown.
class LeechDuelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(testing::StartShippedFightWorld(FightDataItemsAssets(), tempDir()));
  }
  void TearDown() override {
    // FightGameHosts is shared state reached through static calls, so sources filled in by a test
    // would outlast it. Clearing both keeps a later test from starting with perk rules switched
    // on.
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.effectSource = nullptr; });
    FightGameHosts::Modify([&](FightGameHosts& hosts) { hosts.ruleRuntime.rulesSource = nullptr; });
    testing::UnloadShippedMoves();
    EngineTest::TearDown();
  }

  struct Duel {
    int heals = 0;        // ticks at which the wearer's health went up
    int hitsLanded = 0;   // hits the opponent received
    bool finished = false;
  };

  // The leech duel played AI against AI.
  Duel Play(int32_t seed) {
    Duel duel;
    testing::ScopedFightHosts hosts;
    pugi::xml_document doc;
    FightData data = ReadBuiltIn(doc);
    // ASSERT_NE cannot be used in a function that returns a value, hence the EXPECT_NE and the
    // explicit return. The empty Duel has finished set to false, so the calling test fails on that
    // too.
    auto setup = data.FindSetup("leech_duel");
    EXPECT_NE(setup, nullptr);
    if (setup == nullptr) return duel;
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "leech_duel");
    player->autoControl = true;
    player->inputControl = false;
    // The vector is a copy but its pointers are not: autoControl is set on the loadouts that data
    // holds. Every call of Play reads its data anew, so the change does not carry over to the next
    // fight.
    std::vector<LoadoutPtr> opponents(setup->opponents.begin(), setup->opponents.end());
    for (LoadoutPtr& l : opponents) l->autoControl = true;
    float last = -1.0f;
    int round = 0;
    HeadlessFightOptions options;
    options.seed = seed;
    // The product is 36000 ticks, a ceiling that keeps a fight without an end from hanging the
    // test.
    options.maxTicks = 2 * 4 * 75 * 60;
    options.keepChecksums = false;
    // The input callback serves as an observer here and gives the fighters no input. It captures
    // locals of Play by reference, which works because the fight runs to its end before Play
    // returns.
    options.input = [&](FightController& c, int32_t) {
      // A new round fills health again: only a rise within a round is a heal.
      if (c.roundState.roundNumber != round) {
        round = c.roundState.roundNumber;
        last = -1.0f;
      }
      const float now = player->GetHealth();
      // The -1 in last means there is no earlier reading, so the first one in a round cannot
      // count. Health going from 60 to 65 between two calls adds one heal, whatever the amount; a
      // rise to maxHealth + 1 or more is not counted.
      if (last >= 0.0f && now > last && now < player->maxHealth + 1.0f) ++duel.heals;
      last = now;
      // Keeps the highest count seen, so a lower reading later in the fight cannot reduce it. The
      // opponent may be null and is then passed over.
      if (Fighter* o = c.GetOpponentFighter()) duel.hitsLanded = std::max(duel.hitsLanded, o->GetHitsReceived());
    };
    duel.finished = RunHeadlessFight(setup, player, opponents, options).finished;
    return duel;
  }
};

TEST_F(LeechDuelTest, ThePerkHealsItsWearerOnlyWhileItsRulesAreRead) {
  // The run without rules has to come first, because the sources filled in below stay until
  // TearDown. Both runs use seed 2, which leaves the rule sources as the intended difference
  // between them.
  const Duel without = Play(2);
  EXPECT_TRUE(without.finished);
  EXPECT_GT(without.hitsLanded, 0) << "the wearer's attacks reach the opponent";
  EXPECT_EQ(without.heals, 0) << "nothing else raises health in this fight";
  FightGameHosts::Modify([](FightGameHosts& hosts) { loadout_effects::FillRuleSources(hosts.ruleRuntime); });
  const Duel with = Play(2);
  EXPECT_TRUE(with.finished);
  EXPECT_GT(with.heals, 0);
}

}  // namespace
}  // namespace riposte
