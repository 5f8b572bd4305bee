// The shipped map document: each kind of content the readers take is present and read as meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/config/fight_modifier.h"
#include "content/config/modifier_kinds.h"
#include "content/content_hosts.h"
#include "content/fight/rule_conditions.h"
#include "content/fight/tracked_entries.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/reward_bundle.h"
#include "fight/runtime/raid_fight_setup.h"
#include "fight/setup/fight_setup.h"
#include "profile/entry_group.h"
#include "content/rules/rule_hooks.h"
#include "profile/game_data.h"
#include "profile/item_record.h"
#include "profile/map_node.h"
#include "profile/profile_rule_hooks.h"
#include "profile/player_profile.h"
#include "profile/raid_node.h"
#include "profile/sequential_map_node.h"
#include "profile/timed_entry.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

// Starts the game on the shipped definitions with the profile's rule hooks installed, so the tests
// read nodes as the running game builds them.
class ShippedMapDataTest : public testing::ShippedDefinitionsTest {
 protected:
  void SetUp() override {
    ShippedDefinitionsTest::SetUp();
    // The item grant makes its owned record through the profile.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = std::make_shared<ProfileRuleHooks>(); });
    // Comes after the hooks are installed, so that item grants made from here on can reach the
    // profile.
    StartGame();
  }
  void TearDown() override {
    // The hosts are shared by the whole process, so the hooks are taken out again before the base
    // fixture winds down.
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    ShippedDefinitionsTest::TearDown();
  }

  // Searches the first groups only and returns the first entry whose group name and id both match.
  // Null groups and entries are skipped, and a miss gives null, so callers assert the result
  // before using it.
  static std::shared_ptr<MapNode> Node(const std::string& group, const std::string& name) {
    for (const EntryGroupPtr& g : GameData::GetFirstGroups()) {
      if (!g || g->Name != group) continue;
      for (const auto& entry : g->Entries) {
        if (entry && entry->GetId() == name) return entry;
      }
    }
    return nullptr;
  }
};

TEST_F(ShippedMapDataTest, ThePlainNodeCarriesAnItemAFadingZoneAndTwoRoundRulesInALevelRange) {
  auto node = Node("trials", "sparring");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetType(), 12);
  ASSERT_EQ(node->GetFightCount(), 1);
  FightSetupPtr fight = node->GetFight(0);
  ASSERT_TRUE(fight);
  // Kind 0 is practice: no clock and no damage, so a set-up that pays for a win or a loss
  // could never be finished.
  EXPECT_EQ(fight->GetKind(), 12);

  // One row for each modifier, in the order of the fight's list. The order matters: the casts
  // further down pick entries 0, 1 and 3 by position.
  struct Expected {
    int kind;
    int side;
    int minLevel;
    int maxLevel;
  };
  const Expected expected[] = {
      {0, 1, 0, FightModifier::kLevelMax},
      {32, 1, 0, FightModifier::kLevelMax},
      {5, 1, 5, 20},
      {8, 2, 5, 20},
  };
  // Stops the test on a different count, since the loops below index both lists by the same
  // number.
  ASSERT_EQ(fight->allEntries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const FightModifierPtr& entry = fight->allEntries[i];
    ASSERT_TRUE(entry) << i;
    EXPECT_EQ(entry->GetKind(), expected[i].kind) << i;
    EXPECT_EQ(entry->GetLevelMin(), expected[i].minLevel) << i;
    EXPECT_EQ(entry->GetLevelMax(), expected[i].maxLevel) << i;
  }
  // The side is not compared in the loop above but through the concrete types: the grant through
  // its own class here, the others through SidedFightModifier from index 1 on.
  auto grant = std::dynamic_pointer_cast<ItemGrantModifier>(fight->allEntries[0]);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->GetSide(), expected[0].side);
  ASSERT_TRUE(grant->GetItem());
  EXPECT_EQ(grant->GetItem()->Id(), "blade");
  for (size_t i = 1; i < std::size(expected); ++i) {
    auto sided = std::dynamic_pointer_cast<SidedFightModifier>(fight->allEntries[i]);
    ASSERT_TRUE(sided) << i;
    EXPECT_EQ(sided->GetSide(), expected[i].side) << i;
  }
  auto zone = std::dynamic_pointer_cast<ZoneEntry>(fight->allEntries[1]);
  ASSERT_TRUE(zone);
  EXPECT_TRUE(zone->IsFading());
  // The zone's text comes back with the image folder in front of the name, not as the bare "glow".
  EXPECT_EQ(zone->ZoneTextA(), std::string(tracked_entry_names::kImageFolder) + "glow");
  EXPECT_EQ(zone->GetTiming().fadeOutEnd, 220);
  // Entry 3 is the row of kind 8, side 2 and levels 5 to 20. Its x range is set at both ends,
  // while the upper y bound keeps its open default.
  auto bounds = std::dynamic_pointer_cast<BodyBoundsModifier>(fight->allEntries[3]);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->lowX, -100.0f);
  EXPECT_EQ(bounds->highX, 100.0f);
  EXPECT_EQ(bounds->highY, BodyBoundsModifier::kOpenHigh) << "an axis left out stays open";
}

TEST_F(ShippedMapDataTest, RewardSetsUseEveryPieceKindRandomGroupsChoicesAndVariants) {
  auto node = Node("trials", "sparring");
  ASSERT_TRUE(node);
  FightSetupPtr fight = node->GetFight(0);
  ASSERT_TRUE(fight);
  ASSERT_EQ(fight->GetStageRewardCount(), 2);

  // Index 0 holds the rewards of a lost fight and index 1 those of a won one; the count of 2
  // checked above covers both lookups.
  const RewardSet& lost = *fight->stageRewardSets[0];
  ASSERT_TRUE(lost.Main);
  const RewardBundle& lostBase = lost.Main->base;
  EXPECT_EQ(lostBase.IntAmount, 5);
  ASSERT_EQ(lostBase.currencyPieces.size(), 1u);
  EXPECT_EQ(lostBase.currencyPieces[0]->GetKind(), 3);
  EXPECT_EQ(lostBase.currencyPieces[0]->name, "tokens");
  EXPECT_EQ(lostBase.currencyPieces[0]->amount, 2);
  ASSERT_EQ(lostBase.counterPieces.size(), 1u);
  EXPECT_EQ(lostBase.counterPieces[0]->GetKind(), 4);
  EXPECT_EQ(lostBase.counterPieces[0]->name, "wins");
  // Variants are optional: a set without them leaves both pointers null, so code that reads a
  // variant has to test for it first.
  EXPECT_FALSE(lost.VariantA);
  EXPECT_FALSE(lost.VariantB);

  const RewardSet& won = *fight->stageRewardSets[1];
  const RewardBundle& wonBase = won.Main->base;
  ASSERT_EQ(wonBase.moneyPieces.size(), 1u) << "the variants' money is their own";
  EXPECT_EQ(wonBase.moneyPieces[0]->amount, 40);

  // The group is a pointer that may be null, and its entries keep their order: the purse first,
  // then the tokens.
  ASSERT_TRUE(wonBase.randomGroup);
  EXPECT_EQ(wonBase.randomGroup->Mode, 1);
  ASSERT_EQ(wonBase.randomGroup->Entries.size(), 2u);
  const RandomRewardEntry& purse = wonBase.randomGroup->Entries[0];
  EXPECT_EQ(purse.textA, "purse");
  EXPECT_EQ(purse.contentFlag, 1);
  // The purse's minimum is INT_MIN, where the tokens entry carries a real range of 10 to 30. Code
  // that does arithmetic on a minimum has to allow for that value.
  EXPECT_EQ(purse.minimum, INT_MIN);
  const RandomRewardEntry& tokens = wonBase.randomGroup->Entries[1];
  EXPECT_EQ(tokens.contentFlag, 2);
  EXPECT_EQ(tokens.minimum, 10);
  EXPECT_EQ(tokens.maximum, 30);

  ASSERT_EQ(wonBase.choiceLists.size(), 1u);
  // Each choice holds one piece and its weight. The pieces may be of different kinds within one
  // list, here kind 1 with weight 3 and then kind 2.
  const auto& choices = wonBase.choiceLists[0]->Choices;
  ASSERT_EQ(choices.size(), 2u);
  ASSERT_TRUE(choices[0].Piece);
  EXPECT_EQ(choices[0].Piece->GetKind(), 1);
  EXPECT_EQ(choices[0].Weight, 3.0f);
  ASSERT_TRUE(choices[1].Piece);
  EXPECT_EQ(choices[1].Piece->GetKind(), 2);

  // Each variant is a complete reward with its own base, read apart from Main: A has an amount of
  // 5 and one money piece, B a currency piece of 3.
  ASSERT_TRUE(won.VariantA);
  EXPECT_EQ(won.VariantA->base.IntAmount, 5);
  ASSERT_EQ(won.VariantA->base.moneyPieces.size(), 1u);
  ASSERT_TRUE(won.VariantB);
  ASSERT_EQ(won.VariantB->base.currencyPieces.size(), 1u);
  EXPECT_EQ(won.VariantB->base.currencyPieces[0]->amount, 3);
}

TEST_F(ShippedMapDataTest, TheRaidNodeIsOpenWithItsSettingsAndBossRound) {
  auto node = Node("trials", "warlord");
  ASSERT_TRUE(node);
  // The lookup returns the base node type, so the raid's own settings are reached only through
  // this cast, which gives null if the reader built another kind of node.
  auto raid = std::dynamic_pointer_cast<RaidNode>(node);
  ASSERT_TRUE(raid);
  EXPECT_EQ(raid->GetType(), 21);
  EXPECT_TRUE(raid->IsUnlocked()) << "a raid is open whatever the profile holds";
  EXPECT_EQ(raid->GetRaidId(), 1);
  EXPECT_EQ(raid->GetCountValue(), 3);
  EXPECT_EQ(raid->GetDuration(), 3600);
  EXPECT_EQ(raid->GetMinimumDan(), 1);
  EXPECT_EQ(raid->GetTimerSeconds(), 300);
  ASSERT_TRUE(raid->GetSettings().defaultCost);
  ASSERT_EQ(raid->GetSettingsList().size(), 2u);
  // Exact comparison works for these floats because 251, 749 and the 1.5 below have exact binary
  // forms; a value such as 0.1 would need EXPECT_FLOAT_EQ.
  EXPECT_EQ(raid->GetSettingsList()[0].first, 251.0f);
  EXPECT_EQ(raid->GetSettingsList()[0].second, 749.0f);
  EXPECT_EQ(raid->GetSettingsList()[0].flag, 2);
  EXPECT_EQ(raid->GetSettingsList()[1].flag, 0);

  FightSetupPtr fight = raid->GetFight(0);
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->kind, 21);
  auto round = std::dynamic_pointer_cast<RaidFightSetup>(fight);
  ASSERT_TRUE(round) << "a raid's fights are boss rounds";
  EXPECT_EQ(round->GetRaidParameters().first, 1.5f);
  EXPECT_TRUE(round->GetRaidParameters().FindRecord("phase2"));
}

TEST_F(ShippedMapDataTest, TheSequentialNodeWalksItsThreeFightsInOrder) {
  auto sequence = std::dynamic_pointer_cast<SequentialMapNode>(Node("trials", "trial_run"));
  ASSERT_TRUE(sequence);
  EXPECT_EQ(sequence->GetType(), 9);
  ASSERT_EQ(sequence->GetFightCount(), 3);
  std::vector<FightSetupPtr> fights;
  for (int i = 0; i < 3; ++i) {
    FightSetupPtr fight = sequence->GetFight(i);
    ASSERT_TRUE(fight) << i;
    EXPECT_EQ(fight->GetKind(), 9) << i;
    // IndexOf is the inverse of GetFight: the fight handed out for position i is found again at i.
    // AdvancePast below is likewise given the fight itself, not its index.
    EXPECT_EQ(sequence->IndexOf(*fight), i);
    fights.push_back(fight);
  }
  EXPECT_EQ(fights[0]->id, "r1");
  EXPECT_EQ(fights[2]->id, "r3");
  EXPECT_EQ(fights[2]->GetStageRewardCount(), 2);

  // Captures the list by reference and reads the states on every call, so each check sees what the
  // latest step left.
  auto states = [&fights] {
    std::vector<int32_t> list;
    for (const FightSetupPtr& fight : fights) list.push_back(fight->GetState());
    return list;
  };
  // Progress counts from 1, so 1 means the first fight is next. State 2 is a fight still open and
  // 1 one already won.
  EXPECT_EQ(sequence->GetProgress(), 1) << "no saved state yet";
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 2, 2}));

  // The fight entry makes the node's saved state; the wins then move it along.
  const TwoPartKey key("trials|trial_run");
  GameData::Profile()->SetEntry(&key, false, true, false, false, 0);
  // The qualified name picks the base class's GetProgress, which answers with the linked saved
  // state, while the sequence's own returns the step number.
  ASSERT_TRUE(sequence->MapNode::GetProgress()) << "the saved state is linked to the node";
  struct Step {
    int won;  // index of the fight won
    int32_t progress;
    std::vector<int32_t> states;
  };
  // Winning index n moves progress to n + 2, the 1-based number of the next fight. After the third
  // win it is 4, one past the last fight, and no fight is left open.
  const Step steps[] = {
      {0, 2, {1, 2, 2}},
      {1, 3, {1, 1, 2}},
      {2, 4, {1, 1, 1}},
  };
  for (const Step& step : steps) {
    sequence->AdvancePast(*fights[step.won]);
    // Copies the new progress into the fights' states; the states are read only after this call.
    sequence->RefreshFightStates();
    EXPECT_EQ(sequence->GetProgress(), step.progress) << step.won;
    EXPECT_EQ(states(), step.states) << step.won;
  }
  // Steps back by one, from 4 to 3, which makes the third fight the next one again. The two
  // earlier wins stand.
  sequence->ResetPreviousFightResult();
  EXPECT_EQ(sequence->GetProgress(), 3);
  sequence->RefreshFightStates();
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 2})) << "the last fight is open again";
  // Goes back to the start in one call. The states are right without a refresh after it, unlike
  // the step back above.
  sequence->OpenAllFights();
  EXPECT_EQ(sequence->GetProgress(), 1);
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 2, 2}));
}

// A set-up without its own ratings weighs the opponent by the opponent's first value and
// divides by it; an unset value (-1) asks the loadout rating, which answers 0 while the rules
// install no rating source. Either way a zero is an error in every such fight. A fighter left at
// level 0 fights its rounds out without a hit on either side.
TEST_F(ShippedMapDataTest, EveryOpponentAndPoolMemberCarriesAPositiveRatingAndALevel) {
  // Counted so that the test cannot pass on empty groups, where the loops would check nothing.
  int opponents = 0;
  // Takes the addresses of the three group lists, so one loop covers them without copying.
  for (auto* groups : {&GameData::GetFirstGroups(), &GameData::GetSecondGroups(), &GameData::GetThirdGroups()}) {
    for (const EntryGroupPtr& group : *groups) {
      for (const auto& entry : group->Entries) {
        for (int32_t i = 0; i < entry->GetFightCount(); ++i) {
          const FightSetupPtr fight = entry->GetFight(i);
          // A position may have no fight; it is skipped and does not count as an error.
          if (!fight) continue;
          for (const auto& opponent : fight->opponents) {
            ++opponents;
            EXPECT_GT(opponent->fallbackA, 0.0f) << group->Name << "|" << entry->GetId() << " " << i;
            EXPECT_GE(opponent->level, 1) << group->Name << "|" << entry->GetId() << " " << i;
          }
        }
      }
    }
  }
  EXPECT_GE(opponents, 10);
  // Pool members sit outside the groups' fights, so the loops above never reach them, and they
  // need the same two checks.
  for (const LoadoutPoolPtr& pool : GameData::Instance().LoadoutPools()) {
    for (size_t i = 0; i < pool->Members.size(); ++i) {
      EXPECT_GT(pool->Members[i]->fallbackA, 0.0f) << i;
      EXPECT_GE(pool->Members[i]->level, 1) << i;
    }
  }
}

// The rules' group table is the game data's groups: an id condition naming a group holds for
// the group's entries, without a fighter.
TEST_F(ShippedMapDataTest, TheRulesGroupTableIsTheGameDatasGroupsOfEntries) {
  // "sparring" is a member of "trials" but not of "campaign", so the id alone does not decide. An
  // unknown group, an empty group and an empty id all answer false.
  struct Case {
    const char* group;
    const char* id;
    bool member;
  } cases[] = {{"trials", "sparring", true}, {"campaign", "first", true}, {"campaign", "sparring", false},
               {"nowhere", "first", false}, {"", "first", false}, {"trials", "", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(RuleHooks::Current().GroupContains(c.group, c.id), c.member) << c.group << " " << c.id;
    // The condition is made anew for each row and evaluated with two nulls, so the group and id
    // alone decide. Its answer has to agree with the direct table lookup above.
    IdCondition condition;
    condition.group = c.group;
    condition.id = c.id;
    EXPECT_EQ(condition.Evaluate(nullptr, nullptr), c.member && *c.group != '\0') << c.group << " " << c.id;
  }
}

}  // namespace
}  // namespace riposte
