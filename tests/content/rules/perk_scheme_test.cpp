// Perk schemes read from their element: level entries by player level, requirements, the
// candidates the rules offer, the random choice of perks and the item sets set perks need.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/config/object_registry.h"
#include "content/items/item_definition.h"
#include "content/items/item_set_list.h"
#include "content/items/record_list.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "content/rules/perk_reference.h"
#include "content/rules/perk_scheme.h"
#include "content/rules/rule_state.h"
#include "foundation/random/random_utils.h"
#include "tests/support/rule_hooks_fake.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

// Three plain perks and two set perks: "bond" needs the set "pair", while "loose" names no set and
// so tests the edge case. "ghost", which the scheme offers, is left undefined here.
constexpr const char* kPerks = R"(<items>
  <item name="keen" icon="keen" details="Sharper"/>
  <item name="stout" details="Tougher"/>
  <item name="swift" details="Faster"/>
  <item name="bond" kind="setPerk" set="pair" details="Together"/>
  <item name="loose" kind="setPerk" details="No set"/>
</items>)";

// The blades entries cover level 12, levels from 10 up and levels to 4, which leaves 5 to 9
// without an entry. "sparkle" is no known resource. The first rule has no condition and offers
// "keen" twice; the second needs level 5; the third holds unless the item is worn.
constexpr const char* kScheme = R"(<recipe name="sharpen" caption="Sharpen">
  <categories>
    <category category="weapon" track="blades" perks="2"/>
    <category category="armor" track="plates" perks="0"/>
  </categories>
  <tracks>
    <track name="blades">
      <entry level="12" duration="60" skipPrice="5" dust="3" sparkle="9"/>
      <entry levelMin="10" duration="600" skipPrice="20" coins="100" dust="7"/>
      <entry levelMax="4" dust="1"/>
    </track>
    <track name="plates"><entry/></track>
  </tracks>
  <rules>
    <rule><offers><perk id="keen"/><perk id="keen"/><perk id="stout"/><perk id="swift"/><perk id="ghost"/></offers></rule>
    <rule><when><levelRange min="5"/><bogus/></when><offers><perk id="bond"/><perk id="loose"/></offers></rule>
    <rule><when><itemState state="worn" not="true"/></when><offers><perk id="swift"/></offers></rule>
  </rules>
</recipe>)";

// A registry item whose shop item, perks and state are plain fields, so a test can change what the
// scheme sees between two calls.
class Owned : public RegistryItem {
 public:
  // An item without a shop item has an empty id.
  std::string GetId() const override { return shop ? shop->Id : std::string(); }
  std::vector<std::string> GetChildren() const override { return {}; }
  void ApplyResults(const std::vector<std::string>&, int) override {}
  std::shared_ptr<ShopItem> GetShopItem() const override { return shop; }
  std::vector<std::shared_ptr<ItemDefinition>> GetPerkList() const override { return perks; }
  std::string GetItemState() const override { return state; }
  std::shared_ptr<ShopItem> shop;
  std::vector<std::shared_ptr<ItemDefinition>> perks;
  std::string state;
};

// Sets up the perk definitions, the scheme, two products and the item sets in the shared lists.
// item_ is a blade that the player does not own until OwnBoth is called.
class PerkSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(perks_doc_.load_string(kPerks));
    RecordList::Instance().LoadDefinitions(perks_doc_.child("items"));
    // These two lists are what makes "dust" and "coins" known resources; "sparkle" is in neither.
    RuleState::CounterNames() = {"dust"};
    RuleState::CurrencyNames() = {"coins"};
    ASSERT_TRUE(scheme_doc_.load_string(kScheme));
    scheme_ = std::make_unique<PerkScheme>(scheme_doc_.child("recipe"));
    blade_ = AddProduct("blade", "weapon");
    vest_ = AddProduct("vest", "armor");
    item_ = std::make_shared<Owned>();
    item_->shop = blade_;
    pugi::xml_document sets;
    // "odd" names a product that is not in the catalogue. The document is local to SetUp, so the
    // set list cannot rely on its nodes afterwards.
    ASSERT_TRUE(sets.load_string(R"(<itemSets><set name="pair"><item id="blade"/><item id="vest"/></set>
                                     <set name="odd"><item id="blade"/><item id="missing"/></set></itemSets>)"));
    ShopCatalog::Instance().GetItemSets().Load(sets.child("itemSets"));
  }
  void TearDown() override {
    RecordList::Instance().Clear();
  }
  // The catalogue and the caller share one object, so the pointer in the fixture is the
  // catalogue's own product.
  ShopItemPtr AddProduct(const char* id, const char* category) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Category = category;
    ShopCatalog::Instance().Add(item);
    return item;
  }
  void OwnBoth() {
    auto vest = std::make_shared<Owned>();
    vest->shop = vest_;
    // The blade's record is item_ itself, so later changes to item_ also change what the player
    // owns.
    hooks_->records = {{"blade", item_}, {"vest", vest}};
  }
  // Keeps order and repeats, which the candidate tests depend on.
  static std::vector<std::string> Ids(const std::vector<PerkReference>& list) {
    std::vector<std::string> ids;
    for (const PerkReference& reference : list) ids.push_back(reference.GetId());
    return ids;
  }

  // Members are destroyed in reverse order: the scheme goes before the documents it was read from,
  // and the hooks go last.
  testing::ScopedRuleHooks hooks_;
  pugi::xml_document perks_doc_, scheme_doc_;
  std::unique_ptr<PerkScheme> scheme_;
  ShopItemPtr blade_, vest_;
  std::shared_ptr<Owned> item_;
};

TEST_F(PerkSchemeTest, TheLevelEntryFollowsThePlayersLevel) {
  struct Case {
    int level;
    int duration;  // -1: no entry
    std::vector<std::pair<std::string, int>> requirements;
  };
  // Level 12 fits both the exact entry and the one from 10 up, and gets the exact one. 11 and 13
  // get the open-ended entry, 4 the one ending there, and 5 falls in the gap. Coins are listed
  // before dust.
  const Case cases[] = {
      {12, 60, {{"dust", 3}}},  // exact level only; the unknown resource asks for nothing
      {11, 600, {{"coins", 100}, {"dust", 7}}},
      {13, 600, {{"coins", 100}, {"dust", 7}}},
      {4, 0, {{"dust", 1}}},
      {5, -1, {}},
  };
  for (const Case& c : cases) {
    hooks_->level = c.level;
    const PerkLevelEntry* entry = scheme_->GetLevelEntry(item_.get());
    if (c.duration < 0) {
      EXPECT_EQ(entry, nullptr) << c.level;
      continue;
    }
    ASSERT_NE(entry, nullptr) << c.level;
    EXPECT_EQ(entry->duration, c.duration) << c.level;
    std::vector<std::pair<std::string, int>> requirements;
    for (const Requirement& r : entry->GetRequirements()) requirements.emplace_back(r.resource, r.count);
    EXPECT_EQ(requirements, c.requirements) << c.level;
  }
  hooks_->level = 12;
  EXPECT_EQ(scheme_->GetLevelEntry(item_.get())->skipPrice, 5);
  // Nothing is stored yet, so the 3 dust are missing; exactly 3 is enough.
  EXPECT_FALSE(scheme_->CanAfford(item_.get()));
  hooks_->storedCounts["dust"] = 3;
  EXPECT_TRUE(scheme_->CanAfford(item_.get()));
  // The store is emptied again so that the last check can pass only because a disabled scheme has
  // no entry and so no price.
  hooks_->storedCounts["dust"] = 0;
  scheme_->SetDisabled(true);  // no entry, nothing to pay
  EXPECT_EQ(scheme_->GetLevelEntry(item_.get()), nullptr);
  EXPECT_TRUE(scheme_->CanAfford(item_.get()));
}

// An entry that names one resource twice asks for the sum of both.
TEST_F(PerkSchemeTest, AffordingSumsTheRequirementsOfOneResource) {
  hooks_->level = 12;
  // The cast reaches the scheme's own entry, so the costs added here are the ones CanAfford reads.
  auto* entry = const_cast<PerkLevelEntry*>(scheme_->GetLevelEntry(item_.get()));
  ASSERT_NE(entry, nullptr);
  entry->costs.push_back({"dust", 3});
  // 3 would cover each of the two costs alone, but together they ask for 6.
  hooks_->storedCounts["dust"] = 3;
  EXPECT_FALSE(scheme_->CanAfford(item_.get()));
  hooks_->storedCounts["dust"] = 6;
  EXPECT_TRUE(scheme_->CanAfford(item_.get()));
  // The three costs now add up to 3 + 3 - 6 = 0 with 6 in store, so the refusal comes from the
  // negative count and not from the sum.
  entry->costs.push_back({"dust", -6});
  EXPECT_FALSE(scheme_->CanAfford(item_.get())) << "a negative count is never affordable";
}

TEST_F(PerkSchemeTest, CategoriesCountsAndRules) {
  EXPECT_EQ(scheme_->GetId(), "sharpen");
  EXPECT_EQ(scheme_->GetCaption(), "Sharpen");
  EXPECT_EQ(scheme_->GetPerkCount(item_.get()), 2);
  Owned vest;
  vest.shop = vest_;
  EXPECT_EQ(scheme_->GetPerkCount(&vest), 0);
  EXPECT_EQ(scheme_->GetPerkCount(nullptr), 0);
  EXPECT_TRUE(scheme_->AppliesToCategory("armor"));
  EXPECT_FALSE(scheme_->AppliesToCategory("Armor"));
  EXPECT_TRUE(scheme_->AppliesTo(item_.get()));
  EXPECT_FALSE(scheme_->HasMatchingRule(&vest, 1));  // count 0
  // The last argument decides whether the category's perk count matters: armor has 0, so with it
  // the list is empty, and without it the rules still offer their perks.
  EXPECT_TRUE(scheme_->CollectCandidates(&vest, 1, true).empty());
  EXPECT_FALSE(scheme_->CollectCandidates(&vest, 1, false).empty());

  // The second rule's unknown condition is dropped; its level condition stays.
  ASSERT_EQ(scheme_->GetRules().size(), 3u);
  EXPECT_TRUE(scheme_->GetRules()[0].GetConditions().empty());
  EXPECT_EQ(scheme_->GetRules()[1].GetConditions().size(), 1u);
  // At level 4 the second rule fails. "swift" comes from the first and the third rule. Candidates
  // are the raw offers, so repeats and the undefined "ghost" are still among them.
  EXPECT_EQ(Ids(scheme_->CollectCandidates(item_.get(), 4, true)),
            (std::vector<std::string>{"keen", "keen", "stout", "swift", "ghost", "swift"}));
  item_->state = "worn";  // the inverted state condition now fails
  EXPECT_EQ(Ids(scheme_->CollectCandidates(item_.get(), 5, true)),
            (std::vector<std::string>{"keen", "keen", "stout", "swift", "ghost", "bond", "loose"}));
  // Both set perks come from the second rule, so the answer changes exactly at its minimum level,
  // 5.
  EXPECT_TRUE(scheme_->HasSetPerkCandidate(item_.get(), 5));
  EXPECT_FALSE(scheme_->HasSetPerkCandidate(item_.get(), 4));
  // Without the set owned only the set perk without a set name counts as unlocked.
  EXPECT_EQ(scheme_->CountUnlockedCandidates(item_.get(), 5), 5);
  OwnBoth();
  // Owning blade and vest completes "pair", which unlocks "bond" and adds one.
  EXPECT_EQ(scheme_->CountUnlockedCandidates(item_.get(), 5), 6);
  EXPECT_NE(scheme_->DescribeCandidates(item_.get(), 5).find("Sharper"), std::string::npos);
}

TEST_F(PerkSchemeTest, SelectionGivesDifferentAvailablePerksTheItemLacks) {
  std::set<std::string> seen;
  // The first round runs without the set and the second with it. As the first round rejects "bond"
  // in each draw, finding it in seen afterwards must come from the second.
  for (int owned = 0; owned < 2; ++owned) {
    if (owned) OwnBoth();
    // Sixty fixed seeds try many draws and still give a run that can be repeated.
    for (int64_t seed = 1; seed <= 60; ++seed) {
      RandomUtils::SetSeed(seed);
      const std::vector<std::string> ids = Ids(scheme_->SelectPerks(item_.get(), 5));
      // The weapon category asks for two perks. "keen" is offered twice and must still be given at
      // most once.
      ASSERT_EQ(ids.size(), 2u) << seed;
      EXPECT_NE(ids[0], ids[1]) << seed;
      for (const std::string& id : ids) {
        EXPECT_NE(id, "ghost");                // no definition
        EXPECT_NE(id, "loose");                // a set perk without its set is never given
        if (!owned) {
          EXPECT_NE(id, "bond") << seed;  // the set is not owned
        }
        seen.insert(id);
      }
    }
  }
  EXPECT_TRUE(seen.count("bond"));  // once the set is owned it can be drawn
  // Perks the item carries are not offered again; what is left may be fewer than the count.
  item_->perks = {RecordList::Instance().FindById("keen"), RecordList::Instance().FindById("stout")};
  // Taking the records away locks "bond" again.
  hooks_->records.clear();
  RandomUtils::SetSeed(7);
  // "keen" and "stout" are carried and "ghost" has no definition, so "swift" is left. It is
  // offered twice at this level but comes once, leaving one perk where two were asked for.
  EXPECT_EQ(Ids(scheme_->SelectPerks(item_.get(), 4)), std::vector<std::string>{"swift"});
  EXPECT_TRUE(scheme_->SelectPerks(nullptr, 4).empty());
}

TEST(PerkReferenceTest, TagsParametersCopiesAndRendering) {
  struct Case {
    const char* element;
    std::vector<std::string> tags;
  };
  // Empty pieces between separators are kept as empty tags. A missing attribute and an empty one
  // both give a single empty tag, so the tag list is not empty in any of these cases.
  const Case cases[] = {
      {R"(<perk id="a" tags="a||b"/>)", {"a", "", "b"}},
      {R"(<perk id="a"/>)", {""}},
      {R"(<perk id="a" tags=""/>)", {""}},
      {R"(<perk id="a" tags="|"/>)", {"", ""}},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.element));
    EXPECT_EQ(PerkReference(doc.first_child()).GetTags(), c.tags) << c.element;
  }

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<perk id="known" tags="x"><values rate="?eval[2*3]" label="plain"/></perk>)"));
  PerkReference original(doc.first_child());
  PerkReference copy = original;
  // A tag added to the copy must not show up in the original, so the two cannot share one list.
  copy.AddTag("y");
  EXPECT_TRUE(copy.HasTag("y"));
  EXPECT_FALSE(original.HasTag("y"));
  EXPECT_FALSE(original.HasTag("X"));

  PerkReference unknown = original;
  // "known" is not in the record list yet, so the formula stays as text.
  unknown.Resolve();  // no such definition: the texts stay
  EXPECT_EQ(*unknown.FindParameter("rate"), "?eval[2*3]");

  pugi::xml_document perks;
  ASSERT_TRUE(perks.load_string(R"(<items><item name="known"/></items>)"));
  RecordList::Instance().LoadDefinitions(perks.child("items"));
  // With the definition loaded, "?eval[2*3]" becomes "6", while text without the marker is left as
  // it is.
  copy.Resolve();
  // The list is cleared before the values are read, which shows that the results are kept in the
  // reference itself.
  RecordList::Instance().Clear();
  EXPECT_EQ(*copy.FindParameter("rate"), "6");
  EXPECT_EQ(*copy.FindParameter("label"), "plain");
  EXPECT_EQ(copy.GetParameters().front().first, "rate");  // attribute order kept
}

TEST(PerkConditionTest, ItemStateHoldsForTheMarkerAndInverts) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<c><itemState state="normalized"/><itemState state="normalized" not="1"/>
                                  <itemState/><unknown/></c>)"));
  std::vector<std::unique_ptr<PerkCondition>> conditions;
  // An unknown element gives null but still takes its place here, so index 3 stands for it.
  // Whoever calls the factory has to check for null.
  for (pugi::xml_node child : doc.child("c").children()) conditions.push_back(PerkConditionFactory::Create(child));
  ASSERT_TRUE(conditions[0] && conditions[1] && conditions[2]);
  EXPECT_EQ(conditions[3], nullptr);
  Owned marked, plain;
  marked.state = "normalized";
  EXPECT_TRUE(conditions[0]->Test(&marked, 0));
  EXPECT_FALSE(conditions[0]->Test(&plain, 0));
  // not="1" inverts just as not="true" does in the scheme above.
  EXPECT_FALSE(conditions[1]->Test(&marked, 0));
  EXPECT_TRUE(conditions[1]->Test(&plain, 0));
  EXPECT_TRUE(conditions[2]->Test(&plain, 0));  // no attribute: the empty state
}

TEST_F(PerkSchemeTest, ItemSetsOwnershipWearingAndTheActiveSetPerk) {
  const ItemSetList& sets = ShopCatalog::Instance().GetItemSets();
  ASSERT_EQ(sets.GetSets().size(), 2u);
  EXPECT_EQ(sets.FindSetOf("vest")->GetName(), "pair");
  // An empty name finds no set.
  EXPECT_EQ(sets.FindByName(""), nullptr);
  const ItemSet* odd = sets.FindByName("odd");
  ASSERT_NE(odd, nullptr);
  // The unknown product keeps its entry with a null item, so code that walks the entries has to
  // check for it.
  EXPECT_EQ(odd->GetEntries()[1].item, nullptr);
  OwnBoth();
  EXPECT_TRUE(sets.FindByName("pair")->IsOwned());
  EXPECT_FALSE(odd->IsOwned());  // an id the catalogue lacks is never owned
  const auto bond = RecordList::Instance().FindById("bond");
  const auto loose = RecordList::Instance().FindById("loose");
  // "bond" is unlocked while both parts of "pair" are owned, and losing the vest locks it again.
  EXPECT_TRUE(sets.IsPerkUnlocked(*bond));
  // Unlocked does not mean it can be drawn: SelectPerks leaves "loose" out.
  EXPECT_TRUE(sets.IsPerkUnlocked(*loose));  // no set of that name
  hooks_->records.erase("vest");
  EXPECT_FALSE(sets.IsPerkUnlocked(*bond));

  // Two worn items with different set perks: the first whose test passes is the active one.
  auto vest = std::make_shared<Owned>();
  vest->shop = vest_;
  item_->perks = {bond};
  vest->perks = {loose, bond};
  hooks_->worn = {{"blade", item_}, {"vest", vest}};
  EXPECT_EQ(sets.GetActiveSetPerk(), bond);  // vest's first set perk is loose, which the blade lacks
  // Now the blade carries only "bond" and the vest only "loose". Neither set perk is on both worn
  // items, so none is active.
  item_->perks = {bond};
  vest->perks = {loose};
  EXPECT_EQ(sets.GetActiveSetPerk(), nullptr);
  hooks_->worn.clear();
  // With no worn item to fail it, the test passes for any perk.
  EXPECT_TRUE(ItemSetList::PassesSetPerkTest(*bond));  // nothing worn
  hooks_->records = {{"blade", item_}, {"vest", vest}};
  // Owning both parts is not enough; the set counts as equipped only when both are worn.
  hooks_->worn = {{"blade", item_}};
  EXPECT_FALSE(sets.IsSetEquipped("pair"));
  hooks_->worn = {{"blade", item_}, {"vest", vest}};
  EXPECT_TRUE(sets.IsSetEquipped("pair"));
  EXPECT_EQ(sets.FindEquippedSet(), sets.FindByName("pair"));
}

TEST(PerkConditionGroupTest, AnyAllAndAGroupWithoutAModeThatNeverHolds) {
  // The three flags are the expected results at levels 1, 3 and 6. "Any" of min 5 and max 2 holds
  // at 1 and 6 but not at 3; "all" of min 2 and max 4 holds only at 3. An empty "any" fails and an
  // empty "all" holds. A missing or unknown mode fails even when its child would hold, and the
  // unknown child in the last case is dropped.
  struct Case {
    const char* element;
    bool at1, at3, at6;
  } cases[] = {
      {"<conditionGroup mode='any'><levelRange min='5'/><levelRange max='2'/></conditionGroup>", true, false, true},
      {"<conditionGroup mode='all'><levelRange min='2'/><levelRange max='4'/></conditionGroup>", false, true, false},
      {"<conditionGroup><levelRange min='0'/></conditionGroup>", false, false, false},
      {"<conditionGroup mode='some'><levelRange min='0'/></conditionGroup>", false, false, false},
      {"<conditionGroup mode='any'><!-- none --></conditionGroup>", false, false, false},
      {"<conditionGroup mode='all'/>", true, true, true},
      {"<conditionGroup mode='any'><conditionGroup mode='all'><levelRange min='3'/></conditionGroup>"
       "<bogus/></conditionGroup>",
       false, true, true},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.element));
    const std::unique_ptr<PerkCondition> group = PerkConditionFactory::Create(doc.first_child());
    ASSERT_TRUE(group) << c.element;
    // The item is null, so a level range must decide by the level alone.
    EXPECT_EQ(group->Test(nullptr, 1), c.at1) << c.element;
    EXPECT_EQ(group->Test(nullptr, 3), c.at3) << c.element;
    EXPECT_EQ(group->Test(nullptr, 6), c.at6) << c.element;
  }
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

std::string AssetPath(const char* name) {
  // Built from the source root, so the test does not depend on the directory it is started in.
  return ::riposte::testing::SourceRoot().string() + "/assets/data/" + name;
}

// Loads the data files that ship with the program into the shared lists and checks that their
// names agree across files, so a renamed perk, set or product shows up here.
TEST(PerkAssetsTest, TheBuiltInSchemesSetsAndPerksFitTogether) {
  testing::ScopedRuleHooks hooks;
  RuleState::CounterNames() = {"dust"};
  pugi::xml_document registryDoc, productsDoc, bodiesDoc;
  ASSERT_TRUE(registryDoc.load_file(AssetPath("registry.xml").c_str()));
  ASSERT_TRUE(productsDoc.load_file(AssetPath("products.xml").c_str()));
  ASSERT_TRUE(bodiesDoc.load_file(AssetPath("bodies.xml").c_str()));
  ObjectRegistry registry;
  registry.Load(&registryDoc);
  ShopCatalog::Instance().Load(productsDoc.child("products"));
  RecordList::Instance().LoadDefinitions(bodiesDoc.child("bodies").child("items"));

  const PerkScheme* sharpen = registry.FindRecipe("sharpen");
  ASSERT_NE(sharpen, nullptr);
  EXPECT_EQ(sharpen->GetCategories().size(), 2u);
  // at() throws when the scheme has no track, where operator[] would read out of bounds.
  const auto& blades = sharpen->GetTracks().at(0).entries;
  ASSERT_EQ(blades.size(), 3u);
  EXPECT_EQ(blades[0].minLevel, 1);
  EXPECT_EQ(blades[0].maxLevel, 1);
  EXPECT_EQ(blades[0].duration, 0);
  EXPECT_EQ(blades[1].maxLevel, 9);
  EXPECT_EQ(blades[1].skipPrice, 10);
  ASSERT_EQ(blades[2].GetRequirements().size(), 1u);
  EXPECT_EQ(blades[2].GetRequirements()[0].count, 6);

  // Every offered perk has its definition; the set perk's set is a set of the catalogue.
  for (const auto& scheme : registry.GetRecipes()) {
    for (const PerkRule& rule : scheme->GetRules()) {
      // Taken by value because Resolve below changes the reference, and the rule's own copy should
      // keep its texts.
      for (PerkReference reference : rule.GetPerkReferences()) {
        const auto perk = RecordList::Instance().FindById(reference.GetId());
        ASSERT_TRUE(perk) << reference.GetId();
        if (!perk->plainPerk) {
          // Reads setName without a check, so a set perk in the data has to name its set.
          const ItemSet* set = ShopCatalog::Instance().GetItemSets().FindByName(*perk->setName);
          ASSERT_NE(set, nullptr) << reference.GetId();
          // A null item here means that the set names a product the catalogue does not have.
          for (const auto& entry : set->GetEntries()) EXPECT_TRUE(entry.item) << entry.itemId;
        }
        reference.Resolve();
        if (reference.GetId() == "keenEdge") {
          EXPECT_EQ(*reference.FindParameter("rate"), "0.15");
        }
      }
    }
  }
  EXPECT_TRUE(sharpen->GetRules()[0].GetPerkReferences()[0].HasTag("damage"));
  const PerkScheme* reinforce = registry.FindRecipe("reinforce");
  ASSERT_NE(reinforce, nullptr);
  ASSERT_EQ(reinforce->GetRules().at(0).GetConditions().size(), 1u);
  // The factory returns the base type. The cast gives null, and the test fails, if the first
  // condition is something other than a group.
  const auto* group = dynamic_cast<const PerkConditionGroup*>(reinforce->GetRules()[0].GetConditions()[0].get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetMode(), 1);
  EXPECT_EQ(group->GetChildren().size(), 2u);
  // Empties the shared lists so that the data loaded here does not reach later tests.
  ShopCatalog::ResetForTests();
  RecordList::Instance().Clear();
  RuleState::ResetForTests();
}

}  // namespace
}  // namespace riposte
