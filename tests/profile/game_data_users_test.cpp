/*
 * Checks how GameData finds, selects and deletes users in a saved document, and how experience
 * levels, product overrides and the fixed selection act once it is loaded. Tests that need a
 * loaded document call Start, which puts it on disk, resets GameData and loads everything anew, as
 * a program start would. Users are looked up by an index that need not be unique, so the tests pin
 * down which of several users with one index answers. After a save they read the user file back to
 * see what was really stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "content/items/product_id_match.h"
#include "content/items/shop_catalog.h"
#include "data/master_settings.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_names.h"
#include "storage/stored_data.h"
#include "tests/support/profile_files_fixture.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;
namespace profile_n = profile_names;

// Users 1 and 3 appear twice; user 3's first copy has no records, user 2 no script.
constexpr const char* kUsers = R"(<UserData><UserSettings user="1"/><UserList>
  <User index="1" id="first">
    <records><record name="campaign|first|f1"/></records>
    <script><stages><stage name="tutorial"/></stages></script>
  </User>
  <User index="2" id="second"/>
  <User index="3" id="third"/>
  <User index="1" id="again">
    <records><record name="campaign|first|f2"/></records>
    <script><stages><stage name="epilogue"/></stages></script>
  </User>
  <User index="3" id="third again"><records><record name="trials|tower|climb"/></records></User>
</UserList></UserData>)";

class GameDataUsersTest : public testing::ProfileFilesTest {
 protected:
  void SetUp() override {
    ProfileFilesTest::SetUp();
    StartDataFolder({"initial_user.xml", "user_template.xml", "products.xml"});
  }
  // The files must be in place before LoadAll reads them, and the backup is removed so that it
  // cannot answer for the user file. The reset drops the previous instance, so a reference from an
  // earlier Start must not be used afterwards.
  GameData& Start(const std::string& document) {
    WriteFile(GameData::GetUserFilePath(), document);
    fs::remove(GameData::GetBackupFilePath());
    GameData::Reset();
    GameData::Instance().LoadAll();
    return GameData::Instance();
  }
  // pugixml gives an empty text for an attribute of an empty node, so a failed lookup shows up as
  // an empty id in the tables below.
  static std::string IdOf(pugi::xml_node user) { return user.attribute("id").value(); }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// The profile levels up by the experience levels of the configuration: each level needs its
// entry's experience, and the number of entries is the top level.
TEST_F(GameDataUsersTest, TheProfileLevelsUpByTheConfiguredExperienceLevels) {
  // The destructor puts both static lists back, also when a failed ASSERT leaves the test early.
  struct Restore {
    std::vector<std::int32_t> tuning = PlayerProfile::GetTuning().levelThresholds;
    std::vector<std::int32_t> master = MasterSettings::Current().levelThresholds;
    ~Restore() {
      PlayerProfile::GetTuning().levelThresholds = tuning;
      MasterSettings::Current().levelThresholds = master;
    }
  } restore;
  // The profile's own thresholds are emptied and only the master settings are filled, so the
  // levels checked below can only work if loading carries the configured list over to the profile.
  PlayerProfile::GetTuning().levelThresholds.clear();
  MasterSettings::Current().levelThresholds = {50, 100, 150, 200};
  struct Case {
    std::int32_t gained;
    std::int32_t level;
    std::uint32_t experience;
  };
  // Each level is paid for in turn from 50, 100, 150, 200. A gain of 175 leaves 125 after the
  // first and 25 after the second, which is level 3 with 25. A gain of 2300 pays for three levels
  // and reaches 4, the size of the list, where the experience is held at 150, the third entry.
  const Case cases[] = {
      {49, 1, 49},       // short of the first level
      {50, 2, 0},        // exactly the first level
      {175, 3, 25},      // two levels and the rest carried
      {2300, 4, 150},    // past the top: the top level, its experience held at the level below's entry
  };
  for (const Case& c : cases) {
    Start(R"(<UserData><UserSettings user="1"/><UserList><User index="1" id="p" level="1"/></UserList></UserData>)");
    const auto& profile = GameData::Profile();
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->GetLevel(), 1);
    profile->AddExperience(c.gained);
    EXPECT_EQ(profile->GetLevel(), c.level) << c.gained;
    EXPECT_EQ(profile->GetExperience(), c.experience) << c.gained;
  }
}

TEST_F(GameDataUsersTest, LookupsByIndexTakeTheFirstUserOfTheIndex) {
  GameData& data = Start(kUsers);
  // UserSettings names user 1, and of the two users with that index the first becomes the current
  // one.
  ASSERT_EQ(IdOf(data.CurrentUser()), "first");

  struct ElementCase {
    int index;
    const char* id;  // empty: none
  };
  for (const ElementCase& c : {ElementCase{1, "first"}, ElementCase{2, "second"}, ElementCase{3, "third"},
                               ElementCase{7, ""}, ElementCase{-1, ""}}) {
    EXPECT_EQ(IdOf(data.GetUserElement(c.index)), c.id) << c.index;
  }

  struct RecordCase {
    int index;
    const char* key;
    const char* owner;  // the user holding the record found; empty: none
  };
  // A record's name has to match as a whole: campaign|first begins two of the names and still
  // finds nothing.
  for (const RecordCase& c : {
           RecordCase{1, "campaign|first|f1", "first"},
           // The first user of the index lacks it: the next one of the same index has it.
           RecordCase{1, "campaign|first|f2", "again"},
           RecordCase{1, "campaign|first", ""},
           // The first user of the index has no records at all: the search ends there.
           RecordCase{3, "trials|tower|climb", ""},
           RecordCase{2, "campaign|first|f1", ""},
           RecordCase{9, "campaign|first|f1", ""},
       }) {
    pugi::xml_node record = data.FindUserProgressRecord(c.index, c.key);
    // A record sits at User/records/record, so two steps up lead to its owner. From an empty
    // record the same steps give an empty node, whose id is empty.
    EXPECT_EQ(IdOf(record.parent().parent()), c.owner) << c.index << " " << c.key;
  }

  struct StageCase {
    int index;
    const char* name;
    bool found;
  };
  for (const StageCase& c : {StageCase{1, "tutorial", true},
                             // Only the first user of the index is asked.
                             StageCase{1, "epilogue", false}, StageCase{2, "tutorial", false},
                             StageCase{3, "tutorial", false}, StageCase{8, "tutorial", false}}) {
    EXPECT_EQ(static_cast<bool>(data.FindUserStage(c.index, c.name)), c.found) << c.index << " " << c.name;
  }
  // True through the first user of index 1, whose script holds the tutorial stage.
  EXPECT_TRUE(data.AnyUserHasStage());
}

TEST_F(GameDataUsersTest, AnyUserHasStageNeedsTheSlotStageOnTheFirstUserOfAnIndex) {
  struct Case {
    const char* list;
    bool expected;
  };
  for (const Case& c : {
           Case{"", false},
           Case{R"(<User index="1"><script><stages><stage name="other"/></stages></script></User>)", false},
           // A later user of an index is never asked.
           Case{R"(<User index="1"/><User index="1"><script><stages><stage name="tutorial"/></stages></script></User>)",
                false},
           Case{R"(<User index="5"><script><stages><stage name="tutorial"/></stages></script></User>)", true},
       }) {
    GameData& data = Start(std::string("<UserData><UserSettings user=\"1\"/><UserList>") + c.list +
                           "</UserList></UserData>");
    // A user without the slot stage was made for index 1 where none matched.
    EXPECT_EQ(data.AnyUserHasStage(), c.expected) << c.list;
  }
}

// Lookups take the first user of an index while deletion takes the last. With duplicates the
// lookup therefore gives the same user before and after a deletion.
TEST_F(GameDataUsersTest, DeleteUserRemovesTheLastMatchAndSavesAtOnce) {
  GameData& data = Start(kUsers);
  ASSERT_EQ(GameData::GetUserIndex(), 1);

  // Start removed the backup and a save writes it again, so its absence shows that the refused
  // deletion saved nothing.
  EXPECT_FALSE(data.DeleteUser(7));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "index 7"));
  EXPECT_FALSE(fs::exists(GameData::GetBackupFilePath())) << "nothing saved for an unknown index";

  EXPECT_TRUE(data.DeleteUser(3));
  EXPECT_EQ(GameData::GetUserIndex(), 1) << "another user's deletion keeps the index";
  EXPECT_EQ(IdOf(data.GetUserElement(3)), "third");
  std::string saved = ReadFile(GameData::GetUserFilePath());
  EXPECT_EQ(saved.find("third again"), std::string::npos) << "the last of index 3 went, on disk too";
  // The search text includes both quotes, so it matches the id third alone and not the start of a
  // longer id.
  EXPECT_NE(saved.find("\"third\""), std::string::npos);

  // Index 1's last copy is not the current user's element: it goes like any other.
  EXPECT_TRUE(data.DeleteUser(1));
  // The index falls to -1 because it was the deleted one, although the current user's element is
  // the other copy and stays.
  EXPECT_EQ(GameData::GetUserIndex(), -1);
  EXPECT_EQ(IdOf(data.GetUserElement(1)), "first");
  EXPECT_EQ(IdOf(data.CurrentUser()), "first");
  EXPECT_EQ(ReadFile(GameData::GetUserFilePath()).find("again"), std::string::npos);
}

TEST_F(GameDataUsersTest, DeletingTheCurrentUsersElementKeepsTheProfileWorking) {
  GameData& data = Start(R"(<UserData><UserSettings user="1"/><UserList>
      <User index="1" id="me" coins="40"/><User index="2" id="other"/></UserList></UserData>)");
  // This copy of the pointer lets the test compare identity after the deletion and go on using the
  // same profile.
  const auto profile = GameData::Profile();
  ASSERT_NE(profile, nullptr);

  ASSERT_TRUE(data.DeleteUser(1));
  EXPECT_EQ(GameData::GetUserIndex(), -1);
  // The element leaves the user list but has to stay alive elsewhere: the profile still writes
  // into it, and a pugixml node handle does not own its node, so it would dangle if the node were
  // destroyed.
  EXPECT_FALSE(data.GetUserElement(1));
  EXPECT_EQ(GameData::Profile(), profile) << "the current profile is not replaced";
  // The live profile still writes into its element and saves.
  profile->SetCoins(55);
  // The file is read right after this without a scheduler tick, so a save requested with true has
  // to be written at once.
  profile->RequestSave(true);
  EXPECT_FALSE(data.GetUserElement(1)) << "the element stays out of the user list";

  // The next start no longer sees the deleted user: a new one is made from the template.
  GameData& next = Start(ReadFile(GameData::GetUserFilePath()));
  // The document still names no usable current user, yet the other user must come through the
  // restart unchanged beside the new one.
  EXPECT_NE(IdOf(next.CurrentUser()), "me");
  EXPECT_EQ(IdOf(next.GetUserElement(2)), "other");
  GameData::Profile()->RequestSave(true);
  EXPECT_EQ(ReadFile(GameData::GetUserFilePath()).find("\"me\""), std::string::npos)
      << "the deleted user's data leaves the file with the next start's save";
}

TEST_F(GameDataUsersTest, SetCurrentUserGivesAnElementWithoutIndexTheCurrentIndex) {
  GameData& data = Start(kUsers);
  pugi::xml_node list = data.UserDocument().child(profile_n::kRoot).child(profile_n::kUserList);
  pugi::xml_node fresh = list.append_child(profile_n::kUser);
  fresh.append_attribute("id") = "fresh";
  // Set before SetCurrentUser, which writes this index into an element that has none.
  // GetUserElement finds users by that attribute.
  GameData::SetUserIndex(4);
  data.SetCurrentUser(fresh);
  EXPECT_EQ(std::string(fresh.attribute("index").value()), "4");
  EXPECT_EQ(data.CurrentUser(), fresh);
  ASSERT_NE(GameData::Profile(), nullptr);
  EXPECT_EQ(GameData::Profile()->GetId(), "fresh");
}

TEST_F(GameDataUsersTest, ReadStoredUserIdTakesTheFirstActiveUserThenTheBackup) {
  struct Case {
    const char* user;    // nullptr: no file
    const char* backup;  // nullptr: no file
    std::optional<std::string> expected;
  };
  // A user without an active attribute counts as active: gone is skipped for its False and kept is
  // taken.
  const char* kFirstInactive =
      R"(<UserData><UserList><User active="False" id="gone"/><User id="kept"/></UserList></UserData>)";
  // The second user shows that the search does not move on within a file after an empty id: later
  // is never the answer.
  const char* kEmptyId = R"(<UserData><UserList><User id=""/><User id="later"/></UserList></UserData>)";
  const char* kBackup = R"(<UserData><UserList><User id="from backup"/></UserList></UserData>)";
  // The user file is asked first. When it is missing, broken, empty or gives an empty id, the
  // backup is asked, and if that has no id either the result is nullopt, not an empty text.
  for (const Case& c : {
           Case{kFirstInactive, nullptr, "kept"},
           // The first active user's empty id is the file's answer: the backup is asked.
           Case{kEmptyId, kBackup, "from backup"},
           Case{kEmptyId, nullptr, std::nullopt},
           Case{"<UserData><Broken", kBackup, "from backup"},
           Case{nullptr, kBackup, "from backup"},
           Case{nullptr, nullptr, std::nullopt},
           Case{"", "<UserData/>", std::nullopt},
       }) {
    // Both files are removed first, so that no case reads what the one before it wrote.
    fs::remove(GameData::GetUserFilePath());
    fs::remove(GameData::GetBackupFilePath());
    if (c.user) WriteFile(GameData::GetUserFilePath(), c.user);
    if (c.backup) WriteFile(GameData::GetBackupFilePath(), c.backup);
    EXPECT_EQ(GameData::ReadStoredUserId(), c.expected) << (c.user ? c.user : "(none)");
  }
}

TEST_F(GameDataUsersTest, ProductOverridesChangeOnlyTheNamedStoreProducts) {
  Start(kUsers);
  auto make = [](const char* id, const char* category) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    item->StorePriceText = "$1";
    item->StorePriceNumber = "1";
    item->StoreCurrencyCode = "USD";
    return item;
  };
  auto gems = make("gems_small", GameData::kOverrideKind);
  auto other = make("gems_large", GameData::kOverrideKind);
  auto notStore = make("blade_copy", "weapon");
  // Overrides look products up in the catalogue list named after the store kind, so the test fills
  // that list itself. The weapon notStore is left out of it and must keep its price.
  std::vector<ShopItemPtr>* list = ShopCatalog::Instance().GetListByName(GameData::kOverrideKind);
  ASSERT_NE(list, nullptr);
  *list = {gems, other};

  pugi::xml_document doc;
  doc.load_string(R"(<ProductOverrides>
      <product name="gems_small" price="2,00 EUR" currency="EUR"/>
      <product name="blade_copy" price="9"/>
      <product name="unknown" price="9"/>
      <product price="9"/>
      <product name="" price="9"/>
    </ProductOverrides>)");
  // Only gems_small matches. An entry with an unknown, missing or empty name changes nothing and
  // does not stop the others.
  GameData::ApplyProductOverrides(doc.first_child());
  EXPECT_EQ(gems->StorePriceText, "2,00 EUR");
  EXPECT_EQ(gems->StorePriceNumber, "1") << "a missing attribute keeps the product's text";
  EXPECT_EQ(gems->StoreCurrencyCode, "EUR");
  EXPECT_EQ(other->StorePriceText, "$1");
  EXPECT_EQ(notStore->StorePriceText, "$1") << "only products of the store kind are searched";
  // An empty node is accepted and leaves nothing to apply.
  GameData::ApplyProductOverrides(pugi::xml_node());
  // The catalogue is a shared instance, so the products are taken out again before other tests use
  // it.
  list->clear();

  EXPECT_TRUE(ProductIdMatch("gems_small")(*gems));
  EXPECT_FALSE(ProductIdMatch("Gems_small")(gems)) << "ordinal";
  // The predicate takes a product or a shared pointer to one, and a null pointer counts as no
  // match.
  EXPECT_FALSE(ProductIdMatch("gems_small")(ShopItemPtr()));
}

TEST_F(GameDataUsersTest, HasFixedSelectionReadsTheProfileOrTheStoredUser) {
  // User 2 is the current one and takes the round's language in place of %s. User 1 keeps en, so
  // in the de round the two users differ.
  constexpr const char* kDoc = R"(<UserData><UserSettings user="2"/><UserList>
      <User index="1" language="en"/><User index="2" language="%s"/></UserList></UserData>)";
  for (const char* language : {"en", "de"}) {
    std::string doc(kDoc);
    doc.replace(doc.find("%s"), 2, language);
    GameData& data = Start(doc);
    // The expected answer is derived from kFixedSelection, so the table does not depend on which
    // language that is.
    const bool fixed = std::string(language) == GameData::kFixedSelection;
    EXPECT_EQ(data.HasFixedSelection(), fixed) << language;
    // Without a profile the stored user of the file on disk answers.
    data.UserDocument()
        .child(profile_n::kRoot)
        .child("UserSettings")
        .attribute("user")
        .set_value("2");
    // The save has to come before the profile is dropped, because the file is what gets read
    // without one. The copy kept here puts the profile back at the end of the round.
    const auto profile = GameData::Profile();
    profile->RequestSave(true);
    GameData::SetProfile(nullptr);
    EXPECT_EQ(data.HasFixedSelection(), fixed) << language;
    // Changed in memory only and not saved: the index is taken from the live document and the
    // users from the file, so 9 finds nobody there.
    data.UserDocument()
        .child(profile_n::kRoot)
        .child("UserSettings")
        .attribute("user")
        .set_value("9");
    EXPECT_FALSE(data.HasFixedSelection()) << "no stored user of that index";
    GameData::SetProfile(profile);
  }
}

}  // namespace
}  // namespace riposte
