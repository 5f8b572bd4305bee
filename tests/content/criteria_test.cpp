/*
 * Checks the criteria that decide by item category, by level range or by a group of further
 * criteria. Read parses a snippet and hands its root to the factory, and the tests ask the result
 * whether it matches. The level comes from the rule hooks and not from an argument, so a test sets
 * it before calling Matches. Most cases pass null for the item, which just the category criterion
 * looks at.
 */
#include "content/internal/criteria.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "content/config/object_registry.h"
#include "content/items/shop_item.h"
#include "tests/support/rule_hooks_fake.h"

namespace riposte {
namespace {

// An item whose shop definition starts out null, so a test can try it without a definition and
// then set one.
class OwnedItem : public RegistryItem {
 public:
  std::string GetId() const override { return "owned"; }
  std::vector<std::string> GetChildren() const override { return {}; }
  void ApplyResults(const std::vector<std::string>&, int) override {}
  std::shared_ptr<ShopItem> GetShopItem() const override { return shop; }
  std::shared_ptr<ShopItem> shop;
};

class CriteriaTest : public ::testing::Test {
 protected:
  Criterion::Ptr Read(const char* xml) {
    // Each document is kept for the whole test, because pugixml nodes point into their document.
    // Holding them by pointer keeps their addresses when the vector grows.
    docs_.push_back(std::make_unique<pugi::xml_document>());
    EXPECT_TRUE(docs_.back()->load_string(xml)) << xml;
    return Criterion::Create(docs_.back()->document_element());
  }
  std::vector<std::unique_ptr<pugi::xml_document>> docs_;
  testing::ScopedRuleHooks hooks_;
};

TEST_F(CriteriaTest, TheFactoryKnowsThreeNamesAndSkipsOthersInsideGroups) {
  EXPECT_EQ(Read("<itemType type='sword'/>")->GetCriterionType(), 1);
  EXPECT_EQ(Read("<levelRange/>")->GetCriterionType(), 2);
  EXPECT_EQ(Read("<criteria/>")->GetCriterionType(), 3);
  // An unknown element name gives a null criterion instead of an error.
  EXPECT_FALSE(Read("<unknown/>"));
  auto group = std::static_pointer_cast<GroupCriterion>(
      Read("<criteria type='all'><levelRange/><oddOne/><!-- note --><itemType/></criteria>"));
  // oddOne and the XML comment are left out, and the two known children keep their order.
  ASSERT_EQ(group->Children.size(), 2u);
  EXPECT_EQ(group->Children[0]->GetCriterionType(), 2);
  EXPECT_EQ(group->Children[1]->GetCriterionType(), 1);
}

TEST_F(CriteriaTest, RangesHoldForTheLevelBetweenTheirBoundsIncluded) {
  struct Case {
    const char* xml;
    int level;
    bool holds;
  };
  // The default range runs from 0 to INT_MAX, so -1 falls outside it. With min='x' the lower bound
  // stays 0, and level 0 still holds.
  const Case cases[] = {
      {"<levelRange/>", 0, true},          {"<levelRange/>", INT_MAX, true},
      {"<levelRange/>", -1, false},        {"<levelRange min='3' max='5'/>", 3, true},
      {"<levelRange min='3' max='5'/>", 5, true}, {"<levelRange min='3' max='5'/>", 6, false},
      {"<levelRange min='x' max='5'/>", 0, true},  // an invalid bound keeps its default
  };
  for (const Case& c : cases) {
    hooks_->level = c.level;
    EXPECT_EQ(Read(c.xml)->Matches(nullptr, nullptr), c.holds) << c.xml << " at " << c.level;
  }
}

TEST_F(CriteriaTest, ItemTextNeedsAnItemWithADefinitionOfThatCategory) {
  auto criterion = Read("<itemType type='sword'/>");
  OwnedItem item;
  EXPECT_FALSE(criterion->Matches(nullptr, nullptr));
  EXPECT_FALSE(criterion->Matches(&item, nullptr)) << "no definition";
  item.shop = std::make_shared<ShopItem>();
  // The definition alone is not enough; its category has to equal the criterion's text.
  item.shop->Category = "shield";
  EXPECT_FALSE(criterion->Matches(&item, nullptr));
  item.shop->Category = "sword";
  EXPECT_TRUE(criterion->Matches(&item, nullptr));
  EXPECT_FALSE(Read("<itemType/>")->Matches(&item, nullptr)) << "no text matches nothing";
}

TEST_F(CriteriaTest, GroupsAnswerByTheirMode) {
  hooks_->level = 4;
  struct Case {
    const char* xml;
    bool holds;
  };
  // At level 4, max='1' fails and min='4' holds. An empty any group has nothing that could hold
  // and is false, while an empty all group has nothing that could fail and is true. Mode names are
  // case-sensitive, so ALL counts as no known mode.
  const Case cases[] = {
      {"<criteria type='any'><levelRange max='1'/><levelRange min='4'/></criteria>", true},
      {"<criteria type='any'><levelRange max='1'/></criteria>", false},
      {"<criteria type='any'/>", false},
      {"<criteria type='all'><levelRange max='9'/><levelRange min='4'/></criteria>", true},
      {"<criteria type='all'><levelRange max='9'/><levelRange min='5'/></criteria>", false},
      {"<criteria type='all'/>", true},
      {"<criteria><levelRange/></criteria>", false},  // no type: mode 2 never holds
      {"<criteria type='ALL'><levelRange/></criteria>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.xml)->Matches(nullptr, nullptr), c.holds) << c.xml;
  EXPECT_EQ(std::static_pointer_cast<GroupCriterion>(Read("<criteria/>"))->GroupMode, 2);
}

TEST_F(CriteriaTest, AListHoldsWhenEveryCriterionHolds) {
  hooks_->level = 2;
  // An empty list sets no condition and therefore holds.
  EXPECT_TRUE(Criterion::AllHold({}, nullptr));
  // Level 2 meets both bounds exactly, while min='3' in the next line is enough to fail the list.
  EXPECT_TRUE(Criterion::AllHold({Read("<levelRange max='2'/>"), Read("<levelRange min='2'/>")}, nullptr));
  EXPECT_FALSE(Criterion::AllHold({Read("<levelRange max='2'/>"), Read("<levelRange min='3'/>")}, nullptr));
}

TEST_F(CriteriaTest, DeepGroupsStopAtTheirBound) {
  std::string xml;
  // Nests five groups more than the bound allows. Empty all groups hold, so the answer is still
  // true wherever the reader stops.
  for (int i = 0; i < Criterion::kMaxDepth + 5; ++i) xml += "<criteria type='all'>";
  for (int i = 0; i < Criterion::kMaxDepth + 5; ++i) xml += "</criteria>";
  auto group = Read(xml.c_str());
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->Matches(nullptr, nullptr));
}

}  // namespace
}  // namespace riposte
