// The profile's options record and language, the online content choices, the bought products,
// the badge counts, the counter shortcuts and the values other folders read under their names.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/items/shop_catalog.h"
#include "fight/loadout/fight_content_list.h"
#include "profile/entry_group.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/map_node.h"
#include "profile/player_profile.h"
#include "profile/profile_value_names.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_services_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

namespace v = profile_value_names;
using testing::RecordingGameServices;

// A product that keeps no bought count.
class UncountedItem : public ShopItem {
 public:
  // With false here the product's count stays 0 even when the saved list names it, and it is not
  // written back.
  bool RecordsBoughtCount() const override { return false; }
};

class ProfileMembersTest : public engine::testing::EngineTest {
 protected:
  // The base fixture comes first, then the recording services, so that a profile made in a test
  // body already finds them.
  void SetUp() override {
    EngineTest::SetUp();
    services_ = std::make_shared<RecordingGameServices>();
    InstallTestGameServices(services_);
  }
  void TearDown() override {
    FightContentList::Clear();
    InstallTestGameServices(nullptr);
    // The default and the tuning are static and would carry over into later tests if they were not
    // restored.
    PlayerProfile::LargeControlsDefault() = false;
    PlayerProfile::GetTuning() = PlayerProfile::Tuning();
    EngineTest::TearDown();
  }
  // Each call reloads the shared document and replaces the profile in GameData. References from an
  // earlier Make must not be used after it.
  PlayerProfile& Make(const char* xml) {
    document_.reset();
    EXPECT_TRUE(document_.load_string(xml));
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    GameData::Profile()->MarkClean();
    return *GameData::Profile();
  }
  // Registers the product in the shared catalogue. Products have to be added before Make if the
  // loaded bought list is to recognise them. The last parameter lets a test pass a subclass in
  // place of a plain item.
  ShopItemPtr Product(const char* id, const char* category, ShopItemPtr item = nullptr) {
    if (!item) item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  // The ids of the bought list as written.
  std::vector<std::string> BoughtIds() const {
    // Reads the save tree and not the profile, so it shows what was really written. When the
    // elements are missing, pugixml yields empty nodes and the result is an empty list.
    std::vector<std::string> ids;
    for (pugi::xml_node item : document_.first_child().child(v::kBought).child(v::kBoughtItems).children()) {
      ids.push_back(item.attribute(v::kName).value());
    }
    return ids;
  }

  std::shared_ptr<RecordingGameServices> services_;
  pugi::xml_document document_;
};

TEST_F(ProfileMembersTest, TheOptionsRecordHoldsTheOneLanguageAttribute) {
  PlayerProfile& profile = Make(R"(<User language="de" tutorial="second"/>)");
  EXPECT_EQ(profile.GetLanguage(), "de");
  EXPECT_EQ(profile.GetOptions().GetLanguage(), "de");
  EXPECT_EQ(profile.GetOptions().GetTutorialState(), 10);
  // The language is written once through the profile and once through the options, and each side
  // reads the other's change, so neither may keep a copy of its own.
  profile.SetLanguage("fr");
  EXPECT_EQ(profile.GetOptions().GetLanguage(), "fr");
  profile.GetOptions().SetLanguage("it");
  EXPECT_EQ(profile.GetLanguage(), "it");
  pugi::xml_node user = document_.first_child();
  EXPECT_STREQ(user.attribute(v::kLanguage).value(), "it");
  int languages = 0;
  // A pugixml element can hold two attributes of the same name while a lookup returns only the
  // first. Counting them catches a duplicate that the text check above would miss.
  for (pugi::xml_attribute a : user.attributes()) languages += std::string(a.name()) == v::kLanguage ? 1 : 0;
  EXPECT_EQ(languages, 1);
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested) << "the options ask the profile for a save";

  // A user element without a language reads as the empty one and gains the attribute.
  PlayerProfile& fresh = Make("<User/>");
  EXPECT_EQ(fresh.GetLanguage(), "");
  EXPECT_TRUE(document_.first_child().attribute(v::kLanguage));
}

TEST_F(ProfileMembersTest, ContentChoicesAreStoredFromAndHandedToThePlayerState) {
  // The loader hands the stored choices over when it makes the profile.
  document_.reset();
  ASSERT_TRUE(document_.load_string(R"(<User selectedContent1="hero" selectedContent3="flag"/>)"));
  // The profile is made by CreateProfile and not by the fixture's Make, because the handover to
  // the services belongs to that path.
  GameData::SetProfile(GameData::Instance().CreateProfile(document_.first_child()));
  ASSERT_TRUE(GameData::Profile());
  PlayerProfile& profile = *GameData::Profile();
  ASSERT_EQ(services_->handedChoices.size(), 1u);
  // The second choice has no attribute and is handed over as empty text, which keeps the third in
  // its own position.
  EXPECT_EQ(services_->handedChoices[0], (std::array<std::string, 3>{"hero", "", "flag"}));
  // Storing replaces all three choices, so the old "flag" in the third place becomes empty.
  // Choices are numbered from 1 to 3, and the numbers 0 and 4 on either side give empty text.
  services_->contentChoices = {"rogue", "dojo", ""};
  profile.StoreContentChoices();
  EXPECT_EQ(profile.GetContentChoice(1), "rogue");
  EXPECT_EQ(profile.GetContentChoice(2), "dojo");
  EXPECT_EQ(profile.GetContentChoice(3), "");
  EXPECT_EQ(profile.GetContentChoice(0), "");
  EXPECT_EQ(profile.GetContentChoice(4), "");
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);
}

TEST_F(ProfileMembersTest, TheBoughtListMarksKnownProductsAndKeepsUnknownIds) {
  const ShopItemPtr first = Product("first", "pack");
  const ShopItemPtr second = Product("second", "pack");
  const ShopItemPtr refused = Product("refused", "pack", std::make_shared<UncountedItem>());
  const ShopItemPtr other = Product("other", "weapon");
  other->SetBoughtCount(3);  // left over from another user
  // Loading sets "first" and "second" to one each and puts the old 3 of "other" back to 0. The
  // empty name is skipped, and "gone", listed twice, is remembered once.
  PlayerProfile& profile = Make(R"(<User><bought><items>
      <item name="second"/><item name="gone"/><item name="refused"/><item name=""/><item name="first"/>
      <item name="gone"/>
    </items></bought></User>)");
  EXPECT_EQ(first->GetBoughtCount(), 1);
  EXPECT_EQ(second->GetBoughtCount(), 1);
  EXPECT_EQ(refused->GetBoughtCount(), 0);
  EXPECT_EQ(other->GetBoughtCount(), 0);
  EXPECT_EQ(profile.GetUnknownBoughtIds(), std::vector<std::string>{"gone"});
  // The saved order had "second" before "first"; writing follows the catalogue. "refused" drops
  // out because it keeps no count.
  profile.WriteBoughtItems();
  // Catalogue order first, then what the catalogue does not know.
  EXPECT_EQ(BoughtIds(), (std::vector<std::string>{"first", "second", "gone"}));
  EXPECT_EQ(profile.GetState(), StoredData::kClean) << "writing the list asks for no save";

  // Nothing bought: the element goes.
  PlayerProfile& none = Make(R"(<User><bought><items><item name="second"/></items></bought></User>)");
  // Loading has just set this count to 1. At 0 nothing is left to write, and the whole element is
  // removed, not left empty.
  second->SetBoughtCount(0);
  none.WriteBoughtItems();
  EXPECT_FALSE(document_.first_child().child(v::kBought));
}

TEST_F(ProfileMembersTest, BadgeCountsCountMarkedContentAndBoughtPacksStillOwned) {
  // The entries must exist before Make, since the seen names mark them while the profile loads.
  // "hero" is listed twice to show that one name marks one entry.
  FightContentList::Entries() = {{"hero", false}, {"dojo", false}, {"hero", false}};
  PlayerProfile& profile = Make(R"(<User><seen><seenName name="dojo"/></seen></User>)");
  EXPECT_EQ(profile.CountMarkedEntries(), 1) << "a seen name at load marks its entry";
  profile.AddSeenName("hero", true);
  // A name without an entry marks nothing, so the count goes from 1 to 2 through "hero" alone.
  profile.AddSeenName("nobody", true);
  EXPECT_EQ(profile.CountMarkedEntries(), 2) << "only the first entry of a name is marked";

  const ShopItemPtr packA = Product("packA", PlayerProfile::kBadgeKind);
  const ShopItemPtr packB = Product("packB", PlayerProfile::kBadgeKind);
  const ShopItemPtr spent = Product("spent", PlayerProfile::kBadgeKind);
  const ShopItemPtr sword = Product("sword", "weapon");
  EXPECT_EQ(profile.CountOwnedOfKind(), 0);
  // All four products get a bought count of 2, but "spent" is given in an amount of 0, so the
  // player does not hold it.
  for (const ShopItemPtr& item : {packA, packB, spent, sword}) {
    item->SetBoughtCount(2);
    GameData::GiveItem(item, item == spent ? 0 : 1, 0, false, false);
  }
  // The result adds up bought counts, not products: packA's 2 and packB's 5 make 7.
  packB->SetBoughtCount(5);
  EXPECT_EQ(profile.CountOwnedOfKind(), 7) << "two packs held; the spent one and the sword do not count";
}

TEST_F(ProfileMembersTest, CounterShortcutsAndValuesUnderOtherNames) {
  PlayerProfile& profile = Make(R"(<User gems="40" coins="7" prefightHint="False" templateSwitch="True"
      deadline="1234" textA="hello" flagB="True" timeA="99"><values><n value="x"/><m value="5"/></values></User>)");
  profile.SetCounterA(4);
  profile.SetCounterB(-3);
  // The largest 32-bit value has to come back unchanged.
  profile.SetCounterC(2147483647);
  EXPECT_EQ(profile.GetCounterA(), 4);
  EXPECT_EQ(profile.GetCounterB(), 0) << "counters stop at 0";
  EXPECT_EQ(profile.GetCounterC(), 2147483647);
  EXPECT_EQ(profile.GetCounter(PlayerProfile::kCounterA), 4);

  struct Case {
    const char* name;
    std::int32_t add;
    const char* after;
  };
  // The rows run in order on one profile. "m" goes from 5 to 8, and the last row then stops at
  // 2147483647 where a plain sum would overflow. "n" holds "x", which counts as 0, so 2 is left.
  // "missing" also starts at 0 and drops to -6: named values may go below zero, unlike the
  // counters.
  const Case cases[] = {
      {"m", 3, "8"}, {"n", 2, "2"}, {"missing", -6, "-6"}, {"m", 2147483647, "2147483647"},
  };
  for (const Case& c : cases) {
    profile.AddToValue(c.name, c.add);
    EXPECT_EQ(profile.GetNamedValue(c.name), c.after) << c.name;
  }
  EXPECT_EQ(profile.GetState(), StoredData::kSaveRequested);

  // Several names share one stored value. The protected long is the gems amount, so setting 41
  // shows up in GetGems, and the B variant does the same for coins. GetEndTime likewise reads the
  // "deadline" attribute.
  EXPECT_EQ(profile.GetProtectedLong(), 40);
  EXPECT_EQ(profile.GetProtectedLongB(), 7);
  profile.SetProtectedLong(41, PlayerProfile::kReasonNone);
  profile.SetProtectedLongB(8);
  EXPECT_EQ(profile.GetGems(), 41);
  EXPECT_EQ(profile.GetCoins(), 8);
  EXPECT_FALSE(profile.IsOfferEnabled());
  EXPECT_TRUE(profile.GetFlagA());
  EXPECT_EQ(profile.GetEndTime(), 1234);
  EXPECT_EQ(profile.GetTextA(), "hello");
  EXPECT_TRUE(profile.GetFlagB());
  EXPECT_EQ(profile.GetTimeA(), 99);
  EXPECT_EQ(profile.GetKeyB().ToString(), profile.GetSecondaryEntryKey().ToString());

  EXPECT_FALSE(profile.GetFeatureFlag());
  EXPECT_FALSE(profile.IsLargeControls());
  // With no choice stored, the getter follows the static default, so its answer changes without
  // any write to the profile.
  PlayerProfile::LargeControlsDefault() = true;
  EXPECT_TRUE(profile.IsLargeControls()) << "the platform default while nothing was chosen";
  // The choice is the opposite of the default, which stays true until TearDown. The false read
  // after the reload can therefore only come from the stored attribute.
  profile.SetLargeControls(false);
  profile.SetFeatureFlag(true);
  profile.SetTextA("bye");
  profile.SetFlagB(false);
  profile.SetTimeA(-5);
  // The values live in their attributes: a profile built again from the element reads them.
  std::ostringstream text;
  // The tree is turned into text first because Make resets this very document; the text is the
  // only thing carried over to the new profile.
  document_.save(text);
  PlayerProfile& again = Make(text.str().c_str());
  EXPECT_FALSE(again.IsLargeControls());
  EXPECT_TRUE(again.GetFeatureFlag());
  EXPECT_EQ(again.GetTextA(), "bye");
  EXPECT_FALSE(again.GetFlagB());
  EXPECT_EQ(again.GetTimeA(), -5);
  EXPECT_EQ(again.GetCounterA(), 4);
}

TEST_F(ProfileMembersTest, AnEntryKeyIsMadeOfItsGroupNameAndItsId) {
  PlayerProfile& profile = Make("<User/>");
  EntryGroup group("forest", "Forest", 0, EntryGroup::kOpen, 1, 0, 0);
  MapNode entry("plain", "glade", "", "", "", 0, 0, 0.0f, 0.0f, "", "", "", "", "", "");
  // The entry keeps a pointer to the group, which is a local here and has to outlive its use.
  entry.SetGroup(&group, "forest");
  // No key is passed: it is built from the group's name "forest" and the entry's id "glade".
  // Neither the group's "Forest" nor the entry's "plain" takes part, so changing those would leave
  // the saved state findable.
  profile.SetEntryFor(entry, false, true, true, false, 3);
  const EntryStatePtr state = profile.FindEntry(TwoPartKey("forest", "glade", ""));
  ASSERT_TRUE(state);
  EXPECT_EQ(profile.GetEntries().size(), 1u);
}

}  // namespace
}  // namespace riposte
