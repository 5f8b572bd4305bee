/*
 * Checks a gradient that recolours the vertices of a mesh by their height, from the bottom colour
 * at the lowest vertex to the top colour at the highest. The tests build quads in a vertex helper,
 * pass it to ModifyMesh and compare the colours in vertex order. The height is taken over the
 * whole mesh, so two quads share one gradient instead of each having its own.
 */
#include "ui/widgets/vertical_gradient.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/engine/game_object.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

// The two colours differ in both red and blue, so a blend between them matches neither end.
const engine::Color32 kTop{255, 0, 0, 255};
const engine::Color32 kBottom{0, 0, 255, 255};

class VerticalGradientTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gradient_ = engine::GameObject::Create("text")->AddComponent<VerticalGradient>();
    gradient_->topColour = kTop;
    gradient_->bottomColour = kBottom;
  }
  // One quad from y0 to y1, its vertices bottom-left, top-left, top-right, bottom-right.
  static void Quad(engine::VertexHelper& vh, float y0, float y1) {
    std::array<engine::UIVertex, 4> quad;
    const float ys[4] = {y0, y1, y1, y0};
    for (int i = 0; i < 4; ++i) {
      quad[static_cast<std::size_t>(i)].position = {i < 2 ? 0.0f : 10.0f, ys[i], 0.0f};
      // A colour that neither end nor a blend can produce, so a vertex the effect has not touched
      // is recognisable. The test of the disabled effect relies on it.
      quad[static_cast<std::size_t>(i)].color = {9, 9, 9, 9};
    }
    vh.AddUIVertexQuad(quad);
  }
  static std::vector<engine::Color32> Colours(const engine::VertexHelper& vh) {
    std::vector<engine::Color32> colours;
    engine::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      vh.PopulateUIVertex(v, i);
      colours.push_back(v.color);
    }
    return colours;
  }
  engine::Ref<VerticalGradient> gradient_;
};

TEST_F(VerticalGradientTest, OneQuadGetsTheBottomColourBelowAndTheTopColourAbove) {
  engine::VertexHelper vh;
  Quad(vh, 0.0f, 20.0f);
  gradient_->ModifyMesh(vh);
  EXPECT_EQ(Colours(vh), (std::vector<engine::Color32>{kBottom, kTop, kTop, kBottom}));
}

TEST_F(VerticalGradientTest, TwoLinesBlendByHeightOverBoth) {
  engine::VertexHelper vh;
  Quad(vh, 20.0f, 30.0f);  // the first line
  Quad(vh, 0.0f, 10.0f);   // the second line
  gradient_->ModifyMesh(vh);
  // The mesh spans 0 to 30. The first line's lower edge at 20 is 2/3 of the way up, and the second
  // line's upper edge at 10 is 1/3; only the outermost edges get the pure colours.
  const engine::Color32 upper = engine::Color32::Lerp(kBottom, kTop, 2.0f / 3.0f);
  const engine::Color32 lower = engine::Color32::Lerp(kBottom, kTop, 1.0f / 3.0f);
  EXPECT_EQ(Colours(vh), (std::vector<engine::Color32>{upper, kTop, kTop, upper, kBottom, lower, lower, kBottom}));
}

TEST_F(VerticalGradientTest, FlatAndEmptyMeshesStayUsableAndAnInactiveEffectDoesNothing) {
  engine::VertexHelper flat;
  Quad(flat, 5.0f, 5.0f);
  gradient_->ModifyMesh(flat);
  // All vertices share one height, so the span to divide by is 0; they take the bottom colour.
  EXPECT_EQ(Colours(flat), std::vector<engine::Color32>(4, kBottom));
  engine::VertexHelper empty;
  gradient_->ModifyMesh(empty);
  EXPECT_EQ(empty.currentVertCount(), 0);

  // Disabling the component is enough: a direct call to ModifyMesh then leaves the vertices as
  // they were.
  gradient_->set_enabled(false);
  engine::VertexHelper off;
  Quad(off, 0.0f, 20.0f);
  gradient_->ModifyMesh(off);
  EXPECT_EQ(Colours(off), std::vector<engine::Color32>(4, engine::Color32{9, 9, 9, 9}));
}

}  // namespace
}  // namespace riposte
