/*
 * Checks how graphics turn their rect, colour, sprite or text into a mesh, and when that mesh is
 * rebuilt. A change marks a graphic dirty, and the new vertices appear once
 * Canvas::ForceUpdateCanvases() or a whole Frame() has run, so the tests make a change, run one of
 * these and then read the mesh. The tests also cover the list of enabled canvases, the vertex
 * helper, canvas group inheritance, cross fades and the text dump of the tree. Positions in a mesh
 * are relative to the rect's pivot, here its centre, so a rect 40 wide spans -20 to 20.
 */
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/hierarchy_dump.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// The default graphic: one quad over its rect.
class Plain : public MaskableGraphic {};

// Counts the canvas group notifications it hears.
class GroupListener : public UIBehaviour {
 public:
  // Heard through the hierarchy: the listener sits on a child of the panel whose group changes.
  void OnCanvasGroupChanged() override { ++heard; }
  int heard = 0;
};

// Colours every vertex by its height: lower ones black.
class Shade : public BaseMeshEffect {
 public:
  // Runs once for a rebuild of its graphic, so calls doubles as the rebuild count that the tests
  // below compare.
  void ModifyMesh(VertexHelper& vh) override {
    ++calls;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      UIVertex v;
      vh.PopulateUIVertex(v, i);
      // PopulateUIVertex fills a separate vertex, so the colour reaches the mesh only through the
      // SetUIVertex below. In a rect 20 high the corners at y = -10 turn black and those at y = 10
      // keep the graphic's colour.
      if (v.position.y < 0) v.color = Color32(0, 0, 0, 255);
      vh.SetUIVertex(v, i);
    }
  }
  int calls = 0;
};

class GraphicTest : public UiTest {
 protected:
  // Makes a sprite of w x h pixels at 100 pixels per unit; the border, when given, is what cuts it
  // into slices. The 256 x 256 texture leaves room for the 64 x 32 sprites used here.
  Ref<Sprite> MakeSprite(float w, float h, Vector4 border = {}) {
    auto tex = Object::New<Texture2D>("sheet", 256, 256);
    auto sprite = Sprite::Create(tex, Rect(0, 0, w, h), {0.5f, 0.5f}, 100.0f);
    // The tree dump test looks for this name as "sprite=icon".
    sprite->set_name("icon");
    sprite->set_border(border);
    return sprite;
  }
};

TEST_F(GraphicTest, MeshIsRebuiltWhenDirtyAndEffectsModifyIt) {
  auto rt = MakeRect("g", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20});
  auto g = rt->gameObject()->AddComponent<Plain>();
  auto shade = rt->gameObject()->AddComponent<Shade>();
  g->set_color(Color(1, 0, 0, 1));
  EXPECT_TRUE(g->verticesDirty());
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(g->verticesDirty());
  // A reference into the graphic, read only before the next rebuild; the later checks call
  // meshVertices() again.
  const auto& v = g->meshVertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, Vector3(-20, -10, 0));  // bottom-left, then clockwise
  EXPECT_EQ(v[2].position, Vector3(20, 10, 0));
  EXPECT_EQ(v[0].color, Color32(0, 0, 0, 255));  // the effect ran after the fill
  EXPECT_EQ(v[1].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(g->meshIndices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(shade->calls, 1);

  Canvas::ForceUpdateCanvases();  // clean: no new mesh
  EXPECT_EQ(shade->calls, 1);
  rt->set_sizeDelta({80, 20});  // a rect change dirties the vertices
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(shade->calls, 2);
  EXPECT_EQ(g->meshVertices()[2].position, Vector3(40, 10, 0));
  // Nothing marks the graphic dirty by hand here: switching the effect off has to do it, or the
  // black corner would stay.
  shade->set_enabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(g->meshVertices()[0].color, Color32(255, 0, 0, 255));

  // Destroyed before the rebuild: dropped from the queue.
  g->SetVerticesDirty();
  // There is nothing to compare afterwards; the rebuild just has to get past the destroyed graphic
  // that was still queued.
  Object::DestroyImmediate(rt->gameObject());
  Canvas::ForceUpdateCanvases();
}

// Hundreds of graphics dirtied twice in a frame are each rebuilt once, and so are the few dirtied
// in the next frames, after the queue was emptied.
TEST_F(GraphicTest, EachDirtiedGraphicIsRebuiltOncePerFrame) {
  // Parallel to graphics: the same index means the same object, so shades[7] counts the rebuilds
  // of graphics[7].
  std::vector<Ref<Shade>> shades;
  std::vector<Ref<Plain>> graphics;
  for (int i = 0; i < 300; ++i) {
    auto rt = MakeRect("g", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {4, 4});
    graphics.push_back(rt->gameObject()->AddComponent<Plain>());
    shades.push_back(rt->gameObject()->AddComponent<Shade>());
  }
  Canvas::ForceUpdateCanvases();
  for (const auto& shade : shades) ASSERT_EQ(shade->calls, 1);
  for (const auto& g : graphics) g->SetVerticesDirty();
  for (const auto& g : graphics) g->SetVerticesDirty();
  Canvas::ForceUpdateCanvases();
  for (const auto& shade : shades) ASSERT_EQ(shade->calls, 2);
  for (int frame = 0; frame < 3; ++frame) {
    graphics[7]->SetVerticesDirty();
    graphics[299]->SetVerticesDirty();
    graphics[7]->SetVerticesDirty();
    Canvas::ForceUpdateCanvases();
  }
  // One first build, one for the double marking and one for each of the three frames make 5.
  // Graphic 8 was left alone in those frames and stays at 2.
  EXPECT_EQ(shades[7]->calls, 5);
  EXPECT_EQ(shades[299]->calls, 5);
  EXPECT_EQ(shades[8]->calls, 2);
}

TEST_F(GraphicTest, TheCanvasRebuildRunsInTheFrame) {
  auto rt = MakeRect("label", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50});
  auto text = rt->gameObject()->AddComponent<Text>();
  text->set_font(Object::New<Font>("f", 10));
  text->set_text("abc");
  EXPECT_TRUE(text->meshVertices().empty());
  Frame();
  // Three characters with a quad of four vertices each.
  EXPECT_EQ(text->meshVertices().size(), 12u);
  // The screen drives the root canvas from frame to frame.
  Screen::SetResolution(800, 600, true);
  Frame();
  EXPECT_FLOAT_EQ(canvasRect()->rect().width, 800);
  // Corner 1 is the top left. The centre of an 800 x 600 screen is (400, 300), and half of 200 x
  // 50 leads to (300, 325).
  EXPECT_EQ(rt->GetWorldCorners()[1], Vector3(300, 325, 0));
}

TEST_F(GraphicTest, TheFrameDrivesTheEnabledCanvasesInCreationOrder) {
  auto make = [](const char* name) {
    return GameObject::CreateWith<RectTransform>(name)->AddComponent<Canvas>();
  };
  Ref<Canvas> second = make("second");
  Ref<Canvas> third = make("third");
  // Asks for the list anew at each call, so one helper serves before and after every change. The
  // fixture's own canvas is named "Canvas" and was made first.
  auto names = [] {
    std::vector<Ref<Canvas>> list;
    Canvas::EnabledCanvases(list);
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->name());
    return out;
  };
  using Names = std::vector<std::string>;
  second->set_enabled(false);
  third->gameObject()->SetActive(false);
  EXPECT_EQ(names(), Names{"Canvas"});
  // Brought back in the reverse order, third before second, so a list kept in order of enabling
  // would fail the next check.
  third->gameObject()->SetActive(true);
  second->set_enabled(true);
  EXPECT_EQ(names(), (Names{"Canvas", "second", "third"}));

  // Only enabled canvases follow the screen.
  second->set_enabled(false);
  Screen::SetResolution(800, 600, true);
  Frame();
  EXPECT_FLOAT_EQ(canvasRect()->rect().width, 800);
  EXPECT_FLOAT_EQ(RefCast<RectTransform>(third->transform())->rect().width, 800);
  // Still the width from before the change of resolution, as the canvas was disabled when the
  // frame ran.
  EXPECT_FLOAT_EQ(RefCast<RectTransform>(second->transform())->rect().width, 1024);

  Object::DestroyImmediate(third->gameObject());
  EXPECT_EQ(names(), Names{"Canvas"});
}

TEST_F(GraphicTest, VertexHelperStreams) {
  VertexHelper vh;
  UIVertex q[4];
  // The x coordinate carries the vertex number, which lets the stream checks tell which corner
  // they got.
  for (int i = 0; i < 4; ++i) q[i].position = Vector3(static_cast<float>(i), 0, 0);
  vh.AddUIVertexQuad(q);
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 6u);
  // The quad comes out as two triangles, 0 1 2 and 2 3 0, so entry 3 is corner 2 and entry 5 is
  // corner 0 again.
  EXPECT_EQ(stream[3].position.x, 2);
  EXPECT_EQ(stream[5].position.x, 0);
  vh.AddUIVertexTriangleStream(stream);
  // The stream's six vertices are added unshared to the quad's four, and six indices to its six.
  // The first new index is therefore 4, just past the quad.
  EXPECT_EQ(vh.currentVertCount(), 10);
  EXPECT_EQ(vh.currentIndexCount(), 12);
  EXPECT_EQ(vh.indices()[6], 4);
  UIVertex v;
  // Valid indices run from 0 to 9, so 10 is the first one past the end.
  EXPECT_THROW(vh.PopulateUIVertex(v, 10), std::out_of_range);
  EXPECT_THROW(vh.SetUIVertex(v, -1), std::out_of_range);
  vh.Clear();
  EXPECT_EQ(vh.currentVertCount(), 0);
  EXPECT_EQ(UIVertex::simpleVert().normal, Vector3(0, 0, -1));
}

TEST_F(GraphicTest, ImageTypesAndNativeSize) {
  // Starts stretched over the parent, so that the check below can see SetNativeSize bring the
  // anchors together; only then does sizeDelta equal the size itself.
  auto rt = MakeRect("img", canvasRect(), {0, 0}, {1, 1}, {0, 0});
  auto img = rt->gameObject()->AddComponent<Image>();
  img->set_sprite(MakeSprite(64, 32, {8, 8, 8, 8}));
  img->SetNativeSize();
  EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
  EXPECT_EQ(rt->sizeDelta(), Vector2(64, 32));
  canvas_->set_referencePixelsPerUnit(50);  // sprite pixels per unit 100: two pixels a unit
  img->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta(), Vector2(32, 16));
  canvas_->set_referencePixelsPerUnit(100);
  // With the anchors together this makes the rect exactly 100 x 100, from -50 to 50 on both axes.
  // The vertex positions and tile counts below rest on it.
  rt->set_sizeDelta({100, 100});

  struct Case {
    Image::Type type;
    bool fillCenter;
    size_t vertices;
  };
  // Four vertices a quad: nine slices give 36, and eight without the centre give 32. Tiles are cut
  // off at the edge but still count, so 100 / 48 needs 3 columns and 100 / 16 needs 7 rows.
  const Case cases[] = {
      {Image::Type::Simple, true, 4},
      {Image::Type::Sliced, true, 36},
      {Image::Type::Sliced, false, 32},
      {Image::Type::Tiled, true, 4 * 3 * 7}};  // 48 x 16 inner tiles over 100 x 100
  for (const Case& c : cases) {
    img->set_type(c.type);
    img->set_fillCenter(c.fillCenter);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(img->meshVertices().size(), c.vertices) << static_cast<int>(c.type);
  }
  img->set_type(Image::Type::Sliced);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(img->meshVertices()[1].position,
            Vector3(-50, -42, 0));             // the bottom-left slice is 8 high
  EXPECT_FLOAT_EQ(img->preferredWidth(), 16);  // sliced: the borders

  // Filled: clamped amount, horizontal from either side, radial sectors.
  img->set_type(Image::Type::Filled);
  img->set_fillAmount(7);
  EXPECT_EQ(img->fillAmount(), 1);
  img->set_fillAmount(-1);
  EXPECT_EQ(img->fillAmount(), 0);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(img->meshVertices().empty());
  img->set_fillMethod(Image::FillMethod::Horizontal);
  img->set_fillOrigin(1);
  img->set_fillAmount(0.25f);
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(img->meshVertices().size(), 4u);
  // Origin 1 fills from the right, so a quarter of the 100 wide rect covers x from 25 to 50.
  EXPECT_FLOAT_EQ(img->meshVertices()[0].position.x, 25);
  EXPECT_FLOAT_EQ(img->meshVertices()[2].position.x, 50);
  img->set_fillMethod(Image::FillMethod::Radial360);
  // Changing the method put the origin back from 1 to 0.
  EXPECT_EQ(img->fillOrigin(), 0);
  img->set_fillAmount(0.25f);  // clockwise from the bottom: the lower-left quarter
  Canvas::ForceUpdateCanvases();
  // Start beyond any vertex, so the first one replaces them. An empty mesh would leave them as
  // they are and fail the checks.
  float min_x = 1e9f, max_x = -1e9f, max_y = -1e9f;
  for (const auto& v : img->meshVertices()) {
    min_x = std::min(min_x, v.position.x);
    max_x = std::max(max_x, v.position.x);
    max_y = std::max(max_y, v.position.y);
  }
  EXPECT_FLOAT_EQ(min_x, -50);
  EXPECT_NEAR(max_x, 0, 1e-4);
  EXPECT_NEAR(max_y, 0, 1e-4);
}

TEST_F(GraphicTest, CanvasGroupsAndCrossFades) {
  auto panel = MakeRect("panel", canvasRect());
  auto group = panel->gameObject()->AddComponent<CanvasGroup>();
  auto rt = MakeRect("g", panel);
  auto g = rt->gameObject()->AddComponent<Plain>();
  group->set_alpha(0.5f);
  group->set_alpha(2);  // clamped
  EXPECT_EQ(group->alpha(), 1);
  group->set_alpha(0.5f);
  group->set_interactable(false);
  EXPECT_FLOAT_EQ(g->canvasRenderer()->GetInheritedAlpha(), 0.5f);
  EXPECT_FALSE(CanvasGroup::InheritedInteractable(rt->game_object()));
  auto inner = rt->gameObject()->AddComponent<CanvasGroup>();
  inner->set_alpha(0.5f);
  // Alphas multiply down the tree: 0.5 of the panel times 0.5 of the inner group. Once the inner
  // group ignores its parents, its own 0.5 is left.
  EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(rt->game_object()), 0.25f);
  inner->set_ignoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::InheritedAlpha(rt->game_object()), 0.5f);
  // A change tells the group's subtree; the same value again tells no one.
  auto listener = rt->gameObject()->AddComponent<GroupListener>();
  group->set_alpha(0.25f);
  group->set_alpha(0.25f);
  group->set_alpha(-1.0f);
  group->set_alpha(0.0f);  // the clamped value again
  // From 0.5 the value changes to 0.25 and then to 0, as -1 is clamped; the two repeats are
  // silent. The listener hears both although the group beside it ignores its parents.
  EXPECT_EQ(listener->heard, 2);
  // The panel's group is still not interactable, but the inner one cuts off its influence.
  EXPECT_TRUE(CanvasGroup::InheritedInteractable(rt->game_object()));

  g->set_color(Color(1, 1, 1, 1));
  g->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 0.2f), 0.1f, true, false);
  // No frame runs between the call and this check, so the colour must be in the renderer on
  // return, despite the 0.1 duration.
  EXPECT_EQ(g->canvasRenderer()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));  // alpha untouched
  EXPECT_EQ(g->color(), Color(1, 1, 1, 1));  // the graphic's own colour stays
  g->CrossFadeAlpha(0, 0.1f, true);
  EXPECT_EQ(g->canvasRenderer()->GetColor(), Color(0.5f, 0.5f, 0.5f, 0));
  g->canvasRenderer()->set_cullTransparentMesh(true);
  // The cross fade above left the renderer's alpha at 0, which is what makes it count as
  // transparent.
  EXPECT_TRUE(g->canvasRenderer()->IsCulled());
}

TEST_F(GraphicTest, TheTreeDumpShowsRectColourSpriteAndText) {
  auto img_rt = MakeRect("Icon", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 32});
  auto img = img_rt->gameObject()->AddComponent<Image>();
  img->set_sprite(MakeSprite(64, 32));
  img->set_color(Color(1, 0, 0, 1));
  auto label_rt = MakeRect("Label", canvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20});
  auto label = label_rt->gameObject()->AddComponent<Text>();
  label->set_text("Fight!");
  // Inactive objects belong in the dump too, together with their text.
  label_rt->gameObject()->SetActive(false);
  const std::string dump = HierarchyDump::DescribeLoadedScenes();
  EXPECT_NE(
      dump.find(
          "Icon [active] RectTransform {rect=(x:-32.00, y:-16.00, width:64.00, height:32.00)"),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find("Image {colour=RGBA(255, 0, 0, 255) sprite=icon}"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find("Label [inactive]"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text=\"Fight!\""), std::string::npos) << dump;
}

}  // namespace
}  // namespace engine::testing
