/*
 * Checks how the text classes fit, measure and lay out their text, from a single computed size up
 * to the finished mesh with its inline images. The fixture makes a font and a canvas, and Make
 * hangs a text of the wanted class and rectangle below that canvas. Elements and their widths can
 * be read right after SetText, but mesh vertices and the showing of images need a forced canvas
 * update or some frames first. The AnchorLayout tests do without the fixture and call static
 * functions on hand-built vertices, ranges and bounds, or on a font alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/util/resource_names.h"
#include "device/resources.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/font_metrics.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/canvas.h"
#include "support/engine_fixture.h"
#include "ui/images/resolution_image.h"
#include "ui/text/anchor_layout.h"
#include "ui/text/text_ex.h"
#include "ui/text/text_ex_base.h"

namespace riposte {
namespace {

// A text that always uses its own fitting, into its own rectangle.
class FitText : public TextExBase {
 protected:
  bool UseFitting() const override { return true; }
};

class TextTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::set_isPlaying(true);
    font = engine::Object::New<engine::Font>("Stand-in", 10);
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  template <class T>
  engine::Ref<T> Make(float w, float h, int size) {
    auto go = engine::GameObject::CreateWith<engine::RectTransform>("text", canvas->transform());
    auto t = go->AddComponent<T>();
    t->set_font(font);
    t->set_fontSize(size);
    t->rectTransform()->set_sizeDelta({w, h});
    return t;
  }
  static std::u32string U(const std::string& s) {
    std::u32string out;
    for (char c : s) out.push_back(static_cast<char32_t>(c));
    return out;
  }

  engine::Ref<engine::Font> font;
  engine::Ref<engine::GameObject> canvas;
};

// 5 x 'a' and 10 x 'A' (25 and 27 pixels at size 40, 12 and 14 at 20): 395 wide at size 40,
// 200 at size 20.
const std::string kWide = "aaaaaAAAAAAAAAA";

// The size is scaled by the rectangle's width over the text's width: 300 / 395 * 40 = 30.4 gives
// 30. A ratio of 0.35 or less gives no size at all. 138.25 / 395 is just that limit and fails,
// while 72 / 200 = 0.36 passes, and 0.36 * 20 = 7.2 gives 7. A ratio above 1 doesn't enlarge the
// text.
TEST_F(TextTest, FittingShrinksToTheWidestLineAndGivesUpBelowTheLowestRatio) {
  struct Case {
    float width;
    int size;
    std::optional<int> fitted;
  } cases[] = {
      {300, 40, 30},           // 0.75
      {100, 40, std::nullopt},  // 0.25
      {138.25f, 40, std::nullopt},  // exactly 0.35
      {72, 20, 7},             // 0.36
      {500, 40, 40},           // fits as it is
  };
  for (const auto& c : cases) {
    auto t = Make<FitText>(c.width, 200, c.size);
    t->set_text(kWide);
    EXPECT_EQ(t->ComputeFitSize(), c.fitted) << c.width << " " << c.size;
  }
}

TEST_F(TextTest, TheFitStartsBelowTheHeightCap) {
  auto t = Make<FitText>(1000, 50, 40);
  // The cap is the height times the factor, 50 * 0.6 = 30, which is below the font size of 40. The
  // available size still comes back as the whole rectangle.
  t->sizeFactor = [] { return 0.6f; };
  engine::Vector2 available;
  EXPECT_EQ(t->GetMaxFitSize(available), 30);
  EXPECT_EQ(available, engine::Vector2(1000, 50));
}

TEST_F(TextTest, AFittedSizeReplacesTheEnginesSettingsAndIsReported) {
  auto t = Make<FitText>(300, 200, 40);
  t->set_text(kWide);
  // Best fit is switched off in the settings so that the engine doesn't shrink the text a second
  // time, and overflow keeps it from wrapping a line that was already measured to fit.
  auto settings = t->GetGenerationSettings({300, 200});
  EXPECT_TRUE(t->FitApplied());
  EXPECT_EQ(t->FittedFontSize(), 30);
  EXPECT_EQ(settings.fontSize, 30);
  EXPECT_FALSE(settings.resizeTextForBestFit);
  EXPECT_EQ(settings.horizontalOverflow, engine::HorizontalWrapMode::Overflow);
  // 100 / 395 is under the lowest ratio, so nothing is applied and the reported size is -1.
  auto narrow = Make<FitText>(100, 200, 40);
  narrow->set_text(kWide);
  narrow->GetGenerationSettings({100, 200});
  EXPECT_FALSE(narrow->FitApplied());
  EXPECT_EQ(narrow->FittedFontSize(), -1);
}

TEST_F(TextTest, TheGeneratorsLastFourVerticesAreNeverUsed) {
  auto t = Make<TextExBase>(1000, 100, 10);
  // Ten letters at four vertices each give 40, without the four that the generator adds at the
  // end. In the truncated text below, the 16 belong to a, b, c and the line break.
  EXPECT_EQ(t->GenerateVertices("abcdefghij", {1000, 100}).size(), 40u);
  // Truncated: only the first line fits; the dropped line has no vertices.
  EXPECT_EQ(t->GenerateVertices("abc\ndefgh", {1000, 13}).size(), 16u);
  EXPECT_TRUE(t->GenerateVertices("", {1000, 100}).empty());
}

TEST_F(TextTest, LineRangesCoverEachLinesVertices) {
  auto t = Make<TextExBase>(1000, 100, 10);
  const auto v = t->GenerateVertices("ab\ncd", {1000, 100});
  // A line's range takes in its line break, and both ends are inclusive: a, b and the break are
  // vertices 0 to 11, c and d are 12 to 19.
  const auto lines = t->GetLineRanges(static_cast<int>(v.size()), "ab\ncd");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], [] { VertexRange r(0, 11); r.set_kind(kRangeLine); return r; }());
  EXPECT_EQ(lines[1].start(), 12);
  EXPECT_EQ(lines[1].end(), 19);
}

TEST_F(TextTest, MeasureTextGivesTheTightSizeOfTheGlyphs) {
  // The text is wider and higher than this 10 by 10 rectangle, which doesn't limit the measured
  // size.
  auto t = Make<TextExBase>(10, 10, 10);
  const engine::Vector2 size = t->MeasureText("ab");
  const engine::FontMetrics& metrics = engine::FontMetrics::Shared();
  // The two advances, over the font's line box (ascender 9.28 and descender 2.36).
  EXPECT_FLOAT_EQ(size.x, (metrics.Advance(U'a', engine::FontStyle::Normal) + metrics.Advance(U'b', engine::FontStyle::Normal)) * 10.0f);
  EXPECT_FLOAT_EQ(size.y, (metrics.ascender() + metrics.descender()) * 10.0f);
}

TEST_F(TextTest, AMeshBuildRaisesMeshPopulatedAndDrawsOneQuadPerCharacter) {
  auto t = Make<TextExBase>(200, 50, 10);
  int populated = 0;
  // No object owns this listener. It counts into a local variable, so the updates that raise the
  // event have to run while this test does.
  t->MeshPopulated().Add(static_cast<const engine::Object*>(nullptr), [&] { ++populated; });
  t->set_text("abc");
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(populated, 1);
  EXPECT_EQ(t->meshVertices().size(), 12u);
}

// Positions of character i of the mesh: its top-left vertex.
float X(const engine::Ref<TextEx>& t, int charIndex) {
  // Characters hidden by markup have their four vertices too, so the index counts within the text
  // with its tags and not within the visible letters.
  return t->meshVertices()[static_cast<std::size_t>(4 * charIndex)].position.x;
}

// The character must be in the text: a miss gives -1, which is no index into the mesh.
int IndexOf(const std::string& text, char c, std::size_t from = 0) { return static_cast<int>(text.find(c, from)); }

// The image widens the line by 34, and the alignment decides who moves. Left-aligned, the letters
// before it stay and those after it move by 34. Centred, each side moves by half, 17.
// Right-aligned, the end stays and the letters before it move back by 34.
TEST_F(TextTest, AnInlineImageMakesRoomByItsWidthLessThePlaceholder) {
  struct Case {
    engine::TextAnchor alignment;
    float before;
    float after;
  } cases[] = {
      {engine::TextAnchor::UpperLeft, 0.0f, 34.0f},
      {engine::TextAnchor::UpperCenter, -17.0f, 17.0f},
      {engine::TextAnchor::UpperRight, -34.0f, 0.0f},
  };
  for (const auto& c : cases) {
    auto t = Make<TextEx>(1000, 100, 8);  // the placeholder quad of size 8 is 8 wide
    t->set_alignment(c.alignment);
    t->SetText("ab<icon extent=40>cd");
    const std::string display = t->text();
    // These are the generator's own positions, before room is made for the image. The shifts below
    // are measured from them.
    const auto raw = t->GenerateVertices(display, {1000, 100});
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(t->meshVertices().size(), raw.size());
    const int b = IndexOf(display, 'b');
    // The search starts behind the tag, so that a c inside the tag's own text isn't taken for the
    // letter after the image.
    const int cc = IndexOf(display, 'c', display.find('>'));
    EXPECT_NEAR(X(t, b) - raw[static_cast<std::size_t>(4 * b)].position.x, c.before, 1e-3f);
    EXPECT_NEAR(X(t, cc) - raw[static_cast<std::size_t>(4 * cc)].position.x, c.after, 1e-3f);
    ASSERT_EQ(t->layouts().size(), 1u);
    EXPECT_FLOAT_EQ(t->layouts()[0].width, 40.0f);
    EXPECT_EQ(t->layouts()[0].line, 0);
  }
}

// The minimum is tested first, which matters when the two limits contradict each other: with
// min=50 and max=20, an extent of 10 is below 50 and gives 50, while 60 passes that test and is
// cut to 20. The word wide counts as 0, which the minimum then lifts to 3.
TEST_F(TextTest, TagWidthsAreClampedAndABadNumberGivesZero) {
  struct Case {
    const char* tag;
    float width;
  } cases[] = {
      {"<icon extent=2000>", 1000.0f},
      {"<icon extent=30 min=-5>", 30.0f},
      {"<icon extent=10 min=50 max=20>", 50.0f},  // below the minimum
      {"<icon extent=60 min=50 max=20>", 20.0f},  // all others the maximum
      {"<icon extent=wide min=3>", 3.0f},
  };
  for (const auto& c : cases) {
    auto t = Make<TextEx>(1000, 100, 10);
    t->SetText(std::string("x") + c.tag);
    ASSERT_EQ(t->layouts().size(), 1u) << c.tag;
    EXPECT_FLOAT_EQ(t->layouts()[0].width, c.width) << c.tag;
  }
}

TEST_F(TextTest, AnImageWithoutSizeTakesItsSpritesWidthAndAspect) {
  auto tex = engine::Object::New<engine::Texture2D>("flag", 64, 32);
  auto sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100.0f);
  // The sprite has to be registered under the rooted path, since the tag's folder and sprite name
  // are looked up there. The tag gives no size, so the 64 by 32 sprite sets both width and height.
  engine::Resources::Register(device::Resources::RootedPath("ui/icons/flag"), sprite);
  auto t = Make<TextEx>(1000, 100, 10);
  t->SetText("<icon folder=ui/icons sprite=flag>");
  ASSERT_EQ(t->layouts().size(), 1u);
  EXPECT_FLOAT_EQ(t->layouts()[0].width, 64.0f);
  EXPECT_FLOAT_EQ(t->layouts()[0].height, 32.0f);
  ASSERT_EQ(t->GetInlineImages(false).size(), 1u);
  EXPECT_EQ(t->GetInlineImages(false)[0]->GetPrefix(), "ui/icons/");
}

TEST_F(TextTest, RichTextTagsAreHiddenRangesAndPlainTextReadsNoMarkup) {
  auto t = Make<TextEx>(1000, 100, 10);
  t->SetText("<b>hi</b>");
  EXPECT_TRUE(t->elements().empty());
  // The two ranges are the opening and the closing tag; they stay in the text and are only hidden.
  ASSERT_EQ(t->GetHiddenRanges().size(), 2u);
  EXPECT_EQ(t->GetHiddenRanges()[0].kind(), kRangeRichTag);
  EXPECT_EQ(t->GetVisibleText(), "hi");
  EXPECT_EQ(t->GetVisibleCharCount(false), 2);

  // A name from outside: tags are plain characters, nothing is built or hidden.
  t->SetPlainText("<icon extent=40><b>x");
  EXPECT_TRUE(t->elements().empty());
  EXPECT_TRUE(t->GetHiddenRanges().empty());
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_EQ(t->meshVertices().size(), 4 * std::string("<icon extent=40><b>x").size());  // each character as itself
  EXPECT_EQ(t->GetText(), "<icon extent=40><b>x");
}

TEST_F(TextTest, OldIconsGoOnlyOnTheNextFrameAndNewOnesShowOncePlaced) {
  auto t = Make<TextEx>(1000, 100, 10);
  t->SetText("a<icon extent=20>");
  Frames(2);  // the first frame's pass comes after its update
  ASSERT_EQ(t->elements().size(), 1u);
  // The reference tests false once its object is destroyed, which is how the checks below see the
  // old icon go.
  auto first = t->elements()[0].rect;
  EXPECT_TRUE(first->gameObject()->activeSelf());
  t->SetText("b<icon extent=20>");
  EXPECT_TRUE(first);  // still there in this frame
  // The new icon is inactive until a layout pass has placed it, so it never shows at a position
  // that isn't its own yet.
  auto second = t->elements()[0].rect;
  EXPECT_FALSE(second->gameObject()->activeSelf());
  Frame();
  Frame();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(TextTest, APrefabIndexOutsideTheArrayIsSkippedWithAnError) {
  auto t = Make<TextEx>(1000, 100, 10);
  // The text has no prefabs set, so index 3 finds none. The element is still added, with a null
  // rect, so code that walks the elements has to allow for that.
  t->SetText("x" + TextEx::MakeObjectTag(3, 20));
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "no prefab 3"));
  ASSERT_EQ(t->elements().size(), 1u);
  EXPECT_FALSE(t->elements()[0].rect);
  Frame();
  Frame();  // nothing to place, nothing breaks
}

TEST_F(TextTest, ANonInteractableOwnerTintsInlineImagesGrey) {
  auto buttonObject = engine::GameObject::CreateWith<engine::RectTransform>("button", canvas->transform());
  auto button = buttonObject->AddComponent<engine::Button>();
  auto go = engine::GameObject::CreateWith<engine::RectTransform>("label", buttonObject->transform());
  // A component added to an inactive object wakes only when the object is activated, so the text
  // has its font and rectangle by then.
  go->SetActive(false);
  auto t = go->AddComponent<TextEx>();
  t->set_font(font);
  t->rectTransform()->set_sizeDelta({1000, 100});
  go->SetActive(true);
  button->set_interactable(false);
  t->SetText("a<icon extent=20 color=#ff8040>");
  Frame();
  Frame();
  // The tag's colour is multiplied by a grey of one half: red 1.0 becomes 0.5 and green 128 / 255
  // becomes about 0.25. Alpha stays at 1.
  const engine::Color c = t->GetInlineImages(false)[0]->color();
  EXPECT_NEAR(c.r, 0.5f, 1e-3f);
  EXPECT_NEAR(c.g, 0.5f * 128.0f / 255.0f, 1e-3f);
  EXPECT_NEAR(c.a, 1.0f, 1e-6f);
}

TEST(AnchorLayoutTest, AnchorPointsAndRangeLookups) {
  // The box has its centre at (10, 20) and a size of (4, 2), so it spans 8 to 12 and 19 to 21.
  // Anchors count from 0 to 8, row by row from the upper left: 4 is the centre and 6 the lower
  // left corner, (8, 19). A number outside that gives no offset.
  const engine::Bounds b(engine::Vector3(10, 20, 0), engine::Vector3(4, 2, 0));
  EXPECT_EQ(AnchorLayout::GetAnchorOffset(9, b), engine::Vector3::zero());
  EXPECT_EQ(AnchorLayout::GetAnchorOffset(-1, b), engine::Vector3::zero());
  EXPECT_EQ(AnchorLayout::GetAnchorOffset(4, b), b.center);
  EXPECT_EQ(AnchorLayout::GetAnchorOffset(6, b), engine::Vector3(8, 19, 0));
  // The first quad of this range, vertices 8 to 11, is the placeholder. The last argument of
  // FindRange leaves it out, so 9 misses and 12 is found.
  VertexRange inline_(8, 19);
  inline_.set_kind(kRangeInline);
  const std::vector<VertexRange> ranges{inline_};
  EXPECT_EQ(AnchorLayout::FindRange(&ranges, 9, true), -1);  // the placeholder is outside
  EXPECT_EQ(AnchorLayout::FindRange(&ranges, 12, true), 0);
  EXPECT_EQ(AnchorLayout::FindRange(&ranges, 9, false), 0);
  EXPECT_EQ(AnchorLayout::IndexOfRangeAt(&ranges, 100), 0);  // a single range answers 0
  EXPECT_FLOAT_EQ(AnchorLayout::WidthRatio({engine::Bounds()}, 50.0f), 1.0f);  // no width: no scale
}

TEST(AnchorLayoutTest, TinyOffsetsMoveNothing) {
  std::vector<VertexRecord> v(4);
  // This offset is about 0.0032 long, with a squared length of 1e-5, and is still ignored. The
  // 0.01 below has a squared length of 1e-4 and moves all four vertices.
  AnchorLayout::OffsetVertices(v, 0, 3, nullptr, engine::Vector3(std::sqrt(1e-5f), 0, 0));
  for (const auto& x : v) EXPECT_EQ(x.position.x, 0.0f);
  AnchorLayout::OffsetVertices(v, 0, 3, nullptr, engine::Vector3(0.01f, 0, 0));
  for (const auto& x : v) EXPECT_FLOAT_EQ(x.position.x, 0.01f);
}

TEST(AnchorLayoutTest, CapitalsOutsideTheSetsAreMeasuredByTheSetRules) {
  // Two quads: 'A' (in no set) and 'g' (set 2: counts by its bottom edge only).
  std::vector<VertexRecord> v(8);
  // Vertices go round the quad from the top left: top right, bottom right, bottom left.
  auto quad = [&](int q, float x0, float x1, float y0, float y1) {
    v[4 * q + 0].position = {x0, y1, 0};
    v[4 * q + 1].position = {x1, y1, 0};
    v[4 * q + 2].position = {x1, y0, 0};
    v[4 * q + 3].position = {x0, y0, 0};
  };
  quad(0, 0, 10, 0, 10);
  // The g reaches from -5 to 20. With its top counted, the upper edge would be 20 and not the 10
  // of the A; its bottom and its right side do count.
  quad(1, 10, 20, -5, 20);
  const CharSet set2 = U"g";
  const std::u32string text = U"Ag";
  const engine::Bounds b = AnchorLayout::GetTextBounds(v, text, nullptr, nullptr, &set2, nullptr);
  EXPECT_FLOAT_EQ(b.max().y, 10.0f);   // the 'g' top is not counted
  EXPECT_FLOAT_EQ(b.min().y, -5.0f);
  EXPECT_FLOAT_EQ(b.max().x, 20.0f);
}

TEST(AnchorLayoutTest, WidestLineMeasuresAdvancesAndAMissingGlyphIsMinusOne) {
  auto font = engine::Object::New<engine::Font>("f", 10);
  // Characters are requested at the size they are measured at. The control character is requested
  // as well, so its -1 comes from the font having no glyph for it.
  font->RequestCharactersInTexture("ab\ncd\x01", 10);
  const auto all = [](int32_t) { return true; };
  // The longer line decides: ab is 6 + 6 = 12, abc is 6 + 6 + 5 = 17. An empty text gives 0, which
  // stays apart from the -1 for a missing glyph.
  EXPECT_EQ(AnchorLayout::MeasureWidestLine(font, U"ab\nabc", 10, all), 17);  // 6, 6 and 5 pixels
  EXPECT_EQ(AnchorLayout::MeasureWidestLine(font, U"", 10, all), 0);
  EXPECT_EQ(AnchorLayout::MeasureWidestLine(font, std::u32string(U"a\u0001"), 10, all), -1);
}

}  // namespace
}  // namespace riposte
