#include "platform/render/screen_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/engine/asset_files.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/camera.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/mesh.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/render/glyphs.h"
#include "platform/render/png_codec.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/source_files.h"

namespace engine::testing {
namespace {

using render::RgbaImage;

Color32 At(const RgbaImage& image, int x, int y_from_bottom) {
  const std::uint8_t* p = image.at(x, image.height - 1 - y_from_bottom);
  return {p[0], p[1], p[2], p[3]};
}

bool Near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

bool Near(Color32 a, Color32 b) {
  return Near(a, b, 2);
}

#define EXPECT_PIXEL(image, x, y, ...)            \
  EXPECT_TRUE(Near(At(image, x, y), __VA_ARGS__)) \
      << "pixel " << (x) << "," << (y) << " is " << At(image, x, y)

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A texture read from a real PNG file's bytes, as resources and bundles read it.
asset_files::ImageAssets PngTexture(int w, int h, const std::function<Color32(int, int)>& colour) {
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color32 c = colour(x, y);  // y from the bottom
      std::uint8_t* p = &image.pixels[static_cast<size_t>(((h - 1 - y) * w + x) * 4)];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  }
  auto made = asset_files::MakeImage("sheet", "sheet.png", render::EncodePng(image, true), "test");
  EXPECT_TRUE(made);
  return *made;
}

// The layered scenes' sky: a gradient over a 32 by 16 sheet.
asset_files::ImageAssets GradientSheet() {
  return PngTexture(32, 16, [](int x, int y) {
    return Color32(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 16), 120, 255);
  });
}

// A sprite of a whole sheet at a world position, drawn in the given order.
Ref<SpriteRenderer> WholeSheetSprite(const char* name, const asset_files::ImageAssets& sheet, Vector3 at, float ppu,
                                     int order) {
  auto go = GameObject::Create(name);
  go->transform()->set_position(at);
  auto r = go->AddComponent<SpriteRenderer>();
  r->set_sprite(Sprite::Create(sheet.texture, Rect(0, 0, static_cast<float>(sheet.texture->width()),
                                                   static_cast<float>(sheet.texture->height())),
                               {0.5f, 0.5f}, ppu));
  r->set_sortingOrder(order);
  return r;
}

class ScreenCaptureTest : public UiTest {
 protected:
  Ref<Image> MakeImage(const std::string& name, const Ref<Transform>& parent, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 size, Vector2 position, Color colour) {
    auto rt = MakeRect(name, parent, anchorMin, anchorMax, size);
    rt->set_pivot(anchorMin == anchorMax ? anchorMin : Vector2(0.5f, 0.5f));
    rt->set_anchoredPosition(position);
    auto image = rt->game_object()->AddComponent<Image>();
    image->set_color(colour);
    return image;
  }
  // A translucent sprite in the world and a half-transparent box on the canvas.
  void HeroAndHalfBox() {
    hero_sheet_ = PngTexture(16, 16, [](int x, int y) {
      return Color32(static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 90, 200);
    });
    GameObject::Create("Hero")->AddComponent<SpriteRenderer>()->set_sprite(
        Sprite::Create(hero_sheet_.texture, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 4.0f));
    Box("Half", canvas_go_->transform(), 10, 10, Color(0.2f, 0.4f, 0.6f, 0.5f));
  }
  asset_files::ImageAssets hero_sheet_;
  Ref<Image> FullScreen(const Color& colour) {
    return MakeImage("Back", canvas_go_->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, colour);
  }
  // A 100 x 100 image with its lower-left corner at (x, y) pixels.
  Ref<Image> Box(const std::string& name, const Ref<Transform>& parent, float x, float y,
                 Color colour, Vector2 size = {100, 100}) {
    return MakeImage(name, parent, {0, 0}, {0, 0}, size, {x, y}, colour);
  }
  RgbaImage Render() {
    Canvas::ForceUpdateCanvases();
    return ScreenCapture::RenderFrame();
  }
  Ref<Camera> OrthographicCamera() {
    auto go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({0, 0, -10});
    auto camera = go->AddComponent<Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5);
    camera->set_clearFlags(CameraClearFlags::SolidColor);
    camera->set_backgroundColor(Color::white());
    return camera;
  }
};

TEST_F(ScreenCaptureTest, ImagesLandOnTheirRectsInTheFileWrittenAtTheEndOfTheFrame) {
  FullScreen(Color::red());
  Box("Green", canvas_go_->transform(), 200, 100, Color::green());
  const auto path = tempDir() / "shot.png";
  ScreenCapture::CaptureScreenshot(path.string());
  EXPECT_FALSE(std::filesystem::exists(path));  // not before the frame ends
  Frame();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(ScreenCapture::pendingScreenshots().empty());
  std::string error;
  auto image = render::DecodePng(ReadFile(path), &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1024);
  ASSERT_EQ(image->height, 768);
  // The green box covers pixels 200..299 x 100..199 exactly.
  for (auto [x, y] : {std::pair{200, 100}, {299, 199}, {250, 150}})
    EXPECT_PIXEL(*image, x, y, kGreen);
  for (auto [x, y] : {std::pair{199, 150}, {300, 150}, {250, 99}, {250, 200}, {0, 0}, {1023, 767}})
    EXPECT_PIXEL(*image, x, y, kRed);
}

TEST_F(ScreenCaptureTest, AnEmptyNameIsRefusedAndNothingIsWritten) {
  ScreenCapture::CaptureScreenshot("");
  EXPECT_TRUE(ScreenCapture::pendingScreenshots().empty());
  EXPECT_TRUE(log().Contains("no file name"));
}

TEST_F(ScreenCaptureTest, MasksClipTheirChildren) {
  struct Case {
    const char* name;
    bool rect_mask;
    bool show_graphic;
  };
  for (const Case& c : {Case{"mask", false, true}, Case{"hidden mask graphic", false, false},
                        Case{"rect mask", true, true}}) {
    SCOPED_TRACE(c.name);
    auto frame = Box("Frame", canvas_go_->transform(), 300, 300, Color::red());
    if (c.rect_mask) {
      frame->game_object()->AddComponent<RectMask2D>();
    } else {
      frame->game_object()->AddComponent<Mask>()->set_showMaskGraphic(c.show_graphic);
    }
    // A larger child centred on the frame: only its middle shows.
    auto child = MakeImage("Child", frame->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300},
                           {0, 0}, Color::blue());
    child->rectTransform()->set_pivot({0.5f, 0.5f});
    const RgbaImage image = Render();
    EXPECT_PIXEL(image, 350, 350, kBlue);
    EXPECT_PIXEL(image, 300, 300, kBlue);
    EXPECT_PIXEL(image, 399, 399, kBlue);
    for (auto [x, y] : {std::pair{299, 350}, {400, 350}, {350, 299}, {350, 400}, {250, 250}})
      EXPECT_PIXEL(image, x, y, kBlack);
    GameObject::DestroyImmediate(frame->game_object());
  }
}

TEST_F(ScreenCaptureTest, CanvasGroupAlphaBlendsOverWhatIsBelow) {
  FullScreen(Color::red());
  auto group_rect = MakeRect("Group", canvas_go_->transform(), {0, 0}, {1, 1}, {0, 0});
  auto group = group_rect->game_object()->AddComponent<CanvasGroup>();
  group->set_alpha(0.5f);
  Box("Half", group_rect, 100, 100, Color::green());
  const RgbaImage image = Render();
  EXPECT_PIXEL(image, 150, 150, (Color32{128, 128, 0, 255}), 1);
  EXPECT_PIXEL(image, 50, 50, kRed);
}

TEST_F(ScreenCaptureTest, UiImageShowsItsSpritesPixels) {
  // Left half red, right half blue.
  auto sheet = PngTexture(8, 8, [](int x, int) {
    return x < 4 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
  });
  auto image = Box("Icon", canvas_go_->transform(), 0, 0, Color::white(), {200, 200});
  image->set_sprite(sheet.sprites.at(0));
  const RgbaImage out = Render();
  EXPECT_PIXEL(out, 20, 100, kRed);
  EXPECT_PIXEL(out, 180, 100, kBlue);
  // Bilinear: half way across the seam.
  EXPECT_PIXEL(out, 100, 100, (Color32{128, 0, 128, 255}), 20);
}

TEST_F(ScreenCaptureTest, SpriteRendererLandsWhereTheCameraProjectsIt) {
  auto camera = OrthographicCamera();
  auto sheet = PngTexture(32, 32, [](int x, int) {
    return x < 16 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
  });
  // 32 pixels at 32 per unit: one world unit square around its centre.
  auto sprite = Sprite::Create(sheet.texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f);
  auto go = GameObject::Create("Hero");
  go->transform()->set_position({2, 1, 0});
  auto renderer = go->AddComponent<SpriteRenderer>();
  renderer->set_sprite(sprite);
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "plain");
    renderer->set_flipX(flip);
    const RgbaImage image = Render();
    const Vector3 left = camera->WorldToScreenPoint({1.75f, 1.0f, 0});
    const Vector3 right = camera->WorldToScreenPoint({2.25f, 1.0f, 0});
    const Vector3 outside = camera->WorldToScreenPoint({2.75f, 1.0f, 0});
    const auto px = [](float v) { return static_cast<int>(v); };
    EXPECT_PIXEL(image, px(left.x), px(left.y), flip ? kBlue : kRed);
    EXPECT_PIXEL(image, px(right.x), px(right.y), flip ? kRed : kBlue);
    EXPECT_PIXEL(image, px(outside.x), px(outside.y), kWhite);  // the camera's background
  }
}

// Mirrors the camera's picture upside down while it draws and notes the steps it hears.
class MirrorSteps : public MonoBehaviour, public CameraRenderSteps {
 public:
  void OnPreCull() override {
    heard.push_back("cull");
    auto camera = GetComponent<Camera>();
    camera->ResetProjectionMatrix();
    camera->set_projectionMatrix(camera->projectionMatrix() * Matrix4x4::Scale({1.0f, -1.0f, 1.0f}));
  }
  void OnPreRender() override {
    heard.push_back(Camera::current() ? "render with the camera current" : "render");
    GL::set_invertCulling(true);
  }
  void OnPostRender() override {
    heard.push_back("after");
    GL::set_invertCulling(false);
  }
  std::vector<std::string> heard;
};

TEST_F(ScreenCaptureTest, TheCamerasOwnStepsFrameItsDrawingAndAProjectionSetBeforeCullingHolds) {
  auto camera = OrthographicCamera();
  auto sheet = PngTexture(32, 32, [](int, int) { return Color32{255, 0, 0, 255}; });
  auto go = GameObject::Create("Hero");
  go->transform()->set_position({2, 1, 0});
  go->AddComponent<SpriteRenderer>()->set_sprite(Sprite::Create(sheet.texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f));
  const Vector3 above = camera->WorldToScreenPoint({2, 1, 0});
  const Vector3 below = camera->WorldToScreenPoint({2, -1, 0});
  const auto px = [](float v) { return static_cast<int>(v); };
  const RgbaImage plain = Render();
  EXPECT_PIXEL(plain, px(above.x), px(above.y), kRed);
  EXPECT_PIXEL(plain, px(below.x), px(below.y), kWhite);

  auto steps = camera->gameObject()->AddComponent<MirrorSteps>();
  const RgbaImage mirrored = Render();
  EXPECT_PIXEL(mirrored, px(above.x), px(above.y), kWhite);
  EXPECT_PIXEL(mirrored, px(below.x), px(below.y), kRed);
  EXPECT_EQ(steps->heard, (std::vector<std::string>{"cull", "render with the camera current", "after"}));
  EXPECT_FALSE(GL::invertCulling());
  EXPECT_FALSE(Camera::current()) << "only while it draws";

  steps->set_enabled(false);
  steps->heard.clear();
  Render();
  EXPECT_TRUE(steps->heard.empty()) << "a disabled behaviour hears nothing";
}

TEST_F(ScreenCaptureTest, MeshesAndLinesAreDrawnThroughTheCamera) {
  auto camera = OrthographicCamera();
  auto mesh_go = GameObject::Create("Triangle");
  auto mesh = Object::New<Mesh>();
  mesh->set_vertices({{-4, -4, 0}, {-2, -4, 0}, {-4, -2, 0}});
  mesh->set_triangles({0, 1, 2});
  mesh->set_colors({Color::green(), Color::green(), Color::green()});
  mesh_go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  auto mesh_renderer = mesh_go->AddComponent<MeshRenderer>();
  auto material = Object::New<Material>(Shader::Find("Unlit/Color"));
  material->set_color(Color(1, 1, 1, 1));
  mesh_renderer->set_sharedMaterial(material);

  auto line_go = GameObject::Create("Line");
  auto line = line_go->AddComponent<LineRenderer>();
  line->SetPositions({{0, 3, 0}, {4, 3, 0}});
  line->set_startWidth(0.5f);
  line->set_endWidth(0.5f);
  line->set_startColor(Color::blue());
  line->set_endColor(Color::blue());

  const RgbaImage image = Render();
  const auto at = [&](Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return At(image, static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_TRUE(Near(at({-3.5f, -3.5f, 0}), kGreen)) << at({-3.5f, -3.5f, 0});
  EXPECT_TRUE(Near(at({-2.5f, -2.5f, 0}), kWhite))
      << at({-2.5f, -2.5f, 0});  // beyond the hypotenuse
  EXPECT_TRUE(Near(at({2, 3, 0}), kBlue)) << at({2, 3, 0});
  EXPECT_TRUE(Near(at({2, 3.15f, 0}), kBlue)) << at({2, 3.15f, 0});  // inside half the width
  EXPECT_TRUE(Near(at({2, 3.4f, 0}), kWhite)) << at({2, 3.4f, 0});
}

TEST_F(ScreenCaptureTest, TextIsDarkOnlyInsideItsCharacterQuads) {
  FullScreen(Color::white());
  auto rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, {300, 100});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({100, 100});
  auto text = rt->game_object()->AddComponent<Text>();
  text->set_font(Object::New<Font>("Arial", 14));
  text->set_fontSize(60);
  text->set_color(Color::black());
  text->set_text("Hi");
  const RgbaImage image = Render();

  // The character quads on screen (overlay: world x, y are pixels).
  std::vector<Rect> quads;
  const auto& verts = text->canvasRenderer()->vertices();
  const Matrix4x4 m = text->transform()->localToWorldMatrix();
  for (size_t i = 0; i + 3 < verts.size(); i += 4) {
    Rect r = Rect::MinMaxRect(1e9f, 1e9f, -1e9f, -1e9f);
    for (size_t k = 0; k < 4; ++k) {
      const Vector3 p = m.MultiplyPoint3x4(verts[i + k].position);
      r = Rect::MinMaxRect(std::min(r.xMin(), p.x), std::min(r.yMin(), p.y),
                           std::max(r.xMax(), p.x), std::max(r.yMax(), p.y));
    }
    if (r.width > 0 && r.height > 0) quads.push_back(r);
  }
  ASSERT_EQ(quads.size(), 2u);
  std::vector<int> dark_in(quads.size(), 0);
  int dark_outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (At(image, x, y).r >= 128) continue;
      bool inside = false;
      for (size_t q = 0; q < quads.size(); ++q) {
        if (quads[q].Contains(Vector2(x + 0.5f, y + 0.5f))) {
          ++dark_in[q];
          inside = true;
        }
      }
      if (!inside) ++dark_outside;
    }
  }
  EXPECT_EQ(dark_outside, 0);
  for (size_t q = 0; q < quads.size(); ++q) EXPECT_GT(dark_in[q], 100) << "character " << q;
}

// The text report names each drawn text by its object path and measures its glyphs against
// what lay under them: a dark grey over white passes 4.5:1, a light grey does not, and a text
// clipped off the screen changes no pixel.
TEST_F(ScreenCaptureTest, TheTextReportMeasuresEachTextAgainstItsBackground) {
  FullScreen(Color::white());
  auto label = [&](const char* name, float y, Color colour) {
    auto rt = MakeRect(name, canvas_go_->transform(), {0, 0}, {0, 0}, {300, 80});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({50, y});
    auto text = rt->game_object()->AddComponent<Text>();
    text->set_font(Object::New<Font>("Arial", 14));
    text->set_fontSize(48);
    text->set_color(colour);
    text->set_text("Round 1");
    return text;
  };
  label("Dark", 50, Color(0.2f, 0.2f, 0.2f, 1));
  label("Pale", 200, Color(0.8f, 0.8f, 0.8f, 1));
  label("Gone", 5000, Color::black());
  Render();
  const auto& texts = ScreenCapture::lastTexts();
  ASSERT_EQ(texts.size(), 2u);  // the one off the screen covers no pixel box
  const std::string root = canvas_go_->name() + "/";
  EXPECT_EQ(texts[0].path, root + "Dark");
  EXPECT_EQ(texts[0].text, "Round 1");
  EXPECT_GT(texts[0].pixels, 100);
  EXPECT_GT(texts[0].contrast, 4.5);
  EXPECT_GT(texts[0].backgroundColor.r, 0.99f);  // what lay under it: the white
  EXPECT_EQ(texts[1].path, root + "Pale");
  EXPECT_LT(texts[1].contrast, 4.5);
  EXPECT_GT(texts[1].contrast, 1.0);
  EXPECT_GE(texts[0].x0, 50);
  EXPECT_LE(texts[0].x1, 350);
}

// The contrast ratio is the usual legibility ratio: 21 for black on white, 1 for a colour on
// itself, symmetric, and 4.5 for the grey that just reads on white.
TEST(ContrastRatio, IsTheLegibilityRatioOfTwoColours) {
  EXPECT_NEAR(ScreenCapture::ContrastRatio(Color(0, 0, 0, 1), Color(1, 1, 1, 1)), 21.0, 1e-9);
  EXPECT_NEAR(ScreenCapture::ContrastRatio(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 1)), 1.0, 1e-9);
  const double grey = ScreenCapture::ContrastRatio(Color(0.466f, 0.466f, 0.466f, 1), Color(1, 1, 1, 1));
  EXPECT_NEAR(grey, 4.5, 0.05);
  EXPECT_EQ(grey, ScreenCapture::ContrastRatio(Color(1, 1, 1, 1), Color(0.466f, 0.466f, 0.466f, 1)));
}

TEST_F(ScreenCaptureTest, WithoutTheFontTextIsLeftOutWithOneWarning) {
  FullScreen(Color::white());
  auto rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, {300, 100});
  auto text = rt->game_object()->AddComponent<Text>();
  text->set_font(Object::New<Font>("Arial", 40));
  text->set_color(Color::black());
  text->set_text("Hello");
  ScreenCapture::SetFontFolder((tempDir() / "no-fonts").string());
  const RgbaImage image = Render();
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 7)
      ASSERT_TRUE(Near(At(image, x, y), kWhite)) << x << "," << y;
  }
  EXPECT_EQ(log().Count(LogType::Warning), 1u);
  EXPECT_TRUE(log().Contains(LogType::Warning, "cannot read the font"));
}

TEST_F(ScreenCaptureTest, AFailedWriteIsReportedAndLogged) {
  // Its folder is a file: no write can succeed.
  std::ofstream(tempDir() / "taken") << "x";
  const auto path = tempDir() / "taken" / "shot.png";
  std::string error;
  EXPECT_FALSE(ScreenCapture::WriteScreenshot(path.string(), &error));
  EXPECT_FALSE(error.empty());
  ScreenCapture::CaptureScreenshot(path.string());
  Frame();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(log().Contains(LogType::Error, "not written"));
}

TEST_F(ScreenCaptureTest, TheSameStateGivesTheSameBytes) {
  OrthographicCamera();
  HeroAndHalfBox();
  auto rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, {300, 60});
  rt->set_pivot({0, 0});
  auto text = rt->game_object()->AddComponent<Text>();
  text->set_font(Object::New<Font>("Arial", 24));
  text->set_text("Same bytes");
  Canvas::ForceUpdateCanvases();
  std::string error;
  const std::string first = ScreenCapture::EncodeFrame(&error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(first, ScreenCapture::EncodeFrame());
}

// The world's leading sprites that stay the same are drawn once and kept while a sprite in front
// moves: each change of the camera, a kept layer's sprite or its colour shows where it must, and
// every frame is the one drawn whole from the same state.
TEST_F(ScreenCaptureTest, KeptWorldLayersFollowTheCameraTheirSpriteAndTheirColour) {
  auto camera = OrthographicCamera();
  auto gradient = GradientSheet();
  auto blue = PngTexture(8, 8, [](int, int) { return Color32{0, 0, 255, 255}; });
  // The sky over the left part of the view, a floor strip under it, a fighter in front.
  const auto layer = WholeSheetSprite;
  auto sky = layer("Sky", gradient, {-2, 1, 0}, 4.0f, 0);
  layer("Floor", gradient, {-2, -3, 0}, 8.0f, 1);
  auto fighter = layer("Fighter", hero_sheet_ = PngTexture(16, 16, [](int x, int y) {
    return Color32(200, static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 180);
  }), {3, 0, 0}, 8.0f, 2);
  int step = 0;
  auto next = [&] {
    fighter->transform()->set_position({3.0f - 0.25f * static_cast<float>(++step % 8), 0.0f, 0.0f});
    return Render();
  };
  // The frame drawn with what was kept, and drawn whole from the same state: the same picture.
  auto same_as_whole = [&](const RgbaImage& kept) {
    ScreenCapture::ForgetKeptLayers();
    const RgbaImage whole = Render();
    EXPECT_EQ(ScreenCapture::keptWorldItems(), 0u);
    EXPECT_TRUE(kept.pixels == whole.pixels) << "step " << step;
  };
  // Two frames to keep the layers again, then one drawn from them.
  auto steady = [&] {
    next();
    next();
    RgbaImage kept = next();
    EXPECT_EQ(ScreenCapture::keptWorldItems(), 2u) << "the sky and the floor come from what was kept";
    same_as_whole(kept);
    return kept;
  };
  const Vector3 in_sky = camera->WorldToScreenPoint({-3.0f, 2.0f, 0});
  const int x = static_cast<int>(in_sky.x), y = static_cast<int>(in_sky.y);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the camera moves", [&] { camera->transform()->set_position({0.5f, 0.25f, -10}); }},
      {"the sky's sprite", [&] { sky->set_sprite(Sprite::Create(blue.texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 1.0f)); }},
      {"the sky's colour", [&] { sky->set_color(Color(1.0f, 0.2f, 0.2f, 1.0f)); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const Color32 before = At(steady(), x, y);
    change.apply();
    const RgbaImage changed = next();
    EXPECT_FALSE(Near(before, At(changed, x, y), 4)) << "the sky's pixel stays " << before;
    same_as_whole(changed);
    EXPECT_TRUE(Near(At(steady(), x, y), At(changed, x, y), 0));
  }
}

// A frame draws again only where some sprite, mesh or graphic differs from the last frame: after
// each change the picture is the one drawn whole from the same state, changed where the change
// shows, and drawn again over no more than the change's box (nothing at all for no change).
TEST_F(ScreenCaptureTest, AFrameIsDrawnAgainOnlyWhereItChangedAndComesOutAsDrawnWhole) {
  auto camera = OrthographicCamera();
  auto gradient = GradientSheet();
  auto blue = PngTexture(8, 8, [](int, int) { return Color32{0, 0, 255, 255}; });
  const auto sprite = WholeSheetSprite;
  auto sky = sprite("Sky", gradient, {-2, 1, 0}, 4.0f, 0);
  auto fighter = sprite("Fighter", hero_sheet_ = PngTexture(16, 16, [](int x, int y) {
    return Color32(200, static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 180);
  }), {3, 0, 0}, 8.0f, 2);
  // A body the fight builds again every frame, a triangle mesh.
  auto body_go = GameObject::Create("Body");
  auto body = Object::New<Mesh>();
  const auto body_at = [](float x) { return std::vector<Vector3>{{x, -4, 0}, {x + 2, -4, 0}, {x, -2, 0}}; };
  body->SetVertices(body_at(-4));
  body->set_triangles({0, 1, 2});
  body->set_colors({Color::green(), Color::green(), Color::green()});
  body_go->AddComponent<MeshFilter>()->set_sharedMesh(body);
  body_go->AddComponent<MeshRenderer>()->set_sharedMaterial(Object::New<Material>(Shader::Find("Unlit/Color")));
  body_go->GetComponent<MeshRenderer>()->set_sortingOrder(1);
  // A panel the fighter passes under, a bar over it and a label.
  auto panel = Box("Panel", canvas_go_->transform(), 20, 20, Color(0.1f, 0.3f, 0.2f, 0.7f), {300, 80});
  auto bar = Box("Bar", panel->transform(), 10, 10, Color::red(), {120, 20});
  auto label_rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, {200, 40});
  label_rt->set_pivot({0, 0});
  label_rt->set_anchoredPosition({400, 300});
  auto label = label_rt->game_object()->AddComponent<Text>();
  label->set_font(Object::New<Font>("Arial", 24));
  label->set_color(Color::black());
  label->set_text("Round 1");
  const size_t all = static_cast<size_t>(Screen::width()) * static_cast<size_t>(Screen::height());

  // Drawn as it stands, then again whole from the same state: the same picture.
  auto drawn_as_whole = [&](const char* what) {
    const RgbaImage image = Render();
    const size_t redrawn = ScreenCapture::redrawnPixels();
    const std::vector<ScreenCapture::TextReport> texts = ScreenCapture::lastTexts();
    ScreenCapture::ForgetKeptLayers();
    const RgbaImage whole = Render();
    EXPECT_EQ(ScreenCapture::redrawnPixels(), all);
    EXPECT_TRUE(image.pixels == whole.pixels) << what;
    EXPECT_EQ(texts.size(), ScreenCapture::lastTexts().size()) << what;
    for (size_t i = 0; i < texts.size() && i < ScreenCapture::lastTexts().size(); ++i) {
      EXPECT_EQ(texts[i].text, ScreenCapture::lastTexts()[i].text) << what;
      EXPECT_EQ(texts[i].pixels, ScreenCapture::lastTexts()[i].pixels) << what;
    }
    // Two frames more, so the next change starts from frames built on the last.
    Render();
    Render();
    return std::make_pair(image, redrawn);
  };
  const RgbaImage first = drawn_as_whole("the first frame").first;

  struct Spot {
    int x = 0, y = 0;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    Spot shows;   // a pixel the change must show at (bottom-left origin); (0, 0): some pixel
    bool whole;         // the whole frame draws again
    size_t most;        // else at most this many pixels (0: none, the picture stands)
  };
  const auto in_view = [&](Vector3 world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return Spot{static_cast<int>(p.x), static_cast<int>(p.y)};
  };
  const Change changes[] = {
      {"the fighter moves", [&] { fighter->transform()->set_position({2.0f, 0.0f, 0.0f}); }, in_view({2.0f, 0.0f, 0.0f}),
       false, all / 4},
      {"the fighter's colour", [&] { fighter->set_color(Color(0.2f, 1.0f, 0.2f, 1.0f)); }, in_view({2.0f, 0.0f, 0.0f}),
       false, all / 4},
      {"the bar's colour", [&] { bar->set_color(Color::blue()); }, {90, 40}, false, all / 8},
      {"the bar moves", [&] { bar->rectTransform()->set_anchoredPosition({150, 40}); }, {200, 70}, false, all / 8},
      {"the label's text", [&] { label->set_text("Round 2 - fight"); }, {0, 0}, false, all / 8},
      {"the sky's sprite",
       [&] { sky->set_sprite(Sprite::Create(blue.texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 1.0f)); },
       in_view({-3.0f, 2.0f, 0.0f}), false, all},
      {"the sky's colour", [&] { sky->set_color(Color(1.0f, 0.2f, 0.2f, 1.0f)); }, in_view({-3.0f, 2.0f, 0.0f}), false,
       all},
      {"the body built again as it was", [&] { body->SetVertices(body_at(-4)); }, {}, false, 0},
      {"the body built where it moved", [&] { body->SetVertices(body_at(-1)); }, in_view({-0.5f, -3.5f, 0.0f}), false,
       all / 4},
      {"the camera moves", [&] { camera->transform()->set_position({0.5f, 0.25f, -10}); }, {0, 0}, true, all},
  };
  RgbaImage before = first;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    const auto [after, redrawn] = drawn_as_whole(change.what);
    if (!change.whole && change.most == 0) {
      EXPECT_EQ(redrawn, 0u);
      EXPECT_TRUE(before.pixels == after.pixels);
      continue;
    }
    if (change.shows.x > 0 || change.shows.y > 0)
      EXPECT_FALSE(Near(At(before, change.shows.x, change.shows.y), At(after, change.shows.x, change.shows.y), 2));
    else
      EXPECT_FALSE(before.pixels == after.pixels);
    if (change.whole) {
      EXPECT_EQ(redrawn, all);
    } else {
      EXPECT_GT(redrawn, 0u);
      EXPECT_LE(redrawn, change.most);
    }
    // Nothing changed since: nothing is drawn again, and the picture stands.
    EXPECT_TRUE(Render().pixels == after.pixels);
    EXPECT_EQ(ScreenCapture::redrawnPixels(), 0u);
    before = after;
  }
}

// A small fight, frame after frame, as a window draws it: the far hills move a fraction of a pixel
// with each step of the walk while a tint over the fighter is rebuilt every frame, the pillars turn
// see-through, the pause panel's shade comes over all of it, and the window changes size. Every
// frame drawn on the last one is the frame drawn whole from the same state; a layer that moved is
// never put back from where it was kept before it moved.
TEST_F(ScreenCaptureTest, AFightFrameByFrameUnderThePausePanelComesOutAsEachFrameDrawnWhole) {
  Screen::SetResolution(320, 180, true);
  OrthographicCamera();
  auto sheet = [](int w, int h, const std::function<Color32(int, int)>& colour) { return PngTexture(w, h, colour); };
  auto sky_sheet = sheet(32, 16, [](int x, int y) {
    return Color32(static_cast<std::uint8_t>(60 + x * 4), static_cast<std::uint8_t>(90 + y * 8), 200, 255);
  });
  // Hills: opaque under a zigzag ridge, clear above it, so their edges blend with the sky.
  auto hills_sheet = sheet(64, 16, [](int x, int y) {
    const int ridge = 4 + std::abs(x % 16 - 8);
    return y < ridge ? Color32(40, 70, 50, 255) : Color32(40, 70, 50, 0);
  });
  auto pillar_sheet = sheet(4, 16, [](int x, int) { return Color32(220, 220, static_cast<std::uint8_t>(180 + x * 10), 255); });
  auto fighter_sheet = sheet(8, 16, [](int x, int y) {
    return Color32(30, static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(120 + y * 8), (x + y) % 5 ? 255 : 0);
  });
  auto sprite = [&](const char* name, const asset_files::ImageAssets& s, Vector3 at, float ppu, int order) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(at);
    auto r = go->AddComponent<SpriteRenderer>();
    r->set_sprite(Sprite::Create(s.texture, Rect(0, 0, static_cast<float>(s.texture->width()),
                                                 static_cast<float>(s.texture->height())),
                                 {0.5f, 0.5f}, ppu));
    r->set_sortingOrder(order);
    return r;
  };
  sprite("Sky", sky_sheet, {0, 0, 0}, 1.5f, 0);
  auto hills = sprite("Hills", hills_sheet, {0, -0.5f, 0}, 3.5f, 1);
  // The fighter's tint: a mesh the fight builds again every frame, breathing as it goes.
  auto tint_go = GameObject::Create("Tint");
  auto tint_mesh = Object::New<Mesh>();
  const auto tint_quad = [](int step) {
    const float top = 0.5f + 0.05f * static_cast<float>(step % 2);
    return std::vector<Vector3>{{-2.5f, -2.5f, 0}, {-0.5f, -2.5f, 0}, {-0.5f, top, 0}, {-2.5f, top, 0}};
  };
  tint_mesh->SetVertices(tint_quad(0));
  tint_mesh->set_triangles({0, 1, 2, 2, 3, 0});
  tint_mesh->set_colors(std::vector<Color>(4, Color(1.0f, 0.3f, 0.2f, 0.35f)));
  tint_go->AddComponent<MeshFilter>()->set_sharedMesh(tint_mesh);
  tint_go->AddComponent<MeshRenderer>()->set_sharedMaterial(Object::New<Material>(Shader::Find("Unlit/Color")));
  tint_go->GetComponent<MeshRenderer>()->set_sortingOrder(2);
  std::vector<Ref<SpriteRenderer>> pillars;
  for (int i = 0; i < 4; ++i) pillars.push_back(sprite("Pillar", pillar_sheet, {-6.0f + 4.0f * static_cast<float>(i), -2.5f, 0}, 3.0f, 3));
  auto fighter = sprite("Fighter", fighter_sheet, {-1.5f, -1.5f, 0}, 4.0f, 4);
  auto shade = FullScreen(Color(0.0f, 0.0f, 0.1f, 0.55f));
  auto panel = Box("Panel", canvas_go_->transform(), 100, 40, Color(0.2f, 0.3f, 0.4f, 0.9f), {120, 100});

  // Step by step: two steady frames, the walk (hills a fraction of a pixel further each step, the
  // pillars see-through from the third), then paused; the tint breathes until step 10, then the
  // frame is still; then the window is made larger for one frame and small again.
  constexpr int kSteps = 14, kWalk = 2, kPause = 7, kStill = 10, kLarger = 12;
  const auto apply = [&](int step) {
    Screen::SetResolution(step == kLarger ? 480 : 320, step == kLarger ? 270 : 180, true);
    const int walked = std::clamp(step - kWalk + 1, 0, kPause - kWalk);
    hills->transform()->set_position({-0.03f * static_cast<float>(walked), -0.5f, 0});
    fighter->transform()->set_position({-1.5f + 0.1f * static_cast<float>(walked), -1.5f, 0});
    for (auto& p : pillars) p->set_color(Color(1, 1, 1, walked >= 3 ? 0.5f : 1.0f));
    shade->gameObject()->SetActive(step >= kPause);
    panel->gameObject()->SetActive(step >= kPause);
    tint_mesh->SetVertices(tint_quad(std::min(step, kStill)));
  };
  const size_t all = 320u * 180u;
  std::vector<RgbaImage> drawn;
  std::vector<size_t> redrawn;
  ScreenCapture::ForgetKeptLayers();
  for (int step = 0; step < kSteps; ++step) {
    apply(step);
    drawn.push_back(Render());
    redrawn.push_back(ScreenCapture::redrawnPixels());
  }
  EXPECT_TRUE(std::any_of(redrawn.begin(), redrawn.end(), [&](size_t n) { return n > 0 && n < all; }))
      << "no frame was drawn only where it changed";
  for (int step = 0; step < kSteps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    apply(step);
    ScreenCapture::ForgetKeptLayers();
    const RgbaImage whole = Render();
    ASSERT_EQ(whole.pixels.size(), drawn[static_cast<size_t>(step)].pixels.size());
    size_t off = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) off += whole.pixels[i] != drawn[static_cast<size_t>(step)].pixels[i];
    EXPECT_EQ(off, 0u) << "channels off after " << redrawn[static_cast<size_t>(step)] << " pixels drawn again";
  }
}

// A window draws the frame straight into its texture: rows of its pitch, red or blue first; the
// bytes between rows are the texture's own and stay as they were.
TEST_F(ScreenCaptureTest, TheFrameGoesIntoTheCallersRowsInEitherByteOrder) {
  OrthographicCamera();
  HeroAndHalfBox();
  const RgbaImage expected = Render();
  ASSERT_FALSE(expected.empty());
  const size_t row = static_cast<size_t>(expected.width) * 4, pitch = row + 12;
  for (const auto order : {ScreenCapture::PixelOrder::kRgba, ScreenCapture::PixelOrder::kBgra}) {
    const bool bgra = order == ScreenCapture::PixelOrder::kBgra;
    std::vector<std::uint8_t> rows(pitch * static_cast<size_t>(expected.height), 0xAB);
    ASSERT_TRUE(ScreenCapture::RenderFrame(rows.data(), pitch, order));
    int wrong = 0, pad_touched = 0;
    for (int y = 0; y < expected.height; ++y) {
      const std::uint8_t* got = &rows[static_cast<size_t>(y) * pitch];
      for (int x = 0; x < expected.width; ++x) {
        const std::uint8_t* want = expected.at(x, y);
        const std::uint8_t* p = got + static_cast<size_t>(x) * 4;
        wrong += p[bgra ? 2 : 0] != want[0] || p[1] != want[1] || p[bgra ? 0 : 2] != want[2] || p[3] != 255;
      }
      for (size_t i = row; i < pitch; ++i) pad_touched += got[i] != 0xAB;
    }
    EXPECT_EQ(wrong, 0) << (bgra ? "blue first" : "red first");
    EXPECT_EQ(pad_touched, 0) << (bgra ? "blue first" : "red first");
  }
  EXPECT_FALSE(ScreenCapture::RenderFrame(nullptr, pitch, ScreenCapture::PixelOrder::kRgba));
}

TEST(PngCodecTest, RoundTripsAndRefusesDamagedOrHugeFiles) {
  RgbaImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  const std::string png = render::EncodePng(image, true);
  auto back = render::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, image.pixels);

  // A valid header that claims 100000 x 100000 pixels.
  std::string huge = png;
  const auto put32 = [&](size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
      huge[at + static_cast<size_t>(k)] = static_cast<char>((v >> (24 - 8 * k)) & 0xff);
  };
  put32(16, 100000);
  put32(20, 100000);
  // Its checksum mended, so only the size is wrong.
  put32(29,
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17)));
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  for (const Case& c : {Case{"empty", "", "not a readable PNG"},
                        Case{"not a png", "hello world, not an image", "not a readable PNG"},
                        Case{"truncated", png.substr(0, png.size() - 20), "damaged PNG"},
                        Case{"too large", huge, "too large: 100000x100000"}}) {
    std::string error;
    EXPECT_FALSE(render::DecodePng(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}


// A scene of everything the renderer draws (world sprites turned, scaled, flipped and tinted
// through an orthographic and a perspective camera, a full-screen translucent layer, a mesh and a
// line; on the canvas a nine-slice, a filled image, masks inside masks, a rect clip, a canvas
// group and text in three sizes and styles) matches its committed picture within the picture
// tests' tolerance. RIPOSTE_UPDATE_GOLDEN=1 writes the pictures again.
class VariedSceneTest : public ScreenCaptureTest {
 protected:
  static Ref<Sprite> SpriteOf(const asset_files::ImageAssets& sheet, int w, int h, float ppu) {
    return Sprite::Create(sheet.texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, ppu);
  }
  static Ref<SpriteRenderer> WorldSprite(const std::string& name, const Ref<Sprite>& sprite, Vector3 position,
                                         Vector3 euler, Vector3 scale, int order) {
    auto go = GameObject::Create(name);
    go->transform()->set_position(position);
    go->transform()->set_rotation(Quaternion::Euler(euler.x, euler.y, euler.z));
    go->transform()->set_localScale(scale);
    auto renderer = go->AddComponent<SpriteRenderer>();
    renderer->set_sprite(sprite);
    renderer->set_sortingOrder(order);
    return renderer;
  }
  Ref<Text> Label(const std::string& name, const Ref<Transform>& parent, Vector2 at, Vector2 size, int font_size,
                  FontStyle style, Color colour, const std::string& shown) {
    auto rt = MakeRect(name, parent, {0, 0}, {0, 0}, size);
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition(at);
    auto text = rt->game_object()->AddComponent<Text>();
    text->set_font(Object::New<Font>("Arial", 14));
    text->set_fontSize(font_size);
    text->set_fontStyle(style);
    text->set_color(colour);
    text->set_text(shown);
    return text;
  }

  void BuildScene(bool perspective) {
    auto camera = OrthographicCamera();
    camera->set_backgroundColor(Color(0.12f, 0.14f, 0.22f, 1.0f));
    if (perspective) {
      camera->set_orthographic(false);
      camera->set_fieldOfView(60.0f);
    }
    // A sky of soft colours, more transparent towards the top, stretched over the whole view.
    auto sky = PngTexture(64, 32, [](int x, int y) {
      return Color32(static_cast<std::uint8_t>(60 + x * 3), static_cast<std::uint8_t>(90 + y * 4), 200,
                     static_cast<std::uint8_t>(250 - y * 6));
    });
    WorldSprite("Sky", SpriteOf(sky, 64, 32, 4.0f), {0, 0, 2}, {0, 0, 0}, {1.0f, 0.7f, 1}, -10);
    auto floor = PngTexture(50, 8, [](int x, int y) {
      return Color32(static_cast<std::uint8_t>(120 + (x % 5) * 20), static_cast<std::uint8_t>(80 + y * 10), 40, 255);
    });
    WorldSprite("Floor", SpriteOf(floor, 50, 8, 4.0f), {0, -4, 0}, {0, 0, 0}, {1.2f, 1.0f, 1}, -5);
    // A round figure with soft edges and holes of no alpha.
    auto round = PngTexture(16, 16, [](int x, int y) {
      const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
      const std::uint8_t a = d > 60 ? 0 : (d > 40 ? 120 : 255);
      return Color32(static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(255 - y * 12), 90, a);
    });
    auto hero = WorldSprite("Hero", SpriteOf(round, 16, 16, 8.0f), {-2.5f, 0.5f, 0}, {0, 0, 30}, {2.5f, 1.5f, 1}, 0);
    hero->set_flipX(true);
    hero->set_color(Color(1.0f, 0.8f, 0.6f, 0.9f));
    WorldSprite("Turned", SpriteOf(round, 16, 16, 8.0f), {2.5f, 0.5f, 0}, {0, 50, 0}, {2, 2, 1}, 1);
    auto mesh_go = GameObject::Create("Triangle");
    auto mesh = Object::New<Mesh>();
    mesh->set_vertices({{-5, -3, 0}, {-3, -3, 0}, {-4, -1, 0}});
    mesh->set_triangles({0, 1, 2});
    mesh->set_colors({Color::red(), Color::green(), Color(0, 0, 1, 0.5f)});
    mesh_go->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
    mesh_go->AddComponent<MeshRenderer>()->set_sortingOrder(2);
    auto line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{1, 3, 0}, {4, 2, 0}, {5, 3.5f, 0}});
    line->set_startWidth(0.3f);
    line->set_endWidth(0.1f);
    line->set_startColor(Color::yellow());
    line->set_endColor(Color(0, 1, 1, 0.4f));
    line->set_sortingOrder(3);

    // The canvas.
    auto frame = PngTexture(24, 24, [](int x, int y) {
      const bool edge = x < 6 || y < 6 || x >= 18 || y >= 18;
      return edge ? Color32(230, 200, 80, 255) : Color32(40, 50, 70, 200);
    });
    auto sliced_sprite = SpriteOf(frame, 24, 24, 100.0f);
    sliced_sprite->set_border({8, 8, 8, 8});
    auto sliced = Box("Panel", canvas_go_->transform(), 40, 520, Color::white(), {320, 140});
    sliced->set_sprite(sliced_sprite);
    sliced->set_type(Image::Type::Sliced);
    Label("Title", sliced->transform(), {16, 40}, {300, 60}, 40, FontStyle::Bold, Color::white(), "Round 2");
    auto filled = Box("Meter", canvas_go_->transform(), 400, 560, Color(0.3f, 0.9f, 0.4f, 1.0f), {200, 40});
    filled->set_sprite(SpriteOf(frame, 24, 24, 100.0f));
    filled->set_type(Image::Type::Filled);
    filled->set_fillMethod(Image::FillMethod::Horizontal);
    filled->set_fillAmount(0.65f);
    // A round mask around a turned picture, a rect clip inside it cutting a text.
    auto portrait = Box("Portrait", canvas_go_->transform(), 700, 480, Color::white(), {180, 180});
    portrait->set_sprite(SpriteOf(round, 16, 16, 100.0f));
    portrait->game_object()->AddComponent<Mask>()->set_showMaskGraphic(false);
    auto inside = MakeImage("Inside", portrait->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 220}, {0, 0},
                            Color::white());
    inside->set_sprite(SpriteOf(sky, 64, 32, 100.0f));
    inside->rectTransform()->set_pivot({0.5f, 0.5f});
    inside->transform()->set_localRotation(Quaternion::Euler(0, 0, 20));
    auto clip = MakeImage("Clip", portrait->transform(), {0, 0}, {0, 0}, {120, 60}, {30, 60}, Color(0, 0, 0, 0.3f));
    clip->game_object()->AddComponent<RectMask2D>();
    Label("Cut", clip->transform(), {-20, 0}, {200, 60}, 36, FontStyle::Normal, Color::yellow(), "clipped text");
    // A half-transparent group over the floor.
    auto group_rect = MakeRect("Group", canvas_go_->transform(), {0, 0}, {1, 1}, {0, 0});
    group_rect->game_object()->AddComponent<CanvasGroup>()->set_alpha(0.6f);
    Box("Shade", group_rect, 60, 60, Color(0.9f, 0.2f, 0.3f, 0.8f), {400, 90});
    Label("Small", group_rect, {70, 70}, {380, 30}, 14, FontStyle::Normal, Color::white(), "Small text, 14 px, in a group");
    Label("Slanted", group_rect, {70, 100}, {380, 40}, 28, FontStyle::Italic, Color::black(), "Slanted 28");
  }
};

// Every pixel within 2 of the committed picture.
void ExpectMatchesPicture(const RgbaImage& image, const std::string& name) {
  const std::filesystem::path golden = riposte::testing::SourceRoot() / "tests/platform/render/golden" / name;
  if (std::getenv("RIPOSTE_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(golden.parent_path());
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(golden.string(), render::EncodePng(image, false, &error), &error)) << error;
  }
  std::string error;
  const auto expected = render::DecodePng(ReadFile(golden), &error);
  ASSERT_TRUE(expected) << golden << ": " << error;
  ASSERT_EQ(expected->width, image.width);
  ASSERT_EQ(expected->height, image.height);
  int off = 0, first_x = 0, first_y = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (Near(At(image, x, y), At(*expected, x, y))) continue;
      if (off++ == 0) first_x = x, first_y = y;
    }
  }
  EXPECT_EQ(off, 0) << name << ": pixels off by more than 2, the first at " << first_x << "," << first_y << ": "
                    << At(image, first_x, first_y) << " for " << At(*expected, first_x, first_y);
}

TEST_F(VariedSceneTest, ThroughAnOrthographicCameraMatchesItsPicture) {
  BuildScene(false);
  ExpectMatchesPicture(Render(), "varied_scene_orthographic.png");
}

TEST_F(VariedSceneTest, ThroughAPerspectiveCameraMatchesItsPicture) {
  BuildScene(true);
  ExpectMatchesPicture(Render(), "varied_scene_perspective.png");
}

// Each glyph is drawn in the font's own shape inside the cell the layout gives it: a narrow 't'
// or '1' is not stretched wide, a wide 'W' is not squeezed, at a small and a large size. The
// glyphs alternate red and blue so that each one's columns can be told from its neighbours'.
TEST_F(ScreenCaptureTest, EachGlyphIsDrawnAtTheFontsOwnWidth) {
  FullScreen(Color::white());
  render::GlyphCells font;
  struct Case {
    const char* glyphs;
    int size;
  };
  for (const Case& c : {Case{"tttt", 24}, Case{"tttt", 64}, Case{"1111", 24}, Case{"1111", 64},
                        Case{"WWWW", 24}, Case{"WWWW", 64}}) {
    SCOPED_TRACE(std::string(c.glyphs) + " at " + std::to_string(c.size));
    auto rt = MakeRect("Label", canvas_go_->transform(), {0, 0}, {0, 0}, {900, 200});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({40, 300});
    auto text = rt->game_object()->AddComponent<Text>();
    text->set_font(Object::New<Font>("Arial", 14));
    text->set_fontSize(c.size);
    text->set_color(Color::white());
    const char ch = c.glyphs[0];
    text->set_text(std::string("<color=#ff0000>") + ch + "</color><color=#0000ff>" + ch +
                   "</color><color=#ff0000>" + ch + "</color><color=#0000ff>" + ch + "</color>");
    const RgbaImage image = Render();
    const auto shape = font.Shape(static_cast<char32_t>(ch), FontStyle::Normal, c.size);
    ASSERT_TRUE(shape);
    // Columns where the glyph of each colour shows: red lowers blue, blue lowers red.
    for (int which = 0; which < 2; ++which) {
      std::vector<int> columns;
      for (int x = 0; x < image.width; ++x) {
        bool shows = false;
        for (int y = 280; y < 520 && !shows; ++y) {
          const Color32 p = At(image, x, y);
          shows = which == 0 ? p.r - p.b > 24 : p.b - p.r > 24;
        }
        if (shows) columns.push_back(x);
      }
      // Two glyphs of this colour, each one run of columns.
      std::vector<std::pair<int, int>> runs;
      for (int x : columns) {
        if (runs.empty() || x > runs.back().second + 1) runs.push_back({x, x});
        runs.back().second = x;
      }
      ASSERT_EQ(runs.size(), 2u) << (which == 0 ? "red" : "blue");
      for (const auto& [x0, x1] : runs) EXPECT_NEAR(x1 - x0 + 1, shape->inkWidth, 1) << "at " << x0;
    }
    Object::DestroyImmediate(rt->game_object());
  }
}

// A line of mixed letters, digits and signs, large enough to see each shape, matches its picture.
TEST_F(VariedSceneTest, AZoomedLineOfMixedTextMatchesItsPicture) {
  FullScreen(Color(0.1f, 0.1f, 0.14f, 1));
  Label("Mixed", canvas_go_->transform(), {20, 300}, {1000, 200}, 96, FontStyle::Normal, Color::white(),
        "Ifjt 1170 W!");
  Label("Bold", canvas_go_->transform(), {20, 100}, {1000, 200}, 96, FontStyle::Bold, Color::yellow(), "rm Wj 1:4");
  ExpectMatchesPicture(Render(), "zoomed_mixed_text.png");
}
}  // namespace
}  // namespace engine::testing
