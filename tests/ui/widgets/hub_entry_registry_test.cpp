/*
 * Checks how the registry of hub entries stores its entries and turns them, together with shop
 * offers, into cards. The registry is one shared instance: each test gives it a fake source and an
 * empty user document, and resets it afterwards. Added entries are written into that document and
 * a save is requested from the source, so a reset followed by Load shows what was really stored.
 * Cards are built through a template, and their clicks come back to the source as recorded calls
 * and triggers.
 */
#include "ui/widgets/hub_entry_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/debug.h"
#include "support/source_files.h"
#include "ui/ui_hosts.h"

namespace riposte {
namespace {

// Stands in for the game. Tests fill the lists and timers, and what the registry asks for is kept
// in order in triggers, calls and saves.
class FakeHubSource : public HubSource {
 public:
  std::vector<HubShopItem> shop;
  std::vector<HubShopItem> offers;
  // std::less<> allows a lookup by string_view without building a string first.
  std::map<std::string, int64_t, std::less<>> timers;
  std::vector<int32_t> triggers;
  std::vector<std::string> calls;
  int saves = 0;
  std::vector<HubShopItem> ShopList(std::string_view) override { return shop; }
  std::vector<HubShopItem> GameOffers() override { return offers; }
  bool HasTimers() override { return true; }
  std::optional<int64_t> TimerTime(std::string_view name) override {
    const auto it = timers.find(name);
    // An unknown timer gives no value at all, which differs from a timer at time 0.
    if (it == timers.end()) return std::nullopt;
    return it->second;
  }
  void RequestSave() override { ++saves; }
  bool FireTrigger(int32_t kind) override {
    triggers.push_back(kind);
    return true;
  }
  void SetScriptEntryName(std::string_view name) override { calls.push_back("entry:" + std::string(name)); }
  void OpenShop(int32_t section, std::string_view id) override {
    // Section and id are joined into one string, such as shop:6:o_sword, so a single comparison
    // covers both.
    calls.push_back("shop:" + std::to_string(section) + ":" + std::string(id));
  }
};

// Keeps the last record and the summary flag for the test to read. The fixed width of 100 makes a
// section's width predictable.
class CountingView : public HubItemView {
 public:
  void SetRecord(const HubEntry& e) override { entry = e; }
  void SetSummary(bool s) override { summary = s; }
  float Width() const override { return 100.0f; }
  HubEntry entry;
  bool summary = false;
};

// Hands out a new view for each card, so no two cards share a record.
class Template : public HubCardTemplate {
 public:
  std::shared_ptr<HubItemView> Instantiate() override {
    ++made;
    return std::make_shared<CountingView>();
  }
  int made = 0;
};

HubShopItem Offer(const char* id, int64_t end) {
  HubShopItem item;
  item.id = id;
  // All flags are on, so the item counts as an offer; a test switches one off to see it left out.
  item.listed = item.active = item.hasOffer = item.timerFlag = true;
  item.offerEnd = end;
  // The offer's id differs from the item's, so a test can tell which of the two was passed on:
  // sword against o_sword.
  item.offerId = std::string("o_") + id;
  return item;
}

class HubEntryRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = std::make_shared<FakeHubSource>();
    UiHosts::Modify([&](UiHosts& hosts) { hosts.hubEntries = source_; });
    // The document is a member because the registry goes on writing entries into the loaded node;
    // pugi nodes are only handles into their document.
    doc_.load_string("<user/>");
    registry().Load(doc_.document_element());
  }
  // Without the reset, entries of one test would still be in the shared instance in the next.
  void TearDown() override { HubEntryRegistry::ResetForTests(); }
  HubEntryRegistry& registry() { return HubEntryRegistry::Instance(); }
  // The reference names the timer that gives an entry its time; left empty, the entry has none.
  static HubEntry Entry(const char* name, bool list, int32_t section, const char* reference = "") {
    HubEntry e;
    e.Name = name;
    // The text starts equal to the name, which makes the mark that Add puts in front of it easy to
    // see.
    e.Text = name;
    e.IsListEntry = list;
    e.Section = section;
    e.Reference = reference;
    return e;
  }

  std::shared_ptr<FakeHubSource> source_;
  pugi::xml_document doc_;
  Template template_;
  engine::LogCapture log_;
};

TEST_F(HubEntryRegistryTest, SummaryCardFollowsTheCount) {
  // Nothing: the default card, whose click fires the default trigger.
  auto card = registry().MakeSummaryCard(template_);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->entry.Name, hub_words::kDefaultName);
  card->onClick();
  EXPECT_EQ(source_->triggers, (std::vector<int32_t>{hub_words::kDefaultTrigger}));

  // One offer: that offer's card, its expiry the offer's UTC end.
  source_->shop = {Offer("sword", 5000)};
  card = registry().MakeSummaryCard(template_);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->entry.Name, "sword");
  EXPECT_EQ(card->entry.Expiry, 5000);
  card->onClick();  // not in the offer index: the shop opens at the product
  EXPECT_EQ(source_->calls.back(), "shop:6:o_sword");

  // Two entries: the summary card with the soonest time.
  source_->shop.clear();
  source_->timers = {{"t1", 900}, {"t2", 400}};
  registry().Add(Entry("a", true, 1, "t1"));
  registry().Add(Entry("b", true, 2, "t2"));
  card = registry().MakeSummaryCard(template_);
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->summary);
  // The entries refer to t1 and t2, and the smaller of 900 and 400 wins.
  EXPECT_EQ(card->entry.Expiry, 400);
}

// Add puts a $ in front of the text and asks for a save. The second entry called listed is dropped
// by its name, although its section differs, and asks for none: three adds, two entries, two
// saves.
TEST_F(HubEntryRegistryTest, EntriesSaveAndLoadBack) {
  HubEntry placed = Entry("placed", false, 0);
  placed.Position = {10, -20};
  placed.Target = 7;
  registry().Add(placed);
  registry().Add(Entry("listed", true, 2));
  registry().Add(Entry("listed", true, 1));  // same name: nothing
  EXPECT_EQ(registry().Entries().size(), 2u);
  EXPECT_EQ(registry().Entries()[0].Text, "$placed");
  EXPECT_EQ(source_->saves, 2);

  // Drops what is in memory while doc_ keeps the stored entries, so the values below can only come
  // from the document.
  HubEntryRegistry::ResetForTests();
  UiHosts::Modify([&](UiHosts& hosts) { hosts.hubEntries = source_; });
  registry().Load(doc_.document_element());
  ASSERT_EQ(registry().Entries().size(), 2u);
  const HubEntry& p = registry().Entries()[0];
  EXPECT_FALSE(p.IsListEntry);
  EXPECT_EQ(p.Position.y, -20.0f);
  EXPECT_EQ(p.Section, 0);
  EXPECT_EQ(p.Target, 7);
  const HubEntry& l = registry().Entries()[1];
  EXPECT_TRUE(l.IsListEntry);  // saved without a position
  EXPECT_EQ(l.Section, 2);
  // No target was set on this entry, and it comes back as -1.
  EXPECT_EQ(l.Target, -1);

  registry().RemoveByName("placed");
  // Removing an unknown name changes nothing; one entry is left both in memory and in the
  // document.
  registry().RemoveByName("absent");
  EXPECT_EQ(registry().Entries().size(), 1u);
  EXPECT_EQ(doc_.document_element().child("hubEntries").select_nodes("entry").size(), 1u);
}

// A placed entry in section 0 belongs to both sections and gets one card in each, with Section set
// to 1 and 2. A list entry in section 0 still gives a single card.
TEST_F(HubEntryRegistryTest, SectionZeroGivesTwoPlacedCardsAndOneListCard) {
  registry().Add(Entry("both", false, 0));
  registry().Add(Entry("list", true, 0));
  const auto placed = registry().BuildPlacedCards(template_);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].entry.Section, 1);
  EXPECT_EQ(placed[1].entry.Section, 2);
  const auto list = registry().BuildListCards(template_);
  ASSERT_EQ(list.size(), 1u);
  // One list card, 100 wide, so section 0 is counted in the first section.
  EXPECT_EQ(registry().FirstSection().width, 100.0f);
  list[0].onClick();
  EXPECT_EQ(source_->calls.back(), "entry:list");
  EXPECT_EQ(source_->triggers.back(), hub_words::kEntryTrigger);
}

// Two offers and one entry make three cards, but just one when only the first is wanted. An offer
// that is not listed gives no card, which leaves the entry's.
TEST_F(HubEntryRegistryTest, FirstOnlyMakesOnlyTheOfferCard) {
  source_->shop = {Offer("sword", 5000), Offer("axe", 6000)};
  registry().Add(Entry("list", true, 1));
  EXPECT_EQ(registry().BuildListCards(template_, true).size(), 1u);
  EXPECT_EQ(registry().BuildListCards(template_).size(), 3u);
  HubShopItem unlisted = Offer("bow", 1);
  unlisted.listed = false;
  source_->shop = {unlisted};
  EXPECT_EQ(registry().BuildListCards(template_).size(), 1u);
}

}  // namespace
}  // namespace riposte


namespace riposte {
namespace {

// Reads the sample from the source tree. There is no fixture here, so the test resets the shared
// registry itself at the end.
TEST(HubEntrySampleTest, TheSampleProfileHoldsOnePlacedAndOneListedEntry) {
  const std::string xml = testing::ReadSourceFile(
      std::filesystem::path("assets") / "data" / "hub_entries_sample.xml");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  HubEntryRegistry& registry = HubEntryRegistry::Instance();
  registry.Load(doc.document_element());
  ASSERT_EQ(registry.Entries().size(), 2u);
  EXPECT_FALSE(registry.Entries()[0].IsListEntry);
  EXPECT_EQ(registry.Entries()[0].Section, 0);
  EXPECT_EQ(registry.Entries()[0].DetailMode, 1);
  EXPECT_TRUE(registry.Entries()[1].IsListEntry);
  EXPECT_EQ(registry.Entries()[1].Width, 180.0f);
  HubEntryRegistry::ResetForTests();
}

}  // namespace
}  // namespace riposte
