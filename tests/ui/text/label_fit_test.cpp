// A label's text too long for its box: it shrinks down to the label's minimum size, and what
// still does not fit there wraps, or ends with an ellipsis as the label says; either way every
// drawn letter stays inside the box.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/screen_capture.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_fixture.h"
#include "ui/text/label_alias.h"

namespace riposte {
namespace {

using engine::HorizontalWrapMode;
using engine::Vector2;

class LabelFitTest : public engine::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto back = MakeRect("Back", canvas_go_->transform(), {0, 0}, {1, 1}, {0, 0});
    back->game_object()->AddComponent<engine::Image>()->set_color(engine::Color::black());
  }
};

enum class Size { Own, Smaller, Least };

TEST_F(LabelFitTest, ATooLongTextShrinksToItsMinimumThenWrapsOrEndsWithAnEllipsis) {
  struct Case {
    const char* text;
    Vector2 box;
    int size, least;
    bool wraps, ellipsis;
    Size expected;
    bool cut;
  };
  const std::string longLine = "Niederschlag Niederschlag Niederschlag Niederschlag";
  const std::string paragraph =
      "Dein erster Gegner wartet im Dojo. Wähle einen Zug, dann kämpfe, bis einer von euch fällt.";
  const Case cases[] = {
      // One line that fits keeps its size.
      {"Sammlung", {300, 40}, 20, 10, false, false, Size::Own, false},
      // One line too long shrinks just enough.
      {"Niederschlag", {110, 40}, 24, 8, false, false, Size::Smaller, false},
      // Too long even at the least size: the line ends with an ellipsis.
      {longLine.c_str(), {110, 40}, 24, 16, false, false, Size::Least, true},
      // A word wider than a wrapping box shrinks until it is whole on its line.
      {"Mitwirkende", {70, 120}, 24, 8, true, false, Size::Smaller, false},
      // A wrapping text that fits keeps its size.
      {paragraph.c_str(), {400, 200}, 16, 8, true, false, Size::Own, false},
      // Too many lines even at the least size: the lines that fit stay, the rest is dropped...
      {paragraph.c_str(), {160, 40}, 20, 14, true, false, Size::Least, false},
      // ... or, as this label says, its last line ends with an ellipsis.
      {paragraph.c_str(), {160, 40}, 20, 14, true, true, Size::Least, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(int(c.box.x)) + "x" + std::to_string(int(c.box.y)) +
                 (c.wraps ? " wrapping" : " one line") + (c.ellipsis ? " with an ellipsis" : ""));
    auto rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, c.box);
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({40, 300});
    auto label = rt->game_object()->AddComponent<LabelAlias>();
    label->useLanguageFont = false;
    label->scaleFontSize = false;
    label->set_font(engine::Object::New<engine::Font>("Arial", 14));
    label->set_fontSize(c.size);
    label->set_resizeTextMinSize(c.least);
    label->set_color(engine::Color::white());
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    label->set_horizontalOverflow(c.wraps ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    label->ellipsis = c.ellipsis;
    label->SetLiteral(c.text);
    engine::Canvas::ForceUpdateCanvases();
    engine::ScreenCapture::RenderFrame();

    const int used = label->cachedTextGenerator().fontSizeUsedForBestFit();
    switch (c.expected) {
      case Size::Own: EXPECT_EQ(used, c.size); break;
      case Size::Smaller:
        EXPECT_LT(used, c.size);
        EXPECT_GT(used, c.least);
        break;
      case Size::Least: EXPECT_EQ(used, c.least); break;
    }
    const std::string& drawn = label->ShortenedText();
    if (c.cut) {
      // The font's own ellipsis, or three dots where it has none.
      const std::string mark = label->font()->HasCharacter(U'\u2026') ? "\u2026" : "...";
      ASSERT_GT(drawn.size(), mark.size());
      EXPECT_EQ(drawn.substr(drawn.size() - mark.size()), mark);
      const std::string start = drawn.substr(0, drawn.size() - mark.size());
      EXPECT_EQ(std::string(c.text).substr(0, start.size()), start);
      EXPECT_GT(start.size(), 0u);
    } else {
      EXPECT_EQ(drawn, "");
    }

    const auto& texts = engine::ScreenCapture::lastTexts();
    ASSERT_EQ(texts.size(), 1u);
    const auto& t = texts[0];
    EXPECT_GT(t.pixels, 0);
    int outside = 0;
    for (const auto& [at, colour] : t.ink) {
      const float x = static_cast<float>(at % 65536u) + 0.5f, y = static_cast<float>(at / 65536u) + 0.5f;
      if (x < 40.0f - 1.0f || x > 40.0f + c.box.x + 1.0f || y < 300.0f - 1.0f || y > 300.0f + c.box.y + 1.0f) ++outside;
    }
    EXPECT_EQ(outside, 0);
    engine::Object::DestroyImmediate(rt->game_object());
  }
}

}  // namespace
}  // namespace riposte
