// The stores the service settings fill.
#include "data/service_stores.h"

#include <gtest/gtest.h>

#include "foundation/event_hub.h"
#include "platform/engine/debug.h"
#include "platform/engine/device_clock.h"

#include <string>
#include <vector>

namespace riposte {
namespace {

// Makes an entry with just the two fields the list goes by: the id that decides replacement and
// the name, which is kept in text1.
NewsEntry News(int id, std::string name) {
  NewsEntry entry;
  entry.id = id;
  entry.text1 = std::move(name);
  return entry;
}

// Reduces the list to its names in order, so one comparison shows which entries remain and where
// they stand.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : NewsList::Entries()) names.push_back(entry.text1);
  return names;
}

// Adding a list at once leaves what adding its entries one by one leaves.
TEST(NewsStoreTest, AddingAllAtOnceIsAddingEachInTurn) {
  // The ids repeat within a list and also clash with the held 1, 9 and 4. For the second list, "a"
  // pushes out held1, "c" then replaces "a", and "e" replaces "b", each new one going to the end.
  // The result is held9, held4, c, d, e.
  const std::vector<std::vector<NewsEntry>> lists = {
      {},
      {News(1, "a"), News(2, "b"), News(1, "c"), News(3, "d"), News(2, "e")},
      {News(7, "x"), News(7, "y"), News(7, "z")},
      {News(9, "new"), News(0, "zero")},
  };
  for (const auto& list : lists) {
    NewsList::Clear();
    // The elements of a braced list are const, so the loop takes copies that it may then move
    // from.
    for (NewsEntry held : {News(1, "held1"), News(9, "held9"), News(4, "held4")}) {
      NewsList::Add(std::move(held));
    }
    // Copied again, because the same list is needed untouched for AddAll below.
    for (NewsEntry entry : list) NewsList::Add(std::move(entry));
    const std::vector<std::string> one_by_one = Names();

    // The second way has to start from the same held entries, or the two results could not be
    // compared.
    NewsList::Clear();
    for (NewsEntry held : {News(1, "held1"), News(9, "held9"), News(4, "held4")}) {
      NewsList::Add(std::move(held));
    }
    NewsList::AddAll(list);
    EXPECT_EQ(Names(), one_by_one);
  }
  // The list is shared by the process and this test has no fixture to empty it.
  NewsList::Clear();
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Stops the device clock at a fixed moment, 1,700,000,000 seconds after the Unix epoch, with no
// offset from UTC, so that sale ends can be placed exactly before or after now. The clock is
// shared by the process, hence the return to the system clock in TearDown.
class ShopProductSaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock counts ticks from a different starting point than Unix time, so the ticks of the
    // Unix epoch are added to the seconds converted to ticks.
    engine::DeviceClock::SetFixedUtcTicks(engine::DeviceClock::kUnixEpochTicks +
                                          1'700'000'000LL * engine::DeviceClock::kTicksPerSecond);
    engine::DeviceClock::SetFixedOffsetSeconds(0);
  }
  void TearDown() override { engine::DeviceClock::UseSystem(); }
  // The regular price is always 100 with the text "$1", so a result shows at once whether the
  // regular or the sale value was chosen.
  static ShopProduct Product(int64_t saleEnd, int64_t salePrice, std::string salePriceText) {
    ShopProduct product;
    product.storeId = "gems_small";
    product.price = 100;
    product.priceText = "$1";
    product.saleEnd = saleEnd;
    product.salePrice = salePrice;
    product.salePriceText = std::move(salePriceText);
    return product;
  }
};

TEST_F(ShopProductSaleTest, PriceAndTextFollowTheSaleWhileItRuns) {
  const int64_t now = EventHub::Now();
  // Number and text fall back separately while a sale runs. A sale price of 0 gives the regular
  // 100 but still the sale text, and an empty sale text gives "$1" beside the sale price of 60. A
  // sale end of 0 means no sale.
  const struct {
    int64_t saleEnd, salePrice;
    const char* saleText;
    bool onSale;
    int64_t price;
    const char* text;
  } cases[] = {
      {now - 10, 60, "$0.6", false, 100, "$1"},  // the sale has ended
      {now + 10, 60, "$0.6", true, 60, "$0.6"},
      {now + 10, 0, "$0.6", true, 100, "$0.6"},  // no sale price, but its text
      {now + 10, 60, "", true, 60, "$1"},
      {0, 60, "$0.6", false, 100, "$1"},
  };
  for (const auto& c : cases) {
    const ShopProduct product = Product(c.saleEnd, c.salePrice, c.saleText);
    EXPECT_EQ(product.IsOnSale(), c.onSale) << c.saleEnd - now;
    EXPECT_EQ(product.GetPrice(), c.price) << c.saleEnd - now;
    EXPECT_EQ(product.GetPriceText(), c.text) << c.saleEnd - now;
  }
  // The sale's end is local time: an offset east of UTC keeps it running longer.
  engine::DeviceClock::SetFixedOffsetSeconds(3600);
  engine::DeviceClock::AdvanceSeconds(61);  // past the kept offset
  EXPECT_TRUE(Product(EventHub::Now() - 10, 60, "").IsOnSale());
}

TEST_F(ShopProductSaleTest, ProductsAndGroupsReadTheirElements) {
  pugi::xml_document document;
  // The product attribute becomes the storeId. The second entry has nothing else, which shows that
  // a missing price reads as 0.
  ASSERT_TRUE(document.load_string(
      "<group name='gems'><entry product='gems_small' price='100' salePrice='60' saleEnd='5'"
      " priceText='$1' salePriceText='$0.6' amount='50'/><entry product='gems_big'/></group>"));
  const ShopProductGroup group = ShopProductGroup::Load(document.document_element());
  EXPECT_EQ(group.Name, "gems");
  ASSERT_EQ(group.Products.size(), 2u);
  EXPECT_EQ(group.Products[0].salePrice, 60);
  EXPECT_EQ(group.Products[0].amount, 50);
  EXPECT_EQ(group.Products[1].price, 0);
  std::string described;
  group.Products[0].Describe(described, "; ");
  // Searching with the separator included pins down the whole value: "amount=50; " would not match
  // an amount of 500.
  EXPECT_NE(described.find("storeId=gems_small; "), std::string::npos) << described;
  EXPECT_NE(described.find("amount=50; "), std::string::npos) << described;
  EXPECT_NE(described.find("saleEnd=5; "), std::string::npos) << described;
  EXPECT_NE(described.find("salePrice=60; "), std::string::npos) << described;
  EXPECT_NE(described.find("salePriceText=$0.6; "), std::string::npos);
  EXPECT_TRUE(ShopProductGroup().Name.empty());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The news list is static, so it is emptied on both sides of a test: before, against entries left
// by others, and after, to leave none behind.
class NewsListTest : public ::testing::Test {
 protected:
  void SetUp() override { NewsList::Clear(); }
  void TearDown() override { NewsList::Clear(); }

  // Fills the long argument list with texts that differ from each other, so that two swapped
  // arguments would show up in the field checks. Only what the tests vary is a parameter: the
  // name, the id, the two links and the buttons.
  static bool Add(std::string name, int id, std::string firstLink = "", std::string secondLink = "",
                  std::vector<NewsButton> buttons = {}) {
    return NewsList::Add(std::move(name), "text A", "https://n.example/f.png", std::string("c0ffee"), id,
                         -1, std::move(buttons), "text B", std::move(firstLink),
                         std::move(secondLink), "");
  }
};

TEST_F(NewsListTest, ARepeatedIdLeavesOneEntryAtTheEndWithItsFlagsCleared) {
  ASSERT_TRUE(Add("first", 1));
  ASSERT_TRUE(Add("second", 2));
  // Entries gives read-only access, so the cast is how the test sets the flags on the held entry.
  // The next Add removes that entry, and the reference must not be used after it.
  auto& held = const_cast<NewsEntry&>(NewsList::Entries()[0]);
  held.shown = true;
  held.enabled = true;
  // The id is taken already, so the old entry goes and the new one joins the end, behind "second".
  // Replacing it in place would give "again" first.
  ASSERT_TRUE(Add("again", 1));
  ASSERT_EQ(Names(), (std::vector<std::string>{"second", "again"}));
  const NewsEntry& again = NewsList::Entries()[1];
  EXPECT_FALSE(again.shown);
  EXPECT_FALSE(again.enabled);
  // The arguments land in their fields, in the list's own order.
  EXPECT_EQ(again.text2, "text A");
  EXPECT_EQ(again.text3, "https://n.example/f.png");
  EXPECT_EQ(again.text4, std::optional<std::string>("c0ffee"));
  EXPECT_EQ(again.text5, "text B");
}

TEST_F(NewsListTest, TheSecondLinkWinsWithKindEightElseTheFirstWithKindSix) {
  const struct {
    const char* first;
    const char* second;
    const char* link;
    int kind;
  } cases[] = {
      {"blade", "", "blade", 6},
      {"", "", "", 6},
      {"", "sale:weekend", "sale:weekend", 8},
      {"blade", "sale:weekend", "sale:weekend", 8},
  };
  for (const auto& c : cases) {
    // MakeEntry builds the entry without putting it in the list, so the cases cannot affect each
    // other.
    const NewsEntry entry = NewsList::MakeEntry("n", "", "", std::nullopt, 1, -1, {}, "", c.first,
                                                c.second, "");
    EXPECT_EQ(entry.shopTarget.value_or("<none>"), c.link) << c.first << "|" << c.second;
    EXPECT_EQ(entry.shopTab, c.kind) << c.first << "|" << c.second;
  }
}

TEST_F(NewsListTest, FindByNameGoesThroughEntryAndButtonLinksButNeverAnEmptyOne) {
  NewsButton plain;  // no link
  NewsButton shop;
  shop.shopTarget = "gems_small";
  ASSERT_TRUE(Add("no_link", 1, "", "", {plain}));
  ASSERT_TRUE(Add("blade", 2, "blade"));
  // The match is in the second button, after one without a link, and the search returns the entry
  // that holds the button.
  ASSERT_TRUE(Add("gems", 3, "", "", {plain, shop}));
  ASSERT_TRUE(Add("blade_again", 4, "blade"));
  const NewsEntry* found = NewsList::FindByName("gems_small");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text1, "gems");
  ASSERT_NE(NewsList::FindByName("blade"), nullptr);
  EXPECT_EQ(NewsList::FindByName("blade")->text1, "blade") << "the first in list order";
  // The entry "no_link" has an empty link as its own target, so a plain comparison would return it
  // here.
  EXPECT_EQ(NewsList::FindByName(""), nullptr) << "an empty name finds nothing, not the empty link";
  EXPECT_EQ(NewsList::FindByName("missing"), nullptr);
}

// News names and download keys become files of the cache folder.
TEST_F(NewsListTest, NamesAndKeysThatAreNoPlainFileNameAreRefusedAndLogged) {
  // A dot inside a name is fine, but a name that is empty, consists of one or two dots, or
  // contains a slash or backslash is refused. Such a name could otherwise lead out of the cache
  // folder.
  const struct {
    const char* name;
    bool taken;
  } cases[] = {
      {"welcome", true}, {"banner.png", true}, {"", false},      {"../outside", false},
      {"..", false},     {"a/b", false},       {"a\\b", false},  {"/etc/passwd", false},
      {".", false},
  };
  for (const auto& c : cases) {
    NewsList::Clear();
    DownloadList::Clear();
    // A new capture for each case, so that a warning from an earlier name cannot count for this
    // one.
    engine::LogCapture log;
    EXPECT_EQ(Add(c.name, 1), c.taken) << c.name;
    // Both lists apply the same rule but report it differently: the news list returns false, the
    // download list a null pointer.
    EXPECT_EQ(DownloadList::Add(c.name, "https://d.example/f", "10", false, "", false) != nullptr,
              c.taken)
        << c.name;
    // The id differs from the one used above, so an accepted name adds a second entry instead of
    // replacing the first. A refused name is left out by AddAll too, which gives 0.
    NewsList::AddAll({News(2, c.name)});
    EXPECT_EQ(NewsList::Entries().size(), c.taken ? 2u : 0u) << c.name;
    EXPECT_EQ(DownloadList::Entries().size(), c.taken ? 1u : 0u) << c.name;
    EXPECT_EQ(log.Contains(engine::LogType::Warning, "not a plain file name"), !c.taken) << c.name;
  }
  // The fixture looks after the news list alone, so the downloads are cleared by hand.
  DownloadList::Clear();
}

// The download list is static as well and needs the same clearing around each test.
class DownloadListTest : public ::testing::Test {
 protected:
  void SetUp() override { DownloadList::Clear(); }
  void TearDown() override { DownloadList::Clear(); }
};

TEST_F(DownloadListTest, AWholeNumberOfBytesBecomesMegabytesAnythingElseStaysWithNoBytes) {
  // A megabyte is 1,000,000 bytes here, so 1500000 is shown as 1.5. The whole text has to be a
  // number, which is why "12abc" stays as written. 99999999999 is above 2147483647 and is treated
  // like text, with 0 bytes. A byte count of 0 therefore does not tell an unknown size from a real
  // zero.
  const struct {
    const char* text;
    const char* shown;
    int32_t bytes;
  } cases[] = {
      {"25000000", "25", 25000000},
      {"1500000", "1.5", 1500000},
      {"0", "0", 0},
      {"25 MB", "25 MB", 0},
      {"12abc", "12abc", 0},
      {"", "", 0},
      {"99999999999", "99999999999", 0},  // beyond 32 bits
  };
  for (const auto& c : cases) {
    // The same key is added in every case without a clear between them. Add returns the entry it
    // has just made, so the earlier ones do not disturb the checks.
    const DownloadEntry* entry =
        DownloadList::Add("file", "https://d.example/f", c.text, true, "note", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->sizeText, c.shown) << c.text;
    EXPECT_EQ(entry->sizeBytes, c.bytes) << c.text;
    EXPECT_TRUE(entry->flagA);
    EXPECT_TRUE(entry->registryFlag);
    EXPECT_EQ(entry->note, "note");
  }
}

TEST_F(DownloadListTest, AddNeverReplacesFindGivesTheEarlierAndRemoveOnlyWhatIsHeld) {
  DownloadList::Add("pack", "https://d.example/1", "", false, "", false);
  DownloadList::Add("other", "https://d.example/2", "", false, "", false);
  DownloadList::Add("pack", "https://d.example/3", "", false, "", false);
  ASSERT_EQ(DownloadList::Entries().size(), 3u);
  // Two entries have the key "pack" and the one added first is found. The other stays hidden until
  // the first is removed.
  const DownloadEntry* found = DownloadList::Find("pack");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->address, "https://d.example/1");
  EXPECT_EQ(DownloadList::Find("Pack"), nullptr) << "keys compare case-sensitively";
  // Remove goes by the address of the entry, not by its contents, so this equal copy must be
  // turned down.
  const DownloadEntry stranger = *found;
  EXPECT_FALSE(DownloadList::Remove(&stranger)) << "an equal copy is not the held entry";
  EXPECT_FALSE(DownloadList::Remove(nullptr));
  // The entry is gone after this, so found must not be used again.
  EXPECT_TRUE(DownloadList::Remove(found));
  EXPECT_EQ(DownloadList::Find("pack")->address, "https://d.example/3");
  EXPECT_EQ(DownloadList::Entries().size(), 2u);
}

// Adds an empty product list to the fixed clock of the sale tests. Products hands out the shared
// list itself, so it is cleared before and after a test, and the base class is set up first and
// torn down last.
class ShopProductListTest : public ShopProductSaleTest {
 protected:
  void SetUp() override {
    ShopProductSaleTest::SetUp();
    ShopProductList::Products().clear();
  }
  void TearDown() override {
    ShopProductList::Products().clear();
    ShopProductSaleTest::TearDown();
  }
  static ShopProduct Named(std::string storeId, std::string secondId, std::string name) {
    ShopProduct product;
    product.storeId = std::move(storeId);
    product.secondStoreId = std::move(secondId);
    product.name = std::move(name);
    return product;
  }
};

TEST_F(ShopProductListTest, StoreIdsMatchEitherIdAndNamesOnlyTheName) {
  // The first product has two store ids and the second has one, and the names differ from the ids,
  // so a lookup that searched the wrong field would be caught in both directions.
  ShopProductList::Products() = {Named("com.riposte.gems", "com.riposte.gems.alt", "gems_small"),
                                 Named("com.riposte.coins", "", "coins_small")};
  ASSERT_NE(ShopProductList::FindByStoreId("com.riposte.gems.alt"), nullptr);
  EXPECT_EQ(ShopProductList::FindByStoreId("com.riposte.gems.alt")->name, "gems_small");
  EXPECT_EQ(ShopProductList::FindByStoreId("com.riposte.coins")->name, "coins_small");
  EXPECT_EQ(ShopProductList::FindByStoreId("gems_small"), nullptr);
  EXPECT_EQ(ShopProductList::FindByName("com.riposte.gems"), nullptr);
  EXPECT_EQ(ShopProductList::FindByName("gems_small")->storeId, "com.riposte.gems");
  EXPECT_EQ(ShopProductList::FindByName("GEMS_SMALL"), nullptr);
}

TEST_F(ShopProductListTest, ThePriceIsTheSalePriceOnlyWhileTheSaleRunsAndItsTextIsSet) {
  const int64_t now = EventHub::Now();
  // The price is read from the text, while the amount goes by the time alone. In the second case
  // the sale runs without a sale text, so the price stays 4.99 but the amount is already 150. In
  // "1,299.5" the comma groups thousands, giving 1299.5, and "free" holds no number, so no price
  // is found.
  const struct {
    int64_t saleEnd;
    const char* priceText;
    const char* saleText;
    bool found;
    float price;
    int64_t amount;
  } cases[] = {
      {now + 60, "4.99", "2.49", true, 2.49f, 150},
      {now + 60, "4.99", "", true, 4.99f, 150},
      {now - 60, "4.99", "2.49", true, 4.99f, 100},
      {0, "4.99", "2.49", true, 4.99f, 100},
      {0, "1,299.5", "", true, 1299.5f, 100},  // any number style
      {0, "free", "", false, 0.0f, 100},
  };
  for (const auto& c : cases) {
    ShopProduct product = Named("com.riposte.gems", "", "gems_small");
    product.saleEnd = c.saleEnd;
    product.priceText = c.priceText;
    product.salePriceText = c.saleText;
    product.amount = 100;
    product.saleAmount = 150;
    ShopProductList::Products() = {product};
    // Starting from -1 shows that TryGetPrice writes its output even when it fails: the result is
    // then 0, not the value the caller passed in.
    float price = -1.0f;
    EXPECT_EQ(ShopProductList::TryGetPrice("gems_small", price), c.found) << c.priceText << c.saleText;
    EXPECT_EQ(price, c.price) << c.saleEnd - now << " " << c.saleText;
    EXPECT_EQ(ShopProductList::Products()[0].CurrentAmount(), c.amount) << c.saleEnd - now;
  }
  // The list still holds "gems_small" from the last case, so this asks for a product that is not
  // there, again with 0 as the result.
  float price = -1.0f;
  EXPECT_FALSE(ShopProductList::TryGetPrice("coins_small", price));
  EXPECT_EQ(price, 0.0f);
}

TEST_F(ShopProductListTest, TheDumpNamesEveryProductAndGoesToTheLogOnlyInDebugBuilds) {
  ShopProductList::Products() = {Named("com.riposte.gems", "", "gems_small"),
                                 Named("com.riposte.coins", "", "coins_small")};
  // The dump starts with the number of products and numbers them from 0, so [1] is the second
  // product.
  const std::string text = ShopProductList::DumpText("from the console");
  EXPECT_NE(text.find("Store products: 2"), std::string::npos) << text;
  EXPECT_NE(text.find("from the console"), std::string::npos) << text;
  EXPECT_NE(text.find("[1] name=coins_small; "), std::string::npos) << text;
  // Without a note the line for it is left out, rather than written with an empty text.
  EXPECT_EQ(ShopProductList::DumpText(std::nullopt).find("Note"), std::string::npos);
  engine::LogCapture log;
  ShopProductList::DumpToLog("x");
  EXPECT_FALSE(log.Contains("Store products")) << "release builds write nothing";
}

}  // namespace
}  // namespace riposte
