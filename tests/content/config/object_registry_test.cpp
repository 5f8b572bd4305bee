// The object registry: level ranges, recipes and applying a recipe to an item.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/config/object_registry.h"
#include "content/content_hosts.h"
#include "content/rules/perk_scheme.h"
#include "platform/engine/debug.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Holds plain pointers that the test sets and that must stay valid while it is in use. A null
// recipe means that nothing is pending.
class FakePending : public PendingApplication {
 public:
  PerkScheme* GetRecipe() const override { return recipe; }
  RegistryItem* GetRegistryItem() const override { return item; }
  int32_t GetItemPlayerLevel() const override { return 3; }
  int32_t GetStartPlayerLevel() const override { return 0; }
  PerkScheme* recipe = nullptr;
  RegistryItem* item = nullptr;
};

class FakeItem : public RegistryItem {
 public:
  std::string GetId() const override { return "7"; }
  std::vector<std::string> GetChildren() const override { return children; }
  // Appends at the end, so the journal's before and after lists differ only in their tail.
  void ApplyResults(const std::vector<std::string>& results, int) override {
    children.insert(children.end(), results.begin(), results.end());
  }
  // The pending record always exists as a member but is reported only once a recipe is set, which
  // lets a test switch it on and off.
  const PendingApplication* GetPending() const override { return pending.recipe ? &pending : nullptr; }
  std::vector<std::string> children{"base"};
  FakePending pending;
};

// Loads the real registry file and wires the registry's hooks to counters and to a single fake
// item with id 7. The document is declared before the registry and is therefore destroyed after
// it.
class ObjectRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc_.load_file((::riposte::testing::SourceRoot().string() + "/assets/data/registry.xml").c_str()));
    registry_.Load(&doc_);
    ObjectRegistryHooks hooks;
    hooks.findItem = [this](const std::string& id) { return id == "7" ? &item_ : nullptr; };
    // Only sharpen yields results, one edge per requested count. Any other recipe gives an empty
    // list, which is how the tests reach the refusal path.
    hooks.results = [](const Recipe& recipe, const RegistryItem&, int n) {
      return recipe.name == "sharpen" ? std::vector<std::string>(n, "edge") : std::vector<std::string>{};
    };
    hooks.requestSave = [this] { ++saves_; };
    hooks.journal = [this](int event, RegistryItem& item, JournalValues entries) {
      journal_.push_back(event);
      journaled_ = &item;
      entries_ = std::move(entries);
    };
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.objectRegistry = hooks; });
  }
  // The installed hooks capture this fixture, so they are replaced with empty ones before it goes
  // away; a later call would otherwise use a dead object.
  void TearDown() override { ContentHosts::Modify([](ContentHosts& hosts) { hosts.objectRegistry = {}; }); }

  pugi::xml_document doc_;
  ObjectRegistry registry_;
  FakeItem item_;
  int saves_ = 0;
  std::vector<int> journal_;
  JournalValues entries_;
  RegistryItem* journaled_ = nullptr;
  engine::LogCapture log_;
};

TEST_F(ObjectRegistryTest, ValuesByLevelWithTheBase) {
  struct Case {
    int n, value, withBase;
  };
  // Wherever a range matches, the second result is 30 higher, as in 20 and 50 for level 7. Level 0
  // lies in no range and gives 0 for both, so the base is not added on its own. The huge level
  // still finds a value, so the last range reaches at least that far.
  for (const Case& c : {Case{7, 20, 50}, Case{1, 10, 40}, Case{11, 35, 65}, Case{0, 0, 0},
                        Case{2000000000, 50, 80}}) {
    EXPECT_EQ(registry_.GetValueById(c.n), c.value) << c.n;
    EXPECT_EQ(registry_.GetValueWithBase(c.n), c.withBase) << c.n;
  }
  EXPECT_EQ(registry_.GetRecipes().size(), 2u);
  EXPECT_NE(registry_.FindRecipe("reinforce"), nullptr);
  // Recipe names are matched with their case.
  EXPECT_EQ(registry_.FindRecipe("Reinforce"), nullptr);
}

TEST(LevelRangeValueTest, ASingleLevelOrTwoBoundsEachDefaulted) {
  struct Case {
    const char* element;
    // A single level sets both bounds and makes min and max irrelevant. Otherwise a missing lower
    // bound is 0 and a missing upper bound is the largest 32-bit int, so an element without
    // attributes covers all levels from 0 up.
    int lower, upper, value;
  } cases[] = {
      {"<r level='4' min='1' max='9' value='3'/>", 4, 4, 3},  // the single level wins
      {"<r min='5'/>", 5, 2147483647, 0},
      {"<r max='5' value='-2'/>", 0, 5, -2},
      {"<r/>", 0, 2147483647, 0},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.element));
    const LevelRangeValue range(doc.first_child());
    EXPECT_EQ(range.lower, c.lower) << c.element;
    EXPECT_EQ(range.upper, c.upper) << c.element;
    EXPECT_EQ(range.value, c.value) << c.element;
  }
}

TEST_F(ObjectRegistryTest, ApplyingChangesTheItemSavesAndJournals) {
  int applied = 0;
  // The callback list belongs to the class, not to this registry, and the lambda refers to a local
  // variable. It has to be removed by its id before the test returns, and that happens ahead of
  // the ASSERT that could leave early.
  const int id = ObjectRegistry::AddApplied([&](RegistryItem&) { ++applied; });
  // A recipe without results is refused as a whole: no save is requested and nothing is journaled.
  EXPECT_FALSE(registry_.Apply(&item_, registry_.FindRecipe("reinforce"), 1, 0));  // no results
  EXPECT_EQ(saves_, 0);
  EXPECT_TRUE(journal_.empty());
  EXPECT_FALSE(registry_.Apply(nullptr, registry_.FindRecipe("sharpen"), 1, 0));
  EXPECT_TRUE(registry_.Apply(&item_, registry_.FindRecipe("sharpen"), 2, 0));
  ObjectRegistry::RemoveApplied(id);
  EXPECT_EQ(item_.children, (std::vector<std::string>{"base", "edge", "edge"}));
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(journal_, (std::vector<int>{12}));
  // The entries are the item's id, the recipe's name, the children before and the children after.
  // The size is asserted first because the lines below index into the list.
  ASSERT_EQ(entries_.size(), 4u);
  EXPECT_EQ(journaled_, &item_);
  EXPECT_EQ(entries_[0].second, JournalValue("7"));
  EXPECT_EQ(entries_[1].second, JournalValue("sharpen"));
  // This list holds base alone, so the children have to be copied before the results are applied.
  EXPECT_EQ(entries_[2].second, JournalValue(JournalEntryList{{"base", ""}}));
  EXPECT_EQ(entries_[3].second, JournalValue(JournalEntryList{{"base", ""}, {"edge", ""}, {"edge", ""}}));
  EXPECT_EQ(applied, 1);
}

TEST_F(ObjectRegistryTest, PendingApplicationsByIdAndRecipe) {
  EXPECT_EQ(registry_.FindPending("7|sharpen"), nullptr);  // the item has no pending record
  pugi::xml_document unnamed;
  // Built from an element without attributes, this recipe has an empty name.
  PerkScheme blank(unnamed.append_child("recipe"));
  item_.pending.recipe = &blank;
  item_.pending.item = &item_;
  EXPECT_EQ(registry_.FindPending("7"), &item_.pending);  // no bar: the empty recipe name
  item_.pending.recipe = registry_.FindRecipe("sharpen");
  // With a named recipe pending, the item id alone no longer matches; the key must be the id, a
  // bar and the recipe's name.
  EXPECT_EQ(registry_.FindPending("7"), nullptr);
  EXPECT_EQ(registry_.FindPending("7|sharpen"), &item_.pending);
  EXPECT_EQ(registry_.FindPending("8|sharpen"), nullptr);
  EXPECT_TRUE(registry_.ApplyPending(item_.pending));
  // Three edges are added because the count passed on comes from the pending record, whose fake
  // levels are 3 and 0.
  EXPECT_EQ(item_.children, (std::vector<std::string>{"base", "edge", "edge", "edge"}));
  // This pointer came from the registry's recipes, which the next load discards, so it is cleared
  // first.
  item_.pending.recipe = nullptr;

  // Loading null logs an error and also drops what was loaded before, so lookups fall back to
  // empty results and 0.
  registry_.Load(nullptr);
  EXPECT_TRUE(registry_.GetRecipes().empty());
  EXPECT_EQ(registry_.GetValueById(7), 0);
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "registry"));
}

}  // namespace
}  // namespace riposte
