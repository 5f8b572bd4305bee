// Window 15 through its opener: the tab header's button gate by mode and tab, the rows by kind,
// the list that scrolls only when its rows overflow it, any other record opening it empty, the
// result heard once; and the window as a player sees it.
#include "screens/windows/container_dialog_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/screen_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/prefabs.h"
#include "tests/support/golden_picture.h"
#include "tests/support/window_host_fixture.h"
#include "ui/windows/ui_root.h"
#include "ui/windows/window_manager.h"

namespace riposte {
namespace {

// Opens the container dialog with hand-made rows and checks what the window makes of its
// arguments: header, button gate, row views and scrolling. Row builds the records, Open shows the
// dialog and runs two frames so that its layout exists, and ButtonsOn reads the gate. Where a test
// opens several dialogs, it closes each and runs a frame before the next. All of them report into
// the same results list.
class ContainerDialogWindowTest : public testing::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    ContainerDialogWindow::RegisterPrefab();
  }
  // Kind 0 gives a text row, kind 2 a link row, and kind 1 gives none. Only a link gets an address
  // and a colour; the others keep the record's defaults.
  static DisplayItem Row(int kind, const std::string& alias) {
    DisplayItem row(alias, "");
    row.kind = kind;
    if (kind == 2) {
      row.text3 = "https://riposte.example/help";
      row.colour = engine::Color(0.55f, 0.78f, 1.0f, 1.0f);
    }
    return row;
  }
  engine::Ref<ContainerDialogWindow> Open(std::vector<DisplayItem> rows, bool tabs, bool tabFlag,
                                          const std::string& mode) {
    auto window = engine::RefCast<ContainerDialogWindow>(WindowHelpers::ShowContainerDialog(
        std::move(rows), "container_sample_title", "button_ok", "button_cancel",
        [this](const WindowResult& r) { results.push_back(r); }, 1, 0, tabs, tabFlag, "container_sample_tabs", mode,
        WindowHelpers::kAllAliases));
    Frames(2);
    return window;
  }
  // Answers false as soon as one of the two buttons cannot be pressed.
  static bool ButtonsOn(const ContainerDialogWindow& w) {
    return w.firstButton->interactable() && w.secondButton->interactable();
  }
  std::vector<WindowResult> results;
};

TEST_F(ContainerDialogWindowTest, TheTabHeaderGatesTheButtonsByItsMode) {
  // The flag picks the tab shown first: true is tab 0, false is tab 1. Row three asks for the
  // second tab's mode and opens there, so the buttons start on and the toggle to tab 0 turns them
  // off. A header needs both tabs set and a known mode word; otherwise tabMode is 0 and the
  // buttons stay on.
  const struct {
    bool tabs;
    bool tabFlag;
    const char* mode;
    int tabMode;
    bool onAtOpening;
    bool onAfterToggle;
  } cases[] = {
      {true, true, ContainerDialogArgs::kTabModeSecond, 1, false, true},  // tab 0: closed until tab 1
      {true, true, ContainerDialogArgs::kTabModeFirst, 2, true, false},   // tab 0 open, tab 1 closed
      {true, false, ContainerDialogArgs::kTabModeSecond, 1, true, false},  // opened on tab 1
      {false, true, ContainerDialogArgs::kTabModeFirst, 0, true, true},   // no header at all
      {true, true, "middle", 0, true, true},                             // unknown word: no header
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto window = Open({Row(0, "container_sample_text")}, c.tabs, c.tabFlag, c.mode);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->tabMode, c.tabMode);
    EXPECT_EQ(window->tabHeader->activeSelf(), c.tabMode != 0);
    // The unknown word is logged as an error only when tabs were asked for; a dialog without tabs
    // has no reason to complain about its mode.
    EXPECT_EQ(log().Contains(engine::LogType::Error, "middle"), c.tabMode == 0 && c.tabs);
    EXPECT_EQ(ButtonsOn(*window), c.onAtOpening);
    // The header raises the buttons' line by its height.
    EXPECT_EQ(window->GetPanelHalfHeight() - window->WindowBase::GetPanelHalfHeight(),
              c.tabMode != 0 ? ContainerDialogWindow::kTabHeaderRise : 0.0f);
    // Without a header there is nothing to toggle, so the last column is not read for those rows.
    if (c.tabMode != 0) {
      window->tabGroup->Toggle();
      EXPECT_EQ(ButtonsOn(*window), c.onAfterToggle);
    }
    window->CloseWithResult(0);
    Frame();
  }
}

TEST_F(ContainerDialogWindowTest, RowsByKindStackWithTheSpacingAndScrollOnlyWhenTheyOverflow) {
  auto window = Open({Row(0, "container_sample_text"), Row(2, "container_sample_link"), Row(1, "skipped")}, false,
                     false, "");
  // Three records give two views, so an index into rows is not an index into the records: the link
  // is second here only because the skipped record comes after it.
  ASSERT_EQ(window->rows.size(), 2u);  // kind 1 is no row
  EXPECT_TRUE(engine::RefCast<TextRowView>(window->rows[0]));
  EXPECT_TRUE(engine::RefCast<LinkRowView>(window->rows[1]));
  // Heights are compared only after this wait, because the link row still changes its height after
  // binding and the content's height must include the final one.
  Frames(4);  // the link row's short fit
  auto height = [](const engine::Ref<engine::MonoBehaviour>& row) {
    return engine::RefCast<engine::RectTransform>(row->transform())->rect().height;
  };
  // Spacing goes between rows only, so two rows have one gap and the single row further down has
  // none.
  EXPECT_FLOAT_EQ(window->listContent->rect().height, height(window->rows[0]) + window->listSpacing + height(window->rows[1]));
  EXPECT_FALSE(window->CanScroll());
  EXPECT_FALSE(window->scrollRect->enabled());
  EXPECT_FALSE(window->scrollbar->gameObject()->activeSelf());
  window->CloseWithResult(1);
  Frame();

  // One row: no spacing; many: the list scrolls, its bar shown.
  window = Open({Row(0, "container_sample_text")}, false, false, "");
  EXPECT_FLOAT_EQ(window->listContent->rect().height, height(window->rows[0]));
  window->CloseWithResult(1);
  Frame();
  window = Open(std::vector<DisplayItem>(30, Row(0, "container_sample_text")), false, false, "");
  EXPECT_TRUE(window->CanScroll());
  EXPECT_TRUE(window->scrollRect->enabled());
  EXPECT_TRUE(window->scrollbar->gameObject()->activeSelf());
  // The bar drives the list: moving it to the middle must put the list's own position there too.
  window->scrollbar->set_value(0.5f);
  EXPECT_FLOAT_EQ(window->scrollRect->verticalNormalizedPosition(), 0.5f);
  window->CloseWithResult(0);
  Frame();
  EXPECT_EQ(results, (std::vector<WindowResult>{1, 1, 0}));
}

TEST_F(ContainerDialogWindowTest, AnotherRecordOpensAnEmptyDialogWithoutButtons) {
  // The registry takes a record of any type, so the window has to handle one it cannot read: it
  // still opens, but with no rows, header or buttons.
  auto window = engine::RefCast<ContainerDialogWindow>(WindowManager::Open(15, std::string("not a record")));
  ASSERT_TRUE(window);
  Frames(2);
  EXPECT_TRUE(window->rows.empty());
  EXPECT_FALSE(window->firstButton->gameObject()->activeSelf());
  EXPECT_FALSE(window->secondButton->gameObject()->activeSelf());
  EXPECT_FALSE(window->tabHeader->activeSelf());
}

TEST_F(ContainerDialogWindowTest, LooksAsItsGoldenAndItsTextsAreLegible) {
  engine::Application::set_isPlaying(true);
  // These arguments are the first row of the gate table, so the picture shows the header on tab 0
  // with the buttons not pressable.
  auto window = Open({Row(0, "container_sample_text"), Row(2, "container_sample_link"), Row(0, "container_sample_more")},
                     true, true, ContainerDialogArgs::kTabModeSecond);
  ASSERT_TRUE(window);
  Frames(4);
  testing::ExpectFrameLooksLikeGolden("tests/screens/golden/window_15.png");
}

}  // namespace
}  // namespace riposte
