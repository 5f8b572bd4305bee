/*
 * Checks that the drawn side of a body, its limb lines, link lines and triangle mesh, follows the
 * skeleton's nodes and shapes. The fixture's Load builds a small skeleton whose owner hands out a
 * view transform and a mesh builder, and Frame then lets the components draw. Changes to nodes or
 * shapes are made on the skeleton and looked for after the next Frame. The renderers keep shared
 * state, which is reset after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include <pugixml.hpp>

#include "fight/body/body_renderers.h"
#include "fight/body/skeleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

// A fighter view: limbs under its root, triangles into its body mesh.
struct ViewOwner : BodyOwner {
  engine::Ref<engine::Transform> root;
  // Null until Load points it at the builder inside mesh_, which the view's component owns.
  BodyMeshBuilder* mesh = nullptr;
  engine::Ref<engine::Transform> GetViewRoot() const override { return root; }
  BodyMeshBuilder* GetBodyMeshBuilder() const override { return mesh; }
};

class BodyRenderersTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    // Both resets run while the engine fixture is still up, before its own TearDown.
    LineDrawer::ResetShared();
    BodyMesh::ResetShared();
    EngineTest::TearDown();
  }

  // The trims text is spliced in as attributes of the limb. The bone ab runs from (0, 0) to (4,
  // 0), so a trim is a fraction of length 4.
  void Load(const char* trims) {
    view_ = engine::GameObject::Create("view");
    mesh_ = view_->AddComponent<BodyMesh>();
    owner_.root = view_->transform();
    owner_.mesh = &mesh_->GetBuilder();
    // The owner is in place before the shapes are read and finished, as they get their view root
    // and mesh builder from it.
    body_.SetOwner(&owner_);
    const std::string text =
        std::string(R"(<skeleton><nodes><a type="point"/><b type="point" x="4"/>
        <c type="point" y="4"/></nodes><links><ab type="bone" from="a" to="b"/></links>
        <shapes><arm type="limb" bone="ab" width="0.5" )") +
        trims + R"(/><t type="triangle" p1="a" p2="b" p3="c"/></shapes></skeleton>)";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    body_.ReadDocument(doc, "view.xml");
    body_.Finish();
  }
  engine::Ref<engine::LineRenderer> LimbLine() {
    auto object = view_->transform()->GetChild(0)->gameObject();
    return object->GetComponent<engine::LineRenderer>();
  }

  engine::Ref<engine::GameObject> view_;
  engine::Ref<BodyMesh> mesh_;
  ViewOwner owner_;
  Skeleton body_;
};

TEST_F(BodyRenderersTest, LimbLinesDrawTheTrimmedPartAtFullWidth) {
  struct Case {
    const char* trims;
    float from;
    float to;
  };
  // A trim of 0.25 at each end takes 0.25 × 4 = 1 off, which leaves the line from 1 to 3.
  for (const Case& c : {Case{R"(trimStart="0" trimEnd="0")", 0.0f, 4.0f},
                        Case{R"(trimStart="0.25" trimEnd="0.25")", 1.0f, 3.0f}}) {
    Load(c.trims);
    Frame();
    auto line = LimbLine();
    ASSERT_TRUE(line) << c.trims;
    EXPECT_FLOAT_EQ(line->GetPosition(0).x, c.from) << c.trims;
    EXPECT_FLOAT_EQ(line->GetPosition(1).x, c.to) << c.trims;
    // The file's width of 0.5 is a half width, so the line is drawn 1 wide.
    EXPECT_FLOAT_EQ(line->startWidth(), 1.0f);
    EXPECT_FALSE(line->useWorldSpace());
    engine::Object::Destroy(view_);
    // The old view goes before the next Load, so LimbLine finds the new limb as child 0.
    Frame();
    body_.Clear();
  }
}

TEST_F(BodyRenderersTest, LimbWidthFollowsTheShapeAtTheNextFrame) {
  Load("");
  Frame();
  body_.GetLimbs()[0]->SetWidth(2.0f);
  EXPECT_FLOAT_EQ(LimbLine()->startWidth(), 1.0f);
  Frame();
  EXPECT_FLOAT_EQ(LimbLine()->startWidth(), 4.0f);
  body_.GetNodes()[1]->SetPosition(Point3(8.0f, -2.0f, 5.0f));
  Frame();
  EXPECT_FLOAT_EQ(LimbLine()->GetPosition(1).x, 8.0f);
  EXPECT_FLOAT_EQ(LimbLine()->GetPosition(1).z, 0.0f);  // drawn flat
}

TEST_F(BodyRenderersTest, BodyMeshFollowsTheNodes) {
  Load("");
  mesh_->SetColor(1.0f, 0.5f, 0.0f, 1.0f);
  Frame();
  auto mesh = mesh_->GetMesh();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertices().size(), 3u);
  body_.GetNodes()[2]->SetPosition(Point3(0.0f, -9.0f, 3.0f));
  Frame();
  // The mesh was fetched before the move, so this also shows that it is updated in place, not
  // replaced.
  EXPECT_FLOAT_EQ(mesh->vertices()[2].y, -9.0f);
  EXPECT_FLOAT_EQ(mesh->vertices()[2].z, 0.0f);
  EXPECT_FLOAT_EQ(mesh_->GetColor().g, 0.5f);
}

TEST_F(BodyRenderersTest, LinkLinesUseTheRadiusOrOne) {
  Load("");
  for (float radius : {0.0f, -1.0f, 0.75f}) {
    auto object = engine::GameObject::Create("link");
    auto line = object->AddComponent<LinkLine>();
    body_.GetLinks()[0]->SetRadius(radius);
    line->SetLink(body_.GetLinks()[0]);
    Frame();
    auto renderer = object->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(renderer);
    // Unlike a limb's width, the radius is not doubled: 0.75 draws 0.75 wide, while 0 and -1 fall
    // back to 1.
    EXPECT_FLOAT_EQ(renderer->startWidth(), radius > 0.0f ? radius : 1.0f) << radius;
    EXPECT_FLOAT_EQ(renderer->GetPosition(1).x, 4.0f);
  }
}

// A body's mesh is made at its start and goes with it: fights do not pile up meshes.
TEST_F(BodyRenderersTest, TheBodysMeshGoesWithIt) {
  // Counting against a starting number keeps meshes made elsewhere out of the result.
  const size_t before = engine::Object::FindObjectsOfType<engine::Mesh>().size();
  for (int fight = 0; fight < 3; ++fight) {
    Load(R"(trimStart="0" trimEnd="0")");
    Frame();
    ASSERT_TRUE(mesh_->GetMesh());
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Mesh>().size(), before + 1);
    engine::Object::Destroy(view_);
    Frame();
    body_.Clear();
  }
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Mesh>().size(), before);
}

}  // namespace
}  // namespace riposte
