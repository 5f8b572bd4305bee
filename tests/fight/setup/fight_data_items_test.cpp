// The built-in fight data's items: what the fighters equip, the stats that reach their
// loadouts, and the perk whose rule heals its wearer in a fight played headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <pugixml.hpp>

#include "content/fight/rule_records.h"
#include "content/items/item_definition.h"
#include "content/items/shop_item.h"
#include "fight/controller/headless_fight.h"
#include "fight/fighter/fighter.h"
#include "fight/loadout/loadout_effects.h"
#include "fight/moves/move_data.h"
#include "fight/moves/move_frames.h"
#include "fight/runtime/rule_runtime.h"
#include "fight/setup/fight_data_reader.h"
#include "platform/engine/debug.h"
#include "support/engine_fixture.h"
#include "support/fight_fakes.h"

namespace riposte {
namespace {

using namespace loadout_names;

std::filesystem::path Assets() {
  const char* root = std::getenv("RIPOSTE_SOURCE_DIR");
  const std::filesystem::path base =
      root ? std::filesystem::path(root)
           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  return base / "assets";
}

FightData ReadBuiltIn(pugi::xml_document& doc) {
  EXPECT_TRUE(doc.load_file((Assets() / "data" / fight_data_names::kFile).c_str()));
  return FightDataReader::Read(doc.first_child());
}

int32_t Stat(const FighterLoadout& l, const std::string& key) {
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
  EXPECT_EQ(Stat(*ryo, kStat1), 40);
  EXPECT_EQ(Stat(*ryo, kStat4), 40);
  EXPECT_EQ(ryo->modelNames.size(), 2u);
  EXPECT_EQ(ryo->team ? ryo->team->name : "", Fighter::kTeamName);
  // Both opponents are equipped, and their stats differ from the player's.
  for (const char* id : {"ken", "gou"}) {
    const auto& l = data.fighters.at(id);
    EXPECT_FALSE(l->GetItems().empty()) << id;
    EXPECT_EQ(Stat(*l, kStat1), 25) << id;
  }
  EXPECT_EQ(Stat(*data.fighters.at("ken"), kStat5), 60);
  EXPECT_EQ(Stat(*data.fighters.at("gou"), kStat4), 80);

  // The charm's perk carries its rule: a hit by the wearer, healing the wearer.
  const auto& charm = data.items.at("leech_charm");
  ASSERT_EQ(charm->FightDefinitions.size(), 1u);
  const auto rules = loadout_effects::RulesOf(charm->FightDefinitions[0].get());
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->GetId(), "leech_heal");
  ASSERT_EQ(rules[0]->GetFilters().size(), 1u);
  EXPECT_EQ(rules[0]->GetFilters()[0]->GetEventKind(), 7);
  ASSERT_EQ(rules[0]->GetActions().size(), 1u);

  const auto& rin = data.players.at("leech_duel");
  rin->RebuildEffects();
  const auto owners = loadout_effects::EffectOwners(*rin);
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0], charm->FightDefinitions[0].get());
}

TEST(FightDataItemsTest, BadItemsAndEquipmentAreSkippedWithAnError) {
  engine::LogCapture log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<d>
    <item id="a" category="weapon" power="x"/>
    <item id="a" category="armor"/>
    <fighter id="f" body="b.xml"><equip item="a"/><equip item="ghost"/><equip/></fighter>
  </d>)"));
  FightData data = FightDataReader::Read(doc.first_child());
  ASSERT_EQ(data.items.size(), 1u);
  EXPECT_EQ(data.items.at("a")->Category, "weapon") << "the first definition stays";
  const auto& f = data.fighters.at("f");
  ASSERT_NE(f->slotA, nullptr);
  EXPECT_EQ(f->GetItems().size(), 1u);
  EXPECT_EQ(Stat(*f, kStat1), -1) << "a stat that is not a whole number is not read";
  EXPECT_GE(log.Count(engine::LogType::Error), 4u);
}

class LeechDuelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    const std::filesystem::path fights = Assets() / "data" / "fights";
    MoveData::SetFrameLoader([fights](const std::string& path) -> std::shared_ptr<const StoredFrames> {
      std::ifstream in(fights / std::filesystem::path(path).filename(), std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (bytes.empty()) return nullptr;
      return std::make_shared<const StoredFrames>(FramesReader::Parse(bytes));
    });
    pugi::xml_document definitions;
    ASSERT_TRUE(definitions.load_file((fights / "fight_definitions.xml").c_str()));
    FightStatics::ReloadFrom(definitions);
  }
  void TearDown() override {
    RuleRuntime::SetEffectSource(nullptr);
    RuleRuntime::SetRulesSource(nullptr);
    FightStatics::Clear();
    MoveData::SetFrameLoader(nullptr);
    engine::testing::EngineTest::TearDown();
  }

  // The leech duel with the player punching on a fixed beat; counts the ticks at which the
  // player's health went up.
  int PlayCountingHeals() {
    testing::ScopedFightHosts hosts;
    pugi::xml_document doc;
    FightData data = ReadBuiltIn(doc);
    auto setup = data.FindSetup("leech_duel");
    EXPECT_NE(setup, nullptr);
    if (setup == nullptr) return -1;
    LoadoutPtr player = FightDataReader::ClonePlayer(data, "leech_duel");
    float last = -1.0f;
    int heals = 0;
    hits = 0;
    HeadlessFightOptions options;
    options.seed = 3;
    options.maxTicks = 2400;
    options.keepChecksums = false;
    options.input = [&](FightController& c, int32_t tick) {
      Fighter* f = c.GetPlayerFighter();
      if (f == nullptr) return;
      const float now = player->GetHealth();
      if (last >= 0.0f && now > last) ++heals;
      last = now;
      if (tick % 45 == 20) {
        f->PlayMoveByName("punch", f->GetFacing());
      }
      if (Fighter* o = c.GetOpponentFighter(); o != nullptr && tick % 45 == 0) {
        o->PlayMoveByName("punch", o->GetFacing());
      }
    };
    HeadlessFightResult result = RunHeadlessFight(setup, player, setup->opponents, options);
    hits = setup->opponents[0]->GetHealth() < setup->opponents[0]->maxHealth ? 1 : 0;
    return heals;
  }
  int hits = 0;
};

TEST_F(LeechDuelTest, ThePerkHealsItsWearerOnlyWhileItsRulesAreRead) {
  const int without = PlayCountingHeals();
  EXPECT_EQ(without, 0) << "nothing else raises health in this fight";
  loadout_effects::InstallRuleSources();
  const int with = PlayCountingHeals();
  EXPECT_EQ(hits, 1) << "the player's punches reach the opponent";
  EXPECT_GT(with, 0);
}

}  // namespace
}  // namespace riposte
