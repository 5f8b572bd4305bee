// Prefab templates and their copies.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Registers one door prefab before each test and keeps what its builder and its recorders report.
// The builder captures this fixture, so builds, calls and the two awake lists start fresh with
// every test, and a test sees the effects of its own loads and copies alone.
class PrefabsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A door: a recorder on the root (value set "in the scene"), a panel child with one more.
    Prefabs::Register("ui/door", "Door", [this](GameObject& root) {
      ++builds;
      auto r = root.AddComponent<Recorder>(&calls, "door");
      r->value = 7;
      // The hook and value are set after AddComponent returns. Had Awake run inside AddComponent,
      // the hook would still have been empty and both awake lists would stay empty.
      r->hook = [this](Recorder& self, std::string_view cb) {
        if (cb == "Awake") {
          awake_values.push_back(self.value);
          awake_saw_panel.push_back(static_cast<bool>(self.transform()->Find("Panel")));
        }
      };
      root.transform()->set_localPosition({1, 2, 3});
      // The panel comes last in the builder, so a root Awake that finds it cannot have run before
      // the hierarchy was built.
      auto panel = GameObject::Create("Panel", root.transform());
      panel->AddComponent<Recorder>(&calls, "panel");
    });
  }

  CallLog calls;
  int builds = 0;
  std::vector<int> awake_values;
  std::vector<bool> awake_saw_panel;
};

TEST_F(PrefabsTest, LoadGivesAnInertTemplate) {
  auto templ = Resources::Load<GameObject>("ui/door");
  ASSERT_TRUE(templ);
  EXPECT_EQ(templ->name(), "Door");
  EXPECT_TRUE(templ->isTemplate());
  // Templates carry positive instance IDs, while the instantiated copy in the next test carries a
  // negative one.
  EXPECT_GT(templ->GetInstanceID(), 0);
  EXPECT_FALSE(templ->activeInHierarchy());
  EXPECT_FALSE(templ->scene().IsValid());
  EXPECT_EQ(Resources::Load<GameObject>("ui/door"), templ);  // cached
  EXPECT_EQ(builds, 1);
  // Inspectable, but nothing in it runs.
  auto r = templ->GetComponent<Recorder>();
  ASSERT_TRUE(r);
  EXPECT_GT(r->GetInstanceID(), 0);
  EXPECT_EQ(r->value, 7);
  EXPECT_EQ(Resources::Load<Recorder>("ui/door"), r);
  EXPECT_EQ(templ->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_GT(templ->transform()->Find("Panel")->GetInstanceID(), 0);
  Frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(GameObject::Find("Door"));
  EXPECT_FALSE(Object::FindObjectOfType<Recorder>());
  EXPECT_FALSE(Resources::Load<GameObject>("ui/window"));

  // Assets cannot be destroyed like scene objects.
  Object::Destroy(templ);
  Frame();
  EXPECT_TRUE(templ);
  EXPECT_TRUE(log().Contains(LogType::Error, "Destroying assets is not permitted"));
}

TEST_F(PrefabsTest, InstantiateNamesTheCopyAndAwakesItInsideTheCall) {
  auto templ = Resources::Load<GameObject>("ui/door");
  // Starts the log afresh so that the exact comparison below covers Instantiate alone.
  calls.clear();
  // Callbacks go object by object: the root gets Awake and OnEnable before the panel gets either,
  // so a parent's OnEnable cannot count on its children having awoken.
  auto copy = Object::Instantiate(templ);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Door(Clone)");
  EXPECT_LT(copy->GetInstanceID(), 0);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  // Awake ran inside Instantiate, after the builder had set the fields and made the children.
  EXPECT_EQ(calls, (CallLog{"door.Awake", "door.OnEnable", "panel.Awake", "panel.OnEnable"}));
  EXPECT_EQ(awake_values, (std::vector<int>{7}));
  EXPECT_EQ(awake_saw_panel, (std::vector<bool>{true}));

  auto second = Object::Instantiate(templ);
  EXPECT_NE(second, copy);
  EXPECT_EQ(second->name(), "Door(Clone)");
  // Both copies have the same name; the search returns the one made first, and the child keeps its
  // plain name Panel without a suffix.
  EXPECT_EQ(GameObject::Find("Door(Clone)/Panel")->transform()->parent()->gameObject(), copy);

  // A copy can be copied again (from the builder), and the name grows as the engine's does.
  auto third = Object::Instantiate(copy);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->name(), "Door(Clone)(Clone)");

  // Objects that do not come from a prefab cannot be copied.
  EXPECT_FALSE(Object::Instantiate(GameObject::Create("plain")));
  EXPECT_FALSE(Object::Instantiate(Ref<GameObject>()));
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(PrefabsTest, InstantiatePlacesTheCopy) {
  auto templ = Resources::Load<GameObject>("ui/door");
  auto parent = GameObject::Create("parent")->transform();
  // With the parent at x = 10, local and world x differ by 10, so a mix-up between the two spaces
  // shows in the checks below.
  parent->set_localPosition({10, 0, 0});

  auto local = Object::Instantiate(templ, parent);  // local values kept
  EXPECT_EQ(local->transform()->parent(), parent);
  EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 3));

  auto world = Object::Instantiate(templ, parent, true);  // world values kept
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3));

  auto placed = Object::Instantiate(templ, Vector3(0, 5, 0), Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(placed->transform()->position(), Vector3(0, 5, 0));
  EXPECT_FALSE(placed->transform()->parent());

  auto under = Object::Instantiate(templ, Vector3(0, 5, 0), Quaternion::identity(), parent);
  // The position argument is in world space even with a parent: world x 0 becomes local 0 - 10 =
  // -10.
  EXPECT_EQ(under->transform()->localPosition(), Vector3(-10, 5, 0));

  // A component copies its object and answers the copy's matching component.
  auto r = templ->GetComponent<Recorder>();
  Ref<Recorder> rc = Object::Instantiate(r, parent);
  ASSERT_TRUE(rc);
  EXPECT_NE(rc, r);
  EXPECT_EQ(rc->transform()->parent(), parent);
  EXPECT_EQ(rc->id(), "door");
}

TEST_F(PrefabsTest, AnInactivePrefabRootAwakesOnActivation) {
  Prefabs::Register("ui/hidden", "Hidden", [this](GameObject& root) {
    root.AddComponent<Recorder>(&calls, "hidden");
    root.SetActive(false);
  });
  auto copy = Object::Instantiate(Resources::Load<GameObject>("ui/hidden"));
  EXPECT_FALSE(copy->activeSelf());
  // Neither the load nor the copy runs Awake while the root is inactive; the activation below
  // delivers both callbacks.
  EXPECT_TRUE(calls.empty());
  copy->SetActive(true);
  EXPECT_EQ(calls, (CallLog{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(PrefabsTest, APrefabThatInstantiatesItselfIsRefused) {
  // The nested Load asks for the path whose builder is still running, so without the refusal the
  // builder would call itself without end.
  Prefabs::Register("loop", "Loop", [](GameObject& root) {
    Object::Instantiate(Resources::Load<GameObject>("loop"), root.transform());
  });
  auto copy = Object::Instantiate(Resources::Load<GameObject>("loop"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform()->childCount(), 0);
  EXPECT_TRUE(log().Contains(LogType::Error, "contains itself"));
}

TEST_F(PrefabsTest, InstantiateInsideASceneBuilderWaitsForTheScene) {
  SceneManager::RegisterScene("Main", [this](Scene) {
    // Called while the scene is still being built: the copy already belongs to Main, yet its
    // callbacks wait until the builder has returned, so the line pushed next comes first in the
    // log.
    auto copy = Object::Instantiate(Resources::Load<GameObject>("ui/door"));
    calls.push_back(std::string("built ") + copy->scene().name());
  });
  SceneManager::LoadScene("Main");
  Frame();
  EXPECT_EQ(calls, (CallLog{"built Main", "door.Awake", "door.OnEnable", "panel.Awake",
                            "panel.OnEnable"}));
}

}  // namespace
}  // namespace engine::testing
