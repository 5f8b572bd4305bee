/*
 * Checks stick dead zones, shapes drawn as gizmo lines, layer culling and colour stepping. Shapes
 * are judged by the shared list of recorded lines, read by index, so the list is cleared before
 * the next shape is drawn. The current colour is not cleared with it and carries over to the next
 * shape.
 */
#include "ui/internal/gizmo_utils.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/gizmos.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

class GizmoUtilsTest : public engine::testing::EngineTest {};

TEST_F(GizmoUtilsTest, DeadZonesKeepTheSignAndAZeroStickStaysZero) {
  struct Case {
    float value, expected;
  };
  // The span 0.2 to 0.8 is stretched to 0 to 1 and the sign put back: -0.5 gives (0.5 - 0.2) / 0.6
  // = 0.5, hence -0.5, while 0.9 would give about 1.17 and is held at 1.
  for (const Case& c : {Case{-0.5f, -0.5f}, Case{0.1f, 0.0f}, Case{0.9f, 1.0f}, Case{0.8f, 1.0f}, Case{0.0f, 0.0f}}) {
    EXPECT_NEAR(GizmoUtils::AxisDeadZone(c.value, 0.2f, 0.8f), c.expected, 1e-6f) << c.value;
  }
  // Equal bounds leave a span of zero to divide by; the result is 0 even though 0.5 lies above
  // both.
  EXPECT_EQ(GizmoUtils::AxisDeadZone(0.5f, 0.3f, 0.3f), 0.0f);
  EXPECT_EQ(GizmoUtils::StickDeadZone(0.0f, 0.0f, 0.2f, 0.8f), engine::Vector2(0.0f, 0.0f));
  const engine::Vector2 stick = GizmoUtils::StickDeadZone(0.0f, -0.5f, 0.2f, 0.8f);
  EXPECT_NEAR(stick.x, 0.0f, 1e-6f);
  EXPECT_NEAR(stick.y, -0.5f, 1e-6f);
}

TEST_F(GizmoUtilsTest, ShapesAreRecordedAsLinesInTheirColour) {
  // Points are 15 degrees apart, starting at the top: point 2 is at 30 degrees and point 6 at 90.
  // The last repeats the first, which closes the ring of 24 lines.
  const auto& points = GizmoUtils::CirclePoints();
  EXPECT_EQ(points.front(), engine::Vector2(0.0f, 1.0f));
  EXPECT_EQ(points[6], engine::Vector2(1.0f, 0.0f));  // clockwise
  EXPECT_EQ(points[2], engine::Vector2(0.5f, 0.866f));
  EXPECT_EQ(points.back(), engine::Vector2(0.0f, 1.0f));

  GizmoUtils::DrawCircle({3.0f, 4.0f}, 0.0f, engine::Color::red());
  ASSERT_EQ(engine::Gizmos::drawn().size(), 24u);
  for (const auto& line : engine::Gizmos::drawn()) {
    EXPECT_EQ(line.from, engine::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(line.to, line.from);
    EXPECT_EQ(line.color, engine::Color::red());
  }
  engine::Gizmos::ClearDrawn();
  GizmoUtils::DrawBox(0.0f, 0.0f, 4.0f, 2.0f);  // the colour stays
  ASSERT_EQ(engine::Gizmos::drawn().size(), 4u);
  EXPECT_EQ(engine::Gizmos::drawn()[0].from, engine::Vector3(-2.0f, -1.0f, 0.0f));
  EXPECT_EQ(engine::Gizmos::drawn()[1].from, engine::Vector3(2.0f, -1.0f, 0.0f));
  EXPECT_EQ(engine::Gizmos::drawn()[2].from, engine::Vector3(2.0f, 1.0f, 0.0f));
  EXPECT_EQ(engine::Gizmos::drawn()[3].to, engine::Vector3(-2.0f, -1.0f, 0.0f));
  EXPECT_EQ(engine::Gizmos::drawn()[3].color, engine::Color::red());
  engine::Gizmos::ClearDrawn();
  // The second argument is the full size, so point 6, (1, 0), is scaled by half of 4 and lands at
  // x = 2.
  GizmoUtils::DrawEllipse({0.0f, 0.0f}, {4.0f, 2.0f});
  EXPECT_EQ(engine::Gizmos::drawn()[6].from, engine::Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(GizmoUtilsTest, CullingFollowsTheCurrentCameraAndColoursStep) {
  auto object = engine::GameObject::Create("thing");
  object->set_layer(37);  // bit 5
  EXPECT_FALSE(GizmoUtils::IsCulled(*object));  // no camera
  auto camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  camera->set_cullingMask(~(1 << 5));
  engine::Camera::set_current(camera);
  EXPECT_TRUE(GizmoUtils::IsCulled(*object));
  camera->set_cullingMask(1 << 5);
  EXPECT_FALSE(GizmoUtils::IsCulled(*object));
  engine::Camera::set_current(nullptr);

  // A channel moves at most 0.1 towards its target. Blue is only 0.05 away, so it stops at 0.55
  // instead of passing it.
  const engine::Color stepped =
      GizmoUtils::ColorStep({0.0f, 1.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.55f, 1.0f}, 0.1f);
  EXPECT_NEAR(stepped.r, 0.1f, 1e-6f);
  EXPECT_NEAR(stepped.g, 0.9f, 1e-6f);
  EXPECT_NEAR(stepped.b, 0.55f, 1e-6f);
  EXPECT_EQ(stepped.a, 1.0f);
}

}  // namespace
}  // namespace riposte
