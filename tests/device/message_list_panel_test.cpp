/*
 * Checks the scrolling message list, both as plain state and as drawn by the engine's GUI. AddLine
 * moves the scroll to the largest float, and drawing then brings it back to the real end of the
 * content.
 */
#include "device/internal/message_list_panel.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/gui.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::GUI;
using engine::GuiDrawn;

// Draw issues GUI calls, which the engine accepts only during OnGUI, so the panel needs a
// component to host it.
class PanelHost : public engine::MonoBehaviour {
 public:
  MessageListPanel panel;
  void OnGUI() override { panel.Draw(200.0f, 60.0f); }
};

class MessageListPanelTest : public engine::testing::EngineTest {};

TEST_F(MessageListPanelTest, ClearKeepsTheScrollAndTheNextLineIsTheOnlyOne) {
  MessageListPanel panel;
  panel.Clear();
  EXPECT_TRUE(panel.lines().empty());
  EXPECT_EQ(panel.scroll(), engine::Vector2::zero());
  panel.AddLine("a");
  panel.AddLine("b");
  EXPECT_EQ(panel.scroll().y, std::numeric_limits<float>::max());
  panel.Clear();
  // Clear drops the lines but leaves the scroll at the end, so lines added later are still
  // followed.
  EXPECT_EQ(panel.scroll().y, std::numeric_limits<float>::max());
  panel.AddLine("c");
  EXPECT_EQ(panel.lines(), std::vector<std::string>{"c"});
}

TEST_F(MessageListPanelTest, DrawsEveryLineAndFollowsTheEnd) {
  auto host = engine::GameObject::Create("Messages")->AddComponent<PanelHost>();
  for (int i = 0; i < 10; ++i) host->panel.AddLine("line " + std::to_string(i));
  Frames(2);  // the view learns its content in the first pass
  // All ten labels are expected although the view is only 60 high: lines scrolled out of sight are
  // still issued.
  const auto labels = GUI::Texts(GuiDrawn::Kind::Label);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels.back(), "line 9");
  // Ten labels of 20 with 4 between them in a view 60 high: the end is at 236 - 60.
  EXPECT_FLOAT_EQ(host->panel.scroll().y, 176.0f);
  for (const auto& d : GUI::drawn())
    if (d.kind == GuiDrawn::Kind::Label) EXPECT_FLOAT_EQ(d.rect.width, 200.0f);
}

}  // namespace
}  // namespace riposte
