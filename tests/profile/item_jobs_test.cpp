// Item jobs bought and applied through the rules' host, the registry bonus of an owned item, the
// shop opening and the milestones of the first service load.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/object_registry.h"
#include "content/items/shop_catalog.h"
#include "core/screens/screen_ids.h"
#include "core/screens/screen_manager.h"
#include "profile/game_data.h"
#include "profile/game_services.h"
#include "profile/item_queries.h"
#include "profile/player_profile.h"
#include "profile/profile_hosts.h"
#include "profile/profile_record_lists.h"
#include "profile/profile_service.h"
#include "storage/stored_data.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/item_job_host_fake.h"
#include "tests/support/game_services_install.h"

namespace riposte {
namespace {

using testing::ItemJobHostFake;

// Gives each test an empty profile and a fake rules host that records the calls made to it. The
// host is shared: ProfileHosts hands it to the code under test, while host_ lets the test set its
// answers and read its calls. The profile_ pointer does not own the profile and follows no later
// SetProfile.
class ItemJobsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    document_.load_string("<User/>");
    GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
    profile_ = GameData::Profile().get();
    host_ = std::make_shared<ItemJobHostFake>();
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = host_; });
  }
  // Hosts, services and the object registry are reached through process-wide access, so they are
  // reset here to keep one test's fakes and recipes from reaching the next.
  void TearDown() override {
    ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = nullptr; });
    ProfileHosts::Modify([](ProfileHosts& hosts) { hosts.collection = nullptr; });
    InstallTestGameServices(nullptr);
    ObjectRegistry::Instance().Clear();
    EngineTest::TearDown();
  }
  ShopItemPtr Product(const char* id, const char* category) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    return item;
  }
  // The record is built on an element appended to document_, which therefore has to outlive it.
  // Callers get what AddRecord returns, the record the inventory works with, rather than the one
  // built here.
  ItemRecordPtr Own(const ShopItemPtr& product) {
    pugi::xml_node element = document_.first_child().append_child("Item");
    element.append_attribute("id").set_value(product->Id.c_str());
    auto record = std::make_shared<ItemRecord>(element);
    record->SetDefinition(product);
    record->SetCount(1);
    return profile_->GetInventory().AddRecord(record, false);
  }
  // Flattens each call to its name, a space and its id, such as "create sword", so a whole
  // sequence can be compared at once, order included.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& call : host_->calls) calls.push_back(call.what + " " + call.id);
    return calls;
  }

  pugi::xml_document document_;
  PlayerProfile* profile_ = nullptr;
  std::shared_ptr<ItemJobHostFake> host_;
};

TEST_F(ItemJobsTest, BuyingAJobReportsOnlyAPurchaseTheRulesMadeAsBought) {
  const ItemRecordPtr sword = Own(Product("sword", "weapon"));
  struct Case {
    const char* name;
    bool makeJob;
    int purchaseResult;
    int expected;
    std::vector<std::string> calls;
  };
  // An answer of 1 from the purchase counts as bought; 0 and the unexpected 2 both come back as 0.
  // In the last row the host would accept the purchase, but no job was created, so the purchase
  // call must not be made at all.
  const Case cases[] = {
      {"bought", true, 1, 1, {"create sword", "purchase sword|"}},
      {"refused", true, 0, 0, {"create sword", "purchase sword|"}},
      {"an odd answer is no purchase", true, 2, 0, {"create sword", "purchase sword|"}},
      {"no job for the entry: nothing is bought", false, 1, 0, {"create sword"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->calls.clear();
    host_->makeJob = c.makeJob;
    host_->purchaseResult = c.purchaseResult;
    EXPECT_EQ(GameData::BuyItemJob(sword, "hone"), c.expected);
    EXPECT_EQ(Calls(), c.calls);
    // The create call comes first in every row and carries the job name, so this holds even where
    // no job results.
    EXPECT_EQ(host_->calls.front().text, "hone");
    // The row without a job records a single call, so there is no purchase whose price kind could
    // be checked.
    if (host_->calls.size() > 1) {
      EXPECT_EQ(host_->calls[1].number, GameData::kJobPriceKind);
    }
  }

  // Clears the calls left by the last row, so that an empty list proves the null item stopped
  // before the host.
  host_->calls.clear();
  EXPECT_EQ(GameData::BuyItemJob(nullptr, "hone"), 0);
  EXPECT_TRUE(host_->calls.empty()) << "no item asks nothing of the rules";
}

TEST_F(ItemJobsTest, ApplyingAJobIsTrueOnlyWhenItChangedSomething) {
  const ItemRecordPtr sword = Own(Product("sword", "weapon"));
  const auto job = std::make_shared<ItemProcess>(nullptr, sword, nullptr);
  host_->applyResult = 1;
  EXPECT_TRUE(GameData::ApplyItemJob(job));
  host_->applyResult = 0;
  EXPECT_FALSE(GameData::ApplyItemJob(job));
  host_->applyResult = -1;
  EXPECT_FALSE(GameData::ApplyItemJob(job));
  // Each of the three applications reached the host, whatever it answered. The null job that
  // follows must leave the count at 3, showing it was turned away earlier.
  EXPECT_EQ(host_->calls.size(), 3u);
  EXPECT_FALSE(GameData::ApplyItemJob(nullptr));
  EXPECT_EQ(host_->calls.size(), 3u);
}

TEST_F(ItemJobsTest, WithoutRulesNoJobIsMadeBoughtOrApplied) {
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.itemJobs = nullptr; });
  const ItemRecordPtr sword = Own(Product("sword", "weapon"));
  // Marked clean after the item is added, so the final state check covers just the two refused
  // operations.
  profile_->MarkClean();
  EXPECT_EQ(GameData::BuyItemJob(sword, "hone"), 0);
  EXPECT_FALSE(GameData::ApplyItemJob(std::make_shared<ItemProcess>(nullptr, sword, nullptr)));
  EXPECT_EQ(profile_->GetState(), StoredData::kClean);
}

// Two schemes take weapons (one and two perks), one takes armour, one gives a negative count.
constexpr const char* kItemJobsRegistry = R"(<registry><recipes>
  <recipe name="hone"><categories><category category="weapon" track="t" perks="1"/></categories>
    <rules><rule/></rules></recipe>
  <recipe name="temper"><categories><category category="weapon" track="t" perks="2"/></categories>
    <rules><rule/></rules></recipe>
  <recipe name="gild"><categories><category category="armour" track="t" perks="5"/></categories>
    <rules><rule/></rules></recipe>
  <recipe name="warp"><categories><category category="weapon" track="t" perks="-3"/></categories>
    <rules><rule/></rules></recipe>
</recipes></registry>)";

TEST_F(ItemJobsTest, TheRegistryBonusSumsTheSchemesThatTakeTheOwnedItem) {
  pugi::xml_document registry;
  ASSERT_TRUE(registry.load_string(kItemJobsRegistry));
  ObjectRegistry::Instance().Load(&registry);
  const ShopItemPtr sword = Product("sword", "weapon");
  const ShopItemPtr helm = Product("helm", "armour");
  const ShopItemPtr ring = Product("ring", "jewel");
  Own(sword);
  Own(helm);
  Own(ring);
  // Both weapon schemes count, 1 + 2 = 3. The -3 of warp must be ignored, since adding it would
  // bring the sum to 0.
  EXPECT_EQ(ItemQueries::SumRegistryBonus(sword.get()), 3);
  EXPECT_EQ(ItemQueries::SumRegistryBonus(helm.get()), 5);
  EXPECT_EQ(ItemQueries::SumRegistryBonus(ring.get()), 0);
  // An axe would match the same weapon schemes as the sword, so the 0 here comes from ownership
  // alone.
  EXPECT_EQ(ItemQueries::SumRegistryBonus(Product("axe", "weapon").get()), 0) << "not owned";
  EXPECT_EQ(ItemQueries::SumRegistryBonus(nullptr), 0);
}

TEST_F(ItemJobsTest, OpeningTheShopReportsTheOriginAndPassesTheTabsRecord) {
  ShopCatalog::Instance().Add(Product("sword", "weapon"));
  ShopCatalog::Instance().Add(Product("helm", "armour"));
  std::vector<ScreenArgs> shown;
  ScreenManager::Instance().ShowRequested.Add(this, [&shown](const ScreenState& state) {
    // The pointer form of any_cast yields null for another type, so a state without ScreenArgs is
    // skipped instead of throwing.
    if (const auto* args = std::any_cast<ScreenArgs>(&state.args)) shown.push_back(*args);
  });
  struct Case {
    int tab;
    const char* text;
    std::optional<std::string> origin;
    int code;
    std::string first, second;
  };
  // Tab 8 passes its text on as the first argument, while tab 2 searches the catalog and passes
  // the id it finds as the second: "armour" is no id but is the group of helm. The origin code is
  // 3 for hubShop, and 0 both for an unknown place and for no origin. A search that finds nothing
  // still opens the shop.
  const Case cases[] = {
      {8, "sword", std::nullopt, 0, "sword", ""},        // tab 8 keeps the text as it is
      {2, "sword", std::string("nowhere"), 0, "", "sword"},  // by id; no place of that name
      {2, "armour", std::string("hubShop"), 3, "", "helm"},  // by group, from the hub's shop
      {2, "staff", std::nullopt, 0, "", ""},              // nothing found
      {8, "", std::nullopt, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " " + c.text);
    host_->calls.clear();
    shown.clear();
    host_->origin = c.origin;
    ItemQueries::OpenShop(c.tab, c.text);
    // One report and one show request are expected per opening; the ASSERTs also guard the
    // indexing that follows.
    ASSERT_EQ(host_->calls.size(), 1u);
    EXPECT_EQ(host_->calls[0].what, "report");
    EXPECT_EQ(host_->calls[0].number, c.tab);
    EXPECT_EQ(host_->calls[0].code, c.code);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].screen, c.tab);
    EXPECT_EQ(shown[0].first, c.first);
    EXPECT_EQ(shown[0].second, c.second);
  }
  EXPECT_EQ(ScreenManager::Instance().GetCurrentScreen(), ScreenIds::kList);
  // The handler refers to the local list of shown screens, so it has to be gone before that list
  // is destroyed.
  ScreenManager::Instance().ShowRequested.RemoveAll(this);
}

// A collection table whose entries a and c are reached and b is reached but already flagged.
class ReachedCollection : public CollectionHooks {
 public:
  ReachedCollection() {
    entries[0].id = "a";
    entries[1].id = "b";
    entries[2].id = "c";
  }
  bool HasTable() override { return table; }
  // Returns a pointer into the entries array, valid as long as this object lives, or null for an
  // unknown id.
  Entry* FindEntry(const std::string& id) override {
    for (Entry& e : entries) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }
  // Lists the entries in the reverse of their stored order, so the test can tell whether grants
  // follow this list or the table.
  std::vector<Entry*> ReachedEntries() override { return {&entries[2], &entries[1], &entries[0]}; }
  Entry entries[3];
  bool table = true;
};

class JournalKinds : public GameServices {
 public:
  // Keeps the kind and the first value, such as "3 c"; further values are dropped, and an empty
  // list leaves just the kind and a space.
  void AddJournalEvent(int kind, const std::vector<std::string>& values) override {
    events.push_back(std::to_string(kind) + " " + (values.empty() ? std::string() : values[0]));
  }
  std::vector<std::string> events;
};

TEST_F(ItemJobsTest, TheFirstServiceLoadFlagsTheReachedMilestonesOnce) {
  // Resetting the document discards the nodes the SetUp profile was built on, so a new profile is
  // installed on the new root. The test then works through that one and leaves profile_ alone.
  document_.reset();
  document_.load_string(R"(<User><flags><flag name="b" value="true"/></flags></User>)");
  GameData::SetProfile(std::make_shared<PlayerProfile>(document_.first_child()));
  PlayerProfile& profile = *GameData::Profile();
  profile.MarkClean();
  auto collection = std::make_shared<ReachedCollection>();
  ProfileHosts::Modify([&](ProfileHosts& hosts) { hosts.collection = collection; });
  auto journal = std::make_shared<JournalKinds>();
  InstallTestGameServices(journal);

  // With no table the grant must stop early, leaving the one flag that came from the XML.
  collection->table = false;
  GameData::GrantMilestones();
  EXPECT_EQ(profile.GetRecordLists().GetFlagRecords().size(), 1u) << "no table, nothing granted";

  collection->table = true;
  ProfileService& service = ProfileService::Instance();
  // Starting the service is what triggers the grant this time; the test does not call
  // GrantMilestones again.
  service.Start();
  ProfileRecordLists& lists = profile.GetRecordLists();
  ASSERT_EQ(lists.GetFlagRecords().size(), 3u);
  EXPECT_TRUE(lists.FindFlag("b")->GetFlag()) << "an existing flag is left alone";
  // Granted flags are added with the value false, unlike b, which was loaded as true. That
  // difference shows b was neither replaced nor rewritten.
  EXPECT_FALSE(lists.FindFlag("a")->GetFlag());
  EXPECT_FALSE(lists.FindFlag("c")->GetFlag());
  std::vector<std::string> ids;
  for (const auto& record : lists.GetIdRecords()) ids.push_back(record->GetId());
  // Reached entries come as c, b, a. With b skipped because it has a flag, c and a remain, and the
  // journal gets the same two in the same order.
  EXPECT_EQ(ids, (std::vector<std::string>{"c", "a"})) << "in the rules' order";
  EXPECT_EQ(journal->events, (std::vector<std::string>{"3 c", "3 a"}));
  EXPECT_EQ(profile.GetState(), StoredData::kClean) << "granting asks for no save";

  // Later loads grant nothing more.
  service.OnRequestDone();
  // A finished request counts as a later load; two id records and two events, as before, show that
  // a and c were not granted twice.
  EXPECT_EQ(lists.GetIdRecords().size(), 2u);
  EXPECT_EQ(journal->events.size(), 2u);
}

}  // namespace
}  // namespace riposte
