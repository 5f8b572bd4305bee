// The player's own definitions: saved entries resolved against the three definition lists,
// mirrored into the loadout's third list, changed by scripted steps and slots, and reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/definition_slot.h"
#include "content/items/item_definition.h"
#include "content/items/record_list.h"
#include "content/rules/rule_state.h"
#include "fight/loadout/fighter_loadout.h"
#include "profile/profile_definition_list.h"
#include "profile/profile_hosts.h"
#include "storage/stored_data.h"

namespace riposte {
namespace {

// Plays the owner that the list asks for saves. Its Save only counts, so the tests touch no
// storage and look at the requested state instead.
class SaveCounter : public StoredData {
 public:
  void Save() override { ++saves; }
  int saves = 0;
};

class ProfileDefinitionListTest : public ::testing::Test {
 protected:
  // RecordList is a singleton, so it is emptied before the known definitions go in. "burn" appears
  // twice, with amounts 1 and 7, and "guard" has a base amount of 1 and an active one of 3; the
  // tests rely on these differences to see which definition was picked.
  void SetUp() override {
    RecordList::Instance().Clear();
    ASSERT_TRUE(base_.load_string(
        "<defs><item name='burn' amount='1' title='first'/><item name='burn' amount='7' title='last'/>"
        "<item name='guard' amount='1'/></defs>"));
    RecordList::Instance().LoadDefinitions(base_.document_element());
    ASSERT_TRUE(active_.load_string("<active><item name='guard' amount='3' title='active'/></active>"));
    RecordList::Instance().LoadActive(active_.document_element());
  }
  void TearDown() override {
    // The hooks set by the tests capture local counters by reference, so they must be gone before
    // another test could trigger them.
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.definitionListReset = {}; });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.slotSound = {}; });
    RecordList::Instance().Clear();
    RuleState::ResetForTests();
    SaveScheduler::ResetForTests();
  }
  // Comments are dropped by pugixml's default parsing. They are kept here so that the loader meets
  // a comment node between definitions and has to step over it.
  pugi::xml_node User(const char* text) {
    EXPECT_TRUE(user_.load_string(text, pugi::parse_default | pugi::parse_comments)) << text;
    return user_.document_element();
  }
  std::vector<std::string> Ids(const ProfileDefinitionList& list) {
    std::vector<std::string> ids;
    for (const auto& e : list.GetEntries()) ids.push_back(e->Id);
    return ids;
  }

  pugi::xml_document base_, active_, user_;
  // The lists in the tests are built with the addresses of these two members, which outlive them
  // as the lists are locals of the test body.
  FighterLoadout loadout_;
  SaveCounter owner_;
};

TEST_F(ProfileDefinitionListTest, LoadResolvesEntriesAndDropsUnknownOnes) {
  ProfileDefinitionList list(&loadout_, &owner_);
  // Three ways to resolve: "guard" at level 3 matches the active amount 3, "burn" at 99 matches
  // neither 1 nor 7 and takes the last one, and "missing" has no definition and is left out of the
  // list.
  list.Load(User("<user><ownDefinitions><definition name='guard' level='3' playerLevel='4'/><!-- c -->"
                 "<definition name='burn' level='99'/><definition name='missing'/></ownDefinitions></user>"));
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"guard", "burn"}));
  EXPECT_EQ(list.FindById("guard")->GetDefinition()->text2, "active") << "the active list by id and level";
  EXPECT_EQ(list.FindById("guard")->GetRank(), 4);
  EXPECT_EQ(list.FindById("burn")->GetDefinition()->text2, "last")
      << "no level match: the last base definition of the id, whatever its amount";
  EXPECT_EQ(list.FindById("burn")->GetRank(), 1) << "a missing rank gets the default";
  EXPECT_EQ(loadout_.effectsC.size(), 2u);
  // The sum uses the saved levels, 3 + 99 = 102, and not the amount 7 of the definition that
  // "burn" fell back to.
  EXPECT_EQ(list.SumLevels(), 102);
  EXPECT_EQ(user_.child("user").child("ownDefinitions").find_child_by_attribute("name", "missing").type(),
            pugi::node_element)
      << "an unresolved entry stays in the save tree";
}

TEST_F(ProfileDefinitionListTest, AChangeMovesTheEntryToTheFrontWithoutADuplicate) {
  ProfileDefinitionList list(&loadout_, &owner_);
  list.Load(User("<user><ownDefinitions><definition name='guard' level='3'/>"
                 "<definition name='burn' level='1'/></ownDefinitions></user>"));
  DefinitionChange change;
  change.id = "burn";
  change.level = 7;
  // The change carries the definition to be replaced, so the loadout can drop it. The count stays
  // at two because one goes out as another comes in.
  change.oldDefinition = list.FindById("burn")->GetDefinition();
  ProfileDefinitionEntryPtr entry = list.Apply(change);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"burn", "guard"}));
  EXPECT_EQ(entry->GetLevel(), 7);
  EXPECT_STREQ(entry->GetElement().attribute("level").value(), "7");
  EXPECT_EQ(loadout_.effectsC.size(), 2u) << "the old definition left the loadout";
  EXPECT_EQ(owner_.GetState(), StoredData::kSaveRequested);

  DefinitionChange empty;
  // The change above has requested a save, so the state is cleared first; otherwise the check for
  // an untouched owner would prove nothing.
  owner_.MarkClean();
  // With an empty id the result is the front entry and not null, so a returned entry does not
  // prove that anything changed.
  EXPECT_EQ(list.Apply(empty), list.GetEntries().front());
  EXPECT_EQ(Ids(list), (std::vector<std::string>{"burn", "guard"}));
  EXPECT_EQ(owner_.GetState(), StoredData::kClean) << "an empty id changes nothing";
}

TEST_F(ProfileDefinitionListTest, ANewEntryIsWrittenAndSurvivesAReload) {
  ProfileDefinitionList list(&loadout_, &owner_);
  list.Load(User("<user/>"));
  // No entry exists for this id, so Apply has to create both the entry and its elements under an
  // empty user.
  DefinitionChange change;
  change.id = "guard";
  change.rank = 5;
  change.level = 3;
  change.parameters = {{"power", "2"}};
  ASSERT_NE(list.Apply(change), nullptr);
  ASSERT_EQ(list.GetEntries().size(), 1u);

  // The second list has no loadout and no owner. It shares only the XML tree with the first, so
  // everything it knows must have been written there.
  ProfileDefinitionList reloaded(nullptr);
  reloaded.Load(user_.document_element());
  ASSERT_EQ(Ids(reloaded), std::vector<std::string>{"guard"});
  EXPECT_EQ(reloaded.FindById("guard")->GetRank(), 5);
  EXPECT_EQ(reloaded.FindById("guard")->GetLevel(), 3);
  EXPECT_EQ(reloaded.FindById("guard")->GetDefinition()->GetVariable("power"), "2")
      << "the saved parameters make an override of the active definition";
}

TEST_F(ProfileDefinitionListTest, SlotsChangeAnEntryOnlyForKindTwo) {
  ProfileDefinitionList list(&loadout_, &owner_);
  int sounds = 0;
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.slotSound = [&] { ++sounds; }; });
  list.Load(User("<user><ownDefinitions><definition name='guard' level='1'/></ownDefinitions></user>"));
  ItemDefinitionPtr active = RecordList::Instance().Active.at(0);
  // Cleared after loading, so that the state check below speaks for the slot alone.
  owner_.MarkClean();
  // The last argument is the slot's kind. Kind 1 returns the entry that is already there and
  // changes nothing: no new level, no save request, no sound.
  DefinitionSlot other(active, 2, 0, 1);
  EXPECT_EQ(list.ApplySlot(other), list.FindById("guard"));
  EXPECT_EQ(list.FindById("guard")->GetLevel(), 1);
  EXPECT_EQ(owner_.GetState(), StoredData::kClean);
  EXPECT_EQ(sounds, 0);

  // The same slot with kind 2 moves the entry from level 1 to 3, in memory and in its element, and
  // ties it to the active definition. The loadout still has one effect, so the earlier definition
  // was replaced and not joined.
  DefinitionSlot upgrade(active, 2, 0, 2);
  ProfileDefinitionEntryPtr entry = list.ApplySlot(upgrade);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetLevel(), 3);
  EXPECT_STREQ(entry->GetElement().attribute("level").value(), "3");
  EXPECT_EQ(entry->GetDefinition(), active);
  EXPECT_EQ(owner_.GetState(), StoredData::kSaveRequested);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(loadout_.effectsC.size(), 1u);
}

TEST_F(ProfileDefinitionListTest, NotesAreWrittenAndResetEmptiesEverything) {
  ProfileDefinitionList list(&loadout_, &owner_);
  list.Load(User("<user><profileNotes><note name='a' value='2'/></profileNotes>"
                 "<ownDefinitions><definition name='guard' level='3'/></ownDefinitions><definitionSlots/></user>"));
  EXPECT_NE(list.GetNotes().Add("b", 4), nullptr);
  // Notes are unique by number, not by name: "c" is a new name, but 2 already belongs to "a".
  EXPECT_EQ(list.GetNotes().Add("c", 2), nullptr) << "an existing number is not added";
  EXPECT_EQ(user_.child("user").child("profileNotes").find_child_by_attribute("value", "4").attribute("name").value(),
            std::string("b"));
  int resets = 0;
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.definitionListReset = [&] { ++resets; }; });
  // Reset clears the memory side, the loadout and three children of the user element,
  // "definitionSlots" included, then the hook has been called exactly once.
  list.Reset();
  EXPECT_TRUE(list.GetEntries().empty());
  EXPECT_TRUE(list.GetNotes().Entries().empty());
  EXPECT_TRUE(loadout_.effectsC.empty());
  EXPECT_FALSE(user_.child("user").child("ownDefinitions"));
  EXPECT_FALSE(user_.child("user").child("profileNotes"));
  EXPECT_FALSE(user_.child("user").child("definitionSlots"));
  EXPECT_EQ(resets, 1);
  // Reset removed the element that entries were written to. Applying a change afterwards must
  // build a new one and not write through the old node.
  DefinitionChange change;
  change.id = "guard";
  change.level = 3;
  EXPECT_NE(list.Apply(change), nullptr) << "the entry child is made again";
  EXPECT_TRUE(user_.child("user").child("ownDefinitions"));
}

}  // namespace
}  // namespace riposte
