// The served online groups: the raid bosses load through the content service and the game
// data's group reader as raid nodes with boss rounds, the game server reads the same bosses with
// the same numbers from the same table, and its raid script only adds their players.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "fight/runtime/raid_fight_setup.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/profile_rule_hooks.h"
#include "profile/raid_node.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/source_files.h"
#include "server/content_bosses.h"
#include "server/server_script.h"

namespace riposte {
namespace {

// Runs against the content folder of the source tree, loaded through the real content service, so
// an edit to the shipped raid data can fail these tests without any code change. The hooks and the
// content service are reached through static calls and outlive one test, which is why TearDown
// takes both down again.
class OnlineGroupsDataTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<ProfileRuleHooks>(); });
    std::string error;
    // A failure here leaves SetUp before StartGame runs. GoogleTest then skips the test body but
    // still calls TearDown, so the hooks are removed on that path too.
    ASSERT_TRUE(GameContent::Service()->LoadFolder(
        (testing::SourceRoot() / "assets/data/content").string(), error))
        << error;
    StartGame();
  }
  void TearDown() override {
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    ShippedDefinitionsTest::TearDown();
    GameContent::ResetForTests();
  }

  // Entries of other kinds are skipped silently by the cast, so a raid that loads as the wrong
  // type shows up only as a wrong count in the tests. The result keeps the order of groups and of
  // entries within them.
  static std::vector<std::shared_ptr<RaidBossDef>> Bosses() {
    std::vector<std::shared_ptr<RaidBossDef>> bosses;
    for (const EntryGroupPtr& group : GameData::GetSecondGroups()) {
      for (const auto& entry : group->Entries) {
        if (auto boss = std::dynamic_pointer_cast<RaidBossDef>(entry)) bosses.push_back(boss);
      }
    }
    return bosses;
  }
  // Maps text keys to their texts in one language file. A parse failure is recorded but does not
  // stop the test: pugixml's null nodes make the loop run zero times and the map comes back empty,
  // so the key checks fail as well. A repeated key keeps its last text.
  static std::map<std::string, std::string> Texts(const char* file) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(testing::ReadSourceFile(file).c_str())) << file;
    std::map<std::string, std::string> texts;
    for (pugi::xml_node text : doc.document_element().child("texts").children("text")) {
      texts[text.attribute("key").value()] = text.child_value();
    }
    return texts;
  }
};

TEST_F(OnlineGroupsDataTest, TheServedGroupHoldsTwoRaidBossesWithBossRounds) {
  // Has to be fatal, because the next line indexes the first group.
  ASSERT_EQ(GameData::GetSecondGroups().size(), 1u);
  const EntryGroupPtr group = GameData::GetSecondGroups()[0];
  EXPECT_EQ(group->Name, "raids");
  const auto bosses = Bosses();
  ASSERT_EQ(bosses.size(), 2u);
  const auto en = Texts("assets/data/languages/en.xml");
  const auto de = Texts("assets/data/languages/de.xml");
  int with_loot = 0;
  for (const auto& boss : bosses) {
    SCOPED_TRACE(boss->GetId());
    EXPECT_EQ(boss->GetType(), 21);
    EXPECT_TRUE(boss->IsUnlocked());
    EXPECT_GT(boss->GetMemberCount(), 1) << "a boss is fought by several players";
    EXPECT_GT(boss->GetCoolDownSeconds(), 0);
    EXPECT_GT(boss->GetSkipStepSeconds(), 0u);
    EXPECT_GT(boss->GetSkipStepGems(), 0u);
    // The loop below starts at the second tier and would pass on an empty list without checking
    // anything.
    ASSERT_FALSE(boss->GetPlaceRewards().empty());
    // Later tiers reach further places and pay less.
    for (std::size_t i = 1; i < boss->GetPlaceRewards().size(); ++i) {
      // The first number is the last place a tier reaches and the third its gems, as the server
      // comparison below shows. Both comparisons are strict: tiers reaching places 1 and 3 for 50
      // and 20 gems pass, while two tiers with equal gems fail.
      EXPECT_GT(boss->GetPlaceRewards()[i].first, boss->GetPlaceRewards()[i - 1].first);
      EXPECT_LT(boss->GetPlaceRewards()[i].third, boss->GetPlaceRewards()[i - 1].third);
    }
    ASSERT_EQ(boss->GetFightCount(), 1);
    const FightSetupPtr round = boss->GetFight(0);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->GetKind(), 21);
    ASSERT_TRUE(std::dynamic_pointer_cast<RaidFightSetup>(round));
    ASSERT_EQ(round->opponents.size(), 1u);
    // The upper bound is an equal share of the boss. With four members it is 0.25, so a factor of
    // 0.2 leaves room for all four to qualify, while 0.25 itself is already refused.
    const float factor = RaidBossDef::QualifyingFactorOf(*round);
    EXPECT_GT(factor, 0.0f);
    EXPECT_LT(factor, 1.0f / static_cast<float>(boss->GetMemberCount()))
        << "every member can qualify";
    const std::string loot = RaidBossDef::LootContainerOf(*round);
    // A boss without loot is allowed, but a container that is named must exist as a record in the
    // loaded content.
    if (!loot.empty()) {
      ++with_loot;
      EXPECT_TRUE(GameContent::Service()->FindRecord(loot)) << loot;
    }
    for (const auto* texts : {&en, &de}) EXPECT_TRUE(texts->contains(boss->GetCaptionAlias()));
  }
  // Counted over both bosses: exactly one of them names a loot container.
  EXPECT_EQ(with_loot, 1);
  for (const auto* texts : {&en, &de}) EXPECT_TRUE(texts->contains("raids_title"));
}

TEST_F(OnlineGroupsDataTest, TheServerReadsTheSameBossesFromTheServedTableAndItsScriptOnlyAddsPlayers) {
  const auto read = game_server::ContentBossReader::ReadFolder(
      (testing::SourceRoot() / "assets/data/content").string());
  ASSERT_FALSE(read.error) << *read.error;
  using W = game_server::RaidLine::What;
  // Boss lines are keyed by boss id, and a later line for the same id replaces the earlier one.
  // Place lines keep their table order, which the tier by tier comparison below depends on.
  std::map<std::int32_t, game_server::RaidLine> boss_lines;
  std::map<std::int32_t, std::vector<game_server::RaidLine>> places;
  for (const auto& line : read.lines) {
    if (line.what == W::Boss) boss_lines[line.boss] = line;
    if (line.what == W::Place) places[line.boss].push_back(line);
  }
  const auto bosses = Bosses();
  EXPECT_EQ(boss_lines.size(), bosses.size());
  for (const auto& boss : bosses) {
    SCOPED_TRACE(boss->GetBossId());
    // Fatal because the index operator on the next line would insert a blank line for an unknown
    // id and compare against that.
    ASSERT_TRUE(boss_lines.contains(boss->GetBossId()));
    const game_server::RaidLine& line = boss_lines[boss->GetBossId()];
    const FightSetupPtr round = boss->GetFight(0);
    ASSERT_TRUE(round);
    // The client's qualifying damage comes from the boss fighter's health, the server's from
    // its own: they must be the same health.
    EXPECT_EQ(line.hp, round->opponents[0]->maxHealthBase);
    EXPECT_EQ(line.hp, round->opponents[0]->raidValue);
    EXPECT_EQ(line.cooldown_s, boss->GetCoolDownSeconds());
    EXPECT_EQ(line.skip_step_s, static_cast<std::int32_t>(boss->GetSkipStepSeconds()));
    EXPECT_EQ(line.skip_gems, static_cast<std::int32_t>(boss->GetSkipStepGems()));
    // The client holds the limit in seconds and the server in milliseconds: 180 becomes 180000.
    EXPECT_EQ(line.time_ms, boss->GetTimeLimit() * 1000);
    EXPECT_EQ(line.members, boss->GetMemberCount());
    // Compared without tolerance, so both sides must arrive at the identical float.
    EXPECT_EQ(line.factor, RaidBossDef::QualifyingFactorOf(*round));
    const auto& tiers = boss->GetPlaceRewards();
    // Checked before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(places[boss->GetBossId()].size(), tiers.size());
    const std::string loot = RaidBossDef::LootContainerOf(*round);
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      const game_server::RaidLine& place = places[boss->GetBossId()][i];
      EXPECT_EQ(static_cast<float>(place.last_place), tiers[i].first) << i;
      EXPECT_EQ(static_cast<float>(place.rating), tiers[i].second) << i;
      EXPECT_EQ(place.gems, tiers[i].third) << i;
      // A place may go without loot, but it may not name a container other than the one in the
      // boss's round.
      EXPECT_TRUE(place.loot.empty() || place.loot == loot) << i;
    }
    EXPECT_EQ(loot.empty(), places[boss->GetBossId()][0].loot.empty())
        << "the first place gets the boss's loot container";
  }

  // The shipped script gives the bosses their players and timings, never bosses of its own.
  const auto script = game_server::ScriptReader::ReadText(
      testing::ReadSourceFile("server/scripts/raid_bosses.txt"));
  ASSERT_FALSE(script.error) << script.error->Text();
  std::size_t participants = 0;
  for (const auto& command : script.commands) {
    if (command.kind != game_server::ScriptCommand::Kind::Raid) continue;
    EXPECT_NE(command.raid.what, W::Boss);
    EXPECT_NE(command.raid.what, W::Place);
    // A wait is exempt from the boss lookup; the other raid commands must name a boss the served
    // table holds.
    if (command.raid.what == W::Wait) continue;
    EXPECT_TRUE(boss_lines.contains(command.raid.boss)) << "a player of an unknown boss " << command.raid.boss;
    if (command.raid.what == W::Participant) ++participants;
  }
  EXPECT_GE(participants, bosses.size()) << "every boss has a scripted player";
}

}  // namespace
}  // namespace riposte
