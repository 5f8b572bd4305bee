/*
 * Checks that what a profile holds in memory reaches the user file and comes back unchanged. The
 * tests fill the profile or its XML tree, save it, drop the loaded state and load again from the
 * same data folder, then compare values or the whole saved text. Text is compared between saves
 * made after a load, so that conversions done by the first load do not count as differences.
 * Purchases, the shop catalogue and the counter definitions live outside the profile object, so
 * tests that fill them also have to clear them.
 */
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/config/counter_table.h"
#include "content/items/shop_catalog.h"
#include "content/saved/settings_store.h"
#include "profile/data_folder.h"
#include "profile/game_data.h"
#include "profile/item_process.h"
#include "profile/item_record.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"
#include "profile/saved_records.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "storage/stored_data.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace v = profile_value_names;

// Gives each test a data folder and two steps to repeat: Start stands for a launch of the game,
// SaveAndRead for a save whose result can be compared as text.
class ProfileRoundTripTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml"});
  }
  // The counter definitions are one shared list, so those a test loaded would otherwise still be
  // there for the next test.
  void TearDown() override {
    CounterDefList::Instance().Clear();
    ProfileFilesTest::TearDown();
  }
  // Reset comes first so that LoadAll has to rebuild everything from the files; called a second
  // time in a test, this acts as a restart. A failed ASSERT leaves only this function, not the
  // test that called it.
  static void Start() {
    GameData::Reset();
    GameData::Instance().LoadAll();
    ASSERT_NE(GameData::Profile(), nullptr);
    EXPECT_TRUE(GameData::IsClockTickSubscribed());
  }
  // The user list of the saved file (the launch counter beside it counts every start).
  static std::string SaveAndRead() {
    GameData::Profile()->RequestSave(true);
    const std::string text = ReadFile(GameData::GetUserFilePath());
    // When the list is missing, find returns npos and substr would throw; the clamp to the text's
    // size gives an empty string instead, and the comparison in the test fails normally.
    return text.substr(std::min(text.find("<UserList"), text.size()));
  }
};

// Every kind of record the profile keeps, the older attributes among them.
constexpr const char* kFullTree = R"(
  <records><record name="g|e|s" opened="2" completed="1" seedA="11" seedB="12" firstTime="5"/></records>
  <entries><entry name="g|e|" locked="1" marked="0" seedA="3000000000" position="2" runs="4"/></entries>
  <keys><key name="k1"/><key name="k2"/></keys>
  <script><stages><stage name="intro" file="intro.xml"/></stages><variables><var name="a" value="1"/></variables></script>
  <seen><seenName name="fighter1"/></seen>
  <values><custom value="x"/></values>
  <counters tickets="3" counterA="5"/>
  <bought><items><item name="p1"/><item name="p2"/></items></bought>
  <amounts><amount name="coin" value="5"/></amounts>
  <flags><flag name="f" value="true"/></flags>
  <ids><id name="i"/></ids>
  <online value="remote"/>
  <store><Timer name="bonus" deadline="99"/></store>
  <Items><Item id="blade" equipped="True" count="1"><process id="sharpen" itemLevel="2" playerLevel="3" timerEnd="4102444800"/></Item>
    <Item id="shield" equipped="True" count="1"/></Items>)";

// The older JSON form of the purchase list. The first entry, with s1 0, is expected back as
// pending with kind 0; the second, with s1 1 and restored set, as finished with kind 2.
constexpr const char* kLegacyPurchases =
    R"([{"productId":"p1","s1":0,"s2":1,"extra":{"value":"e"}},)"
    R"({"productId":"p2","s1":1,"restored":true,"data":{"value":"d"}}])";

// Runs three saves. The first puts the hand-built tree on disk, the second follows the load that
// converts the older data, and the third must equal the second, which shows that loading and
// saving a converted profile changes nothing more.
TEST_F(ProfileRoundTripTest, AFullProfileSavesReloadsAndSavesAgainByteForByte) {
  pugi::xml_document config;
  config.load_string(R"(<c><d name="tickets"/><d name="new"/><d name="counterA"/></c>)");
  CounterDefList::Instance().Load(config.first_child());
  Start();
  pugi::xml_node user = GameData::Instance().CurrentUser();
  pugi::xml_document parts;
  ASSERT_TRUE(parts.load_string((std::string("<p>") + kFullTree + "</p>").c_str()));
  for (pugi::xml_node part : parts.first_child().children()) {
    // An element already in the user would stay in front of the copy and be found first by name,
    // so it is removed before the new one is appended. The loop walks the separate parts document,
    // so changing the user does not disturb it.
    user.remove_child(part.name());
    user.append_copy(part);
  }
  user.append_attribute(PurchaseRecordStore::kLegacyAttribute).set_value(kLegacyPurchases);
  user.append_attribute(v::kMode).set_value(v::kModeOn);
  user.append_attribute(v::kFightKey).set_value("g|e|s");
  // The options record's values, the language among them.
  for (const char* name : {v::kLanguage, ProfileSettings::kTutorialAttribute, ProfileSettings::kHintsAttribute}) {
    // append_attribute adds a second attribute when the name exists, and a lookup returns the
    // first one, so the old values must go before the new ones are set.
    user.remove_attribute(name);
  }
  user.append_attribute(v::kLanguage).set_value("de");
  user.append_attribute(ProfileSettings::kTutorialAttribute).set_value("third");
  user.append_attribute(ProfileSettings::kHintsAttribute).set_value("6");
  GameData::Profile()->GetOnlineValues().SetText("remote");
  // The bought list is held in memory from the load on: read the one put in after it.
  GameData::Profile()->LoadBoughtItems();
  // The returned text is not needed; the call puts the tree on disk for the next Start to load.
  SaveAndRead();

  // The first load reads the older purchase list and drops its attribute.
  Start();
  EXPECT_FALSE(GameData::Instance().CurrentUser().attribute(PurchaseRecordStore::kLegacyAttribute));
  // The sizes are asserted, not just expected, because the lines below index the first element of
  // each list.
  ASSERT_EQ(PlayerProfile::GetSharedValues().Pending().size(), 1u);
  ASSERT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u);
  EXPECT_EQ(PlayerProfile::GetSharedValues().Pending()[0].kind, 0);
  EXPECT_EQ(PlayerProfile::GetSharedValues().Finished()[0].kind, 2);
  PlayerProfile& profile = *GameData::Profile();
  EXPECT_TRUE(profile.IsAlternateMode());
  EXPECT_EQ(profile.GetFightKey().ToString(), "g|e|s");
  // 3000000000 is above the signed 32-bit limit of 2147483647, so a seed narrowed to 32 bits on
  // the way would fail here.
  EXPECT_EQ(profile.FindEntry(TwoPartKey("g", "e", ""))->GetSeedA(), 3000000000LL);
  EXPECT_EQ(profile.FindRecordByKey(TwoPartKey("g|e|s"))->GetOpenCount(), 2);
  EXPECT_EQ(profile.GetCounter("tickets"), 3);
  EXPECT_EQ(profile.GetCounterA(), 5);
  EXPECT_EQ(profile.GetLanguage(), "de");
  // The word "third" set above stands for state 20.
  EXPECT_EQ(profile.GetOptions().GetTutorialState(), 20);
  EXPECT_EQ(profile.GetOptions().GetShownHints(), 6);
  // Bought products the catalogue does not hold are kept for a later catalogue.
  EXPECT_EQ(profile.GetUnknownBoughtIds(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(profile.GetOnlineValues().GetText(), "remote");
  // The owned item keeps its running process (its scheme is not loaded here).
  ItemRecordPtr blade = profile.GetInventory().FindItem("blade");
  ASSERT_TRUE(blade);
  ASSERT_TRUE(blade->GetProcess());
  // This end time does not fit a signed 32-bit integer either, so it has to be kept in 64 bits
  // through parsing and saving.
  EXPECT_EQ(blade->GetProcess()->GetEndTime(), 4102444800LL);
  EXPECT_EQ(blade->GetProcess()->GetPlayerLevel(), 3);
  const std::string first = SaveAndRead();

  Start();
  const std::string second = SaveAndRead();
  EXPECT_EQ(first, second);
  // The elements put in by this test carry no attribute of this name, so the match cannot be an
  // echo of them.
  EXPECT_NE(second.find("new=\"False\""), std::string::npos);
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetUserFilePath()));
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetBackupFilePath()));
  // A full save leaves the backup identical to the main file, not merely valid.
  EXPECT_EQ(ReadFile(GameData::GetBackupFilePath()), ReadFile(GameData::GetUserFilePath()));
}

// A backup save must not mark the profile clean: the changes are not in the main file yet, and a
// clean state would hide that a full save is still due.
TEST_F(ProfileRoundTripTest, TheBackupSaveLeavesTheStateAndTheFullSaveClearsIt) {
  Start();
  PlayerProfile& profile = *GameData::Profile();
  profile.SetState(StoredData::kChanged);
  profile.SaveBackup();
  EXPECT_EQ(profile.GetState(), StoredData::kChanged);
  EXPECT_TRUE(LocalStorage::VerifyFile(GameData::GetBackupFilePath()));
  profile.Save();
  EXPECT_EQ(profile.GetState(), StoredData::kClean);
}

TEST_F(ProfileRoundTripTest, PurchaseListsWriteOnlyWhatTheyHold) {
  pugi::xml_document document;
  pugi::xml_node element = document.append_child(PurchaseRecordStore::kElement);
  PurchaseRecordStore store;
  // Writing an empty store adds no child elements, not even empty list containers.
  store.Write(element);
  EXPECT_FALSE(element.first_child());

  PurchaseRecord finished;
  finished.kind = 1;
  finished.text1 = "product";
  PurchaseRecord carried = finished;
  carried.kind = 2;
  // The two escaped bytes are one non-ASCII character in UTF-8, so the payload has to survive as
  // bytes and not only as plain ASCII.
  carried.payload = "receipt \xc3\xa9";
  carried.hasData = true;
  carried.data = "d";
  store.Finished() = {finished, carried};
  PurchaseRecord pending;
  pending.kind = 0;
  pending.extra = "x";
  pending.flag3 = true;
  store.Pending() = {pending};
  // This writes into the same element as the empty write above, so the lists are created on
  // demand.
  store.Write(element);

  PurchaseRecordStore reread;
  reread.Load(element);
  ASSERT_EQ(reread.Finished().size(), 2u);
  EXPECT_EQ(reread.Finished()[0], finished);
  EXPECT_EQ(reread.Finished()[1], carried);
  ASSERT_EQ(reread.Pending().size(), 1u);
  EXPECT_EQ(reread.Pending()[0], pending);

  // Damaged older text reads as empty lists.
  for (const char* text : {"", "not json", "{\"a\":1}", "[1,2", "[null]"}) {
    // The store still holds two finished and one pending record when the loop begins, so the first
    // text, an empty one, also shows that a failed read drops the earlier contents.
    reread.LoadJson(text);
    EXPECT_TRUE(reread.Pending().empty()) << text;
    EXPECT_TRUE(reread.Finished().empty()) << text;
  }

  // Online values: a user without its element gets an empty one on the first write.
  pugi::xml_node user = document.append_child("User");
  OnlineValues values;
  values.Load(user);
  EXPECT_EQ(values.GetText(), "");
  values.Write(user);
  // The attribute must exist even though its text is empty; the check is on its presence, not on
  // its value.
  EXPECT_TRUE(user.child(OnlineValues::kElement).attribute(OnlineValues::kValueAttribute));
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// What the store adds to the profile: a finished purchase with its summary, the products'
// store states and an upgraded owned item.
TEST_F(ProfileRoundTripTest, StorePurchasesProductStatesAndItemKindsSurviveAReload) {
  Start();
  auto gems = std::make_shared<ShopItem>();
  gems->Id = "gems_small";
  gems->Category = ShopItem::kRealMoneyCategory;
  // The display text and the number are separate fields with different decimal marks, and both are
  // compared after the reload, so neither may be derived from the other.
  gems->StorePriceText = "4,99 €";
  gems->StorePriceNumber = "4.99";
  gems->StoreCurrencyCode = "EUR";
  ShopCatalog::Instance().Add(gems);
  PurchaseRecord record;
  record.text1 = "com.riposte.gems";
  record.text2 = "receipt";
  record.text3 = "T-1";
  record.payload = R"({"level":3,"coins":10,"gems":5,"coinValue":0,"gemValue":80})";
  // The purchase lists are reached through the class and not through one profile, so this
  // assignment replaces whatever they held.
  PlayerProfile::GetSharedValues().Finished() = {record};
  GameData::Profile()->WriteProductStates();
  const ItemRecordPtr owned = GameData::GiveItem("gems_small", 1);
  ASSERT_TRUE(owned);
  owned->SetUpgraded(true);
  const std::string first = SaveAndRead();

  // Cleared by hand before the restart, so the record found afterwards can only have come from the
  // file.
  PlayerProfile::GetSharedValues().Finished().clear();
  Start();
  ASSERT_EQ(PlayerProfile::GetSharedValues().Finished().size(), 1u);
  EXPECT_EQ(PlayerProfile::GetSharedValues().Finished()[0], record);
  pugi::xml_node state = GameData::Instance().CurrentUser().child("products").find_child_by_attribute(
      "item", "name", "gems_small");
  EXPECT_STREQ(state.attribute("price").value(), "4,99 €");
  EXPECT_STREQ(state.attribute("amount").value(), "4.99");
  ASSERT_TRUE(GameData::Profile()->GetInventory().FindItem("gems_small"));
  EXPECT_TRUE(GameData::Profile()->GetInventory().FindItem("gems_small")->IsUpgraded());
  const std::string second = SaveAndRead();
  EXPECT_NE(first.find("T-1"), std::string::npos);
  Start();
  // The text saved after one reload must be reproduced after another; the very first save is only
  // searched for the purchase's text.
  EXPECT_EQ(SaveAndRead(), second);
  // The finished list and the catalogue outlast the profile, so they are emptied for the tests
  // that follow.
  PlayerProfile::GetSharedValues().Finished().clear();
  ShopCatalog::ResetForTests();
}

TEST_F(ProfileRoundTripTest, ProgressListAdditionsAreSavedAndReadBackInIdOrder) {
  Start();
  ProgressLists& lists = GameData::Profile()->GetProgressLists();
  EXPECT_TRUE(lists.GetNamedIds().Entries().empty());
  // Starts from a clean state, so that the save request checked below can only come from the
  // additions.
  GameData::Profile()->MarkClean();
  // The ids go in as 5, 1, 3, so the order 1, 3, 5 after the reload proves sorting and not
  // insertion order.
  for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{{"five", 5}, {"one", 1}, {"three", 3}}) {
    ASSERT_NE(lists.AddNamedId(name, id), nullptr) << name;
  }
  EXPECT_EQ(GameData::Profile()->GetState(), StoredData::kSaveRequested) << "an addition asks for a deferred save";
  // Refused additions leave the save tree as it was.
  const std::string before = SaveAndRead();
  // Id 3 is already taken, so a new name does not help; an empty name or an empty entry id is
  // refused as well. None of the three may ask for a save, which is why the state is still clean
  // afterwards.
  EXPECT_EQ(lists.AddNamedId("again", 3), nullptr);
  EXPECT_EQ(lists.AddNamedId("", 9), nullptr);
  EXPECT_FALSE(lists.AddEntry(ProgressListEntry{1, 2, "", {}}));
  EXPECT_EQ(GameData::Profile()->GetState(), StoredData::kClean);
  ASSERT_TRUE(lists.AddEntry(ProgressListEntry{4, -2, "stage|a", {}}));
  // Its named values come back with it; a name that cannot be an attribute is not kept.
  ASSERT_TRUE(lists.AddEntry(ProgressListEntry{7, 0, "stage|b", {{"level", "2"}, {"kind", "x y"}, {"no name", "1"}}}));
  const std::string first = SaveAndRead();
  EXPECT_NE(first, before);

  Start();
  ProgressLists& reloaded = GameData::Profile()->GetProgressLists();
  std::vector<int> ids;
  for (const NamedId& entry : reloaded.GetNamedIds().Entries()) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 5})) << "the saved list is read sorted by id";
  EXPECT_EQ(reloaded.GetNamedIds().FindById(5)->name, "five");
  ASSERT_EQ(reloaded.GetList().size(), 2u);
  const ProgressListEntry* a = reloaded.FindRecord("stage|a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->first, 4);
  EXPECT_EQ(a->second, -2);
  EXPECT_TRUE(a->values.empty());
  const ProgressListEntry* b = reloaded.FindRecord("stage|b");
  ASSERT_NE(b, nullptr);
  // Of the three values given, "no name" is dropped because of its space, while the space inside
  // the value "x y" is kept.
  EXPECT_EQ(b->values, (std::map<std::string, std::string>{{"kind", "x y"}, {"level", "2"}}));
  // An addition after the reload goes to the end, unsorted, and survives the next start too.
  ASSERT_NE(reloaded.AddNamedId("two", 2), nullptr);
  const std::string second = SaveAndRead();
  Start();
  ids.clear();
  for (const NamedId& entry : GameData::Profile()->GetProgressLists().GetNamedIds().Entries()) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5}));
  // The id 2 was saved last but is read second, yet the text saved again is the same: sorting
  // affects the list in memory and leaves the order in the file alone.
  EXPECT_EQ(SaveAndRead(), second);
}

}  // namespace
}  // namespace riposte
