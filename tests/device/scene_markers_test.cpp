/*
 * Exercises two engine components by running simulated frames: markers that are read into static
 * accessors when their object wakes, and a scroller that shifts the UVs of a mesh. The marker
 * tests build an inactive object, fill its parameter lists and only then activate it, since waking
 * is what triggers the read. The scroller tests hang several objects on one mesh, give Start a
 * frame to run, then compare the UVs before and after a simulated second.
 */
#include "device/internal/scene_markers.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class SceneMarkersTest : public engine::testing::EngineTest {
 protected:
  // An inactive object with markers at the given x under it, so the fields are set before wake.
  static Ref<GameObject> Markered(float left, float right, bool skip = false) {
    auto root = GameObject::Create("Stage");
    root->SetActive(false);
    auto markers = root->AddComponent<SceneMarkers>();
    const struct {
      const char* parameter;
      const char* child;
      Vector3 at;
    } children[] = {{SceneMarkers::kLeftMarker, "Left", {left, 0, 0}},
                    {SceneMarkers::kRightMarker, "Right", {right, 0, 0}},
                    {SceneMarkers::kPointAMarker, "Posts/A", {1, 2, 3}},
                    {SceneMarkers::kPointBMarker, "Posts/B", {4, 5, 6}}};
    // A marker's text value is a path relative to the root, so "Posts/A" needs this middle object,
    // while "Left" and "Right" sit directly under the root.
    auto posts = GameObject::Create("Posts", root->transform());
    for (const auto& c : children) {
      // For a name without a slash rfind gives npos, and npos + 1 wraps to 0, so "Left" stays
      // whole while "Posts/A" becomes "A".
      const std::string name = std::string(c.child).substr(std::string(c.child).rfind('/') + 1);
      auto parent = std::string(c.child).find('/') != std::string::npos ? posts->transform() : root->transform();
      GameObject::Create(name, parent)->transform()->set_position(c.at);
      markers->text_parameters.push_back({c.parameter, c.child});
    }
    // The unnamed 9 and the repeated kNumber1 with 8 exercise the lookup: the first must be
    // unreachable by name, and the second must lose to 2.5.
    markers->float_parameters = {{SceneMarkers::kNumber1, 2.5f}, {"", 9.0f},
                                 {SceneMarkers::kNumber2, 7.0f}, {SceneMarkers::kNumber1, 8.0f}};
    markers->skip_markers = skip;
    return root;
  }
};

TEST_F(SceneMarkersTest, WakingReadsTheMarkersAndTheFirstEntryOfANameWins) {
  auto root = Markered(-4.0f, 6.0f);
  root->SetActive(true);
  ASSERT_TRUE(SceneMarkers::HasInstance());
  // The centre is the midpoint of the two markers: (-4 + 6) / 2 = 1.
  EXPECT_EQ(SceneMarkers::CenterX(), 1.0f);
  EXPECT_EQ(SceneMarkers::LeftX(), -4.0f);
  EXPECT_EQ(SceneMarkers::CurrentLeftX(), -4.0f);
  EXPECT_EQ(SceneMarkers::CurrentRightX(), 6.0f);
  EXPECT_EQ(SceneMarkers::PointA(), Vector3(1, 2, 3));
  EXPECT_EQ(SceneMarkers::PointBY(), 5.0f);
  EXPECT_EQ(SceneMarkers::Number1(), 2.5f);
  EXPECT_EQ(SceneMarkers::Number2(), 7.0f);
  const auto markers = SceneMarkers::Instance();
  EXPECT_EQ(markers->GetFloat(""), 0.0f);  // unnamed entries are skipped
  EXPECT_EQ(markers->GetText("none"), "");
  EXPECT_TRUE(markers->GetIntList("none").empty());
  // The current edge is a separate value that starts equal to the marker's; moving it must leave
  // the marker's own position alone.
  SceneMarkers::SetCurrentLeftX(-2.0f);
  EXPECT_EQ(markers->current_left_x, -2.0f);
  EXPECT_EQ(SceneMarkers::LeftX(), -4.0f);
}

TEST_F(SceneMarkersTest, ASecondWakeReplacesTheInstanceAndSkippingKeepsDefaults) {
  Markered(-4.0f, 6.0f)->SetActive(true);
  Markered(0.0f, 10.0f)->SetActive(true);
  // (0 + 10) / 2 = 5, so the values come from the object that woke last.
  EXPECT_EQ(SceneMarkers::CenterX(), 5.0f);
  auto skipped = Markered(-4.0f, 6.0f, /*skip=*/true);
  skipped->SetActive(true);
  EXPECT_EQ(SceneMarkers::Instance(), skipped->GetComponent<SceneMarkers>());
  // The skipped object still becomes the instance, and the 5 read by the previous one must not
  // show through it.
  EXPECT_EQ(SceneMarkers::CenterX(), 0.0f);
  EXPECT_EQ(SceneMarkers::PointA(), Vector3::zero());
  EXPECT_EQ(SceneMarkers::Number1(), 0.0f);
  // Destroying the current instance leaves none; the objects woken earlier do not take its place.
  engine::Object::DestroyImmediate(skipped);
  EXPECT_FALSE(SceneMarkers::HasInstance());
}

TEST_F(SceneMarkersTest, AMissingMarkerIsLoggedAndLeavesTheLaterValuesAtZero) {
  auto root = Markered(-4.0f, 6.0f);
  // Index 2 is the point A entry, following the order of the table in Markered; reordering that
  // table would break another marker here.
  root->GetComponent<SceneMarkers>()->text_parameters[2].value = "Nowhere";
  root->SetActive(true);
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "Nowhere"));
  // Left and right are read before the failing marker, so the centre is already set, while point A
  // and the numbers after it keep their defaults.
  EXPECT_EQ(SceneMarkers::CenterX(), 1.0f);
  EXPECT_EQ(SceneMarkers::PointA(), Vector3::zero());
  EXPECT_EQ(SceneMarkers::Number1(), 0.0f);
}

// Builds surfaces whose mesh filters point at one mesh object, so that a shift made by one
// scroller is visible to every user of that mesh.
class UvScrollerTest : public engine::testing::EngineTest {
 protected:
  static Ref<engine::Mesh> Quad() {
    auto mesh = engine::Object::New<engine::Mesh>();
    mesh->set_uv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    return mesh;
  }
  // Returns null when no scroller is asked for; the object then merely shares the mesh. The filter
  // is added first so that the scroller finds it in Start.
  static Ref<UvScroller> Shown(const Ref<engine::Mesh>& mesh, bool scroller = true) {
    auto object = GameObject::Create("Surface");
    object->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
    return scroller ? object->AddComponent<UvScroller>() : nullptr;
  }
};

TEST_F(UvScrollerTest, DriftsTheSharedMeshBySpeedTimesScaledTime) {
  // Expected shift after one second: 0.1 for one scroller, 0.2 when two add to the same mesh, and
  // 0 when the time scale stops scaled time.
  const struct {
    int scrollers;
    float time_scale;
    float du;
  } cases[] = {{1, 1.0f, 0.1f}, {2, 1.0f, 0.2f}, {1, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    auto mesh = Quad();
    for (int i = 0; i < c.scrollers; ++i) Shown(mesh);
    Shown(mesh, /*scroller=*/false);  // shares the mesh, drifts with it
    Frame();                          // Start takes the mesh
    // Copied after the Start frame, so the comparison covers just the 60 frames of 1/60 s that
    // follow.
    const std::vector<Vector2> before = mesh->uv();
    engine::Time::set_timeScale(c.time_scale);
    Frames(60, 1.0 / 60.0);
    // The time scale is shared static state; left at 0 it would carry over into whatever runs
    // next.
    engine::Time::set_timeScale(1.0f);
    ASSERT_EQ(mesh->uv().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      // Sixty small float additions collect rounding error, hence the tolerance for x; y is never
      // shifted and can be compared exactly.
      EXPECT_NEAR(mesh->uv()[i].x - before[i].x, c.du, 1e-5f) << c.scrollers << " " << i;
      EXPECT_EQ(mesh->uv()[i].y, before[i].y);
    }
  }
}

TEST_F(UvScrollerTest, WithoutAMeshFilterOneErrorAndNothingMoves) {
  GameObject::Create("Bare")->AddComponent<UvScroller>();
  Frames(5);
  // Five frames but one error: the missing filter is reported once, not per frame.
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_EQ(log().Count(engine::LogType::Exception), 0u);
}

}  // namespace
}  // namespace riposte
