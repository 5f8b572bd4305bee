// A font whose descriptor lists missing ranges: measuring a text with such a character gives -1.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/asset_files.h"
#include "tests/support/engine_fixture.h"
#include "ui/text/anchor_layout.h"

namespace riposte {
namespace {

class MissingGlyphTest : public engine::testing::EngineTest {};

TEST_F(MissingGlyphTest, ATextWithACharacterTheFontLacksMeasuresMinusOne) {
  // A Latin-only font: no CJK ideographs.
  auto font = engine::asset_files::MakeFont("Latin", "Latin.font.json", R"({"size": 10, "missing": [[19968, 40959]]})",
                                            "test");
  ASSERT_TRUE(font);
  const std::u32string text = U"ab\u4e2d\ncd";
  font->RequestCharactersInTexture("ab\u4e2d\ncd", 10);
  struct Case {
    int first;
    int last;
    int width;
  };
  const auto adv = [](char32_t c) { return engine::Font::Advance(c, 10, engine::FontStyle::Normal); };
  const int ab = adv(U'a') + adv(U'b');
  const int cd = adv(U'c') + adv(U'd');
  for (const Case& c : {Case{0, 1, ab}, Case{0, 2, -1}, Case{2, 2, -1}, Case{4, 5, cd}}) {
    EXPECT_EQ(AnchorLayout::MeasureTextWidth(font, c.first, c.last, text, 10, nullptr), c.width) << c.first;
  }
  EXPECT_EQ(AnchorLayout::MeasureWidestLine(font, text, 10, nullptr), -1);
  // A filter that skips the character measures the rest.
  EXPECT_EQ(AnchorLayout::MeasureWidestLine(font, text, 10, [](int32_t i) { return i != 2; }), std::max(ab, cd));
}

}  // namespace
}  // namespace riposte
