#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/engine/font_metrics.h"
#include "platform/ui/text_generator.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    font_ = Object::New<Font>("Stand-in", 10);
  }
  TextGenerationSettings Settings(Vector2 extents = {200, 50}) {
    TextGenerationSettings s;
    s.font = font_;
    s.fontSize = 10;
    s.generationExtents = extents;
    return s;
  }
  // The font's metrics at a size: advance, kerning, ascender and descender in pixels.
  static float Adv(char32_t c, int size = 10, FontStyle style = FontStyle::Normal) {
    return FontMetrics::Shared().Advance(c, style) * static_cast<float>(size);
  }
  static float Kern(char32_t a, char32_t b, int size = 10) {
    return FontMetrics::Shared().Kerning(a, b, FontStyle::Normal) * static_cast<float>(size);
  }
  static float Asc(int size = 10) { return FontMetrics::Shared().ascender() * static_cast<float>(size); }
  static float Desc(int size = 10) { return FontMetrics::Shared().descender() * static_cast<float>(size); }
  // The baseline of a line of `size` whose top is at `top`: the line box in the middle of the
  // line's round(1.2 size).
  static float Baseline(float top, int size = 10) {
    return top - (static_cast<float>(Font::LineHeight(size)) - Asc(size) - Desc(size)) * 0.5f - Asc(size);
  }
  static void ExpectAt(const Vector3& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
  }
  // Every vertex of character i at one point.
  static bool Invisible(const TextGenerator& g, int i) {
    const auto& v = g.verts();
    for (int k = 1; k < 4; ++k) {
      if (!(v[static_cast<size_t>(4 * i + k)].position == v[static_cast<size_t>(4 * i)].position))
        return false;
    }
    return true;
  }
  Ref<Font> font_;
};

TEST_F(TextTest, TwoCharactersGiveTwelveVerticesInQuadOrder) {
  TextGenerator g;
  ASSERT_TRUE(g.Populate("ab", Settings()));
  ASSERT_EQ(g.vertexCount(), 12);
  // Rect (-100, -25) .. (100, 25); line height 12, the font's line box (ascender 9.28 over
  // descender 2.36) in its middle; 'a' spans its advance (6.13) plus the pair's kerning.
  const auto& v = g.verts();
  const float base = Baseline(25);
  const float b_at = -100 + Adv(U'a') + Kern(U'a', U'b');
  ExpectAt(v[0].position, -100, base + Asc());   // top-left
  ExpectAt(v[1].position, b_at, base + Asc());   // top-right
  ExpectAt(v[2].position, b_at, base - Desc());  // bottom-right
  ExpectAt(v[3].position, -100, base - Desc());  // bottom-left
  ExpectAt(v[4].position, b_at, base + Asc());   // 'b' follows at the advance
  EXPECT_TRUE(Invisible(g, 2));                  // the four trailing vertices
  ExpectAt(v[8].position, b_at + Adv(U'b'), base);
  EXPECT_EQ(g.characterCount(), 3);
  ASSERT_EQ(g.lineCount(), 1);
  EXPECT_EQ(g.lines()[0].startCharIdx, 0);
  EXPECT_EQ(g.lines()[0].height, 12);
}

TEST_F(TextTest, TheTextComponentDrawsAllButTheTrailingQuad) {
  auto rt = MakeRect("label", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50});
  auto text = rt->gameObject()->AddComponent<Text>();
  text->set_font(font_);
  text->set_fontSize(10);
  text->set_text("ab");
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(text->meshVertices().size(), 8u);
  EXPECT_EQ(text->meshIndices().size(), 12u);
  EXPECT_EQ(text->cachedTextGenerator().vertexCount(), 12);
  ExpectAt(text->meshVertices()[0].position, -100, Baseline(25) + Asc());

  // A canvas scale of 2 lays out at 20 pixels and draws in units: the same geometry.
  canvas_->set_scaleFactor(2);
  text->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(text->cachedTextGenerator().fontSizeUsedForBestFit(), 20);
  ExpectAt(text->meshVertices()[1].position, -100 + (Adv(U'a', 20) + Kern(U'a', U'b', 20)) / 2,
           Baseline(50, 20) / 2 + Asc(20) / 2);

  // No font: nothing drawn.
  text->set_font(nullptr);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(text->meshVertices().empty());
}

TEST_F(TextTest, RichTextTagsGiveInvisibleQuads) {
  TextGenerator g;
  const std::string text = "<b>a</b>c<color=#ff0000>d</color>";
  ASSERT_TRUE(g.Populate(text, Settings()));
  ASSERT_EQ(g.vertexCount(), 4 * 33 + 4);
  for (int i : {0, 1, 2, 4, 5, 6, 7, 9, 10, 23, 25, 32}) EXPECT_TRUE(Invisible(g, i)) << i;
  for (int i : {3, 8, 24}) EXPECT_FALSE(Invisible(g, i)) << i;
  const auto& v = g.verts();
  // Bold 'a' is wider; 'c' starts right after it (no kerning across styles): tags take no room.
  EXPECT_GT(Adv(U'a', 10, FontStyle::Bold), Adv(U'a'));
  EXPECT_FLOAT_EQ(v[4 * 3 + 1].position.x - v[4 * 3].position.x, Adv(U'a', 10, FontStyle::Bold));
  EXPECT_FLOAT_EQ(v[4 * 8].position.x, -100 + Adv(U'a', 10, FontStyle::Bold));
  EXPECT_EQ(v[4 * 24].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(v[4 * 8].color, Color32(255, 255, 255, 255));

  // Unpaired or unknown tags, and any tag with rich text off, are plain characters.
  struct Case {
    std::string text;
    bool rich;
    int visible_first;  // is character 0 drawn
  };
  const Case cases[] = {{"<b>a", true, 1},
                        {"<s>a</s>", true, 1},
                        {"<u>a</u>", true, 0},  // accepted, drawn plain
                        {"<b>a</b>", false, 1},
                        {"<b>a</b>", true, 0},
                        {"<b><i>a</b></i>", true, 1}};
  for (const Case& c : cases) {
    TextGenerator t;
    TextGenerationSettings s = Settings({1000, 50});
    s.richText = c.rich;
    t.Populate(c.text, s);
    EXPECT_EQ(!Invisible(t, 0), c.visible_first == 1) << c.text;
  }
}

TEST_F(TextTest, QuadTagPutsOnePlaceholderOnItsFirstCharacter) {
  TextGenerator g;
  ASSERT_TRUE(g.Populate("a<quad size=20 width=2/>b", Settings({1000, 50})));
  const auto& v = g.verts();
  EXPECT_FALSE(Invisible(g, 1));
  for (int i = 2; i <= 23; ++i) EXPECT_TRUE(Invisible(g, i)) << i;
  EXPECT_FLOAT_EQ(v[4 * 1 + 1].position.x - v[4 * 1].position.x, 40);
  EXPECT_FLOAT_EQ(v[4 * 1].position.y - v[4 * 1 + 3].position.y, 20);
  EXPECT_FLOAT_EQ(v[4 * 24].position.x, -500 + Adv(U'a') + 40);  // 'b' after the placeholder
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    std::string text;
    Vector2 extents;
    HorizontalWrapMode wrap;
    int expected;
  };
  const Case cases[] = {
      // Ten 'a' of 0.613 s: 16 gives 98 wide, 17 gives 104.
      {"aaaaaaaaaa", {100, 30}, HorizontalWrapMode::Overflow, 16},
      // Wrapping may not break the word either.
      {"aaaaaaaaaa", {100, 30}, HorizontalWrapMode::Wrap, 16},
      // Height bound: a line of round(1.2 s) in 30 allows 25.
      {"aa aa", {1000, 30}, HorizontalWrapMode::Wrap, 25},
      // Two wrapped lines: at 21 a word is 64 wide and two lines 50 high; 22 needs 52.
      {"aaaaa aaaaa", {70, 50}, HorizontalWrapMode::Wrap, 21},
      // Nothing fits: the minimum.
      {"aaaaaaaaaa", {5, 5}, HorizontalWrapMode::Wrap, 10},
  };
  for (const Case& c : cases) {
    TextGenerator g;
    TextGenerationSettings s = Settings(c.extents);
    s.horizontalOverflow = c.wrap;
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    g.Populate(c.text, s);
    EXPECT_EQ(g.fontSizeUsedForBestFit(), c.expected) << c.text << " in " << c.extents;
  }
}

TEST_F(TextTest, WrappingBreaksAfterSpacesAndTruncationDropsWholeLines) {
  TextGenerator g;
  ASSERT_TRUE(g.Populate("aaa aaa aaa", Settings({30, 30})));
  // "aaa " is 21.6 wide, a second word would reach 39.9: one word per line, two lines fit in 30.
  ASSERT_EQ(g.lineCount(), 2);
  EXPECT_EQ(g.lines()[1].startCharIdx, 4);
  EXPECT_EQ(g.vertexCount(), 4 * 8 + 4);
  EXPECT_FLOAT_EQ(g.verts()[4 * 4].position.x, -15);  // the second line starts at the left edge

  TextGenerationSettings s = Settings({30, 30});
  s.verticalOverflow = VerticalWrapMode::Overflow;
  g.Populate("aaa aaa aaa", s);
  EXPECT_EQ(g.lineCount(), 3);
  EXPECT_EQ(g.vertexCount(), 4 * 11 + 4);

  // A word longer than the line breaks between characters; a line break is a character.
  // Four 'a' are 24.5 wide, five 30.6.
  g.Populate("aaaaaaa\nb", Settings({30, 100}));
  ASSERT_EQ(g.lineCount(), 3);
  EXPECT_EQ(g.lines()[1].startCharIdx, 4);
  EXPECT_EQ(g.lines()[2].startCharIdx, 8);
  EXPECT_TRUE(Invisible(g, 7));
}

TEST_F(TextTest, NineAlignments) {
  // "aa" is 12.3 x 12 in a 100 x 50 rect centred on its pivot; each glyph's top is the line's
  // top less the gap over the line box.
  const float width = 2 * Adv(U'a') + Kern(U'a', U'a');
  const float xs[3] = {-50, -width / 2, 50 - width};
  const float tops[3] = {Baseline(25) + Asc(), Baseline(6) + Asc(), Baseline(-13) + Asc()};
  for (int a = 0; a < 9; ++a) {
    TextGenerator g;
    TextGenerationSettings s = Settings({100, 50});
    s.textAnchor = static_cast<TextAnchor>(a);
    g.Populate("aa", s);
    EXPECT_FLOAT_EQ(g.verts()[0].position.x, xs[a % 3]) << a;
    EXPECT_FLOAT_EQ(g.verts()[0].position.y, tops[a / 3]) << a;
  }
  // By geometry, leading blanks do not count.
  TextGenerator g;
  TextGenerationSettings s = Settings({100, 50});
  s.textAnchor = TextAnchor::UpperRight;
  s.alignByGeometry = true;
  g.Populate("  aa", s);
  EXPECT_FLOAT_EQ(g.verts()[4 * 3 + 1].position.x, 50);
}

TEST_F(TextTest, LinesRecordTheirTallestCharacterAndPreferredSizes) {
  TextGenerator g;
  g.Populate("a\n<size=20>b</size>", Settings({200, 100}));
  ASSERT_EQ(g.lineCount(), 2);
  EXPECT_EQ(g.lines()[0].height, 12);
  EXPECT_EQ(g.lines()[1].height, 24);
  EXPECT_FLOAT_EQ(g.lines()[1].topY, 50 - 12);
  EXPECT_FLOAT_EQ(g.verts()[4 * 11].position.y - g.verts()[4 * 11 + 3].position.y, Asc(20) + Desc(20));

  auto rt = MakeRect("label", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 50});
  auto text = rt->gameObject()->AddComponent<Text>();
  text->set_font(font_);
  text->set_fontSize(10);
  text->set_text("aaa aaa");
  EXPECT_FLOAT_EQ(text->preferredWidth(), 6 * Adv(U'a') + 4 * Kern(U'a', U'a') + Adv(U' '));
  EXPECT_FLOAT_EQ(text->preferredHeight(), 24);  // wrapped to the rect's width
  text->set_lineSpacing(1.5f);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 12 * 1.5f + 12);
}

// Layouts share their working lists: each text, laid out after others of every kind (longer,
// with tags left open, fitted, wrapped), comes out as it does on its own.
TEST_F(TextTest, ATextLaysOutTheSameAfterAnyOther) {
  struct Case {
    const char* text;
    Vector2 extents;
    bool best_fit;
  };
  const Case cases[] = {
      {"<size=20><color=#ff0000>open tags and a long line of words", {60, 200}, false},
      {"ab", {200, 50}, false},
      {"a<quad size=20 width=2/>b\nc", {1000, 50}, false},
      {"fitted words over two lines", {50, 30}, true},
      {"", {200, 50}, false},
      {"aaaaaaa\nb", {30, 100}, false},
  };
  auto settings = [&](const Case& c) {
    TextGenerationSettings s = Settings(c.extents);
    s.richText = true;
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.resizeTextForBestFit = c.best_fit;
    s.resizeTextMinSize = 4;
    s.resizeTextMaxSize = 30;
    return s;
  };
  struct Result {
    std::vector<UIVertex> verts;
    int lines = 0;
    int size = 0;
    float width = 0.0f;
    float height = 0.0f;
  };
  auto lay_out = [&](const Case& c) {
    const TextGenerationSettings s = settings(c);
    TextGenerator g;
    EXPECT_TRUE(g.Populate(c.text, s));
    return Result{g.verts(), g.lineCount(), g.fontSizeUsedForBestFit(), g.GetPreferredWidth(c.text, s),
                  g.GetPreferredHeight(c.text, s)};
  };
  auto same = [](const Result& a, const Result& b) {
    if (a.verts.size() != b.verts.size() || a.lines != b.lines || a.size != b.size ||
        a.width != b.width || a.height != b.height)
      return false;
    for (size_t i = 0; i < a.verts.size(); ++i) {
      const UIVertex& v = a.verts[i];
      const UIVertex& w = b.verts[i];
      if (!(v.position == w.position) || !(v.uv0 == w.uv0) || v.color.r != w.color.r ||
          v.color.g != w.color.g || v.color.b != w.color.b)
        return false;
    }
    return true;
  };
  // Forward, each text follows the one before it; backward, the one after it.
  std::vector<Result> forward;
  for (const Case& c : cases) forward.push_back(lay_out(c));
  for (size_t i = std::size(cases); i-- > 0;) {
    EXPECT_TRUE(same(lay_out(cases[i]), forward[i])) << cases[i].text;
  }
  EXPECT_EQ(forward[1].verts.size(), 12u);  // "ab" at the plain size, after the open tags
  EXPECT_FLOAT_EQ(forward[1].verts[0].position.y - forward[1].verts[3].position.y, Asc() + Desc());
  // The fitted text's glyphs take the size it was fitted at, whatever size came before.
  EXPECT_NE(forward[3].size, 10);
  EXPECT_FLOAT_EQ(forward[3].verts[0].position.y - forward[3].verts[3].position.y,
                  Asc(forward[3].size) + Desc(forward[3].size));
}

TEST_F(TextTest, FontMetricsAndCharacterRequests) {
  CharacterInfo info;
  EXPECT_FALSE(font_->GetCharacterInfo(U'W', info, 20));  // not requested yet
  font_->RequestCharactersInTexture("Wa \u4e2d", 20);
  ASSERT_TRUE(font_->GetCharacterInfo(U'W', info, 20));
  // In whole pixels: 'W' is 0.989 em, the line box 0.928 em over 0.236.
  EXPECT_EQ(info.advance, 20);
  EXPECT_EQ(info.minY, -5);
  EXPECT_EQ(info.maxY, 19);
  // A character the font lacks takes its replacement glyph's room (1.025 em).
  ASSERT_TRUE(font_->GetCharacterInfo(U'\u4e2d', info, 20));
  EXPECT_EQ(info.advance, 21);
  ASSERT_TRUE(font_->GetCharacterInfo(U' ', info, 20));
  EXPECT_EQ(info.advance, 6);
  EXPECT_EQ(info.glyphWidth(), 0);
  EXPECT_FALSE(font_->GetCharacterInfo(U'a', info, 20, FontStyle::Bold));  // another style
  font_->RequestCharactersInTexture("\x01\xee\x80\x80", 20);               // no glyphs
  EXPECT_FALSE(font_->GetCharacterInfo(U'\x01', info, 20));
  EXPECT_FALSE(font_->GetCharacterInfo(U'\ue000', info, 20));
  EXPECT_EQ(Font::LineHeight(14), 17);
}

TEST_F(TextTest, ACharacterTheFontLacksDrawsNothingAndTakesNoRoom) {
  font_->SetMissingRanges({{U'q', U'q'}});
  TextGenerator g;
  ASSERT_TRUE(g.Populate("aqb", Settings()));
  EXPECT_FALSE(Invisible(g, 0));
  EXPECT_TRUE(Invisible(g, 1));
  EXPECT_FALSE(Invisible(g, 2));
  // 'b' starts where 'a' ends, as if the 'q' were not there.
  EXPECT_EQ(g.verts()[8].position.x, g.verts()[1].position.x);
}

TEST_F(TextTest, TheGeneratorReusesAnUnchangedResult) {
  TextGenerator g;
  g.Populate("ab", Settings());
  const UIVertex* first = g.verts().data();
  g.Populate("ab", Settings());
  EXPECT_EQ(g.verts().data(), first);
  TextGenerationSettings s = Settings();
  s.color = Color::red();
  g.Populate("ab", s);
  EXPECT_EQ(g.verts()[0].color, Color32(255, 0, 0, 255));
  EXPECT_FALSE(g.Populate("ab", TextGenerationSettings()));  // no font
  EXPECT_EQ(g.vertexCount(), 0);
}

}  // namespace
}  // namespace engine::testing
