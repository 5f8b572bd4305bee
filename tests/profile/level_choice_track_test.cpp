// The level choice track: placeholders, applying a level by eligibility, opening the next
// level and replaying the recorded choices.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "profile/level_choice_track.h"

namespace riposte {
namespace {

class LevelChoiceTrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelChoiceTrack::Host host;
    host.findDefinition = [this](const std::string& id) -> ItemDefinitionPtr {
      if (id == "missing") return nullptr;
      auto definition = std::make_shared<ItemDefinition>();
      definition->id = id;
      definition->text2 = "name of " + id;
      return definition;
    };
    host.removeFromPool = [this](const std::string& id) { removed.push_back(id); };
    host.ownedLevel = [this](const std::string& id) -> std::optional<int> {
      auto it = owned.find(id);
      return it == owned.end() ? std::nullopt : std::optional<int>(it->second);
    };
    host.takenChoices = [this] { return taken; };
    host.playerLevel = [] { return 4; };
    LevelChoiceTrack::Instance().SetHost(host);
    ASSERT_TRUE(doc.load_string(R"(<track>
        <level value="5"><item id="axe"/><item id="bow"/></level>
        <level value="1"><item id="blade"/><item id="spear"/><item id="third"/></level>
        <level value="3"><upgrade id="blade"/><other id="never"/></level>
        <level value="7"/>
        <level value="9"><item id="missing"/></level>
      </track>)"));
  }
  void TearDown() override { LevelChoiceTrack::ResetForTests(); }

  std::vector<std::string> Ids(int level) {
    std::vector<std::string> out;
    for (const auto& slot : LevelChoiceTrack::Instance().GetSlotsOfLevel(level)) {
      out.push_back(slot->GetItemId());
    }
    return out;
  }
  std::vector<int> States(int level) {
    std::vector<int> out;
    for (const auto& slot : LevelChoiceTrack::Instance().GetSlotsOfLevel(level)) {
      out.push_back(slot->GetState());
    }
    return out;
  }

  pugi::xml_document doc;
  std::map<std::string, int> owned;
  std::vector<TakenChoice> taken;
  std::vector<std::string> removed;
};

TEST_F(LevelChoiceTrackTest, RebuildPlacesPlaceholdersAndOpensTheFirstLevel) {
  LevelChoiceTrack& track = LevelChoiceTrack::Instance();
  track.Load(doc.first_child());
  ASSERT_EQ(track.GetLevels().size(), 5u);
  EXPECT_EQ(track.GetLevels().front().level, 1);  // sorted
  EXPECT_EQ(track.GetLevels()[1].options[1].kind, 0);
  track.Rebuild();
  // The first level is applied (two eligible options of three) and open.
  EXPECT_EQ(Ids(1), (std::vector<std::string>{"blade", "spear"}));
  EXPECT_EQ(States(1), (std::vector<int>{0, 0}));
  // The others hold hidden placeholders: two, or one for a single option.
  EXPECT_EQ(Ids(3), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Ids(7).size(), 2u);
  EXPECT_EQ(Ids(9).size(), 1u);
  EXPECT_EQ(States(5), (std::vector<int>{3, 3}));
  EXPECT_EQ(track.GetReachedCount(), 2);
  EXPECT_EQ(track.FindGroupAfter(3)->level, 5);
  EXPECT_EQ(track.FindLevelAfter(9), nullptr);
  EXPECT_EQ(track.FindSlot("spear")->GetText(), "name of spear");
}

TEST_F(LevelChoiceTrackTest, ChoicesApplyAndOpenTheNextLevelAndReplay) {
  LevelChoiceTrack& track = LevelChoiceTrack::Instance();
  track.Load(doc.first_child());
  owned["blade"] = 2;  // the upgrade at level 3 needs an owned record at most level 3
  taken = {{"blade", 1}, {"spear", 1}};
  track.Rebuild();
  // The later choice of the same level is taken, the earlier passed over.
  EXPECT_EQ(States(1), (std::vector<int>{1, 2}));
  EXPECT_EQ(removed, (std::vector<std::string>{"blade", "spear"}));
  EXPECT_EQ(Ids(3), std::vector<std::string>{"blade"});
  EXPECT_EQ(States(3), std::vector<int>{0});
  EXPECT_EQ(track.FindGroup(3)->slots.size(), 1u);

  // Level 7 has no options: applied, it has no slots; the missing definition leaves 9 empty.
  track.OnChoiceTaken({"blade", 3});
  EXPECT_EQ(Ids(5), (std::vector<std::string>{"axe", "bow"}));
  EXPECT_EQ(States(5), (std::vector<int>{0, 0}));
  track.OnChoiceTaken({"axe", 5});
  EXPECT_TRUE(Ids(7).empty());
  EXPECT_EQ(States(9), std::vector<int>{0});  // the placeholder of 9 opens next
  track.OnChoiceTaken({"", 7});
  EXPECT_TRUE(Ids(9).empty());
  // Choosing at the highest level opens nothing further.
  track.OnChoiceTaken({"", 9});
  EXPECT_TRUE(track.GetSlotsOfLevel(10).empty());
}

TEST(ChoiceSlotTest, EachSetterRaisesItsOwnKey) {
  ChoiceSlot slot(nullptr, 2, ChoiceSlot::kHidden, 0);
  std::vector<std::pair<int, int>> raised;
  slot.changed = [&raised](int key, int state) { raised.emplace_back(key, state); };
  slot.SetState(ChoiceSlot::kOpen);
  auto definition = std::make_shared<ItemDefinition>();
  slot.SetDefinition(definition);
  slot.SetAlias("reward_axe");
  const std::vector<std::pair<int, int>> expected = {
      {ChoiceSlot::kStateChanged, ChoiceSlot::kOpen},
      {ChoiceSlot::kItemChanged, ChoiceSlot::kOpen},
      {ChoiceSlot::kAliasChanged, ChoiceSlot::kOpen}};
  EXPECT_EQ(raised, expected);
  EXPECT_EQ(slot.GetDefinition(), definition);
  EXPECT_EQ(slot.GetAlias(), "reward_axe");
}

}  // namespace
}  // namespace riposte
