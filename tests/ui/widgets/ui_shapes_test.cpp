/*
 * Checks the meshes that the shape widgets and their helpers produce: vertex and index counts,
 * winding, positions and colours, and finite numbers for degenerate input. The fixture makes a
 * shape of a given size, and the tests call OnPopulateMesh on it directly, without running a
 * frame. One vertex helper is shared by the calls within a test, and the expected counts are those
 * of the latest call alone, so filling it has to replace what the previous shape left there.
 */
#include "ui/internal/widgets/ui_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using engine::Vector2;

class UiShapesTest : public engine::testing::EngineTest {
 protected:
  template <class T>
  engine::Ref<T> Make(Vector2 size) {
    auto object = engine::GameObject::CreateWith<engine::RectTransform>("shape");
    // transform() is typed as the base transform, so the rectangle has to be reached by a cast
    // before its size can be set. The cast succeeds because the object was created with a
    // RectTransform.
    auto rect = engine::Ref<engine::RectTransform>(
        dynamic_cast<engine::RectTransform*>(object->transform().get()));
    rect->set_sizeDelta(size);
    return object->AddComponent<T>();
  }
  // Catches the infinities and NaNs that a division by a zero width or length leaves in positions
  // or texture coordinates, which a vertex count would not reveal. The index is streamed so that a
  // failure names its vertex; an empty mesh passes.
  static void ExpectFinite(const engine::VertexHelper& vh) {
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      engine::UIVertex v;
      vh.PopulateUIVertex(v, i);
      EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << i;
      EXPECT_TRUE(std::isfinite(v.uv0.x) && std::isfinite(v.uv0.y)) << i;
    }
  }
  static Vector2 Position(const engine::VertexHelper& vh, int i) {
    engine::UIVertex v;
    vh.PopulateUIVertex(v, i);
    return {v.position.x, v.position.y};
  }
  engine::VertexHelper vh_;
};

TEST_F(UiShapesTest, IndexBuilders) {
  // The triangles of a fan share vertex 0, and triangle k is 0, k+2, k+1. In a strip, triangle 1
  // would be 1, 2, 3 in plain order; its last two are swapped to 1, 3, 2 so that it faces the same
  // way as its neighbours.
  EXPECT_EQ(MeshIndices::BuildFan(2), (std::vector<int>{0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(MeshIndices::BuildStrip(3), (std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4}));
  EXPECT_TRUE(MeshIndices::BuildFan(0).empty());
}

TEST_F(UiShapesTest, EllipseOfFourSegmentsClosesOnItsFirstPoint) {
  auto ellipse = Make<UiEllipse>({20, 10});
  ellipse->segments = 4;
  ellipse->OnPopulateMesh(vh_);
  // Four segments need five rim points, because the last repeats the first, plus the shared fan
  // vertex at index 0: 6 in all. Four triangles of three give the 12 indices. Vertex 1 lies at
  // half the width, 10.
  ASSERT_EQ(vh_.currentVertCount(), 6);
  EXPECT_EQ(vh_.currentIndexCount(), 12);
  EXPECT_NEAR(Position(vh_, 1).x, 10.0f, 1e-5f);
  EXPECT_NEAR(Position(vh_, 5).x, Position(vh_, 1).x, 1e-4f);
  EXPECT_NEAR(Position(vh_, 5).y, Position(vh_, 1).y, 1e-4f);
}

TEST_F(UiShapesTest, DegenerateNumbersDrawNothingOrStayFinite) {
  auto ellipse = Make<UiEllipse>({20, 10});
  ellipse->segments = 0;
  ellipse->OnPopulateMesh(vh_);
  EXPECT_EQ(vh_.currentVertCount(), 0);

  auto ring = Make<UiRing>({0, 0});  // zero radii
  ring->OnPopulateMesh(vh_);
  EXPECT_EQ(vh_.currentVertCount(), 22);
  ExpectFinite(vh_);

  auto chart = Make<UiLineChart>({10, 10});
  chart->textureAlongX = true;
  // The chart's span along x is 0 here, so a texture coordinate taken as a share of that span
  // would divide by zero. Two points give two vertices apiece.
  chart->SetPoints({{5, 0}, {5, 10}});  // equal x at both ends
  chart->OnPopulateMesh(vh_);
  EXPECT_EQ(vh_.currentVertCount(), 4);
  ExpectFinite(vh_);

  auto rounded = Make<UiRoundedRect>({0, 0});
  rounded->OnPopulateMesh(vh_);
  ExpectFinite(vh_);
}

TEST_F(UiShapesTest, ArcColourRunsToTheSecondColourWhenOn) {
  auto arc = Make<UiArc>({40, 40});
  arc->set_color({1, 0, 0, 1});
  arc->secondColor = {0, 0, 1, 1};
  arc->SetSegments(2);
  for (const bool second : {false, true}) {
    arc->useSecondColor = second;
    arc->OnPopulateMesh(vh_);
    // Two segments have three cross-sections of two vertices, so vertex 5 belongs to the far end.
    // It is red like the first colour while the option is off and pure blue when it is on.
    ASSERT_EQ(vh_.currentVertCount(), 6);
    engine::UIVertex last;
    vh_.PopulateUIVertex(last, 5);
    EXPECT_EQ(last.color.b, second ? 255 : 0);
    EXPECT_EQ(last.color.r, second ? 0 : 255);
  }
}

TEST_F(UiShapesTest, PolylineJoinsAndTurns) {
  // One point: nothing.
  ShapeMesh::Polyline(vh_, {{0, 0}}, false, 2, engine::Color::white());
  EXPECT_EQ(vh_.currentVertCount(), 0);
  // Two equal points borrow the neighbour's normal: a strip of full width.
  ShapeMesh::Polyline(vh_, {{0, 0}, {0, 0}, {10, 0}}, false, 2, engine::Color::white());
  ASSERT_EQ(vh_.currentVertCount(), 6);
  // Vertices come in pairs, one on either side of a point, so the distance within a pair is the
  // full thickness of 2. The first two points coincide and give no direction of their own.
  EXPECT_NEAR(Position(vh_, 1).y - Position(vh_, 0).y, 2.0f, 1e-5f);
  // A 180-degree turn: a finite offset and the side flips after it.
  ShapeMesh::Polyline(vh_, {{0, 0}, {10, 0}, {0, 0}, {-5, 0}}, false, 2, engine::Color::white());
  ExpectFinite(vh_);
  EXPECT_NEAR(Position(vh_, 3).y - Position(vh_, 2).y, 2.0f, 1e-5f);
  // Four points make three segments, each of two triangles with six indices, so the turn adds no
  // extra geometry.
  EXPECT_EQ(vh_.currentIndexCount(), 3 * 6);
}

TEST_F(UiShapesTest, RoundedRectRadiiFollowTheUniformRadius) {
  auto rect = Make<UiRoundedRectOutline>({100, 50});
  rect->topLeft = 3;
  rect->radius = 10.005f;
  rect->SyncRadii();
  EXPECT_EQ(rect->topLeft, 3.0f);  // within 0.01: corners kept
  rect->radius = 12;
  rect->SyncRadii();
  for (const float r : {rect->topLeft, rect->topRight, rect->bottomRight, rect->bottomLeft}) {
    EXPECT_EQ(r, 12.0f);
  }
  rect->segments = 2;
  rect->OnPopulateMesh(vh_);
  // Two segments give three points per corner, doubled for the two edges of the outline: 4 * 3 * 2
  // = 24, plus a closing pair makes 26. The 13 pairs bound 12 quads: eight along the corners (16
  // triangles) and four along the sides (8 triangles), hence 72 indices.
  EXPECT_EQ(vh_.currentVertCount(), 4 * 3 * 2 + 2);
  EXPECT_EQ(vh_.currentIndexCount(), 3 * (8 * 2 + 8));
}

TEST_F(UiShapesTest, PolygonFanOfThreePoints) {
  auto polygon = Make<UiPolygon>({10, 10});
  polygon->points = {{0, 0}, {1, 0}, {0, 1}};
  polygon->OnPopulateMesh(vh_);
  // The points run counter-clockwise, and the triangle is written clockwise, the same order that
  // BuildFan gives for one triangle.
  EXPECT_EQ(vh_.indices(), (std::vector<int>{0, 2, 1}));
}

TEST_F(UiShapesTest, ParallelogramWithoutSlantIsTheRectangle) {
  auto shape = Make<UiParallelogram>({40, 20});
  shape->OnPopulateMesh(vh_);
  ASSERT_EQ(vh_.currentVertCount(), 4);
  // The positions are relative to the centre of the 40 by 20 rectangle, so opposite corners lie at
  // half its size with opposite signs.
  EXPECT_EQ(Position(vh_, 0), (Vector2{-20, -10}));
  EXPECT_EQ(Position(vh_, 2), (Vector2{20, 10}));
}

}  // namespace
}  // namespace riposte
