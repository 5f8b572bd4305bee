/*
 * Checks 2D casts, point queries, layer masks and the state dump against shapes whose distances
 * can be worked out by hand. Two helpers build an object with one collider, and the queries then
 * find it through the scene, not through an argument. Each expected number follows from position,
 * size, scale and the radius of the cast. Tests change layers, enabled flags and query settings
 * between casts to see which colliders drop out.
 */
#include "platform/physics2d/physics2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/hierarchy_dump.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class Physics2DTest : public testing::EngineTest {
 protected:
  Ref<CircleCollider2D> Circle(const char* name, Vector2 at, float radius, int layer = 0) {
    auto go = GameObject::Create(name);
    go->transform()->set_position({at.x, at.y, 0.0f});
    go->set_layer(layer);
    auto c = go->AddComponent<CircleCollider2D>();
    c->set_radius(radius);
    return c;
  }
  // The angle is in degrees about z and turns the object, so the collider's own size stays
  // unturned.
  Ref<BoxCollider2D> Box(const char* name, Vector2 at, Vector2 size, float angle = 0.0f) {
    auto go = GameObject::Create(name);
    go->transform()->set_position({at.x, at.y, 0.0f});
    go->transform()->set_eulerAngles({0.0f, 0.0f, angle});
    auto b = go->AddComponent<BoxCollider2D>();
    b->set_size(size);
    return b;
  }
};

TEST_F(Physics2DTest, CircleCastHitsTheNearerFirstAndSkipsDisabledAndMaskedColliders) {
  LayerMask::SetLayerName(9, "Markers");
  auto left = Circle("left", {-4, 0}, 1.0f, 9);
  auto near = Circle("near", {3, 0}, 1.0f, 9);
  auto far = Circle("far", {7, 0}, 1.0f, 9);
  const int mask = LayerMask::GetMask({"Markers"});

  auto all = Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}, 100.0f, mask);
  ASSERT_EQ(all.size(), 2u);  // the one behind the start is not in the cast's path
  EXPECT_EQ(all[0].collider.get(), near.get());
  EXPECT_EQ(all[1].collider.get(), far.get());
  // The near circle's edge is at 3 - 1 = 2. The moving circle touches it with its centre at 2 -
  // 0.5 = 1.5, which is both distance and centroid, and 1.5 of 100 is the fraction 0.015.
  EXPECT_FLOAT_EQ(all[0].distance, 1.5f);
  EXPECT_FLOAT_EQ(all[0].point.x, 2.0f);
  EXPECT_FLOAT_EQ(all[0].normal.x, -1.0f);
  EXPECT_FLOAT_EQ(all[0].centroid.x, 1.5f);
  EXPECT_FLOAT_EQ(all[0].fraction, 0.015f);
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100.0f, mask).collider.get(), near.get());

  near->set_enabled(false);
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100.0f, mask).collider.get(), far.get());
  near->set_enabled(true);
  near->gameObject()->set_layer(0);
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100.0f, mask).collider.get(), far.get());
  // Without a mask argument layer 0 is searched as well, so the nearer circle is found again.
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100.0f).collider.get(), near.get());
  near->gameObject()->SetActive(false);
  // Mask 1 holds layer 0 alone, and the only circle there is now inactive, so nothing is left to
  // hit.
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100.0f, 1));
  // Out of reach, and the other way.
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 5.0f, mask));
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {-1, 0}, 100.0f, mask).collider.get(), left.get());
}

TEST_F(Physics2DTest, CastsAgainstBoxesMeetFacesAndCorners) {
  struct Case {
    const char* what;
    Vector2 origin;
    float radius;
    Vector2 direction;
    float angle;  // of the box, degrees about z
    float distance;
    Vector2 point;
    Vector2 normal;
  };
  // A 2 x 2 box at (5, 0).
  const float s = std::sqrt(0.5f);
  // In the corner row the centre travels 0.6 above the corner. With radius 1 it touches when it is
  // sqrt(1 - 0.36) = 0.8 to the left, at x = 4 - 0.8 = 3.2, and the normal is that offset, (-0.8,
  // 0.6).
  const Case cases[] = {
      {"ray on the left face", {0, 0}, 0.0f, {1, 0}, 0.0f, 4.0f, {4, 0}, {-1, 0}},
      {"ray down on the top face", {5.5f, 10}, 0.0f, {0, -1}, 0.0f, 9.0f, {5.5f, 1}, {0, 1}},
      {"circle on the face", {0, 0.5f}, 1.0f, {1, 0}, 0.0f, 3.0f, {4, 0.5f}, {-1, 0}},
      // Passes above the top-left corner (4, 1) at height 1.6: touches it with radius 1.
      {"circle on the corner", {0, 1.6f}, 1.0f, {1, 0}, 0.0f, 3.2f, {4, 1}, {-0.8f, 0.6f}},
      // Turned 45 degrees: the left corner sits at 5 - sqrt(2).
      {"ray on a turned box's corner", {0, 0}, 0.0f, {1, 0}, 45.0f, 5.0f - 2.0f * s, {5.0f - 2.0f * s, 0}, {-s, -s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = Box("box", {5, 0}, {2, 2}, c.angle);
    // A radius of 0 makes the cast a plain ray, so one call serves both kinds of row.
    auto hit = Physics2D::CircleCast(c.origin, c.radius, c.direction);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    // The turned box's corner has either face's normal; only the plain cases pin it.
    if (c.angle == 0.0f) {
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
    // The box has to be gone before the next round, or that cast could meet this one first.
    Object::DestroyImmediate(box->gameObject());
  }
}

TEST_F(Physics2DTest, StartingInsideAndScaledShapes) {
  auto big = Circle("big", {0, 0}, 1.0f);
  // A circle stays a circle under uneven scale: the larger of the two factors counts.
  big->transform()->set_localScale({3, 1, 1});  // radius 3
  auto hit = Physics2D::Raycast({2, 0}, {0, 2});
  ASSERT_TRUE(hit);
  // The start is inside, so the hit is at the start itself with distance 0. The normal is the
  // reversed direction in unit length, (0, -1) although the direction given was (0, 2).
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(hit.point.x, 2.0f);
  EXPECT_EQ(hit.normal.y, -1.0f);
  Physics2D::set_queriesStartInColliders(false);
  EXPECT_FALSE(Physics2D::Raycast({2, 0}, {0, 1}));
  Physics2D::set_queriesStartInColliders(true);
  // From outside: the scaled radius, direction made unit.
  hit = Physics2D::Raycast({10, 0}, {-5, 0});
  // The edge is at 3, so the distance is 10 - 3 = 7, in world units and not in lengths of the
  // direction given.
  EXPECT_FLOAT_EQ(hit.distance, 7.0f);
  EXPECT_FALSE(Physics2D::Raycast({10, 0}, {0, 0}));  // no direction: nothing

  big->set_offset({0, 10});  // local offset, scaled: centre (0, 10) in a unit-y scale
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 12}));
  // The centre moved 10 away with radius 3, so the old centre is now outside.
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(Physics2DTest, OverlapPointFiltersTriggersAndLayers) {
  auto a = Circle("a", {0, 0}, 1.0f);
  auto b = Box("b", {0.5f, 0}, {2, 2});
  // The box spans x from -0.5 to 1.5 and y from -1 to 1, so (0.2, 0) lies in both shapes. The
  // point (1.4, 0.9) is about 1.66 from the circle's centre and lies in the box alone.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}).get(), a.get());
  EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0.9f}).get(), b.get());
  a->gameObject()->set_layer(Physics2D::kIgnoreRaycastLayer);
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}).get(), b.get());  // the default mask skips it
  // An explicit mask of every layer brings back the circle that the default mask left out.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, Physics2D::AllLayers).get(), a.get());
  b->set_isTrigger(true);
  Physics2D::set_queriesHitTriggers(false);
  EXPECT_FALSE(Physics2D::OverlapPoint({1.4f, 0.9f}));
}

TEST_F(Physics2DTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_FALSE(LayerMask::SetLayerName(3, "Mine"));  // built-in range
  EXPECT_TRUE(LayerMask::SetLayerName(31, "Top"));
  // Layer 31 gives the top bit and layer 0 the lowest, while the unknown name adds no bit. The
  // literal is unsigned because the value does not fit a positive int.
  EXPECT_EQ(LayerMask::GetMask({"Top", "Default", "Nope"}), static_cast<int>(0x80000001u));
  EXPECT_EQ(LayerMask::LayerToName(31), "Top");
  // Layers run from 0 to 31, so 32 has no name and gives an empty string.
  EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST_F(Physics2DTest, TheTreeDumpShowsShapes) {
  auto c = Circle("marker", {1, 2}, 0.5f, 9);
  c->set_enabled(false);
  const std::string dump = c->DumpState();
  // The whole line is compared, which fixes the order of its parts and shows that "disabled" is
  // added at the end.
  EXPECT_EQ(dump, "circle centre=(1, 2) radius=0.5 layer=9 disabled");
  Box("wall", {0, 0}, {4, 1});
  EXPECT_NE(HierarchyDump::DescribeLoadedScenes().find("box centre=(0, 0) size=(4, 1) layer=0"), std::string::npos);
}

}  // namespace
}  // namespace engine
