/*
 * Loads arena files into scenes and checks the layers, objects, tint and variants that come out.
 * Most tests hand file texts to ServeArenas, build an ArenaScene from a name, a variant and
 * Served(), and read its members after Load; the size limits go through LoadText directly. Load
 * tries the asked name first and the default arena after it, and fails when neither can be read.
 * The particle and animation switches sit in the shared SceneSettings, so they are set before the
 * scene they should affect is loaded.
 */
#include "fight_view/arena_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "fight_view/internal/scene_names.h"
#include "platform/engine/sprite_renderer.h"
#include "scene_test_support.h"
#include "support/source_files.h"
#include "ui/images/frame_animator.h"

namespace riposte::testing {
int FuzzArenaFile(const std::uint8_t* data, std::size_t size);
}

namespace riposte {
namespace {

using ArenaSceneTest = testing::SceneTest;

// Holds a layer with a parallax, one whose type 2 makes it the fight layer with a pair of starts,
// and one with a zoom and an animation. A reading test and the mutation replay share it, so
// changing a number here moves the values expected below.
const char* kThreeLayers = R"(<arena width="1000" height="500" floor="40" wallMargin="50" color="00FF00">
  <layer parallax="0.25"><sprite name="back" width="100" height="50"/></layer>
  <layer type="2"><start x1="100" y1="0" x2="300" y2="0"/><sprite name="floor" x="10" y="20" width="200" height="100"/></layer>
  <layer zoom="1"><object type="animation" name="4frames" first="3" last="0" speed="2"/></layer>
</arena>)";

TEST_F(ArenaSceneTest, ShippedArenaReadsItsLayersStartsAndTint) {
  // The real files under assets/.
  ui::SpriteCache::ResetForTests();
  // Built without arguments, the scene asks for the default arena.
  ArenaScene scene;
  ASSERT_TRUE(scene.Load());
  EXPECT_EQ(scene.CurrentName(), SceneSettings::Current().defaultArenaName);
  EXPECT_FLOAT_EQ(scene.width, 2000.0f);
  EXPECT_FLOAT_EQ(scene.height, 768.0f);
  EXPECT_FLOAT_EQ(scene.wallMargin, 100.0f);
  EXPECT_FLOAT_EQ(scene.tint.r, 1.0f);
  EXPECT_FLOAT_EQ(scene.tint.g, 0.0f);
  EXPECT_NEAR(scene.tint.a, 0.502f, 0.001f);
  // The sky, the pillars behind the fighters, the fight's own layer.
  ASSERT_EQ(scene.Layers().size(), 3u);
  EXPECT_EQ(scene.Layers()[0]->Depth(), 0);
  EXPECT_EQ(scene.Layers()[1]->Depth(), -3);
  EXPECT_EQ(scene.Layers()[2]->Depth(), -6);
  // The fight layer is one of the listed layers, not an extra one, so the address must be the
  // same.
  EXPECT_EQ(scene.FightLayer(), scene.Layers()[2].get());
  EXPECT_TRUE(scene.Layers()[1]->zooms);
  EXPECT_FLOAT_EQ(scene.Layers()[0]->parallax, 0.5f);
  EXPECT_EQ(scene.Variants(), (std::vector<std::string>{"day", "night"}));
  const Point3 c = scene.GetStartCenter();
  EXPECT_FLOAT_EQ(c.x, 1000.0f);
  EXPECT_FLOAT_EQ(c.y, 0.0f);
  // The fight layer holds the lantern (with its spark child) and the bird.
  const auto& members = scene.FightLayer()->Members();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->Kind(), 1);  // the child comes first: its parent lies in front
  EXPECT_EQ(members[1]->Kind(), 1);
  EXPECT_EQ(members[1]->Children().size(), 1u);
  EXPECT_TRUE(members[1]->RestartOnCycle());
  EXPECT_TRUE(members[1]->HasWrap());
  EXPECT_EQ(members[2]->Kind(), 0);
  EXPECT_EQ(scene.Layers()[0]->Members().size(), 1u);  // the dust
  EXPECT_EQ(scene.Layers()[0]->Members()[0]->Kind(), 2);
}

TEST_F(ArenaSceneTest, LayersTakeDepthsKindsAndTheStartCentre) {
  ServeArenas({{"yard", kThreeLayers}});
  ArenaScene scene("yard", "", Served());
  ASSERT_TRUE(scene.Load());
  ASSERT_EQ(scene.Layers().size(), 3u);
  EXPECT_EQ(scene.Layers()[2]->Depth(), -6);
  EXPECT_EQ(scene.FightLayer(), scene.Layers()[1].get());
  const Point3 c = scene.GetStartCenter();
  // Halfway between the starts at x 100 and x 300; the half size below is 1000 / 2.
  EXPECT_FLOAT_EQ(c.x, 200.0f);
  EXPECT_FLOAT_EQ(scene.GetHalfSize().x, 500.0f);
  EXPECT_FLOAT_EQ(scene.tint.g, 1.0f);
  EXPECT_FLOAT_EQ(scene.tint.a, 1.0f);
  EXPECT_TRUE(scene.Variants().empty());
  // A sprite's y is negated and it is drawn at the element's size in scene units (its own
  // 100 x 50 pixels twice over), whatever pixels per unit the sprite has.
  EXPECT_EQ(scene.Layers()[1]->Root()->transform()->childCount(), 1);
  engine::Ref<engine::Transform> floor = scene.Layers()[1]->Root()->transform()->GetChild(0);
  EXPECT_FLOAT_EQ(floor->localPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(floor->localPosition().y, -20.0f);
  const auto floorRenderer = floor->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(floorRenderer);
  // The renderer's size depends on the sprite's pixels per unit, so it is multiplied by the scale
  // before it is compared with the element's 200 x 100.
  EXPECT_FLOAT_EQ(floorRenderer->size().x * floor->localScale().x, 200.0f);
  EXPECT_FLOAT_EQ(floorRenderer->size().y * floor->localScale().y, 100.0f);
  // first 3, last 0: from the third frame to the last.
  const SceneObject& animation = *scene.Layers()[2]->Members()[0];
  ASSERT_TRUE(animation.GetAnimator());
  // Frames are numbered from 1 in the file and from 0 in the animator, so first 3 becomes 2. A
  // last of 0 means the end, index 3 of four frames.
  EXPECT_EQ(animation.GetAnimator()->GetFirst(), 2);
  EXPECT_EQ(animation.GetAnimator()->GetLast(), 3);
}

TEST_F(ArenaSceneTest, ColourTextsReadAsHexWithOpaqueFallback) {
  // Eight digits carry an alpha, 80 being 128 of 255, and six leave it opaque. Three digits are
  // not taken as shorthand for white: the fallback is opaque with red and green at 0.
  const struct {
    const char* text;
    float r, g, a;
  } cases[] = {{"FF000080", 1.0f, 0.0f, 128.0f / 255.0f}, {"FF0000", 1.0f, 0.0f, 1.0f}, {"FFF", 0.0f, 0.0f, 1.0f}};
  for (const auto& c : cases) {
    ServeArenas({{"a", std::string("<arena width='10' height='10' color='") + c.text + "'/>"}});
    ArenaScene scene("a", "", Served());
    ASSERT_TRUE(scene.Load()) << c.text;
    EXPECT_FLOAT_EQ(scene.tint.r, c.r) << c.text;
    EXPECT_FLOAT_EQ(scene.tint.g, c.g) << c.text;
    EXPECT_NEAR(scene.tint.a, c.a, 1e-3f) << c.text;
  }
}

TEST_F(ArenaSceneTest, VariantOverrideReplacesTheList) {
  ServeArenas({{"a", "<arena variants='left|right'/>"}});
  ArenaScene plain("a", "", Served());
  ASSERT_TRUE(plain.Load());
  EXPECT_EQ(plain.Variants(), (std::vector<std::string>{"left", "right"}));
  const std::string picked = plain.PickVariant();
  EXPECT_TRUE(picked == "left" || picked == "right");
  ArenaScene forced("a", "night", Served());
  ASSERT_TRUE(forced.Load());
  EXPECT_EQ(forced.Variants(), (std::vector<std::string>{"night"}));
  // A variant that is not a plain name is refused and the file's list stands.
  ArenaScene unsafe("a", "../night", Served());
  ASSERT_TRUE(unsafe.Load());
  EXPECT_EQ(unsafe.Variants().size(), 2u);
}

TEST_F(ArenaSceneTest, MissingOrUnsafeArenaFallsBackToTheDefaultThenFails) {
  const std::string fallback = SceneSettings::Current().defaultArenaName;
  // broken is served but does not parse, nowhere is not served, and the remaining names are no
  // plain file names. All of them must end in the same fallback.
  ServeArenas({{fallback, "<arena width='20' height='10'/>"}, {"broken", "<arena><layer"}});
  const char* names[] = {"nowhere", "broken", "../dojo", "a/b", "/etc/passwd", "", "..", "x\\y"};
  for (const char* name : names) {
    log().Clear();
    ArenaScene scene(name, "", Served());
    ASSERT_TRUE(scene.Load()) << name;
    EXPECT_EQ(scene.CurrentName(), fallback) << name;
    EXPECT_FLOAT_EQ(scene.width, 20.0f) << name;
    EXPECT_TRUE(log().Contains(name)) << name;  // the error names what was asked for
  }
  // reads has gathered the paths of the whole loop, so a name with a parent step must have been
  // refused before a read was tried with it.
  for (const std::string& path : reads) EXPECT_EQ(path.find(".."), std::string::npos) << path;

  ServeArenas({});
  ArenaScene none("nowhere", "", Served());
  EXPECT_FALSE(none.Load());
  EXPECT_TRUE(none.Layers().empty());
}

TEST_F(ArenaSceneTest, OversizedOrDeepFilesAreRefusedWhole) {
  std::string many = "<arena>";
  // This loop and the nesting loops below run to the bound inclusive, and so build one layer, or
  // one nested object, more than allowed. The huge text is well-formed, leaving its length as the
  // reason for refusal.
  for (std::size_t i = 0; i <= ArenaScene::kMaxLayers; ++i) many += "<layer/>";
  many += "</arena>";
  std::string deep = "<arena><layer>";
  for (int i = 0; i <= ArenaScene::kMaxObjectDepth; ++i) deep += "<object type='sprite' name='r'>";
  for (int i = 0; i <= ArenaScene::kMaxObjectDepth; ++i) deep += "</object>";
  deep += "</layer></arena>";
  std::string huge = "<arena>" + std::string(ArenaScene::kMaxFileBytes, ' ') + "</arena>";
  for (const std::string* text : {&many, &deep, &huge}) {
    ArenaScene scene("x", "");
    EXPECT_FALSE(scene.LoadText(*text));
    EXPECT_TRUE(scene.Layers().empty());
  }
  ArenaScene noRoot("x", "");
  EXPECT_FALSE(noRoot.LoadText("<scene/>"));
}

TEST_F(ArenaSceneTest, SwitchesLeaveOutParticlesAndAnimations) {
  ServeArenas({{"a", R"(<arena><layer><particles name="dust"/><object type="animation" name="3frames" speed="2"/>
      <object type="sprite" name="rock"/><object type="other" name="rock"/><sprite name="missing"/></layer></arena>)"}});
  ArenaScene all("a", "", Served());
  ASSERT_TRUE(all.Load());
  // Of the five elements three become members: the object of an unknown type and the sprite named
  // missing are dropped, and the load goes on.
  EXPECT_EQ(all.Layers()[0]->Members().size(), 3u);
  SceneSettings::Current().particlesOff = true;
  SceneSettings::Current().animationsOff = true;
  ArenaScene bare("a", "", Served());
  ASSERT_TRUE(bare.Load());
  ASSERT_EQ(bare.Layers()[0]->Members().size(), 1u);
  EXPECT_EQ(bare.Layers()[0]->Members()[0]->Kind(), 0);
}

TEST_F(ArenaSceneTest, RotatedSheetEntryTurnsTheSpriteAndSwapsItsScale) {
  // A rotated entry's rect lies turned in the sheet (60 x 120).
  for (int rotated : {1, 0}) {
    SceneObject object(0);
    const char* name = rotated ? "tall" : "wide";
    SheetEntry entry{name, rotated, 0.0f, 0.0f, 120.0f, 60.0f};
    object.BuildSprite("arenas/test", name, "", &entry, 120.0f, 60.0f);
    ASSERT_TRUE(object.GetGameObject());
    engine::Ref<engine::Transform> t = object.GetGameObject()->transform();
    // Drawn at one scene unit a pixel: its sprite's world size times the scale is the entry's.
    const auto renderer = object.GetGameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer);
    const engine::Vector2 drawn(renderer->size().x * t->localScale().x, renderer->size().y * t->localScale().y);
    EXPECT_FLOAT_EQ(drawn.x, rotated ? 60.0f : 120.0f) << rotated;
    EXPECT_FLOAT_EQ(drawn.y, rotated ? 120.0f : 60.0f) << rotated;
    // The turned sprite measures 60 x 120 along its own axes, and the quarter turn makes that 120
    // x 60 in the scene, the same area the unrotated one covers.
    EXPECT_NEAR(t->localEulerAngles().z, rotated ? 90.0f : 0.0f, 1e-3f) << rotated;
  }
}

TEST_F(ArenaSceneTest, MutatedArenaFilesNeverCrashTheReader) {
  engine::Screen::SetResolution(2048, 1536, false);
  const std::vector<std::string> seeds = {kThreeLayers,
                                          testing::ReadSourceFile("assets/data/arenas/dojo.xml")};
  // An unread file would leave an empty seed and the replay without the shipped arena, so the test
  // stops here.
  ASSERT_FALSE(seeds[1].empty());
  testing::ReplaySeedMutations(testing::FuzzArenaFile, seeds, 300, 30122);
}

}  // namespace
}  // namespace riposte
