// Letters as a player reads them: the gaps between drawn letters are the font's own, and capital
// accents are drawn whole inside a one-line label.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/engine/font_metrics.h"
#include "platform/engine/unicode.h"
#include "platform/render/glyphs.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using render::RgbaImage;

class GlyphLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto back = MakeRect("Back", canvas_go_->transform(), {0, 0}, {1, 1}, {0, 0});
    back->game_object()->AddComponent<Image>()->set_color(Color::black());
  }

  Ref<Text> Label(const std::string& text, int size, Vector2 at, Vector2 extent) {
    auto rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, extent);
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition(at);
    auto label = rt->game_object()->AddComponent<Text>();
    label->set_font(Object::New<Font>("Arial", 14));
    label->set_fontSize(size);
    label->set_color(Color::white());
    label->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    label->set_text(text);
    return label;
  }

  RgbaImage Render() {
    Canvas::ForceUpdateCanvases();
    return ScreenCapture::RenderFrame();
  }
};

std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    out.push_back(unicode::DecodeAt(text, i, &len));
    i += len;
  }
  return out;
}

// Each letter in its own colour (red, green, blue in turn) on black: the columns a letter's ink
// covers are those where its channel shows, whatever its neighbours overlap.
TEST_F(GlyphLayoutTest, TheGapsBetweenDrawnLettersAreTheFontsAdvanceAndKerning) {
  render::GlyphCells font;
  constexpr std::array<const char*, 3> kColours = {"#ff0000", "#00ff00", "#0000ff"};
  for (const char* line : {"waits first dojo", "illicit WWW"}) {
    for (int size : {18, 40}) {
      SCOPED_TRACE(std::string(line) + " at " + std::to_string(size));
      const std::vector<char32_t> cps = CodePoints(line);
      std::string marked;
      std::vector<size_t> letters;  // indices of the letters in `cps`
      for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U' ') {
          marked += ' ';
          continue;
        }
        marked += std::string("<color=") + kColours[letters.size() % 3] + ">" +
                  static_cast<char>(cps[i]) + "</color>";
        letters.push_back(i);
      }
      auto label = Label(marked, size, {30, 300}, {960, 120});
      const RgbaImage image = Render();
      // Each colour's runs of ink columns, left to right.
      std::array<std::vector<std::pair<int, int>>, 3> runs;
      for (int x = 0; x < image.width; ++x) {
        for (int c = 0; c < 3; ++c) {
          bool shows = false;
          for (int y = 0; y < image.height && !shows; ++y) shows = image.at(x, y)[c] > 96;
          if (!shows) continue;
          auto& r = runs[static_cast<size_t>(c)];
          if (r.empty() || x > r.back().second + 1) r.push_back({x, x});
          r.back().second = x;
        }
      }
      std::vector<std::pair<int, int>> ink;  // by letter
      std::array<size_t, 3> taken{};
      for (size_t k = 0; k < letters.size(); ++k) {
        auto& r = runs[k % 3];
        ASSERT_LT(taken[k % 3], r.size()) << "letter " << k << " has no ink of its own";
        ink.push_back(r[taken[k % 3]++]);
      }
      for (int c = 0; c < 3; ++c) EXPECT_EQ(taken[static_cast<size_t>(c)], runs[static_cast<size_t>(c)].size());

      int widest_letter_gap = -1000;
      std::vector<int> word_gaps;
      for (size_t k = 0; k + 1 < letters.size(); ++k) {
        const int gap = ink[k + 1].first - ink[k].second - 1;
        const char32_t a = cps[letters[k]];
        const char32_t b = cps[letters[k + 1]];
        if (letters[k + 1] != letters[k] + 1) {
          word_gaps.push_back(gap);
          continue;
        }
        const auto left = font.Shape(a, FontStyle::Normal, size);
        const auto right = font.Shape(b, FontStyle::Normal, size);
        ASSERT_TRUE(left && right);
        // The pens lie advance plus kerning apart; the gap is that less the ink between them.
        const FontMetrics& metrics = FontMetrics::Shared();
        const float pens = (metrics.Advance(a, FontStyle::Normal) + metrics.Kerning(a, b, FontStyle::Normal)) *
                           static_cast<float>(size);
        const float expected = pens - left->outlineRight + right->outlineLeft;
        EXPECT_NEAR(static_cast<float>(gap), expected, 1.0f)
            << "between '" << static_cast<char>(a) << "' and '" << static_cast<char>(b) << "'";
        widest_letter_gap = std::max(widest_letter_gap, gap);
      }
      ASSERT_FALSE(word_gaps.empty());
      for (int gap : word_gaps) EXPECT_GT(gap, widest_letter_gap) << "a word space is no wider than a letter gap";
      Object::DestroyImmediate(label->game_object());
    }
  }
}

// "ÄÖÜ Ändern" in a label one line high: the dots over the capitals are drawn whole above the
// capitals' tops (as high again as "AOU Andern" reaches, plus the dots), and no ink leaves the
// label's rect.
TEST_F(GlyphLayoutTest, CapitalAccentsAreDrawnWholeInsideAOneLineLabel) {
  for (int size : {16, 40}) {
    SCOPED_TRACE(size);
    const auto height = static_cast<float>(Font::LineHeight(size));
    std::vector<int> tops;
    for (const char* text : {"AOU Andern", "ÄÖÜ Ändern"}) {
      auto label = Label(text, size, {40, 200}, {600, height});
      Render();
      const auto& texts = ScreenCapture::lastTexts();
      ASSERT_EQ(texts.size(), 1u);
      const auto& t = texts[0];
      ASSERT_GT(t.pixels, 0);
      int top = -1;
      for (const auto& [at, colour] : t.ink) {
        const int x = static_cast<int>(at % 65536u), y = static_cast<int>(at / 65536u);
        EXPECT_GE(static_cast<float>(x), t.rectX0 - 0.5f);
        EXPECT_LE(static_cast<float>(x) + 1.0f, t.rectX1 + 0.5f);
        EXPECT_GE(static_cast<float>(y), t.rectY0 - 0.5f) << text << ": ink below the rect";
        EXPECT_LE(static_cast<float>(y) + 1.0f, t.rectY1 + 0.5f) << text << ": ink above the rect";
        top = std::max(top, y);
      }
      tops.push_back(top);
      Object::DestroyImmediate(label->game_object());
    }
    // The dots stand clear of the capitals: a sixth of an em and more in the font.
    EXPECT_GE(tops[1] - tops[0], static_cast<int>(0.15f * static_cast<float>(size)));
    // And they reach the label's top rows.
    EXPECT_GE(static_cast<float>(tops[1]) + 1.0f, 200.0f + height - 0.1f * height);
  }
}

}  // namespace
}  // namespace engine::testing
