// Entry and result over a profile made by the start-up load: energy, rewards, the node's record,
// one save, and a failed save that neither loses the result nor credits it twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <map>
#include <random>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "content/items/shop_item.h"
#include "content/rules/reward_bundle.h"
#include "content/rules/rule_state.h"
#include "content/rules/text_key.h"
#include "content/saved/settings_store.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/result/fight_reward_summary.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/inventory_names.h"
#include "profile/item_record.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/progress_record.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"
#include "rules/game_rules.h"
#include "rules/rules_hosts.h"
#include "tests/support/profile_files_fixture.h"
#include "tests/support/failing_writes.h"
#include "tests/support/rules_services_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

// Each test starts a real profile from template files, sends fights through the rules and then
// reads the profile, the services' record or the saved file. The usual order is Start, MakeFight,
// then StartFight or Apply. The reward and node documents are members because reward sets and the
// map node are built from handles into them, and such handles are valid only while their document
// lives.
class FightResultProfileTest : public testing::ProfileFilesTest {
 protected:
  // The data folder must be filled before a test calls Start, since the load reads it. The level
  // thresholds are shared tuning, so the old ones are kept for TearDown before the small ones
  // replace them: 150 experience passes 100 but not 200, which takes a new player from level 1 to
  // level 2.
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml"});
    services_ = std::make_shared<testing::RecordingRulesServices>();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = services_; });
    scripts_ = std::make_shared<testing::RecordingScripts>();
    InstallTestGameServices(scripts_);
    savedThresholds_ = PlayerProfile::GetTuning().levelThresholds;
    PlayerProfile::GetTuning().levelThresholds = {100, 200, 300};
    // One win and one loss stage: 120 coins and 150 experience for a win.
    ASSERT_TRUE(rewards_.load_string("<r><lose money='0'/><win money='120' count='150'/></r>"));
    pugi::xml_node nodeElement = nodes_.append_child("node");
    nodeElement.append_child(map_node_names::kFightElement).append_attribute("id").set_value("f1");
  }
  // Puts back the shared tuning and empties the slots filled by SetUp and Start before the base
  // fixture takes its files away.
  void TearDown() override {
    PlayerProfile::GetTuning().levelThresholds = savedThresholds_;
    GameRules::ResetEntryForTests();
    RulesHosts::Modify([&](RulesHosts& hosts) { hosts.services = nullptr; });
    MapNodeHost::Install(nullptr);
    ProfileFilesTest::TearDown();
  }
  // Works as a restart of the game: the data in memory is dropped and the profile is read from the
  // data folder again. A second call in one test therefore shows what was really saved. Take the
  // returned reference anew after each call, as the earlier one belongs to the data that was
  // reset.
  PlayerProfile& Start() {
    GameData::Reset();
    GameData::Instance().LoadAll();
    GameData::InstallNodeHost();
    return *GameData::Profile();
  }
  // The user file on disk, as it stands.
  static std::string SavedFile() {
    // Read as binary so that two calls can be compared byte for byte. A file that cannot be opened
    // gives an empty string, which is why the caller checks for that first.
    std::ifstream in(GameData::GetUserFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A node of one fight with its two reward stages.
  FightSetupPtr MakeFight() {
    node_ = std::make_shared<MapNode>("fight", "n", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
    node_->SetGroup(nullptr, "g");
    // The node needs its element before a fight is asked of it; the element's one child carries
    // the fight's id, f1.
    node_->SetElement(nodes_.child("node"));
    FightSetupPtr fight = node_->GetFight(0);
    // The key joins group, node name and fight id, here g, n and f1. The tests look up the
    // progress record by the same text, so a change to any of the three must be made there too.
    fight->key = std::make_shared<TextKey>("g|n|f1");
    fight->SetCost(1);
    // The position is the stage: index 0 is the loss and index 1 the win. Outcome 1 pays the 120
    // coins of the second set.
    fight->stageRewardSets = {std::make_shared<RewardSet>(rewards_.first_child().child("lose"), 0, 0),
                              std::make_shared<RewardSet>(rewards_.first_child().child("win"), 0, 0)};
    return fight;
  }
  // The breakdowns and loadouts are empty, so whatever is paid comes from the fight's own stage
  // reward sets. Only the outcome differs from call to call.
  void Apply(const FightSetupPtr& fight, int32_t outcome) {
    GameRules::ApplyFightResult(std::make_shared<SideRewardBreakdown>(), fight, std::make_shared<FighterLoadout>(),
                                std::make_shared<FighterLoadout>(), outcome, std::make_shared<SideRewardBreakdown>(), 0, 0,
                                1.0f, 20.0f);
  }

  std::shared_ptr<testing::RecordingRulesServices> services_;
  std::shared_ptr<testing::RecordingScripts> scripts_;
  std::shared_ptr<MapNode> node_;
  pugi::xml_document rewards_;
  pugi::xml_document nodes_;
  std::vector<std::int32_t> savedThresholds_;
};

TEST_F(FightResultProfileTest, AWinPaysMovesTheRecordAndSurvivesAFailedSaveWithoutASecondCredit) {
  PlayerProfile& profile = Start();
  // Writes the freshly made profile out first, so that a file exists to compare with and the later
  // save request belongs to the fight alone.
  profile.RequestSave(false);
  SaveScheduler::Tick();
  const int64_t coins = profile.GetCoins();
  const int64_t energy = profile.GetEnergy();
  ASSERT_GE(energy, 1);
  FightSetupPtr fight = MakeFight();

  ASSERT_TRUE(GameRules::StartFight(fight, false, node_, false, false, false));
  // Entry takes the fight's cost of 1 at once, before any result is known.
  EXPECT_EQ(profile.GetEnergy(), energy - 1);
  EXPECT_EQ(services_->screens, std::vector<int>{5});

  Apply(fight, 1);
  EXPECT_EQ(profile.GetCoins(), coins + 120);
  EXPECT_EQ(profile.GetLevel(), 2);
  EXPECT_EQ(services_->levelUp, 1) << "a level-up is told to the scripts";
  EXPECT_EQ(services_->syncs, 1) << "and asks for a progress sync";
  auto record = profile.FindRecordByKey(TextKey("g|n|f1"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetCompleteCount(), 1);
  // Coins, level and record have all changed by now, yet the state is only a request: nothing is
  // written until the scheduler ticks.
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested) << "one deferred save for the whole change";

  const std::string before = SavedFile();
  ASSERT_FALSE(before.empty()) << "the start wrote the profile";
  {
    // The limit lasts as long as this inner block. The tick inside it cannot write the profile,
    // and the tick after the block can.
    testing::FileSizeLimit limit(64);
    SaveScheduler::Tick();
  }
  EXPECT_EQ(SavedFile(), before) << "a failed save keeps the old file";
  // The profile has to stay dirty after the failure. If it were marked as saved, the next tick
  // would write nothing and the reward would be gone after a restart.
  EXPECT_TRUE(profile.IsDirty()) << "the applied state waits for the next save";
  EXPECT_EQ(profile.GetCoins(), coins + 120);
  SaveScheduler::Tick();
  EXPECT_FALSE(profile.IsDirty());

  // Loading from disk shows that the retried save held the reward once: coins + 120, where a
  // second credit would give coins + 240.
  PlayerProfile& reloaded = Start();
  EXPECT_EQ(reloaded.GetCoins(), coins + 120) << "credited once";
  EXPECT_EQ(reloaded.GetEnergy(), energy - 1);
  EXPECT_EQ(reloaded.GetLevel(), 2);
  auto saved = reloaded.FindRecordByKey(TextKey("g|n|f1"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->GetCompleteCount(), 1);
}

TEST_F(FightResultProfileTest, ANewUserStartsAtThreeOfFourAndEntrySpendsFromThere) {
  // The configured energy of the built-in set: cap 4, one point per 600 s.
  struct Tuning {
    // The initialisers read the present values as the object is made and the destructor writes
    // them back, so the shared rules are restored even when an ASSERT leaves the test early. It
    // must be declared before the setters run.
    int cap = RuleState::GetMaxEnergy(), refill = RuleState::GetEnergyRefillSeconds();
    ~Tuning() {
      RuleState::SetMaxEnergy(cap);
      RuleState::SetEnergyRefillSeconds(refill);
    }
  } saved;
  // Both values are set before Start, because the profile's cap and refill clock are checked
  // against them right after the load.
  RuleState::SetMaxEnergy(4);
  RuleState::SetEnergyRefillSeconds(600);
  PlayerProfile& profile = Start();
  EXPECT_EQ(profile.GetEnergy(), 3);
  EXPECT_EQ(profile.GetMaxEnergy(), 4);
  // The refill clock starts as the profile loads: a new user is not topped up by the years
  // since the epoch.
  const std::int64_t loaded = GameData::GetClock();
  // No time has passed since the load, so nothing is added; a clock starting at zero would fill
  // the energy to 4 here.
  EXPECT_EQ(profile.RegenerateEnergy(loaded), 3);
  EXPECT_EQ(profile.GetNextEnergyTime(), 600);

  FightSetupPtr fight = MakeFight();
  ASSERT_TRUE(GameRules::StartFight(fight, false, node_, false, false, false));
  EXPECT_EQ(profile.GetEnergy(), 2);
  // Spending does not restart the running interval: 599 seconds after the load there are still 2
  // points, and the 600th second brings the third.
  EXPECT_EQ(profile.RegenerateEnergy(loaded + 599), 2);
  EXPECT_EQ(profile.RegenerateEnergy(loaded + 600), 3);
}

// The result takes the set-up's rating against the player's copy as the fight ends, and keeps
// the two loadouts it was handed; a set-up without opponents has no rating.
TEST_F(FightResultProfileTest, TheResultTakesTheSetUpsRatingWhenItHasOpponents) {
  Start();
  FightSetupPtr fight = MakeFight();
  Apply(fight, 1);
  ASSERT_TRUE(GameRules::GetLastResultSummary());
  EXPECT_FALSE(GameRules::GetLastResultSummary()->setupRating);
  EXPECT_TRUE(GameRules::GetLastResultSummary()->firstLoadout);

  fight->opponents = {std::make_shared<FighterLoadout>()};
  // Asked after the first win is paid and before the second is applied, so the prediction sees the
  // player as the second result finds him. Taken earlier, it would be for a player of a lower
  // level.
  const float expected = static_cast<float>(GameRules::PredictFightForPlayer(fight));
  Apply(fight, 1);
  ASSERT_TRUE(GameRules::GetLastResultSummary()->setupRating);
  EXPECT_EQ(*GameRules::GetLastResultSummary()->setupRating, expected);
}

// Outcome -1 is applied without entering the fight first. The result still asks for a screen, but
// it leaves no record of the node, not even one with a zero count, and calls for no sync.
TEST_F(FightResultProfileTest, AnAbandonedFightChangesNothing) {
  PlayerProfile& profile = Start();
  const int64_t coins = profile.GetCoins();
  FightSetupPtr fight = MakeFight();
  Apply(fight, -1);
  EXPECT_EQ(profile.GetCoins(), coins);
  EXPECT_EQ(profile.GetLevel(), 1);
  EXPECT_FALSE(profile.FindRecordByKey(TextKey("g|n|f1")));
  EXPECT_EQ(services_->screens, std::vector<int>{4});
  EXPECT_EQ(services_->levelUp, 0);
  EXPECT_EQ(services_->syncs, 0);
}

// Runs 200 mixed steps and checks the same rules after each one, then saves and reloads to see
// that the end state survives. The generator has a fixed seed, so a failing step number points to
// the same step on the next run.
TEST_F(FightResultProfileTest, AnySequenceKeepsBalancesCountsAndEquipmentSound) {
  PlayerProfile& profile = Start();
  std::vector<ShopItemPtr> catalogue;
  for (const auto& [id, category] : std::vector<std::pair<const char*, const char*>>{
           {"blade", "weapon"}, {"shield", "armor"}, {"boots", "feet"}, {"helm", "armor"}}) {
    // Shield and helm share the category armor. Putting one on has to take the other off, or the
    // count per category in the check reaches 2.
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    catalogue.push_back(item);
  }
  // The definitions are bound before the helm is added by hand; its record gets its definition
  // directly, from the last catalogue entry.
  profile.GetInventory().BindDefinitions(catalogue);
  // A second owned item of one category.
  pugi::xml_node helm = profile.element().child(inventory_names::kItemList).append_child("Item");
  helm.append_attribute(inventory_names::kItemIdAttribute).set_value("helm");
  auto helmRecord = std::make_shared<ItemRecord>(helm);
  helmRecord->SetDefinition(catalogue[3]);
  helmRecord->SetCount(1);
  profile.GetInventory().AddRecord(helmRecord, false);
  FightSetupPtr fight = MakeFight();
  std::mt19937_64 rng(33);
  // Keeps each reward document alive to the end of the test, since the fight's current reward set
  // was built from a node inside it.
  std::vector<std::unique_ptr<pugi::xml_document>> rewardDocs;
  // An ASSERT in this lambda leaves only the lambda, so the remaining steps still run. The step
  // number is printed to find the operation that broke a rule.
  auto check = [&](int step) {
    EXPECT_GE(profile.GetCoins(), 0) << step;
    EXPECT_GE(profile.GetGems(), 0) << step;
    EXPECT_GE(profile.GetEnergy(), 0) << step;
    std::map<std::string, int> perCategory;
    for (const auto& record : profile.GetInventory().GetEquippedItems()) {
      ASSERT_TRUE(record->Definition()) << step;
      ++perCategory[record->Definition()->Category];
      EXPECT_TRUE(profile.GetInventory().FindItem(record->Definition()->Id)) << "equipped and owned, step " << step;
    }
    for (const auto& [category, count] : perCategory) EXPECT_LE(count, 1) << category << " step " << step;
  };
  for (int step = 0; step < 200; ++step) {
    switch (rng() % 5) {
      case 0: {
        // A win paying close to the 64-bit limit.
        auto doc = std::make_unique<pugi::xml_document>();
        // The amount lies between INT64_MAX - 999 and INT64_MAX. Two such wins do not fit into a
        // signed 64-bit balance, and a sum that wrapped round would show as negative coins in the
        // check.
        const uint64_t money = INT64_MAX - rng() % 1000;
        doc->append_child("win").append_attribute("money").set_value(static_cast<unsigned long long>(money));
        doc->first_child().append_attribute("second").set_value(static_cast<long long>(INT64_MAX - 7));
        // Replaces the win stage for all later steps as well, until this case is drawn again.
        fight->stageRewardSets[1] = std::make_shared<RewardSet>(doc->first_child(), 0, 0);
        rewardDocs.push_back(std::move(doc));
        Apply(fight, 1);
        break;
      }
      case 1:
        // Asks for 0 to 3 points whatever is left, so requests larger than the balance occur;
        // energy must not fall below zero.
        GameRules::SpendEnergy(static_cast<int64_t>(rng() % 4));
        break;
      case 2:
        // Picks from the whole catalogue without looking at what is owned. The check then demands
        // that whatever is equipped can also be found in the inventory.
        profile.GetInventory().Equip(catalogue[rng() % catalogue.size()], true);
        break;
      case 3:
        Apply(fight, rng() % 2 ? -1 : 2);
        break;
      default:
        // The empty test comes first because the index below is taken modulo the list size, and
        // modulo zero is undefined. Only about one in four visits expires an item, so the
        // inventory is not drained at once.
        if (!profile.GetInventory().GetItems().empty() && rng() % 4 == 0) {
          const auto& items = profile.GetInventory().GetItems();
          profile.GetInventory().ExpireItem(items[rng() % items.size()]);
        }
        break;
    }
    check(step);
  }
  profile.RequestSave(false);
  SaveScheduler::Tick();
  const int64_t coins = profile.GetCoins();
  const int64_t gems = profile.GetGems();
  const int64_t energy = profile.GetEnergy();
  const int32_t level = profile.GetLevel();
  // Equipment is compared by id, as the reload makes new record objects and pointers could not
  // match.
  std::set<std::string> equipped;
  for (const auto& record : profile.GetInventory().GetEquippedItems()) equipped.insert(record->Id());

  PlayerProfile& reloaded = Start();
  EXPECT_EQ(reloaded.GetCoins(), coins);
  EXPECT_EQ(reloaded.GetGems(), gems);
  EXPECT_EQ(reloaded.GetEnergy(), energy);
  EXPECT_EQ(reloaded.GetLevel(), level);
  std::set<std::string> equippedAgain;
  for (const auto& record : reloaded.GetInventory().GetEquippedItems()) equippedAgain.insert(record->Id());
  EXPECT_EQ(equippedAgain, equipped);
}

}  // namespace
}  // namespace riposte
