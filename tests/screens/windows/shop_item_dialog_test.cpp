// Window 40: the chances of a container's contents, worked through the content record's rules,
// and the window that lists them, scrolls them when they overflow and reports the buyer's answer.
#include "screens/windows/shop_item_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "core/screens/screen_manager.h"
#include "core/services/game_content.h"
#include "data/content_service.h"
#include "platform/engine/application.h"
#include "platform/engine/prefabs.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/text/localization.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// A weight left at 0 divides nothing: when the weights of a group sum to 0, its entries are
// expected to show the group's whole share, which is why the one-entry groups below can leave the
// weight out.
LootItem LootEntry(const std::string& key, int count, float weight = 0.0f) {
  return LootItem{key, count, weight};
}

// The arguments are taken by value and moved in, so a case can nest braces to write a whole tree
// in one expression. Sub-groups and name come last because just one case, the equal-share
// sub-group, needs them.
LootGroup Group(float weight, std::vector<LootItem> items, std::vector<LootGroup> subs = {}, std::string name = {}) {
  LootGroup group;
  group.weight = weight;
  group.items = std::move(items);
  group.groups = std::move(subs);
  group.name = std::move(name);
  return group;
}

// Lines are matched by entry name; no catalogue products stand behind them.
LootChanceColumns Lines(const LootContainerDef& record) {
  return LootChances::Build(record, [](const std::string&) { return std::shared_ptr<ShopItem>(); });
}

// The default for extra is a claim in itself: a case that leaves it out expects a line without
// further count and percent pairs, since the vectors are compared whole.
struct Expected {
  std::string name;
  int count;
  int percent;
  std::vector<std::pair<int32_t, int32_t>> extra = {};
};

// Lines are compared by position, so the order of the column is part of the expectation. The size
// is asserted first because the loop indexes both vectors; a mismatch returns from this helper
// alone, and the caller still goes on to its next column.
void ExpectLines(const std::vector<LootChanceLine>& lines, const std::vector<Expected>& expected) {
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].count, expected[i].count);
    EXPECT_EQ(lines[i].percent, expected[i].percent);
    EXPECT_EQ(lines[i].extraPairs, expected[i].extra);
  }
}

TEST(LootChancesTest, TheWorkedNumbers) {
  // Leaving second out expects an empty second column, so a name that strays into it fails the
  // case instead of passing unseen.
  struct Case {
    const char* what;
    LootContainerDef record;
    std::vector<Expected> first;
    std::vector<Expected> second = {};
  };
  // The record gets no id because Build is handed the record itself and nothing is looked up by
  // name. Entries passed as fixed sit beside the groups rather than in one, and are expected at
  // 100 percent.
  auto make = [](std::vector<LootGroup> groups, std::vector<ValueWithInt<std::string>> fixed = {}) {
    LootContainerDef record;
    record.groups = std::move(groups);
    record.items = std::move(fixed);
    return record;
  };
  // The gem case in numbers: weights 1, 1 and 2 sum to 4, giving 25, 25 and 50. The two entries of
  // count 10 add up to 75 on the line, and count 20 keeps its 25 as an extra pair. The last case
  // shows that a group's share is not scaled to 100: a lone group of weight 2 gives 200 per entry,
  // and the two marked entries together make 400.
  const Case cases[] = {
      {"three groups of weight 1 take 33 each",
       make({Group(1, {LootEntry("a", 1)}), Group(1, {LootEntry("b", 1)}),
             Group(1, {LootEntry("c", 1)})}),
       {{"a", 1, 33}, {"b", 1, 33}, {"c", 1, 33}}},
      {"weights 1 and 3 give 25 and 75; a weightless entry after them keeps 75",
       make({Group(1, {LootEntry("a", 1, 1), LootEntry("b", 1, 3), LootEntry("c", 1, 0)})}),
       {{"a", 1, 25}, {"b", 1, 75}, {"c", 1, 75}}},
      {"weights summing to 0 keep the group's share",
       make({Group(1, {LootEntry("a", 1, 2), LootEntry("b", 1, -2)})}),
       {{"a", 1, 100}, {"b", 2 - 1, 100}}},
      {"counts 10 and 20 of one thing make one line with an extra pair; equal counts add up",
       make(
           {Group(1, {LootEntry("gem", 10, 1), LootEntry("gem", 20, 1), LootEntry("gem", 10, 2)})}),
       {{"gem", 10, 25 + 50, {{20, 25}}}}},
      {"an equal-share sub-group splits its group's share; fixed entries are certain",
       make({Group(1, {},
                   {Group(0, {LootEntry("x", 1), LootEntry("y", 1), LootEntry("z", 1)}, {},
                          "equal_three")})},
            {{"ticket", 2}}),
       {{"x", 1, 33}, {"y", 1, 33}, {"z", 1, 33}, {"ticket", 2, 100}}},
      {"marked entries are one line; second-column names go to the second column",
       make({Group(2, {LootEntry("#first", 1), LootEntry("#other", 1), LootEntry("perk.iron", 1),
                       LootEntry("perk.iron", 3)})}),
       {{"#first", 1, 400, {}}},
       {{"perk.iron", 1, 200, {{3, 200}}}}},
  };
  // Both columns are checked for every case, so an entry is proved to be in its own column and
  // absent from the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LootChanceColumns lines = Lines(c.record);
    ExpectLines(lines.first, c.first);
    ExpectLines(lines.second, c.second);
  }
}

// An extra pair holds the count first and its percent second. A percent of 0 in a pair and a
// negative percent on the line itself both turn into the small chance text, which is fetched
// through Localization so that the test does not depend on its wording.
TEST(LootChancesTest, RowTextsShowEveryCountAndASmallChanceInWords) {
  LootChanceLine line;
  line.count = 10;
  line.percent = 25;
  line.extraPairs = {{20, 0}};
  EXPECT_EQ(LootChances::RowText(line), "x10   25 %\nx20   " + Localization::Get(LootChances::kSmallChanceAlias));
  line.extraPairs.clear();
  line.percent = -3;
  EXPECT_EQ(LootChances::RowText(line), "x10   " + Localization::Get(LootChances::kSmallChanceAlias));
}

class ShopItemDialogTest : public testing::WindowHostTest {
 protected:
  // The base fixture is set up first, then the prefab and the container table, so that both are in
  // place before a test calls Open. In the small box the weights 1 and 3 give 25 and 75 percent.
  void SetUp() override {
    WindowHostTest::SetUp();
    ShopItemDialog::RegisterPrefab();
    auto table = std::make_shared<LootContainerTable>();
    LootContainerDef small;
    small.id = "small_box";
    small.groups = {Group(1, {LootEntry("potion", 2, 1), LootEntry("gold", 50, 3)})};
    LootContainerDef large;
    large.id = "large_box";
    // Twelve fixed entries overflow the view, and the count i + 1 gives every line its own text,
    // so a row showing the wrong line can be told from the right one.
    for (int i = 0; i < 12; ++i) large.items.push_back({"thing" + std::to_string(i), i + 1});
    table->containers = {small, large};
    GameContent::Service()->SetLootContainers(table);
  }
  // The table goes into a service reached through a static call, not into the fixture, so it is
  // taken out again here, before the base fixture is torn down.
  void TearDown() override {
    GameContent::Service()->SetLootContainers(nullptr);
    WindowHostTest::TearDown();
  }
  // The product's Id doubles as the container id, which is how the window finds its contents. The
  // callback appends to the fixture's results, so a test can tell one answer from two by the size
  // of the vector.
  engine::Ref<ShopItemDialog> Open(const std::string& content) {
    auto product = std::make_shared<ShopItem>();
    product->Id = content;
    product->Title = "reward_title";
    auto window = engine::RefCast<ShopItemDialog>(WindowHelpers::ShowShopItem(
        product, [this](const WindowResult& r) { results.push_back(r); }));
    // The frames run before the window is returned, so a test reads rows that have already been
    // built and laid out.
    Frames(3);
    return window;
  }
  std::vector<WindowResult> results;
};

TEST_F(ShopItemDialogTest, ShortContentDoesNotScrollAndTheAnswerReachesTheBuyerOnce) {
  auto window = Open("small_box");
  ASSERT_TRUE(window);
  ASSERT_EQ(window->rows.size(), 2u);
  EXPECT_EQ(window->rows[0]->label->text(), "x2   25 %");
  EXPECT_EQ(window->rows[1]->label->text(), "x50   75 %");
  // Without a product the container's own icon stands in, smaller.
  ASSERT_TRUE(window->rows[0]->icon->sprite());
  EXPECT_EQ(window->rows[0]->icon->sprite()->name(), "icons.chest");
  // The scale tells the two icon cases apart: 0.75 for an entry without a product, and 1 for one
  // whose product exists but has no art.
  EXPECT_FLOAT_EQ(window->rows[0]->icon->transform()->localScale().x, 0.75f);
  // Two rows of 120 take 240 of a view 420 high. The scroll range would be negative, so the list
  // has to stay at 0 and the indicator must keep its value when a move arrives.
  EXPECT_FALSE(window->CanScroll());
  EXPECT_FALSE(window->scrollIndicator->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(window->listContent->anchoredPosition().y, 0.0f);
  window->OnListMoved(200.0f);  // nothing to scroll
  EXPECT_FLOAT_EQ(window->scrollIndicator->value(), 0.0f);
  window->firstButton->Click();
  Frames(2);
  // The first button answers 1 and the second, pressed in the long list's test, answers 0. The
  // size is asserted before the element is read and also catches a repeated answer.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], 1);
}

// A catalogue product whose icon the art set lacks shows the container's icon, not a blank plate.
TEST_F(ShopItemDialogTest, AProductWithoutArtShowsTheContainersIcon) {
  // The Id equals the entry name "gold", which is what links the row to this product. No icon is
  // given, so the row has a product and still needs the container's picture.
  auto gold = std::make_shared<ShopItem>();
  gold->Id = "gold";
  ShopCatalog::Instance().Add(gold);
  auto window = Open("small_box");
  ASSERT_TRUE(window);
  ASSERT_EQ(window->rows.size(), 2u);
  ASSERT_TRUE(window->rows[1]->icon->sprite());
  EXPECT_EQ(window->rows[1]->icon->sprite()->name(), "icons.chest");
  EXPECT_FLOAT_EQ(window->rows[1]->icon->transform()->localScale().x, 1.0f);
  // The product was added to the shared catalogue instance, which the fixture does not own, so the
  // test clears it itself.
  ShopCatalog::ResetForTests();
}

TEST_F(ShopItemDialogTest, LongContentScrollsWithTheIndicatorAndAMissingRecordListsNothing) {
  auto window = Open("large_box");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->LineCount(), 12);
  EXPECT_EQ(window->listContent->sizeDelta().y, 12 * ShopItemDialog::kRowHeight);
  // Only the rows the view can show exist: 420 high over rows of 120 cuts at most five.
  EXPECT_EQ(window->rows.size(), 5u);
  EXPECT_EQ(window->listContent->childCount(), 5);
  EXPECT_TRUE(window->CanScroll());
  Frame();
  EXPECT_TRUE(window->scrollIndicator->gameObject()->activeSelf());
  // Each line in view is shown by a row at its place with its own text.
  const auto expectLinesInView = [&](int first, int last) {
    for (int i = 0; i < window->LineCount(); ++i) {
      // RowForLine gives an empty reference for a line that has no row. Comparing that with inView
      // checks both directions: lines in the range have a row, and lines outside it have none.
      auto row = window->RowForLine(i);
      const bool inView = i >= first && i <= last;
      ASSERT_EQ(static_cast<bool>(row), inView) << "line " << i;
      if (!row) continue;
      EXPECT_EQ(row->label->text(), "x" + std::to_string(i + 1) + "   100 %") << "line " << i;
      EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                      -ShopItemDialog::kRowHeight * (static_cast<float>(i) + 0.5f));
    }
  };
  expectLinesInView(0, 4);
  // The range is the content height less the view: 12 rows of 120 make 1440, less 420 leaves 1020.
  // Half of it is the 510 used next.
  const float range = window->listContent->sizeDelta().y - window->viewport->sizeDelta().y;
  window->OnListMoved(range / 2.0f);
  Frame();
  EXPECT_NEAR(window->scrollIndicator->value(), 0.5f, 1e-4f);
  EXPECT_NEAR(window->listContent->anchoredPosition().y, range / 2.0f, 0.5f);
  // 510 down: lines 4 (cut at its top) to 7 are in view, and 8 below them.
  expectLinesInView(4, 8);
  window->OnListMoved(range * 3.0f);
  EXPECT_FLOAT_EQ(window->scrollIndicator->value(), 1.0f);
  Frame();
  expectLinesInView(7, 11);
  // The child count is still five after scrolling: rows are given new lines instead of being
  // added.
  EXPECT_EQ(window->listContent->childCount(), 5);
  window->OnListMoved(-range * 3.0f);
  Frame();
  expectLinesInView(0, 4);
  window->secondButton->Click();
  Frames(2);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], 0);

  // An id without a record still opens a window, with no rows in it.
  auto empty = Open("no_such_box");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->rows.empty());
}

TEST_F(ShopItemDialogTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  // The small box is used for the picture, so it shows two rows that fit the view and no scroll
  // indicator. Playing is switched on before the window opens.
  engine::Application::set_isPlaying(true);
  auto window = Open("small_box");
  ASSERT_TRUE(window);
  Frames(3);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_40.png");
}

}  // namespace
}  // namespace riposte
