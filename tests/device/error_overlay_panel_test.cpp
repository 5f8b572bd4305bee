/*
 * Checks the error overlay as a real panel in a running engine: when it is made, what it displays
 * and how closing it affects the next error. Reports go in through the static overlay calls, and
 * results are read back from the panel object, a text dump of the loaded scenes or a rendered
 * frame. The debug switch decides whether a panel is made, so a test that needs one turns it on
 * before reporting.
 */
#include <gtest/gtest.h>

#include <string>

#include "device/error_overlay.h"
#include "foundation/diagnostic_switches.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/golden_picture.h"

namespace riposte {
namespace {

class ErrorOverlayPanelTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // The switch is static and outlives the fixture; left on, it would let later tests build
    // panels.
    DiagnosticSwitches::SetDebugMode(false);
    EngineTest::TearDown();
  }
};

TEST_F(ErrorOverlayPanelTest, WithTheSwitchOffNoPrefabIsMade) {
  ErrorOverlay::ReportError("disk full");
  ErrorOverlay::Show("shown anyway");
  EXPECT_FALSE(engine::Prefabs::IsRegistered(ErrorOverlay::kPrefabPath));
  EXPECT_FALSE(ErrorOverlay::Panel());
  EXPECT_FALSE(engine::GameObject::Find(ErrorOverlay::kObjectName));
}

TEST_F(ErrorOverlayPanelTest, ThePanelShowsTheCountsAndHistoryAndCloseHidesIt) {
  DiagnosticSwitches::SetDebugMode(true);
  ErrorOverlay::ReportError("one");
  ErrorOverlay::ReportError("two");
  ErrorOverlay::ReportError("three");
  const auto panel = ErrorOverlay::Panel();
  ASSERT_TRUE(panel);
  // Closing through the button's own click event also proves that the button is wired to the
  // overlay.
  panel->close_button->onClick().Invoke();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(ErrorOverlay::UnseenCount(), 0);
  ErrorOverlay::ReportError("four");
  EXPECT_EQ(ErrorOverlay::Panel(), panel);  // one panel, shown again
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  // Kept across scenes, under its own name.
  EXPECT_EQ(panel->gameObject()->scene().name(), "DontDestroyOnLoad");
  const std::string dump = engine::HierarchyDump::DescribeLoadedScenes();
  EXPECT_NE(dump.find("ErrorOverlay [active]"), std::string::npos) << dump;
  // Closing reset the unseen count but not the total: 1 new, and 3 + 1 = 4 in all.
  EXPECT_NE(dump.find("text=\"Errors: 1 new, 4 in all\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("1. one\n2. two\n3. three\n1. four"), std::string::npos) << dump;
}

TEST_F(ErrorOverlayPanelTest, ThePanelAsAPlayerSeesIt) {
  // The image depends on the screen size, so it is fixed before the first report makes the panel.
  engine::Screen::SetResolution(800, 600, false);
  DiagnosticSwitches::SetDebugMode(true);
  ErrorOverlay::ReportError("The profile could not be read");
  ErrorOverlay::ReportException(std::runtime_error("bad answer from the server"));
  Frames(2);
  testing::ExpectFrameLooksLikeGolden("tests/device/golden/error_overlay.png");
}

}  // namespace
}  // namespace riposte
