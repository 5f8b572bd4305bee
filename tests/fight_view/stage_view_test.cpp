/*
 * Checks how a stage frames two fighters over a layered arena: the zoom and scroll it picks, how
 * the layers move and scale with them, and the debris, marker, overlay, banners and side
 * animations it carries. Tests mostly take a stage from MakeStage, which loads a scene and hands
 * it to Setup, then drive it through Frame and read the outcome from the scene's layer transforms.
 * Frame moves the arena's layers at once, while the fighters layer catches up at the next Tick.
 * Screen resolution and the camera section are global, so the fixture sets both before each test.
 */
#include "fight_view/stage_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/config/fight_camera_section.h"
#include "fight/body/skeleton.h"
#include "fight_view/arena_scene.h"
#include "scene_test_support.h"

namespace riposte {
namespace {

// 2000 x 768, floor 60: a back layer of parallax 0.5, the fight layer, a zooming front layer.
const char* kStageViewArena = R"(<arena width="2000" height="768" floor="60" color="336699">
  <layer parallax="0.5"><sprite name="back" width="100" height="50"/></layer>
  <layer type="2" parallax="1"><start x1="700" x2="1300"/></layer>
  <layer zoom="1" parallax="1.2"/>
</arena>)";

// Stages are locals of the test bodies, so they go before the scenes and skeletons they were
// given. The bodies must outlive a stage because it keeps reading them: AutoZoom changes when they
// move, without a second AddMainFighter.
class StageViewTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // A height of 1536 over the arena's 768 gives exactly 2 pixels per unit, so one pixel is 0.5
    // units.
    engine::Screen::SetResolution(2048, 1536, false);
    // The section is one shared instance; a margin set by one test would otherwise shift the
    // scroll limits of the next.
    FightCameraSection::Instance() = FightCameraSection();
    ServeArenas({{"hall", kStageViewArena}});
  }
  void TearDown() override {
    FightCameraSection::Instance() = FightCameraSection();
    SceneTest::TearDown();
  }
  // A stage on a fresh copy of the arena.
  std::unique_ptr<StageView> MakeStage() {
    // Held through pointers, so earlier scenes stay in place when the vector grows and one test
    // can use several stages.
    scenes.push_back(std::make_unique<ArenaScene>("hall", "", Served()));
    scene = scenes.back().get();
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is recorded
    // and the code goes on.
    EXPECT_TRUE(scene->Load());
    auto stage = std::make_unique<StageView>(nullptr);
    EXPECT_TRUE(stage->Setup(*scene));
    return stage;
  }
  // Two main bodies `distance` apart.
  void PlaceFighters(StageView& stage, float distance) {
    // Placed evenly about x = 1000, the middle of the arena: a distance of 724 gives 638 and 1362.
    a.GetCentre().SetPosition(Point3(1000.0f - distance / 2, 0.0f, 0.0f));
    b.GetCentre().SetPosition(Point3(1000.0f + distance / 2, 0.0f, 0.0f));
    // Bodies join the pair on the first call only; later calls just move them.
    if (stage.GetFighterPair().Members().empty()) {
      stage.AddMainFighter(&a, true, engine::Color(1, 1, 1, 1));
      stage.AddMainFighter(&b, true, engine::Color(1, 1, 1, 1));
    }
  }
  // Reads through `scene`, so it sees the layers of the newest stage only. Index 0 is the back
  // layer, 1 the fight layer, 2 the front one.
  float LayerX(int i) const { return scene->Layers()[i]->Root()->transform()->localPosition().x; }

  // Every stage keeps its scene: the newest is `scene`.
  std::vector<std::unique_ptr<ArenaScene>> scenes;
  ArenaScene* scene = nullptr;
  Skeleton a, b;
};

TEST_F(StageViewTest, ScreenSizeSetsPixelsPerUnitVisibleWidthAndMinimumZoom) {
  // Pixels per unit come from the height: 1125 / 768 = 1.4648. The visible width is the screen's
  // width in units, 2048 / 2 = 1024, but at most 16:9 of the height, so the second screen gets 768
  // * 16 / 9 = 1365.33 and not 1663. The minimum zoom fits that width to the arena: 1024 / 2000 =
  // 0.512.
  const struct {
    int w, h;
    float ppu, visible, minZoom;
  } cases[] = {{2048, 1536, 2.0f, 1024.0f, 0.512f}, {2436, 1125, 1.4648438f, 1365.3334f, 0.6826667f}};
  for (const auto& c : cases) {
    engine::Screen::SetResolution(c.w, c.h, false);
    auto stage = MakeStage();
    EXPECT_NEAR(stage->PixelsPerUnit(), c.ppu, 1e-4f) << c.w;
    EXPECT_NEAR(stage->VisibleWidth(), c.visible, 0.01f) << c.w;
    EXPECT_NEAR(stage->MinimumZoom(), c.minZoom, 1e-4f) << c.w;
    EXPECT_FLOAT_EQ(stage->VerticalOffset(), (384.0f - 60.0f) * 0.5f);
    EXPECT_FLOAT_EQ(stage->Root()->transform()->localScale().y, -1.0f);
  }
}

TEST_F(StageViewTest, AutoZoomFollowsTheFightersDistanceUpToOne) {
  auto stage = MakeStage();
  // The expected zoom is visible width / (distance + 300), capped at 1: 1024 / (724 + 300) is
  // exactly 1, 1024 / 2024 is about 0.506, and 1024 / 400 is cut back to 1.
  const struct {
    float distance, zoom;
  } cases[] = {{724.0f, 1.0f}, {1724.0f, 1024.0f / 2024.0f}, {100.0f, 1.0f}};
  for (const auto& c : cases) {
    PlaceFighters(*stage, c.distance);
    EXPECT_NEAR(stage->AutoZoom(), c.zoom, 1e-5f) << c.distance;
  }
  // At 100 apart the automatic zoom would be 1, so getting the minimum shows that the lock wins
  // over the distance.
  stage->SetZoomLock(true);
  PlaceFighters(*stage, 100.0f);
  const StageView::Framing f = stage->Frame(Point3(1000, 0, 0), a.GetCentre().GetPosition(),
                                             b.GetCentre().GetPosition(), 0.0f);
  EXPECT_FLOAT_EQ(f.zoom, stage->MinimumZoom());
}

TEST_F(StageViewTest, ScrollIsClampedAndLayersMoveByTheirParallax) {
  // g = (2000 - 176) * 1 * 0.5 - 1024 * 0.5 = 400; a camera at 400 asks for a scroll of 600.
  FightCameraSection::Instance().EdgeMargin = 176.0f;
  auto stage = MakeStage();
  stage->Frame(Point3(400.0f, 0.0f, 0.0f), Point3(300, 0, 0), Point3(500, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(stage->Scroll(), 400.0f);
  EXPECT_FLOAT_EQ(LayerX(0), 200.0f);
  EXPECT_FLOAT_EQ(LayerX(1), 400.0f);
  EXPECT_FLOAT_EQ(LayerX(2), 480.0f);
  // The fight and zooming layers scale; the back layer drops by the vertical offset instead.
  stage->Frame(Point3(1000.0f, 0.0f, 0.0f), Point3(900, 0, 0), Point3(1100, 0, 0), 0.8f);
  EXPECT_FLOAT_EQ(scene->Layers()[1]->Root()->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(scene->Layers()[2]->Root()->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(scene->Layers()[0]->Root()->transform()->localScale().x, 1.0f);
  // On the nearest whole screen pixel.
  const float ppu = stage->PixelsPerUnit();
  const float dropped = scene->Layers()[0]->Root()->transform()->localPosition().y;
  // The drop of 162 * (1 - 0.8) = 32.4 units is 64.8 pixels, which rounds to 65, or 32.5 units.
  // Rounding shifts a layer by half a pixel at most, hence the tolerance.
  EXPECT_NEAR(dropped, 162.0f * 0.2f, 0.5f / ppu + 1e-4f);
  EXPECT_NEAR(dropped * ppu, std::round(dropped * ppu), 1e-3f);
  // The fighters layer follows the fight layer at the next tick.
  stage->Tick();
  EXPECT_FLOAT_EQ(stage->FightersLayer()->Root()->transform()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(stage->FightersLayer()->Root()->transform()->localPosition().z, -9.0f);
}

// Layers move in whole screen pixels: a camera settling by less than half a pixel leaves every
// layer where it is (so the frame is not drawn whole again), one that moves a pixel moves them.
TEST_F(StageViewTest, LayersMoveOnlyWhenTheCameraMovesAScreenPixel) {
  auto stage = MakeStage();
  const float pixel = 1.0f / stage->PixelsPerUnit();
  auto layers = [&] {
    std::vector<engine::Vector3> at;
    for (const auto& layer : scene->Layers()) at.push_back(layer->Root()->transform()->localPosition());
    return at;
  };
  stage->Frame(Point3(900.0f, 0, 0), Point3(800, 0, 0), Point3(1000, 0, 0), 1.0f);
  const auto before = layers();
  // The largest of these moves the parallax 1.2 layer by 0.3 * 1.2 = 0.36 pixels, still under the
  // half pixel at which rounding would pick the next one.
  for (const float settle : {0.05f, 0.2f, 0.3f}) {
    stage->Frame(Point3(900.0f + settle * pixel, 0, 0), Point3(800, 0, 0), Point3(1000, 0, 0), 1.0f);
    const auto now = layers();
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_FLOAT_EQ(now[i].x, before[i].x) << settle << " layer " << i;
      EXPECT_FLOAT_EQ(now[i].y, before[i].y) << settle << " layer " << i;
    }
  }
  stage->Frame(Point3(900.0f + 4.0f * pixel, 0, 0), Point3(800, 0, 0), Point3(1000, 0, 0), 1.0f);
  EXPECT_NE(layers()[1].x, before[1].x) << "the layer of parallax 1 follows a camera four pixels away";
}

// A screen wider than 16:9 shows more than the framing's visible width: zoomed out as far as
// the fighters ask, or scrolled as far as a wall, the fight layer still spans the whole screen.
TEST_F(StageViewTest, AScreenWiderThan16x9StaysCoveredByTheFightLayer) {
  engine::Screen::SetResolution(2436, 1125, false);
  auto stage = MakeStage();
  const float shown = stage->ShownWidth();
  // 2436 / 1.4648 = 1663 units are shown against a visible width of 1365.33. Without such a gap
  // the checks below would say nothing about wide screens.
  ASSERT_GT(shown, stage->VisibleWidth() + 100.0f);
  PlaceFighters(*stage, 1800.0f);
  for (const float cameraX : {1000.0f, 1900.0f, 100.0f}) {
    const StageView::Framing f =
        stage->Frame(Point3(cameraX, 0, 0), a.GetCentre().GetPosition(), b.GetCentre().GetPosition(), 0.0f);
    // The floor here is 1663 / 2000 = 0.831, above the minimum zoom of 0.683. At just that zoom
    // the layer is as wide as the screen and leaves no room to scroll, wherever the camera stands.
    EXPECT_GE(f.zoom, shown / 2000.0f - 1e-5f) << cameraX;
    // The fight layer spans [scroll - 1000 zoom, scroll + 1000 zoom] around the screen's middle.
    EXPECT_LE(std::fabs(stage->Scroll()) + shown * 0.5f, 1000.0f * f.zoom + 1e-2f) << cameraX;
  }
}

TEST_F(StageViewTest, DebrisFliesWithinItsRangesAndIsGoneAfterNinetyTwoSteps) {
  auto stage = MakeStage();
  stage->SpawnDebris(Point3(10, 20, 0), Point3(0, 0, 0), 200);
  ASSERT_EQ(stage->Debris().size(), 200u);
  for (const DebrisParticle& d : stage->Debris()) {
    EXPECT_GE(d.Velocity().x, -4.0f);
    EXPECT_LE(d.Velocity().x, 3.9f + 1e-5f);
    EXPECT_GE(d.Velocity().y, -6.0f);
    EXPECT_LE(d.Velocity().y, 1.9f + 1e-5f);
    EXPECT_EQ(d.Object()->transform()->parent(), stage->GetFighterPair().Root()->transform());
  }
  // The pieces share one lifetime: all 200 survive 91 steps and go together in the 92nd.
  for (int i = 0; i < 91; ++i) stage->StepDebris();
  EXPECT_EQ(stage->Debris().size(), 200u);
  stage->StepDebris();
  EXPECT_TRUE(stage->Debris().empty());
  // The same seed gives the same burst; the fight's generators are never drawn from.
  auto again = MakeStage();
  auto other = MakeStage();
  again->SpawnDebris(Point3(), Point3(), 3);
  other->SpawnDebris(Point3(), Point3(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(again->Debris()[i].Velocity().x, other->Debris()[i].Velocity().x);
  }
}

TEST_F(StageViewTest, DebrisTurnsAlongItsPathAndKeepsItsTurnWhenFallingStraight) {
  // A step moves by the current velocity, adds 0.2 to its y, then turns by -atan(x / y) of the new
  // velocity. Here (1, 0.2) gives -atan(5) = -78.69 degrees, read back as 281.31.
  DebrisParticle moving(Point3(1.0f, 0.0f, 0.0f));
  moving.Step();
  EXPECT_NEAR(moving.Object()->transform()->eulerAngles().z, 360.0f - 78.69f, 0.01f);
  // Falling straight down points along the fall.
  DebrisParticle falling(Point3(0.0f, 0.0f, 0.0f));
  falling.Step();
  EXPECT_NEAR(falling.Object()->transform()->eulerAngles().z, 0.0f, 1e-3f);
  // Coming to rest (0 / 0) keeps the turn it had.
  DebrisParticle resting(Point3(0.0f, -0.2f, 0.0f));
  // The step takes y from -0.2 to 0, which leaves no direction to point along. A starting turn
  // other than 0 tells a kept rotation from a reset one.
  resting.Object()->transform()->set_rotation(engine::Quaternion::Euler(0, 0, 30));
  resting.Step();
  EXPECT_NEAR(resting.Object()->transform()->eulerAngles().z, 30.0f, 1e-3f);
  EXPECT_NEAR(resting.Object()->transform()->localPosition().y, -0.2f, 1e-6f);
  EXPECT_FALSE(std::isnan(resting.Object()->transform()->rotation().w));
}

TEST_F(StageViewTest, MarkerBlinksWithItsPeriodOrStaysSteadyWithout) {
  auto stage = MakeStage();
  SceneSettings::Current().markerBlinkPeriod = 4;
  std::vector<float> alphas;
  // With a period of 4 the counter runs 0, 1, 2, 3, 4 and then 0 again, so the sixth alpha equals
  // the first and the peak falls at count 2.
  for (int i = 0; i < 6; ++i) {
    stage->Frame(Point3(1000, 0, 0), Point3(900, 0, 0), Point3(1100, 0, 0), 1.0f);
    alphas.push_back(stage->Marker(0)->color().a);
  }
  EXPECT_NEAR(alphas[0], 0.5f, 1e-5f);
  EXPECT_NEAR(alphas[2], 1.0f, 1e-5f);
  EXPECT_NEAR(alphas[5], 0.5f, 1e-5f);  // the counter restarts past the period
  EXPECT_FLOAT_EQ(stage->Marker(0)->transform()->localPosition().z, -40.0f);
  for (int period : {0, -3}) {
    SceneSettings::Current().markerBlinkPeriod = period;
    for (int i = 0; i < 3; ++i) {
      stage->Frame(Point3(1000, 0, 0), Point3(900, 0, 0), Point3(1100, 0, 0), 1.0f);
      EXPECT_FLOAT_EQ(stage->Marker(0)->color().a, 1.0f) << period;
    }
  }
}

TEST_F(StageViewTest, OverlayAndBannersFadeAndGoAway) {
  auto stage = MakeStage();
  stage->SetOverlayAlpha(100.0f);  // nothing to fade yet
  stage->CreateOverlay();
  ASSERT_TRUE(stage->Overlay());
  EXPECT_FALSE(stage->Overlay()->gameObject()->activeSelf());
  // Alphas are passed as 0 to 255 and stored as 0 to 1. At 0 the object is switched off as well.
  stage->SetOverlayAlpha(255.0f);
  EXPECT_TRUE(stage->Overlay()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(stage->Overlay()->color().a, 1.0f);
  EXPECT_FLOAT_EQ(stage->Overlay()->color().r, 0.0f);
  stage->SetOverlayAlpha(0.0f);
  EXPECT_FALSE(stage->Overlay()->gameObject()->activeSelf());
  stage->DestroyOverlay();
  EXPECT_FALSE(stage->Overlay());

  stage->FadeBanners(10.0f);
  stage->CreateBanners("banner", "banner_inner", 400.0f);
  ASSERT_TRUE(stage->Banner() && stage->BannerInner());
  stage->ShowBanners(50.0f, 127.5f);
  EXPECT_TRUE(stage->Banner()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(stage->Banner()->transform()->localPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(stage->BannerInner()->color().a, 0.5f);
  // 300 is more than the alpha that is left, which must stop at 0 and not go negative.
  stage->FadeBanners(300.0f);
  EXPECT_FLOAT_EQ(stage->Banner()->color().a, 0.0f);
  EXPECT_FLOAT_EQ(stage->BannerInner()->color().a, 0.0f);
  stage->DestroyBanners();
  EXPECT_FALSE(stage->Banner());
}

TEST_F(StageViewTest, SideAnimationsCoverTheEdgesAndLeaveWithTheRound) {
  auto stage = MakeStage();
  stage->ShowSideAnimations("3frames", -600.0f, 600.0f, 2.0f);
  ASSERT_TRUE(stage->SideAnimation(0) && stage->SideAnimation(1));
  // Each x is halved and pushed 500 further outwards: -600 lands at -800 and 600 at 800.
  EXPECT_FLOAT_EQ(stage->SideAnimation(0)->BaseX(), -600.0f * 0.5f - 500.0f);
  EXPECT_FLOAT_EQ(stage->SideAnimation(1)->BaseX(), 600.0f * 0.5f + 500.0f);
  EXPECT_EQ(stage->FightersLayer()->Members().size(), 2u);
  stage->RemoveSideAnimations();
  EXPECT_TRUE(stage->FightersLayer()->Members().empty());
  EXPECT_FALSE(stage->SideAnimation(0));
}

TEST_F(StageViewTest, ASceneWithoutAFightLayerIsRefused) {
  // Its one layer lacks the type 2 that marks the fight layer in kStageViewArena.
  ServeArenas({{"flat", "<arena width='100' height='100'><layer/></arena>"}});
  ArenaScene flat("flat", "", Served());
  ASSERT_TRUE(flat.Load());
  StageView stage(nullptr);
  EXPECT_FALSE(stage.Setup(flat));
  stage.Tick();
  stage.Frame(Point3(), Point3(), Point3(), 0.0f);  // nothing set up: nothing happens
}

}  // namespace
}  // namespace riposte
