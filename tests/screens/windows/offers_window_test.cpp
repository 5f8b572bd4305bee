// Window 21: the hub's offers as views in two groups of up to two rows each, rebuilt as the
// entries change, closed without a result when the screen changes.
#include "screens/windows/offers_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "platform/engine/prefabs.h"
#include "platform/ui/layout_group.h"
#include "tests/support/window_host_fixture.h"
#include "ui/widgets/hub_entry_registry.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_helpers.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Checks first the pure arithmetic that shares views between two rows and sets their spacing, then
// the open window that uses it. Entries reach the window through the shared hub registry, before
// and after opening, and frames must run before the rows show a change. A screen change then ends
// the window with an empty result.
TEST(OffersWindowSplitTest, GroupsSpreadOverTwoRows) {
  // The first row takes up to three views before the second gets any. From eight on it takes half,
  // rounded down, so 9 splits into 4 and 5.
  struct Case {
    int count, first, second;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 3, 1}, {6, 3, 3}, {7, 3, 4}, {8, 4, 4}, {9, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const auto split = OffersWindow::SplitOf(c.count);
    EXPECT_EQ(split.first, c.first);
    EXPECT_EQ(split.second, c.second);
  }
  // Only a row of two is drawn together, by a negative spacing.
  EXPECT_FLOAT_EQ(OffersWindow::SpacingFor(2), -350.0f);
  EXPECT_FLOAT_EQ(OffersWindow::SpacingFor(3), 0.0f);
  EXPECT_FLOAT_EQ(OffersWindow::SpacingFor(1), 0.0f);
}

class OffersWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    OffersWindow::RegisterPrefab();
  }
  // The kind is stored as DetailMode, which decides the group: here 0 lands in the first, 2 and 3
  // in the second.
  static HubEntry Entry(const std::string& name, int kind) {
    HubEntry e;
    e.Name = name;
    e.Text = name;
    e.DetailMode = kind;
    return e;
  }
  // A missing or hidden row counts as -1, which keeps it apart from a visible row without
  // children.
  static int Count(const engine::Ref<engine::RectTransform>& row) {
    return row && row->gameObject()->activeSelf() ? row->childCount() : -1;
  }
};

TEST_F(OffersWindowTest, ViewsGoToTheirGroupsAndFollowTheEntries) {
  for (const char* name : {"a", "b", "c"}) HubEntryRegistry::Instance().Add(Entry(name, 0));
  auto window = engine::RefCast<OffersWindow>(WindowHelpers::ShowWindow21());
  ASSERT_TRUE(window);
  Frames(2);
  // Three entries and the view of all offers: rows of 3 and 1; no second group.
  EXPECT_EQ(Count(window->firstRows[0]), 3);
  EXPECT_EQ(Count(window->firstRows[1]), 1);
  EXPECT_FALSE(window->secondHeader->activeSelf());
  EXPECT_EQ(Count(window->secondRows[0]), -1);
  EXPECT_TRUE(window->firstButton->gameObject()->activeSelf());
  EXPECT_FALSE(window->secondButton->gameObject()->activeSelf());

  HubEntryRegistry::Instance().Add(Entry("event", 2));
  HubEntryRegistry::Instance().Add(Entry("event2", 3));
  Frames(2);
  EXPECT_TRUE(window->secondHeader->activeSelf());
  // The second group has no extra view for all offers, so two entries give exactly two children
  // and the spacing for two.
  EXPECT_EQ(Count(window->secondRows[0]), 2);
  EXPECT_FLOAT_EQ(window->secondRows[0]->GetComponent<engine::HorizontalLayoutGroup>()->spacing(), -350.0f);
  EXPECT_FLOAT_EQ(window->firstRows[0]->GetComponent<engine::HorizontalLayoutGroup>()->spacing(), 0.0f);
  // Whatever the number of views, a row may not grow past the height limit.
  for (const auto& row : window->firstRows) EXPECT_LE(row->sizeDelta().y, OffersWindow::kMaxRowHeight);

  std::vector<WindowResult> results;
  window->AddHandler(WindowBase::kResultEvent,
                     WindowBase::Callback(window.get(), [&results](WindowResult r) { results.push_back(r); }));
  ScreenManager::Instance().ScreenChanged.Invoke(3);
  Frames(2);
  ASSERT_EQ(results.size(), 1u);
  // The result must hold no value at all, which is different from a result of 0.
  EXPECT_FALSE(results[0].has_value());
  // Closed, it no longer follows the entries.
  HubEntryRegistry::Instance().Add(Entry("late", 0));
  // These frames give a closed window the chance to react to the late entry; the test passes if
  // they run without trouble.
  Frames(2);
}

}  // namespace
}  // namespace riposte
