/*
 * Runs MapNode, SequentialMapNode and RaidNode against a counting host that each test installs as
 * the current MapNodeHost. A node receives an XML element, builds a FightSetup from a fight child
 * when asked for it, and derives its state, progress or costs from those fights. Reading goes
 * through the host, which also holds the creation flag and the live fights, so its counters show
 * whether a node built something again. The host must be installed before a node builds fights,
 * and TearDown removes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/cost_modifiers.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/profile_hosts.h"
#include "profile/progress_record.h"
#include "profile/raid_node.h"
#include "profile/sequential_map_node.h"

namespace riposte {
namespace {

// A host that counts the fights it reads and the save requests, and can mark a fight in use.
class CountingHost : public MapNodeHost {
 public:
  // The flag is noted before the base class reads the element, so the list shows what the node had
  // set by the time it called the host.
  FightSetupPtr ReadFight(pugi::xml_node element, const MapNode& node) override {
    ++reads;
    flagsWhileReading.push_back(GetCreationFlag());
    return MapNodeHost::ReadFight(element, node);
  }
  std::vector<int32_t> flagsWhileReading;
  // The comparison is by address. With inUse left null no fight counts as in use, and unloading
  // may drop them all.
  bool IsInUse(const FightSetup& fight) const override { return &fight == inUse; }
  void RequestSave() override { ++saves; }
  void ResetWinCounters(FightSetup& fight) override { resets.push_back(fight.index); }
  int reads = 0;
  int saves = 0;
  std::vector<int32_t> resets;
  // Not owned: the test that sets it keeps its own FightSetupPtr to the same fight.
  const FightSetup* inUse = nullptr;
};

class MapNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_shared<CountingHost>();
    MapNodeHost::Install(host_);
  }
  void TearDown() override {
    MapNodeHost::Install(nullptr);
  }
  // A node element with one fight element per id.
  pugi::xml_node NodeElement(const std::vector<std::string>& ids) {
    // Each call appends another node element to the same document, so several nodes in one test
    // have separate fights. The fixture owns the document, which therefore outlives the nodes made
    // in a test body.
    pugi::xml_node node = doc_.append_child("node");
    for (const auto& id : ids) node.append_child(map_node_names::kFightElement).append_attribute("id").set_value(id.c_str());
    return node;
  }
  template <class T = MapNode>
  std::shared_ptr<T> MakeNode(const std::string& typeName, const std::vector<std::string>& ids) {
    auto node = std::make_shared<T>(typeName, "n1", "", "", "", 0, 0, 1.0f, 2.0f, "", "", "", "", "", "");
    // The group name and the node name "n1" together form the key "g1|n1"; no group object is
    // needed for that.
    node->SetGroup(nullptr, "g1");
    node->SetElement(NodeElement(ids));
    return node;
  }
  std::shared_ptr<CountingHost> host_;
  pugi::xml_document doc_;
};

TEST_F(MapNodeTest, TypeNamesKeyAndIcons) {
  EXPECT_EQ(MakeNode("special", {})->GetType(), 9);
  EXPECT_EQ(MakeNode("gauntlet", {})->GetType(), 21);
  // An unknown type name gives type 0, the same as no name, and the node can still be used.
  EXPECT_EQ(MakeNode("no such type", {})->GetType(), 0);
  EXPECT_EQ(MakeNode("", {})->GetType(), 0);
  auto node = MakeNode("fight", {});
  EXPECT_EQ(node->GetKey(), "g1|n1");
  EXPECT_EQ(node->GetIconName(), map_node_names::kDefaultIcon);
  EXPECT_EQ(node->GetIconPath3(), node->GetIconPath6());
  EXPECT_NE(node->GetIconPath1(), node->GetIconPath2());
}

TEST_F(MapNodeTest, FightsAreBuiltOnDemandAndKeptInIndexOrder) {
  auto node = MakeNode("fight", {"a", "b", "c"});
  // The count comes from the element alone, which is why no read has happened yet.
  EXPECT_EQ(node->GetFightCount(), 3);
  EXPECT_EQ(host_->reads, 0);
  FightSetupPtr third = node->GetFight(2);
  FightSetupPtr first = node->GetFight(0);
  ASSERT_TRUE(third && first);
  EXPECT_EQ(third->id, "c");
  EXPECT_EQ(node->GetFight(2), third) << "a built fight is not read again";
  EXPECT_EQ(host_->reads, 2);
  // The fights were built in the order 2, 0 but are listed by index. A position in this list is
  // not a fight index: entry 1 is fight 2 until fight 1 is built.
  ASSERT_EQ(node->GetLoadedFights().size(), 2u);
  EXPECT_EQ(node->GetLoadedFights()[0], first);
  EXPECT_EQ(node->GetLoadedFights()[1], third);
  EXPECT_EQ(third->GetOwner().get(), node.get());
  EXPECT_EQ(third->GetKind(), node->GetType());
  EXPECT_EQ(node->GetFight(3), nullptr);
  EXPECT_EQ(node->GetFight(-1), nullptr);
  EXPECT_FALSE(node->AllFightsBuilt());
  // Asking for the whole list builds whatever is still absent, here only "b".
  EXPECT_EQ(node->GetFights().size(), 3u);
  EXPECT_TRUE(node->AllFightsBuilt());
}

TEST_F(MapNodeTest, FindByIdBuildsTheFirstOfTwoEqualIdsAtItsOwnPosition) {
  auto node = MakeNode("fight", {"x", "dup", "dup"});
  FightSetupPtr fight = node->FindFightById("dup");
  ASSERT_TRUE(fight);
  // "dup" stands at positions 1 and 2, and the first one wins. Its index is the position in the
  // element, although no fight before it has been built.
  EXPECT_EQ(fight->index, 1);
  EXPECT_EQ(node->FindFightById("dup"), fight);
  const int readsBefore = host_->reads;
  EXPECT_EQ(node->FindFightById("missing"), nullptr);
  // An id that no element carries is ruled out without building a fight, so a failed search costs
  // no reads.
  EXPECT_EQ(host_->reads, readsBefore);
}

TEST_F(MapNodeTest, NodeStateFollowsItsFights) {
  struct Case {
    std::vector<int32_t> states;
    int32_t expected;
  };
  // Equal fight states give that state, and a mixture gives 2 even if no fight is in state 2, as
  // {1, 3, 3} shows. A node without fights counts as 1.
  const std::vector<Case> cases = {
      {{1, 3, 3}, 2}, {{3, 3, 3}, 3}, {{1, 1, 1}, 1}, {{2, 2, 1}, 2}, {{}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < c.states.size(); ++i) ids.push_back("f" + std::string(1, static_cast<char>('0' + i)));
    auto node = MakeNode("fight", ids);
    // The fights have to exist before their states can be set, so the whole list is built first.
    const auto& fights = node->GetFights();
    for (size_t i = 0; i < fights.size(); ++i) fights[i]->state = c.states[i];
    EXPECT_EQ(node->GetState(), c.expected) << "fights: " << c.states.size();
  }
}

TEST_F(MapNodeTest, UnloadKeepsAFightInUseAndReloadAdoptsIt) {
  auto node = MakeNode("fight", {"a", "b"});
  FightSetupPtr inUse = node->GetFight(1);
  host_->inUse = inUse.get();
  // Builds the other fight too, so that the unload has one fight to drop and one to keep.
  node->GetFights();
  node->UnloadFights();
  EXPECT_TRUE(node->GetLoadedFights().empty());
  EXPECT_FALSE(node->AllFightsBuilt());
  // The node's own list is empty now, but the host still lists the fight in use. That entry is
  // what lets the reload below find it.
  ASSERT_EQ(host_->LiveFights().size(), 1u);
  node->LoadAllFights();
  EXPECT_EQ(node->GetFight(1), inUse) << "the fight in use is taken back, not read again";
  EXPECT_EQ(host_->LiveFights().size(), 2u);
}

TEST_F(MapNodeTest, ResetOfThePreviousResultPicksTheFightBeforeTheOpenOne) {
  auto node = MakeNode("fight", {"a", "b", "c"});
  const auto& fights = node->GetFights();
  fights[0]->state = 1;
  fights[1]->state = 1;
  fights[2]->state = 2;
  // Fight 2 is the first one in state 2, so the one before it, index 1, is reset. After its state
  // changes to 1 none is open and the last fight, index 2, is taken, which gives {1, 2}.
  node->ResetPreviousFightResult();
  fights[2]->state = 1;
  node->ResetPreviousFightResult();  // none open: the last one
  EXPECT_EQ(host_->resets, (std::vector<int32_t>{1, 2}));
  MakeNode("fight", {})->ResetPreviousFightResult();  // no fights: nothing
  EXPECT_EQ(host_->resets.size(), 2u);
}

TEST_F(MapNodeTest, SequentialNodeWithoutSavedStateOpensEverythingAndStillSaves) {
  auto node = MakeNode<SequentialMapNode>("special", {"a", "b", "c", "d", "e"});
  node->OnLoaded();
  EXPECT_EQ(node->GetProgress(), 1);
  EXPECT_EQ(node->CountFightsInState(2), 5);
  // The save is requested even though no EntryState has been attached to hold the number.
  node->SetProgress(3);
  EXPECT_EQ(host_->saves, 1);
}

TEST_F(MapNodeTest, SequentialProgressDecidesTheFightStates) {
  // The saved state must be attached before OnLoaded, which sets the fights' states from the
  // position found there. Called the other way round, the node would load as one without saved
  // state.
  auto makeNode = [this](int32_t position) {
    auto node = MakeNode<SequentialMapNode>("special", {"a", "b", "c", "d", "e"});
    pugi::xml_node stateElement = doc_.append_child("entry");
    auto state = std::make_shared<EntryState>(stateElement);
    state->SetPosition(position);
    node->SetProgress(state);
    node->OnLoaded();
    return node;
  };
  auto states = [](SequentialMapNode& node) {
    std::vector<int32_t> list;
    for (const auto& fight : node.GetLoadedFights()) list.push_back(fight->state);
    return list;
  };
  auto node = makeNode(3);
  // The position counts from 1. With 3, the fights at index 0 and 1 lie before it and get state 1,
  // and the rest from index 2 on get state 2.
  EXPECT_EQ(states(*node), (std::vector<int32_t>{1, 1, 2, 2, 2}));
  node->AdvancePast(*node->GetFight(1));
  node->RefreshFightStates();
  EXPECT_EQ(node->GetProgress(), 3) << "winning fight 2 makes fight 3 the current one";
  // Index 4 is the fifth and last fight, so progress becomes 6, one past the end, and every fight
  // falls before it.
  node->AdvancePast(*node->GetFight(4));
  node->RefreshFightStates();
  EXPECT_EQ(node->GetProgress(), 6);
  EXPECT_EQ(states(*node), (std::vector<int32_t>(5, 1)));
  FightSetup stranger;
  node->AdvancePast(stranger);
  EXPECT_EQ(node->GetProgress(), 6) << "a fight of another node changes nothing";
  node->RefreshFightState(stranger);
  // The unknown fight is treated as place 6. That is not below the progress of 6, so it gets state
  // 2.
  EXPECT_EQ(stranger.state, 2) << "outside the list: the place after the last";

  struct ResetCase {
    int32_t before, after;
  };
  // A reset goes back one step, 4 to 3 and 1 to 0, and stops at 0.
  for (const ResetCase& c : std::vector<ResetCase>{{0, 0}, {4, 3}, {1, 0}}) {
    auto again = makeNode(c.before);
    again->ResetPreviousFightResult();
    EXPECT_EQ(again->GetProgress(), c.after) << c.before;
  }
  // Progress drops from 6 to 1, so no fight lies before the current one and all five are open
  // again.
  node->OpenAllFights();
  EXPECT_EQ(node->GetProgress(), 1);
  EXPECT_EQ(states(*node), (std::vector<int32_t>(5, 2)));
}

TEST_F(MapNodeTest, ARaidFightPutsTheCreationFlagBackWhereAMapNodeSetsIt) {
  // A plain node leaves the flag at 1 whatever it was, while a raid node restores it. The values 0
  // and 7 tell the two apart; with 1 alone they would look the same.
  for (int32_t before : {0, 1, 7}) {
    host_->SetCreationFlag(before);
    host_->flagsWhileReading.clear();
    auto plain = MakeNode("fight", {"a"});
    ASSERT_TRUE(plain->GetFight(0));
    EXPECT_EQ(host_->GetCreationFlag(), 1) << before;
    // Set again because the plain node has just left the flag at 1.
    host_->SetCreationFlag(before);
    auto raid = MakeNode<RaidNode>("gauntlet", {"r"});
    FightSetupPtr fight = raid->GetFight(0);
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->id, "r");
    EXPECT_EQ(fight->GetKind(), 21);
    EXPECT_EQ(fight->GetOwner().get(), raid.get());
    EXPECT_EQ(host_->GetCreationFlag(), before) << "put back, not set to 1";
    // One entry from the plain node and one from the raid node: both read their fight with the
    // flag at 0.
    EXPECT_EQ(host_->flagsWhileReading, (std::vector<int32_t>{0, 0})) << before;
  }
}

TEST_F(MapNodeTest, RaidSettingsWithoutAttributesAreZeroAndWhite) {
  pugi::xml_node element = doc_.append_child("node");
  element.append_child(raid_node_names::kSettings);
  auto node = std::make_shared<RaidNode>("gauntlet", "r", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  EXPECT_EQ(node->GetRaidId(), -1) << "the record's own defaults before a load";
  EXPECT_TRUE(node->CanEnter(-1));
  node->LoadSettings(element);
  const RaidNodeSettings& s = node->GetSettings();
  // Loading writes 0 for an absent raidId, replacing the initial -1, so -1 marks only settings
  // that were not loaded.
  EXPECT_EQ(s.raidId, 0);
  EXPECT_EQ(s.minimumDan, 0);
  EXPECT_EQ(s.duration, 0);
  EXPECT_EQ(s.timerSeconds, 0);
  EXPECT_EQ(s.colour, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_FALSE(s.defaultCost);
}

TEST_F(MapNodeTest, RaidSettingsReadEntriesColourAndKeepTheFirstDefaultCost) {
  pugi::xml_document doc;
  // The raw string needs its own delimiter because the colour attribute contains a closing bracket
  // followed by a quote, which would end a plain one.
  ASSERT_TRUE(doc.load_string(R"x(<raid raidId="7" minDan="3" colour="(255,0,51)" timer="30">
      <packCost currency="tickets" amount="5" pack="p1"/>
      <entries><e a="1.5" variant="3"/><e variant="0"/><!-- note --><e c="4"/></entries></raid>)x"));
  RaidNodeSettings s;
  s.Load(doc.first_child());
  EXPECT_EQ(s.raidId, 7);
  EXPECT_EQ(s.timerSeconds, 30);
  EXPECT_FLOAT_EQ(s.colour[0], 1.0f);
  EXPECT_FLOAT_EQ(s.colour[1], 0.0f);
  // Colour parts are divided by 255: 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(s.colour[2], 0.2f);
  ASSERT_TRUE(s.defaultCost);
  EXPECT_EQ(s.defaultCost->GetCurrency(), "tickets");
  EXPECT_EQ(s.defaultCost->GetPackName(), "p1");
  ASSERT_EQ(s.list.size(), 3u);
  // The flag is not the variant itself: variant 3 gives 0, variant 0 gives 1 and a missing variant
  // gives 2.
  EXPECT_EQ(s.list[0].flag, 0);
  EXPECT_FLOAT_EQ(s.list[0].first, 1.5f);
  EXPECT_EQ(s.list[1].flag, 1);
  EXPECT_EQ(s.list[2].flag, 2);
  EXPECT_EQ(s.list[2].third, 4);
  auto firstCost = s.defaultCost;
  // Loading twice into the same settings keeps the first cost object but appends the entries
  // again, 3 + 3 = 6. A caller that wants a clean list needs a new settings object.
  s.Load(doc.first_child());
  EXPECT_EQ(s.defaultCost, firstCost);
  EXPECT_EQ(s.list.size(), 6u);
  EXPECT_TRUE(s.minimumDan == 3);
}

TEST_F(MapNodeTest, CostsArePaidPerCurrencyTogether) {
  std::map<std::string, int64_t> held = {{"gold", 50}, {"tickets", 1}};
  ProfileHosts::Modify([&](ProfileHosts& hosts) {
    // The callback refers to the local map, so it has to be taken out again at the end of the
    // test. It checks count first because operator[] would insert an unknown currency.
    hosts.raidCurrency = [&held](const std::string& name) {
      return held.count(name) ? held[name] : 0;
    };
  });
  auto cost = [this](const char* currency, int amount) {
    pugi::xml_node e = doc_.append_child(cost_names::kCurrencyCostElement);
    e.append_attribute(cost_names::kCurrency).set_value(currency);
    e.append_attribute(cost_names::kAmount).set_value(amount);
    return std::make_shared<CurrencyCostModifier>(e);
  };
  FightSetup free;
  EXPECT_TRUE(RaidNode::CanPayCosts(&free));
  EXPECT_TRUE(RaidNode::CanPayCosts(nullptr));
  FightSetup split;
  split.AddCost(cost("gold", 30));
  split.AddCost(cost("gold", 20));
  split.AddCost(cost("", 1000));
  EXPECT_TRUE(RaidNode::CanPayCosts(&split)) << "30 and 20 of one currency need 50";
  held["gold"] = 49;
  // Each cost alone could be paid from 49, but their sum of 50 cannot, so checking the costs one
  // by one would wrongly accept this fight.
  EXPECT_FALSE(RaidNode::CanPayCosts(&split));
  FightSetup negative;
  negative.AddCost(cost("rubies", -5));
  // A negative amount is raised to 0. The player holds no rubies, and 0 is enough to pay 0.
  EXPECT_EQ(negative.GetCosts()[0]->GetAmount(), 0);
  EXPECT_TRUE(RaidNode::CanPayCosts(&negative));
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.raidCurrency = nullptr; });
}

TEST_F(MapNodeTest, DefaultCostGoesOnlyToFightsWithoutCostsWhenAllAreBuilt) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"x(<node><raid><packCost currency="gold" amount="5" pack="p"/></raid>
      <setup id="a"/><setup id="b"/></node>)x"));
  auto node = std::make_shared<RaidNode>("gauntlet", "r", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  // Both calls take the same element: one gives the node its fight children, the other reads the
  // raid child with the default cost.
  node->SetElement(doc.first_child());
  node->LoadSettings(doc.first_child());
  FightSetupPtr alone = node->GetFight(0);
  EXPECT_TRUE(alone->GetCosts().empty()) << "a fight built alone keeps its own costs";
  pugi::xml_node own = doc.append_child(cost_names::kCurrencyCostElement);
  own.append_attribute(cost_names::kCurrency).set_value("silver");
  alone->AddCost(std::make_shared<CurrencyCostModifier>(own));
  // Building the whole list is the step that hands out the default cost. The first fight already
  // has its silver cost and is skipped; the second has none and receives one.
  node->LoadAllFights();
  ASSERT_EQ(node->GetLoadedFights().size(), 2u);
  EXPECT_EQ(alone->GetCosts().size(), 1u);
  EXPECT_EQ(alone->GetCosts()[0]->GetCurrency(), "silver");
  const auto& second = node->GetLoadedFights()[1]->GetCosts();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->GetKind(), PackCostModifier::kKind);
  EXPECT_NE(second[0], node->GetSettings().defaultCost) << "a copy, not the shared default";
}

}  // namespace
}  // namespace riposte
