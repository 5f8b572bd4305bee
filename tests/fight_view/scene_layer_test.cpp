/*
 * Checks how arena layers place, animate and remove their objects, from single keyframe tracks up
 * to whole layers ticked many times. Objects are built first and then handed to a layer, which
 * owns them, gives them their depth and returns a plain pointer, or null when there is nothing to
 * show. Most expected numbers follow from a few rules: a tick is a sixtieth of a second, a track
 * loops back to its first key, and an animation cycle is one tick longer than its frames. The
 * global time divisor affects tracks but not drift.
 */
#include "fight_view/scene_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fight_view/arena_scene.h"
#include "fight_view/keyframe_track.h"
#include "fight_view/internal/scene_names.h"
#include "scene_test_support.h"
#include "ui/images/frame_animator.h"

namespace riposte {
namespace {

using SceneLayerTest = testing::SceneTest;

// A name containing "missing" makes the fake loader return no sprite, which gives an object with
// nothing to show.
std::unique_ptr<SceneObject> SceneLayerSprite(const char* name = "rock") {
  auto object = std::make_unique<SceneObject>(0);
  object->BuildSprite("arenas/test", name, "", nullptr, 100.0f, 50.0f);
  return object;
}

// An animation of `frames` frames (the fake loader's "<n>frames" sheets).
std::unique_ptr<SceneObject> Animation(int frames, float ticksPerFrame, float pause = 0.0f) {
  auto object = std::make_unique<SceneObject>(1);
  object->SetPauseLength(pause);
  // An EXPECT, because the fatal ASSERT form returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(object->BuildAnimation(std::to_string(frames) + "frames", "arenas/test/", 0, -1,
                                     ticksPerFrame, 32.0f, 64.0f, 0.0f));
  return object;
}

float LocalZ(const SceneObject* object) {
  return object->LayerTransform()->localPosition().z;
}

// Each sprite moves the depth cursor by -0.01, so after three it stands at -0.03. Particles take a
// step of 0.05 before and another after themselves: they sit at -0.08 and leave the cursor at
// -0.13. Whatever comes later gets a smaller z and so lies in front.
TEST_F(SceneLayerTest, ObjectsStackInFrontOfEachOtherAndParticlesTakeTwoSteps) {
  SceneLayer layer(-6);
  EXPECT_FLOAT_EQ(layer.Root()->transform()->localPosition().z, -6.0f);
  SceneObject* a = layer.AddObject(SceneLayerSprite());
  SceneObject* b = layer.AddObject(SceneLayerSprite());
  SceneObject* c = layer.AddObject(SceneLayerSprite());
  ASSERT_TRUE(a && b && c);
  EXPECT_FLOAT_EQ(LocalZ(a), 0.0f);
  EXPECT_FLOAT_EQ(LocalZ(b), -0.01f);
  EXPECT_FLOAT_EQ(LocalZ(c), -0.02f);
  auto particles = std::make_unique<SceneObject>(2);
  particles->BuildParticles("particles/none", 0.0f, 0.0f);
  SceneObject* p = layer.AddParticleObject(std::move(particles));
  EXPECT_NEAR(LocalZ(p), -0.08f, 1e-5f);
  EXPECT_NEAR(layer.Cursor(), -0.13f, 1e-5f);
  // Nothing to show, nothing kept; the cursor stays.
  EXPECT_EQ(layer.AddObject(SceneLayerSprite("missing")), nullptr);
  EXPECT_EQ(layer.Members().size(), 4u);
  EXPECT_NEAR(layer.Cursor(), -0.13f, 1e-5f);
}

TEST_F(SceneLayerTest, EveryShippedParticleEffectHasItsPrefab) {
  ArenaScene::RegisterParticlePrefabs();
  ArenaScene::RegisterParticlePrefabs();  // a second call keeps the first prefabs
  for (const char* name : scene_names::kShippedParticles) {
    SceneObject object(2);
    object.BuildParticles(std::string(scene_names::kParticlePrefix) + name, 0.0f, 0.0f);
    EXPECT_EQ(object.LayerTransform()->gameObject()->name().rfind(scene_names::kMissingParticlePrefix, 0),
              std::string::npos)
        << name;
  }
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(SceneLayerTest, OffsetsRoundToTwoDecimalsAwayFromZero) {
  const struct {
    float in, out;
  } cases[] = {{1.125f, 1.13f}, {-2.375f, -2.38f}, {0.004f, 0.0f}, {0.126f, 0.13f}, {-7.5f, -7.5f}};
  // The values 1.125 and -2.375 are exact in binary, so they are true ties and show the direction
  // of rounding: 1.13 and -2.38.
  SceneLayer layer(0);
  for (const auto& c : cases) {
    layer.SetOffsetX(c.in);
    // The negated input goes to y, so each value is checked on both sides of zero.
    layer.SetOffsetY(-c.in);
    const engine::Vector3 p = layer.Root()->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, c.out) << c.in;
    EXPECT_FLOAT_EQ(p.y, -c.out) << c.in;
  }
  layer.SetZoom(0.5f);
  EXPECT_FLOAT_EQ(layer.Root()->transform()->localScale().x, 0.5f);
  // Zoom leaves z alone; scaling it would also squeeze the small depth steps between the objects.
  EXPECT_FLOAT_EQ(layer.Root()->transform()->localScale().z, 1.0f);
}

TEST_F(SceneLayerTest, StartOffsetWrapsPercentIntoAFraction) {
  const struct {
    // Whole turns drop out, so 250 gives 0.5, and negative values count back from 1, so -30 gives
    // 0.7. For that reason -100 ends at 1 while 100 ends at 0.
    float percent, fraction;
  } cases[] = {{250.0f, 0.5f}, {-30.0f, 0.7f}, {0.0f, 0.0f}, {100.0f, 0.0f}, {-100.0f, 1.0f}};
  SceneObject object(1);
  for (const auto& c : cases) {
    object.SetStartOffset(c.percent);
    EXPECT_NEAR(object.StartOffset(), c.fraction, 1e-6f) << c.percent;
  }
}

TEST_F(SceneLayerTest, AlphaKeysAreClampedAndWrapRangesJumpByTheirWidth) {
  SceneObject object(0);
  EXPECT_TRUE(object.AddAlphaKey(1.0f, 150.0f, 0.0f));
  EXPECT_TRUE(object.AddAlphaKey(1.0f, -5.0f, 0.0f));
  EXPECT_FLOAT_EQ(object.AlphaTrack().Keys()[0].value, 100.0f);
  EXPECT_FLOAT_EQ(object.AlphaTrack().Keys()[1].value, 0.0f);
  // The first argument is the key's length, and a negative one is refused.
  EXPECT_FALSE(object.AddXKey(-1.0f, 1.0f, 0.0f));

  // The range is 200 wide. 102 becomes 102 - 200 = -98 and -101 becomes -101 + 200 = 99, so the
  // overshoot is kept. The bound 100 itself still lies inside, and a default range does not wrap.
  WrapRange range{true, -100.0f, 100.0f};
  float out = 0.0f;
  EXPECT_TRUE(range.TryWrap(102.0f, out));
  EXPECT_FLOAT_EQ(out, -98.0f);
  EXPECT_TRUE(range.TryWrap(-101.0f, out));
  EXPECT_FLOAT_EQ(out, 99.0f);
  EXPECT_FALSE(range.TryWrap(100.0f, out));
  EXPECT_FALSE(WrapRange{}.TryWrap(500.0f, out));
}

TEST_F(SceneLayerTest, MotionTrackRunsItsKeysInALoop) {
  MotionTrack track;
  // A track without keys has the value 0, and advancing it does nothing.
  EXPECT_FLOAT_EQ(track.Value(), 0.0f);
  EXPECT_FALSE(track.Advance(-1.0f));
  ASSERT_TRUE(track.AddKey(1.0f, 0.0f, 0.0f));
  // A key's length is the time from its own value to the next key's, and the last key leads back
  // to the first. Here 0 to 10 takes one second and 10 to 0 takes two, a loop of three seconds.
  ASSERT_TRUE(track.AddKey(2.0f, 10.0f, 0.0f));
  track.Advance(0.5f);
  EXPECT_NEAR(track.Value(), 5.0f, 1e-5f);
  track.Advance(1.5f);  // one second into the way back from 10 to 0
  EXPECT_NEAR(track.Value(), 5.0f, 1e-5f);
  track.Advance(1.0f);  // a full loop
  EXPECT_NEAR(track.Value(), 0.0f, 1e-5f);

  // A curved key still joins its two values.
  MotionTrack curved;
  curved.AddKey(1.0f, 0.0f, 4.0f);
  curved.AddKey(1.0f, 10.0f, 0.0f);
  // Just before the end of the key the value must already be close to 10, so that the curve causes
  // no jump where the next key begins.
  curved.Advance(0.999f);
  EXPECT_NEAR(curved.Value(), 10.0f, 0.05f);
  curved.Advance(0.001f);
  EXPECT_NEAR(curved.Value(), 10.0f, 1e-3f);

  // All keys of zero length: no endless loop.
  MotionTrack flat;
  flat.AddKey(0.0f, 3.0f, 0.0f);
  flat.AddKey(0.0f, 4.0f, 0.0f);
  // Time cannot be used up by keys of zero length, so Advance must give up by itself rather than
  // go round looking for a key that lasts.
  EXPECT_TRUE(flat.Advance(1.0f));
}

TEST_F(SceneLayerTest, AnimationCyclesWithItsPauseEverySixtyTicks) {
  SceneLayer layer(0);
  SceneObject* object = layer.AddObject(Animation(5, 6.0f, 29.0f));
  ASSERT_NE(object, nullptr);
  // Five frames of 6 ticks plus one tick make 31, and the pause of 29 brings the whole round to
  // 60.
  EXPECT_FLOAT_EQ(object->CycleLength(), 31.0f);
  object->SetFlags(false, false, true);  // hidden while pausing
  std::vector<int> pauseStarts;
  bool wasPausing = false;
  for (int tick = 1; tick <= 180; ++tick) {
    layer.Tick();
    // Pause time above zero marks a pause; comparing it with the tick before finds the first tick
    // of each.
    const bool pausing = object->PauseElapsed() > 0.0f;
    if (pausing && !wasPausing) pauseStarts.push_back(tick);
    // Within a pause the object is hidden from its second tick on.
    if (pausing && wasPausing) EXPECT_FALSE(object->GetGameObject()->activeSelf()) << tick;
    if (!pausing && !wasPausing) EXPECT_TRUE(object->GetGameObject()->activeSelf()) << tick;
    wasPausing = pausing;
  }
  // 180 ticks hold three rounds of 60, just enough for two distances between pause starts.
  ASSERT_GE(pauseStarts.size(), 3u);
  EXPECT_EQ(pauseStarts[1] - pauseStarts[0], 60);
  EXPECT_EQ(pauseStarts[2] - pauseStarts[1], 60);
}

TEST_F(SceneLayerTest, CycleWithoutLengthPlaysWithoutBookkeeping) {
  // A negative speed gives a negative cycle: play what is asked, never loop for ever.
  SceneObject object(1);
  ASSERT_TRUE(object.BuildAnimation("5frames", "arenas/test/", 0, -1, -6.0f, 32.0f, 64.0f, 0.0f));
  // Five frames of -6 ticks plus one make -29. Taking such a cycle off the elapsed time again and
  // again would never bring it to an end.
  EXPECT_LT(object.CycleLength() + object.PauseLength(), 0.0f);
  EXPECT_FLOAT_EQ(object.StepCycle(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(object.CycleElapsed(), 0.0f);
  SceneObject none(1);
  // An object without an animation likewise hands back the step it was given.
  EXPECT_FLOAT_EQ(none.StepCycle(0.5f), 0.5f);
}

TEST_F(SceneLayerTest, DriftIgnoresSlowMotionWhileTracksSlowDown) {
  SceneLayer layer(0);
  SceneObject* object = layer.AddObject(SceneLayerSprite());
  ASSERT_NE(object, nullptr);
  object->SetVelocity(2.0f, 0.0f);
  object->SetXWrap(-100.0f, 100.0f);
  object->SetPosition(100.0f, 0.0f);
  // The y track climbs 60 units in its first second, which is one unit per tick at full speed.
  object->AddYKey(1.0f, 0.0f, 0.0f);
  object->AddYKey(1.0f, 60.0f, 0.0f);
  layer.Tick();
  EXPECT_FLOAT_EQ(object->BaseX(), -98.0f);  // 102 wraps by the range's width
  // From here the track advances by half a tick, adding 0.5 to the 1.0 it had. The drift still
  // moves by its full 2, from -98 to -96.
  RuleState::SetTimeDivisor(2);
  layer.Tick();
  EXPECT_FLOAT_EQ(object->BaseX(), -96.0f);
  // Two ticks: one at full speed, one at half speed of the y track (60 units a second).
  EXPECT_NEAR(object->GetGameObject()->transform()->localPosition().y, 1.5f, 1e-4f);
}

TEST_F(SceneLayerTest, ChildRunsOneCycleAfterItsParentsCycleEndThenHides) {
  SceneLayer layer(0);
  SceneObject* child = layer.AddObject(Animation(3, 2.0f));   // cycle 7
  SceneObject* parent = layer.AddObject(Animation(5, 2.0f));  // cycle 11
  ASSERT_TRUE(child && parent);
  parent->SetFlags(true, false, false);
  // Becoming a child hides the object at once, until its parent's cycle comes round.
  parent->AddChild(child);
  EXPECT_TRUE(child->HiddenAsChild());
  int restartedAt = -1, hiddenAt = -1;
  for (int tick = 1; tick <= 20; ++tick) {
    // Read before the tick, so a change within it can be pinned to that tick number.
    const bool before = child->HiddenAsChild();
    layer.Tick();
    if (before && !child->HiddenAsChild() && restartedAt < 0) restartedAt = tick;
    if (!before && child->HiddenAsChild() && hiddenAt < 0) hiddenAt = tick;
  }
  // The end of the parent's first cycle: 5 frames of 2 ticks plus one. The child's own cycle is 3
  // * 2 + 1 = 7, so it must be hidden again within 8 ticks of its restart.
  EXPECT_EQ(restartedAt, 11);
  ASSERT_GT(hiddenAt, restartedAt);
  EXPECT_FALSE(child->GetGameObject()->activeSelf());
  // Hidden, it stays frozen until the next restart.
  EXPECT_LE(hiddenAt - restartedAt, 8);
}

TEST_F(SceneLayerTest, RemovingAnObjectHandsItsChildrenOnAndDestroysIt) {
  SceneLayer layer(0);
  SceneObject* child = layer.AddObject(SceneLayerSprite());
  SceneObject* middle = layer.AddObject(SceneLayerSprite());
  SceneObject* top = layer.AddObject(SceneLayerSprite());
  middle->AddChild(child);
  top->AddChild(middle);
  // A second reference to the game object, since `middle` itself must not be used once the layer
  // has removed it.
  engine::Ref<engine::GameObject> object = middle->GetGameObject();
  layer.RemoveObject(middle);
  // Removing the middle of the chain ties its child to its parent, so `top` ends up with that one
  // child and keeps no pointer to the removed object.
  EXPECT_EQ(child->Parent(), top);
  EXPECT_EQ(top->Children().size(), 1u);
  EXPECT_EQ(top->Children()[0], child);
  EXPECT_EQ(layer.Members().size(), 2u);
  // Holds whether the reference has already become null or the object is merely switched off while
  // it waits to be destroyed.
  EXPECT_FALSE(object && object->activeSelf());
  layer.RemoveObject(nullptr);
}

}  // namespace
}  // namespace riposte
