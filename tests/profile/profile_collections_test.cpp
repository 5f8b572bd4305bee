/*
 * Drives the collections a player profile keeps, such as keys, counters, records, entry states,
 * variables and flags, through their public calls. Most tests build a profile from a small XML
 * user element, change it, then compare three things: the value in memory, the element in the save
 * tree, and whether a save was requested. Definitions, map groups and host hooks live outside the
 * profile, so tests that need them set them up before the step that reads them. The fixture puts
 * most of that shared state back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/config/counter_table.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/map_node.h"
#include "profile/game_services.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_names.h"
#include "profile/profile_value_names.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace v = profile_value_names;

// Tuning, counter definitions, the collection hook and the game services are shared by the whole
// process. TearDown resets them so that one test's setup does not leak into the next.
class ProfileCollectionsTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    PlayerProfile::GetTuning() = PlayerProfile::Tuning();
    CounterDefList::Instance().Clear();
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.collection = nullptr; });
    InstallTestGameServices(nullptr);
    engine::testing::EngineTest::TearDown();
  }
  // Installs a profile built on the first element of the fixture's document. MarkClean comes last,
  // so a later state check sees only what the test itself changed and not what loading did. The
  // returned reference belongs to the profile held by GameData and should not be used after
  // another Make.
  PlayerProfile& Make(const char* xml) {
    document_.reset();
    document_.load_string(xml);
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    PlayerProfile& profile = *GameData::Profile();
    profile.MarkClean();
    return profile;
  }
  pugi::xml_node User() { return document_.first_child(); }
  // Builds a definition without registering it, which lets a cost list name a counter the profile
  // has never heard of.
  static CounterDef Def(const char* name, int kind = 0) {
    CounterDef def;
    def.name = name;
    def.kind = kind;
    return def;
  }
  pugi::xml_document document_;
};

TEST_F(ProfileCollectionsTest, KeysRefuseEmptyAndKnownNames) {
  PlayerProfile& profile = Make(R"(<User><keys><key name="a"/></keys></User>)");
  EXPECT_TRUE(profile.ContainsKey("a"));
  EXPECT_FALSE(profile.AddKey("", true));
  EXPECT_FALSE(profile.AddKey("a", true));
  // One child means the refused calls appended no element, neither an empty one nor a duplicate of
  // "a".
  EXPECT_EQ(std::distance(User().child(v::kKeys).children().begin(), User().child(v::kKeys).children().end()), 1);
  // The second argument decides whether the key is written. With false it is accepted but leaves
  // no element, so it would not survive a reload.
  EXPECT_TRUE(profile.AddKey("memory", false));
  EXPECT_FALSE(User().child(v::kKeys).find_child_by_attribute(v::kKey, v::kName, "memory"));
  EXPECT_TRUE(profile.AddKey("b", true));
  EXPECT_TRUE(User().child(v::kKeys).find_child_by_attribute(v::kKey, v::kName, "b"));
  EXPECT_TRUE(profile.RemoveKey("a"));
  EXPECT_FALSE(profile.RemoveKey("a"));
  EXPECT_FALSE(User().child(v::kKeys).find_child_by_attribute(v::kKey, v::kName, "a"));
  // Keys ask for no save of their own.
  EXPECT_EQ(profile.GetState(), StoredData::kClean);

  // The two queries mirror each other and treat the empty name as nothing new, even though
  // ContainsKey does not report it as held.
  EXPECT_TRUE(profile.IsEmptyOrKnown(""));
  EXPECT_FALSE(profile.IsUnknownKey(""));
  EXPECT_TRUE(profile.IsUnknownKey("zzz"));
  EXPECT_FALSE(profile.ContainsKey(""));
}

TEST_F(ProfileCollectionsTest, CountersGainTheirAttributeAndNeverGoBelowZero) {
  // The definitions must be loaded before the profile is made, because loading the profile is what
  // gives each defined counter its attribute. "tickets" is missing from the XML and gains one that
  // reads as 0, while "stars" keeps its 4.
  CounterDefList::Instance().Clear();
  pugi::xml_document config;
  config.load_string(R"(<c><d name="tickets"/><d name="stars" kind="1"/></c>)");
  CounterDefList::Instance().Load(config.first_child());
  PlayerProfile& profile = Make(R"(<User><counters stars="4"/></User>)");
  pugi::xml_node counters = User().child(v::kCounters);
  EXPECT_STREQ(counters.attribute("tickets").value(), profile_names::kFalseText);
  EXPECT_EQ(profile.GetCounter("tickets"), 0);
  EXPECT_EQ(profile.GetCounter("stars"), 4);

  int changes = 0;
  profile.CounterChanged.Add(this, [&](const CounterEntry&) { ++changes; });
  const CounterDef tickets = *CounterDefList::Instance().FindByName("tickets");
  profile.SetCounter(tickets, 3);
  EXPECT_STREQ(counters.attribute("tickets").value(), "3");
  // A negative amount is stored as 0. Going from 3 to 0 is still a change, so the listener has
  // been called twice by now.
  profile.SetCounter(tickets, -5);
  EXPECT_EQ(profile.GetCounter("tickets"), 0);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);

  // A name never seen registers a definition.
  profile.AddCounterByName("keys", 2);
  EXPECT_EQ(profile.GetCounter("keys"), 2);
  EXPECT_STREQ(counters.attribute("keys").value(), "2");

  // Costs: a counter without an entry does not block.
  const PlayerProfile::CostList affordable = {{Def("stars"), 4}, {Def("nowhere"), 100}};
  const PlayerProfile::CostList tooMuch = {{Def("stars"), 5}};
  EXPECT_TRUE(profile.HasCounters(nullptr));
  EXPECT_TRUE(profile.HasCounters(&affordable));
  EXPECT_FALSE(profile.HasCounters(&tooMuch));
  profile.PayCounters(&affordable);
  EXPECT_EQ(profile.GetCounter("stars"), 0);
}

TEST_F(ProfileCollectionsTest, NamedValuesAndTheirFlags) {
  PlayerProfile& profile = Make("<User/>");
  EXPECT_FALSE(profile.HasNamedValue("x"));
  profile.SetNamedValue("x", "hello");
  EXPECT_EQ(profile.GetNamedValue("x"), "hello");
  // The flag reads as false on an empty user, yet its name does have a value by the next line, so
  // HasNamedValue cannot tell whether the player ever set it.
  EXPECT_FALSE(profile.GetHubTabFlag());
  EXPECT_TRUE(profile.HasNamedValue(v::kHubTab));
  profile.SetHubTabFlag(2);
  EXPECT_TRUE(profile.IsNamedFlagSet());
  // Text that is no flag value reads as false, so a damaged entry acts like an unset one.
  profile.SetNamedValue(v::kLoadoutFlag, "garbage");
  EXPECT_FALSE(profile.GetLoadoutFlag());
  profile.SetLastSequentialFight("g|e|s");
  EXPECT_EQ(profile.GetLastSequentialFight(), "g|e|s");
  // None of the named values set above asked for a save; code that needs them on disk has to
  // request one itself.
  EXPECT_EQ(profile.GetState(), StoredData::kClean);

  // The period values are written back at load, -1 the limit without one.
  EXPECT_EQ(profile.GetPeriodLimit(), -1);
  EXPECT_EQ(profile.GetNamedValue(v::kPeriodLimit), "-1");
}

TEST_F(ProfileCollectionsTest, ProgressRecordsAreFoundByTheirWholeKey) {
  PlayerProfile& profile = Make(R"(<User><records><record name="g|e|s"/></records></User>)");
  // The three parts are joined with "|" into the name attribute, here "g|e|s". A key with an empty
  // last part does not match as a prefix, and a key built from the joined text equals one built
  // from its parts.
  const TwoPartKey key("g", "e", "s");
  ASSERT_TRUE(profile.FindRecordByKey(key));
  EXPECT_FALSE(profile.FindRecordByKey(TwoPartKey("g", "e", "")));
  ProgressRecordPtr added = profile.AddChildRecord(TwoPartKey("g", "e", "t"));
  EXPECT_EQ(added->GetKeyText(), "g|e|t");
  EXPECT_EQ(profile.FindRecordByKey(TwoPartKey("g|e|t")), added);
  // Listing twice with the unique check adds nothing.
  profile.AddProgressRecordToList(added, true);
  EXPECT_EQ(profile.GetProgressRecords().size(), 2u);

  // The mode has to be on before the record is opened and completed, since this test expects the
  // mode counts to rise along with the plain open count.
  profile.SetAlternateMode(true);
  profile.MarkRecordOpened(key);
  ProgressRecordPtr done = profile.MarkRecordCompleted(key);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->GetOpenCount(), 1);
  EXPECT_EQ(done->GetModeOpenCount(), 1);
  EXPECT_EQ(done->GetModeCompleteCount(), 1);
  // Completing a key without a record gives null, so callers must check the result before using
  // it.
  EXPECT_EQ(profile.MarkRecordCompleted(TwoPartKey("none")), nullptr);
  done->SetLevel(4);
  EXPECT_EQ(profile.GetRecordsAtLevel(4).size(), 1u);
}

TEST_F(ProfileCollectionsTest, EntryStatesAreKeptOncePerKey) {
  // Both elements carry the same key and only the first is locked. The locked result below shows
  // that the first one wins.
  PlayerProfile& profile =
      Make(R"(<User><entries><entry name="g|a|" locked="1"/><entry name="g|a|"/></entries></User>)");
  // The duplicate at load is logged and left out.
  ASSERT_EQ(profile.GetEntries().size(), 1u);
  EXPECT_TRUE(profile.FindEntry(TwoPartKey("g", "a", ""))->IsLocked());

  const TwoPartKey key("g", "b", "");
  // No state exists for this key yet, so the call creates one with a run count of 3.
  profile.SetEntry(&key, false, true, true, false, 3);
  EntryStatePtr state = profile.FindEntry(key);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->GetRunCount(), 3);
  // Reusing the state updates it in place.
  profile.SetEntry(&key, true, true, false, true, 5);
  EXPECT_EQ(profile.FindEntry(key), state);
  EXPECT_TRUE(state->IsMarked());
  EXPECT_EQ(profile.GetEntriesOfGroup("g").size(), 2u);
  // A call without a key only has to return; the test then goes on with the state of "g|b|".
  profile.SetEntry(nullptr, true, true, false, false, 0);

  // With this combination of flags the call removes the state instead of updating it, from the
  // list and from the save tree alike.
  profile.SetEntry(&key, true, false, false, false, 0);
  EXPECT_FALSE(profile.FindEntry(key));
  EXPECT_FALSE(User().child(v::kEntries).find_child_by_attribute(EntryState::kElement, "name", "g|b|"));
}

TEST_F(ProfileCollectionsTest, EntryStatesLinkTheirEntriesAndNameTheFurthestGroup) {
  // This is a reference to the shared group list, so the test empties it at both ends. Otherwise
  // its groups would stay visible to other tests.
  auto& groups = GameData::GetFirstGroups();
  groups.clear();
  auto alpha = std::make_shared<EntryGroup>("alpha", "", 0, EntryGroup::kOpen, 0, 0, 0);
  auto beta = std::make_shared<EntryGroup>("beta", "", 0, EntryGroup::kOpen, 1, 0, 0);
  auto node = std::make_shared<MapNode>("", "e1", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  // The node gets a plain pointer to its group, so the local shared pointer to beta has to stay
  // alive while the node is used.
  node->SetGroup(beta.get(), "beta");
  beta->Entries.push_back(node);
  groups = {alpha, beta};

  PlayerProfile& profile = Make("<User/>");
  EXPECT_EQ(profile.GetProgressName(), v::kDefaultProgressName);
  const TwoPartKey key("beta", "e1", "");
  // The key parts "beta" and "e1" match the group's name and the node's id, which is how state and
  // node come to point at each other.
  profile.SetEntry(&key, false, true, false, false, 0);
  EntryStatePtr state = profile.FindEntry(key);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->GetEntry(), node.get());
  EXPECT_EQ(node->GetProgress(), state);
  // A record of the same entry makes its group the player's furthest.
  EXPECT_EQ(profile.GetProgressName(), v::kDefaultProgressName);
  // An unlocked state is not enough to name the group; a record starting with the same two parts
  // is needed as well. Locking the state below brings the default name back, although the record
  // remains.
  profile.AddChildRecord(TwoPartKey("beta", "e1", "f1"));
  EXPECT_EQ(profile.GetProgressName(), "beta");
  state->SetLocked(true);
  EXPECT_EQ(profile.GetProgressName(), v::kDefaultProgressName);
  // A stored name wins.
  profile.SetProgressName("kept");
  EXPECT_EQ(profile.GetProgressName(), "kept");

  // Removal has to clear the node's link too, or the map would go on showing progress for a state
  // the profile no longer lists.
  profile.RemoveEntry(state);
  EXPECT_EQ(node->GetProgress(), nullptr);
  groups.clear();
}

TEST_F(ProfileCollectionsTest, SessionAndSavedVariablesMoveBetweenScopes) {
  // Scope 0 is the saved one and scope 1 the session. Lookups take the name with its prefix, while
  // SetVariable takes the bare name, hence the two spellings in this test.
  PlayerProfile& profile = Make(R"(<User><script><variables><var name="a" value="1"/></variables></script></User>)");
  const std::string a = std::string(PlayerProfile::kVariablePrefix) + "a";
  const std::string b = std::string(PlayerProfile::kVariablePrefix) + "b";
  ASSERT_TRUE(profile.GetVariable(a, 0));
  // A saved variable is found as a session one too.
  EXPECT_EQ(profile.GetVariable(a, 1)->GetValue(), "1");

  profile.SetVariable("b", "x", 1);
  EXPECT_TRUE(profile.GetVariable(b, 1));
  // Asked for as saved: none this time, then it is saved.
  EXPECT_EQ(profile.GetVariable(b, 0), nullptr);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  ASSERT_TRUE(profile.GetVariable(b, 0));
  EXPECT_EQ(profile.GetVariable(b, 0)->GetScope(), 0);

  profile.SetVariable("c", "7", 0);
  EXPECT_TRUE(User().child(v::kScript).child(v::kVariables).find_child_by_attribute(v::kVar, v::kName, "c"));
  // Setting a saved variable again rewrites its element: the first one goes from "1" to "2".
  profile.SetVariable("a", "2", 0);
  EXPECT_STREQ(User().child(v::kScript).child(v::kVariables).child(v::kVar).attribute(v::kValue).value(), "2");
  // A scope other than 0 and 1 gives null, even for a name that exists.
  EXPECT_EQ(profile.GetVariable(a, 9), nullptr);
}

TEST_F(ProfileCollectionsTest, SeenNamesAndStages) {
  PlayerProfile& profile = Make("<User/>");
  EXPECT_FALSE(profile.RemoveSeenName("x", true));
  // Listed without a saved element: it goes from the list all the same.
  profile.AddSeenName("y", false);
  EXPECT_TRUE(profile.RemoveSeenName("y", false));
  EXPECT_TRUE(profile.GetSeenNames().empty());
  // Adding a name twice lists it once, so a single removal is enough to empty the list.
  profile.AddSeenName("x", true);
  profile.AddSeenName("x", true);
  EXPECT_EQ(profile.GetSeenNames().size(), 1u);
  EXPECT_TRUE(profile.RemoveSeenName("x", false));
  EXPECT_TRUE(profile.GetSeenNames().empty());

  // Only the last part of the path is kept: "quests/intro.xml" is stored as "intro.xml".
  auto stage = profile.SaveStageRecord("intro", "quests/intro.xml");
  EXPECT_EQ(stage->GetFile(), "intro.xml");
  EXPECT_EQ(profile.FindStageRecord("intro"), stage);
  EXPECT_EQ(profile.FindStageRecord("other"), nullptr);
}

// A collection table of two entries and a pending-amount table.
class FakeCollection : public CollectionHooks {
 public:
  // The values 2 and 5 add up to the 7 checked at the end of the test. The hook captures this
  // object's address, so the fake must not be copied or moved once built.
  FakeCollection() {
    entries[0].id = "a";
    entries[0].value = 2;
    entries[1].id = "b";
    entries[1].value = 5;
    entries[1].flagHook = [this](bool v) { hooked.push_back(v); };
  }
  Entry* FindEntry(const std::string& id) override {
    for (Entry& e : entries) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }
  std::vector<Entry*> AllEntries() override { return {&entries[0], &entries[1]}; }
  // The pointers lead into the vector itself, so a merge can write the amounts back. They become
  // invalid as soon as a test assigns a new list.
  std::vector<PendingAmount*> PendingAmounts() override {
    std::vector<PendingAmount*> list;
    for (PendingAmount& p : pending) list.push_back(&p);
    return list;
  }
  void UpdateCollection(const std::vector<Entry*>& list) override { updated = list.size(); }
  Entry entries[2];
  std::vector<PendingAmount> pending;
  std::vector<bool> hooked;
  size_t updated = 0;
};

// Keeps just the kinds, since the test asks how often an event was journalled and not what it
// said.
class ProfileCollectionsJournalServices : public GameServices {
 public:
  void AddJournalEvent(int kind, const std::vector<std::string>&) override { kinds.push_back(kind); }
  std::vector<int> kinds;
};

TEST_F(ProfileCollectionsTest, RecordListsMergeAmountsAndKeepFlagsAndIds) {
  auto collection = std::make_shared<FakeCollection>();
  // The hook has to be in place before Make, because the stored flags are handed to the collection
  // while the profile loads.
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.collection = collection; });
  auto journal = std::make_shared<ProfileCollectionsJournalServices>();
  InstallTestGameServices(journal);
  PlayerProfile& profile = Make(R"(<User>
    <amounts><amount name="x" value="2"/><amount name="y" value="4"/></amounts>
    <flags><flag name="b" value="TRUE"/><flag name="gone" value="1"/></flags>
    <ids><id name="i1"/></ids></User>)");
  ProfileRecordLists& lists = profile.GetRecordLists();
  // The flag reached its collection entry; one without an entry is kept.
  EXPECT_TRUE(collection->entries[1].known);
  EXPECT_TRUE(collection->entries[1].storedFlag);
  EXPECT_EQ(collection->hooked, std::vector<bool>{false});
  EXPECT_EQ(lists.GetFlagRecords().size(), 2u);

  // "x" adds up to 2 + 3 = 5. "y" is of the single-unit kind, so its 4 becomes 1 and not 7. "z"
  // has nothing pending and gets no record.
  collection->pending = {{"x", "", 3}, {"y", ProfileRecordLists::kSingleUnitKind, 3}, {"z", "", 0}};
  lists.MergePendingAmounts();
  EXPECT_EQ(lists.FindAmount("x")->GetAmount(), 5);
  EXPECT_EQ(lists.FindAmount("y")->GetAmount(), 1);
  EXPECT_EQ(lists.FindAmount("z"), nullptr);
  // Merged amounts are set to 0 at the source; left as they were, the next merge would count them
  // again.
  for (const auto& p : collection->pending) EXPECT_EQ(p.amount, 0);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);

  profile.MarkClean();
  // Nothing is pending here, so the merge must not ask for a save.
  collection->pending = {{"x", "", 0}};
  lists.MergePendingAmounts();
  EXPECT_EQ(profile.GetState(), StoredData::kClean);

  // Setting a flag to what it is writes nothing; a new entry journals once.
  lists.SetFlag(lists.FindFlag("b"), true, true);
  EXPECT_EQ(profile.GetState(), StoredData::kClean);
  // Entry "a" has no flag record yet, so this call creates one and journals it. Clearing the flag
  // below finds that record and adds no second event.
  lists.SetFlagFor(collection->entries[0], true, true);
  EXPECT_EQ(journal->kinds, std::vector<int>{3});
  lists.SetFlagFor(collection->entries[0], false, false);
  EXPECT_EQ(journal->kinds.size(), 1u);
  EXPECT_FALSE(lists.FindFlag("a")->GetFlag());

  profile.MarkClean();
  // "i1" is already listed, so only "i2" is new and the total is two.
  lists.AddIds({"i2", "i1"});
  EXPECT_EQ(lists.GetIdRecords().size(), 2u);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
  profile.MarkClean();
  pugi::xml_document loose;
  // This record lives in its own document and has an id the list lacks. Removing it matches
  // nothing, so no save is requested.
  IdRecord stranger(loose.append_child("id"));
  stranger.SetId("nobody");
  lists.RemoveIds({std::make_shared<IdRecord>(stranger)});
  EXPECT_EQ(profile.GetState(), StoredData::kClean);
  // The first record is "i1", which leaves "i2" as the only one.
  lists.RemoveIds({lists.GetIdRecords()[0]});
  ASSERT_EQ(lists.GetIdRecords().size(), 1u);
  EXPECT_EQ(lists.GetIdRecords()[0]->GetId(), "i2");
  EXPECT_EQ(ProfileRecordLists::SumCollectionValues(), 7);
}

}  // namespace
}  // namespace riposte
