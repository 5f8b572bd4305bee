// The catalogue's file sections and look-ups: category lists, groups, named lists and the
// featured pack; the store's product definitions and metadata; new marks; the sale look-up and
// the developer's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/content_hosts.h"
#include "content/items/shop_catalog.h"
#include "platform/engine/debug.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

namespace c = catalog_names;

// The catalogue is a single shared instance, so it is reset before and after each test. The hooks
// stay reachable through hooks_, which lets a test change the known unlock keys after the
// catalogue has been loaded.
class ShopCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShopCatalog::ResetForTests();
    ContentHosts::Modify([this](ContentHosts& hosts) { hosts.rules = hooks_; });
  }
  void TearDown() override {
    ContentHosts::Modify([](ContentHosts& hosts) { hosts.rules = nullptr; });
    ShopCatalog::ResetForTests();
  }
  // Uses EXPECT because ASSERT needs a function returning void. A second call loads into the same
  // document and the same catalogue, so references to the catalogue stay good while nodes of the
  // earlier document do not.
  ShopCatalog& Load(const char* products) {
    EXPECT_TRUE(document_.load_string(products));
    ShopCatalog& catalog = ShopCatalog::Instance();
    EXPECT_TRUE(catalog.Load(document_.child(c::kRoot)));
    return catalog;
  }
  // Joins the ids in list order, so one string comparison checks content, order and length; an
  // empty list gives an empty string.
  static std::string Ids(const std::vector<ShopItemPtr>& products) {
    std::string ids;
    for (const auto& product : products) ids += (ids.empty() ? "" : ",") + product->Id;
    return ids;
  }

  // Shared with the content hosts: what a test changes here is what the rules read at the next
  // call.
  std::shared_ptr<testing::FakeRuleHooks> hooks_ = std::make_shared<testing::FakeRuleHooks>();
  pugi::xml_document document_;
  engine::LogCapture log_;
};

TEST_F(ShopCatalogTest, ProductsGoToTheirCategoryListsAndTheFeaturedPackIsThePackOfItsId) {
  // Two traps are in the data: "Weapon" differs from the category's name by its capital, and
  // championPack appears twice, first as a weapon and then as a pack.
  ShopCatalog& catalog = Load(R"(<products>
      <product id="blade" category="weapon" />
      <product id="odd" category="Weapon" />
      <product id="bare" />
      <product id="crown" category="prize" />
      <product id="championPack" category="weapon" />
      <product id="duel" category="pack" />
      <product id="championPack" category="pack" gems="60" />
      <product id="spear" category="weapon" />
    </products>)");
  // Products without a known category and products that repeat an id count here too.
  EXPECT_EQ(catalog.Products().size(), 8u);
  EXPECT_EQ(Ids(catalog.CategoryList(0)), "blade,championPack,spear") << "file order, by exact name";
  EXPECT_EQ(Ids(catalog.CategoryList(c::kUncountedCategory)), "crown");
  EXPECT_EQ(Ids(catalog.CategoryList(c::kPackCategory)), "duel,championPack");
  // An index outside the categories yields an empty list, so callers can loop over the result
  // without checking the index.
  EXPECT_TRUE(catalog.CategoryList(9).empty());
  EXPECT_TRUE(catalog.CategoryList(-1).empty());
  // An unknown category: found by id, in no list.
  ASSERT_TRUE(catalog.FindById("odd"));
  // By name the answer for something unknown is null, unlike the empty list given for an unknown
  // index.
  EXPECT_EQ(catalog.FindList("Weapon"), nullptr);
  ASSERT_NE(catalog.FindList("weapon"), nullptr);
  // The same address: a category looked up by name is the list itself and not a copy.
  EXPECT_EQ(catalog.FindList("weapon"), &catalog.CategoryList(0));
  ASSERT_TRUE(catalog.FeaturedProduct());
  EXPECT_EQ(catalog.FeaturedProduct()->GemPrice, 60) << "the pack of the id, not the weapon before it";
  // The index is the position in the file counted from 0 over all products, including those in no
  // list: blade is 0, the weapon championPack 4, duel 5 and this pack 6.
  EXPECT_EQ(catalog.FeaturedProduct()->CatalogIndex, 6);

  // A second load replaces every list.
  Load(R"(<products><product id="helm" category="helmet" /></products>)");
  EXPECT_TRUE(catalog.CategoryList(0).empty());
  // The featured pack is forgotten with the old lists; the new file has none.
  EXPECT_FALSE(catalog.FeaturedProduct());
  EXPECT_EQ(Ids(catalog.CategoryList(2)), "helm");
}

// Content, groups and named lists all refer to products by id but treat gaps differently: a group
// may name an id that no product has, while a list keeps just the products it can find.
TEST_F(ShopCatalogTest, GroupsContentAndNamedListsAreReadWithTheirContext) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="pack" category="pack" kind="counterBundle" counter="tokens" counterAmount="-5" saleKey="s">
        <content name="packContent"><item id="blade" /><!-- a note --><currency id="gems" amount="30" /></content>
      </product>
      <product id="blade" category="weapon" />
      <groups>
        <group name="gear"><item id="blade" amount="2" /><reward id="r" /></group>
        <group><item id="x" /></group>
      </groups>
      <lists>
        <list name="spotlight"><item id="blade" /><item id="missing" /><item id="pack" /></list>
        <list name="weapon"><item id="pack" /></list>
        <list><item id="blade" /></list>
      </lists>
    </products>)");
  const ShopItemPtr pack = catalog.FindById("pack");
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->Kind, c::kCounterKind);
  EXPECT_EQ(pack->CounterName, "tokens");
  // The file says -5, and the reader stops at 0.
  EXPECT_EQ(pack->CounterAmount, 0) << "a negative amount would take tokens away";
  EXPECT_EQ(pack->SaleKey, "s");
  ASSERT_EQ(pack->ContentEntries.size(), 2u) << "the comment is no entry";
  EXPECT_EQ(pack->ContentEntries[1].Kind, "currency");
  EXPECT_EQ(pack->ContentEntries[1].Id, "gems");
  EXPECT_EQ(pack->ContentEntries[1].Amount, 30);
  // Numbered from 0 over the entries, not over the child nodes; with the comment counted this
  // would be 2.
  EXPECT_EQ(pack->ContentEntries[1].Number, 1);
  // An entry carries the name of the element that holds it, here the content's and below the
  // group's.
  EXPECT_EQ(pack->ContentEntries[0].Context, "packContent");
  EXPECT_EQ(pack->Clone()->ContentEntries.size(), 2u);

  // Two, because the group without a name is kept as well.
  ASSERT_EQ(catalog.Groups().size(), 2u);
  const ShopGroup* gear = catalog.FindGroup("gear");
  ASSERT_TRUE(gear);
  ASSERT_EQ(gear->Entries.size(), 2u);
  EXPECT_EQ(gear->Entries[0].Amount, 2);
  EXPECT_EQ(gear->Entries[1].Amount, 1) << "one by default";
  EXPECT_EQ(gear->Entries[1].Context, "gear");
  EXPECT_EQ(catalog.FindGroup("")->Entries[0].Id, "x") << "a group without name is named empty";
  EXPECT_EQ(catalog.FindGroup("Gear"), nullptr);

  ASSERT_NE(catalog.FindList("spotlight"), nullptr);
  // The missing id is skipped and logged, and the others keep their order.
  EXPECT_EQ(Ids(*catalog.FindList("spotlight")), "blade,pack");
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "missing"));
  // The file's own list called weapon holds the pack. Were it accepted, the pack would show up
  // here or replace blade.
  EXPECT_EQ(Ids(catalog.CategoryList(0)), "blade") << "a list may not take a category's name";
  EXPECT_EQ(catalog.FindList("other"), nullptr);
  EXPECT_EQ(catalog.GetListByName("other"), nullptr);
  EXPECT_EQ(catalog.FindList("other"), nullptr) << "an unknown name makes no list";
  // A list without a name cannot be asked for, whereas a group without one is found under the
  // empty name.
  EXPECT_EQ(catalog.GetListByName(""), nullptr);
  ASSERT_NE(catalog.GetListByName("spotlight"), nullptr);
  EXPECT_EQ(Ids(*catalog.GetListByName("spotlight")), "blade,pack");
}

// Three products share com.x.gems, but one of them is a weapon. It is not a money product, so it
// takes no store metadata, though a search by store id still finds it.
TEST_F(ShopCatalogTest, TwoMoneyProductsOfOneStoreIdMakeOneDefinitionAndBothTakeItsMetadata) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="gems" category="store" product="com.x.gems" consumable="true" price="$4.99" />
      <product id="weaponGems" category="weapon" product="com.x.gems" price="$4.99" />
      <product id="gemsOffer" category="store" product="com.x.gems" consumable="false" price="$4.99" />
      <product id="pass" category="store" product="com.x.pass" price="$9.99" />
      <product id="free" category="store" />
    </products>)");
  const auto definitions = catalog.BuildIapProducts();
  // Five products make two definitions: the shared store id is listed once, and the product
  // without a store id has nothing to offer the store.
  ASSERT_EQ(definitions.size(), 2u);
  EXPECT_EQ(definitions[0].id, "com.x.gems");
  // The first product says consumable, which is type 0; the later "false" for the same id does not
  // change it.
  EXPECT_EQ(definitions[0].type, 0) << "the first seen decides";
  EXPECT_EQ(definitions[1].id, "com.x.pass");
  // Without the consumable attribute the type is 1.
  EXPECT_EQ(definitions[1].type, 1);

  engine::StoreProduct gems;
  gems.definition.id = "com.x.gems";
  gems.metadata.localizedPriceText = "4,49 €";
  gems.metadata.localizedPrice = 4.49;
  gems.metadata.isoCurrencyCode = "EUR";
  // Run before the real metadata, while the file's prices are still in place to be compared.
  catalog.ConfigureIapProducts({});
  EXPECT_EQ(catalog.FindById("gems")->StorePriceText, "$4.99") << "an empty list changes nothing";
  catalog.ConfigureIapProducts({gems});
  for (const char* id : {"gems", "gemsOffer"}) {
    EXPECT_EQ(catalog.FindById(id)->StorePriceText, "4,49 €") << id;
    EXPECT_EQ(catalog.FindById(id)->StoreCurrencyCode, "EUR") << id;
  }
  EXPECT_EQ(catalog.FindById("weaponGems")->StorePriceText, "$4.99") << "only money products";
  // The store sent nothing for this id, so the price from the file remains.
  EXPECT_EQ(catalog.FindById("pass")->StorePriceText, "$9.99");
  // Not limited to money products: the weapon is the third.
  EXPECT_EQ(catalog.FindByStoreId("com.x.gems").size(), 3u);
}

// Whether a product may be marked as new is decided when the mark is set; the counts then look at
// the category. That is why prize and loose can carry a mark and still be absent from the total.
TEST_F(ShopCatalogTest, NewMarksFollowLevelKeyAndHiddenProductsAndCategoryEightCountsNowhere) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="plain" category="weapon" playerLevel="3" />
      <product id="keyed" category="weapon" playerLevel="3" unlockKey="arena" />
      <product id="hidden" category="weapon" playerLevel="3" lock="1" />
      <product id="never" category="weapon" playerLevel="3" neverNew="1" />
      <product id="prize" category="prize" playerLevel="3" />
      <product id="loose" playerLevel="3" />
      <product id="armor" category="armor" playerLevel="3" unlockKey="arena" />
    </products>)");
  struct Case {
    const char* id;
    int32_t level;
    bool known;
    // The rows pair off. Level 3 is enough for a product of level 3 and level 2 is not; the keyed
    // product needs its key as well; hidden and never stay unmarked although level and key would
    // allow it.
    bool marked;
  } cases[] = {
      {"plain", 3, false, true},  {"plain", 2, false, false}, {"keyed", 3, false, false},
      {"keyed", 3, true, true},   {"hidden", 3, true, false}, {"never", 3, true, false},
      {"prize", 3, true, true},   {"loose", 3, true, true},
  };
  for (const Case& t : cases) {
    // Without this the mark from one row would survive into the next: plain is marked at level 3
    // and must then be refused at level 2.
    catalog.ClearAllNew();
    hooks_->knownKeys.clear();
    if (t.known) hooks_->knownKeys.insert("arena");
    catalog.MarkNewById(t.id, true, t.level);
    EXPECT_EQ(catalog.FindById(t.id)->IsNew(), t.marked) << t.id << " at " << t.level;
  }
  // An id that no product has is passed over; the line passes by returning.
  catalog.MarkNewById("nothing", true, 3);

  hooks_->knownKeys = {"arena"};
  for (const char* id : {"plain", "keyed", "prize", "loose", "armor"}) catalog.MarkNewById(id, true, 3);
  // Five marks are set; plain, keyed and armor make up the total.
  EXPECT_EQ(catalog.CountNew(), 3) << "the prize and the product without category are not counted";
  EXPECT_EQ(catalog.CountNewInCategory("weapon"), 2);
  // Asked for by name, the prize category does report its mark, so the total is not the sum over
  // the categories.
  EXPECT_EQ(catalog.CountNewInCategory("prize"), 1);
  // The empty name does not collect the products without a category: loose is marked and the
  // answer is still 0.
  EXPECT_EQ(catalog.CountNewInCategory(""), 0);
  // The same call with false takes the mark away.
  catalog.MarkNewById("plain", false, 3);
  EXPECT_FALSE(catalog.FindById("plain")->IsNew());

  // The key's marks go, but a product that keeps its mark shown.
  catalog.FindById("armor")->ShowFlag = false;
  // Both keyed and armor hang on this key. Clearing by key spares armor because its ShowFlag is
  // false, and it spares the prize because that has no key.
  catalog.ClearNewForKey("arena");
  EXPECT_FALSE(catalog.FindById("keyed")->IsNew());
  EXPECT_TRUE(catalog.FindById("armor")->IsNew());
  EXPECT_TRUE(catalog.FindById("prize")->IsNew());
  // Unlike clearing by key, this pays no heed to ShowFlag, so armor loses its mark too.
  catalog.ClearAllNew();
  EXPECT_EQ(catalog.CountNewInCategory("armor") + catalog.CountNewInCategory("prize"), 0);
}

// A product matches by its own sale key or by the name of its sale while that is in force. Among
// the unlocked matches the first in file order wins, so the order of the products below is part of
// the test.
TEST_F(ShopCatalogTest, TheSaleLookUpTakesTheFirstUnlockedProductOfTheKeyOrOfTheSaleInForce) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="locked" category="store" saleKey="winter" unlockKey="vip" />
      <product id="timed" category="store"><sale name="winter" start="100" end="200" /></product>
      <product id="keyed" category="store" saleKey="winter" />
      <product id="spring" category="store" saleKey="spring" unlockKey="vip" />
    </products>)");
  // The winter rows walk down the file: at 150 without the vip key, locked is passed over and
  // timed is inside its window of 100 to 200. At 250 that window is over and keyed is next. With
  // the key, locked comes first again.
  struct Case {
    const char* key;
    int64_t t;
    bool vip;
    const char* found;
  } cases[] = {
      {"winter", 150, false, "timed"}, {"winter", 250, false, "keyed"}, {"winter", 250, true, "locked"},
      {"spring", 150, false, nullptr}, {"spring", 150, true, "spring"}, {"summer", 150, true, nullptr},
      {"", 150, true, nullptr},
  };
  for (const Case& t : cases) {
    // Cleared per row so that the error count below belongs to one look-up.
    log_.Clear();
    hooks_->knownKeys.clear();
    if (t.vip) hooks_->knownKeys.insert("vip");
    const ShopItemPtr found = catalog.FindBySaleKey(t.key, t.t);
    EXPECT_EQ(found ? found->Id : "", t.found ? t.found : "") << t.key << " at " << t.t;
    // A key that finds nothing logs one error, also when its product exists but is locked, as with
    // spring. An empty key is no request and stays quiet.
    EXPECT_EQ(log_.Count(engine::LogType::Error), !t.found && *t.key ? 1u : 0u) << t.key;
  }
  const ShopCatalog::KeyTest everything = [](const std::string&) { return true; };
  EXPECT_EQ(catalog.FindBySaleKey("winter", 250, everything)->Id, "locked") << "the caller's key test holds";
}

// The filter is a comma list read without regard to case. Besides categories it knows iap, which
// gathers the products that have a store id.
TEST_F(ShopCatalogTest, TheReportListsTheListsItsFilterNames) {
  ShopCatalog& catalog = Load(R"(<products>
      <product id="blade" title="Blade" category="weapon" coins="100" />
      <product id="gems" title="Gems" category="store" product="com.x.gems" price="$1" />
      <product id="bundle" category="store" />
      <product id="ring" category="ring" duration="60" skipPrice="5" />
    </products>)");
  const std::string report = catalog.WriteReport("Weapon,IAP");
  // The filter is echoed in lower case, though it was given as "Weapon,IAP".
  EXPECT_NE(report.find("'weapon,iap'"), std::string::npos) << report;
  EXPECT_NE(report.find("weapon: 1 products"), std::string::npos) << report;
  EXPECT_NE(report.find("#0 blade 'Blade' coins 100"), std::string::npos) << report;
  EXPECT_NE(report.find("iap: 1 products"), std::string::npos) << "the store product without id is left out";
  EXPECT_EQ(report.find("ring:"), std::string::npos) << report;
  // The gems product belongs to the store category, but it was asked for as iap and appears under
  // that heading alone.
  EXPECT_EQ(report.find("store:"), std::string::npos) << report;
  // The report goes to the log as well. Numbers start again in each list: gems is the second
  // product of the file and still #0 here.
  EXPECT_TRUE(log_.Contains(engine::LogType::Log, "#0 gems 'Gems' store com.x.gems $1"));
  // A duration of 60 is what turns the ring's line into a rental.
  EXPECT_NE(catalog.WriteReport("ring").find("rented 60 s"), std::string::npos);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// A grade's own stats, for the stats the products carry without a rule of their own: the grade
// gives them (the level group's too), and a stat a grade does not name stays the item's.
TEST_F(ShopCatalogTest, AGradeGivesItsOwnStatsAndKeepsTheOnesItDoesNotName) {
  // Loaded without the fixture's helper, which passes no stat names. The first grade stands inside
  // the product, and the second comes from the level group whose id equals the name of the levels
  // element.
  ASSERT_TRUE(document_.load_string(R"(<products>
      <product id="sabre" category="weapon" power="35" luck="5" level="0">
        <levels name="sabreLevels"><level level="1" playerLevel="2" coins="250" power="40" /></levels>
      </product>
      <levelGroup id="sabreLevels"><level level="2" playerLevel="4" coins="300" power="46" luck="0" /></levelGroup>
    </products>)"));
  ShopCatalog& catalog = ShopCatalog::Instance();
  // Power and luck must be named here for the catalogue to read them as stats.
  ASSERT_TRUE(catalog.Load(document_.child(c::kRoot), {"power", "luck"}));
  const ShopItemPtr sabre = catalog.FindById("sabre");
  ASSERT_TRUE(sabre);
  // Gives -1 for a missing item as well as for a stat that is not there, which no expected value
  // below can be mistaken for.
  const auto stat = [](const ShopItemPtr& item, const char* name) {
    int32_t value = -1;
    return item && item->Stats.Apply(name, value, false, false) ? value : -1;
  };
  struct Case {
    int level;
    int power, luck;
  };
  // Grade 1 names power 40 and no luck, so luck stays at the item's 5. Grade 2 names luck 0, and
  // that zero is a value of its own: it must replace the 5 and not count as absent.
  for (const Case& c : {Case{1, 40, 5}, Case{2, 46, 0}}) {
    // Adds the level to a failure's message, since both rows run through the same lines.
    SCOPED_TRACE(c.level);
    const ShopItemPtr grade = sabre->GetVariantByLevel(c.level);
    ASSERT_TRUE(grade);
    EXPECT_EQ(stat(grade, "power"), c.power);
    EXPECT_EQ(stat(grade, "luck"), c.luck);
  }
  // Reading the grades must not write their stats back into the product they were made from.
  EXPECT_EQ(stat(sabre, "power"), 35) << "the item itself keeps its own";
}

}  // namespace
}  // namespace riposte
