// Where a label's links stand once it is laid out: a line element's glyphs, in the label's own
// space, in text order; a label without one has none.
#include "ui/text/text_links.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/screen_capture.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/text/label_alias.h"
#include "platform/engine/application.h"

namespace riposte {
namespace {

class TextLinksTest : public engine::testing::UiTest {
 protected:
  // Line elements are laid out only while the game plays.
  void SetUp() override {
    UiTest::SetUp();
    engine::Application::set_isPlaying(true);
  }
  void TearDown() override {
    engine::Application::set_isPlaying(false);
    UiTest::TearDown();
  }
  engine::Ref<LabelAlias> Label(const std::string& text) {
    auto rt = MakeRect("Label", canvas_go_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 60});
    auto label = rt->game_object()->AddComponent<LabelAlias>();
    label->useLanguageFont = false;
    label->scaleFontSize = false;
    label->set_font(engine::Object::New<engine::Font>("Arial", 14));
    label->set_fontSize(24);
    label->set_color(engine::Color::white());
    label->set_alignment(engine::TextAnchor::MiddleLeft);
    label->SetText(text);
    engine::Canvas::ForceUpdateCanvases();
    engine::ScreenCapture::RenderFrame();
    return label;
  }
};

TEST_F(TextLinksTest, ALinkReportsItsGlyphsInTheLabelsSpace) {
  auto label = Label("ab <line color=#FF000000 extend=0>WIDE</line> cd <line extend=0>x</line> y");
  const auto rects = TextLinks::Rects(*label);
  ASSERT_EQ(rects.size(), 2u);
  const float lead = label->MeasureText("ab").x;
  const float wide = label->MeasureText("WIDE").x;
  // Left-aligned in a 600-wide box around its pivot: the text starts at -300, the link one
  // space after "ab".
  const float left = rects[0].centre.x - rects[0].size.x / 2.0f;
  EXPECT_GT(left, -300.0f + lead + 2.0f);
  EXPECT_LT(left, -300.0f + lead + 15.0f);
  EXPECT_NEAR(rects[0].size.x, wide, 3.0f);
  EXPECT_NEAR(rects[0].centre.y, 0.0f, 12.0f) << "on the one line, in the middle";
  EXPECT_GT(rects[0].size.y, 0.0f);
  EXPECT_GT(rects[1].centre.x, rects[0].centre.x + rects[0].size.x / 2.0f) << "in text order";
}

TEST_F(TextLinksTest, ALabelWithoutLinksOrWithPlainTextHasNone) {
  EXPECT_TRUE(TextLinks::Rects(*Label("no links here")).empty());
  auto plain = Label("");
  plain->SetPlainText("<line extend=0>a name</line>");
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(TextLinks::Rects(*plain).empty()) << "a server's text never makes a link";
}

}  // namespace
}  // namespace riposte
