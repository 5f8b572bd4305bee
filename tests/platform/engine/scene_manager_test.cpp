// Scene registry, loading (single, additive, async) and unloading.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "tests/platform/engine/recorder.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {
namespace {

// Registers three scenes and records what their builders, recorders and the scene events do. Tests
// request loads, run frames and compare the lists, clearing them first where only later entries
// matter.
class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Each scene: one root "<name>Root" with a recorder whose builder-set value is 7.
    for (const char* name : {"Loader", "Hub", "Fight"}) {
      // The builder runs when a load completes, not at registration. Capturing name by value
      // copies a pointer to a string literal, which stays valid after the loop.
      SceneManager::RegisterScene(name, [this, name](Scene scene) {
        built_in.push_back(scene.name());
        auto root = GameObject::Create(std::string(name) + "Root");
        auto r = root->AddComponent<Recorder>(&calls, name);
        // Set after AddComponent returns, yet Awake must already see it: awake_values holding 7
        // shows that Awake is held back until the builder has finished.
        r->value = 7;
        r->hook = [this](Recorder& self, std::string_view cb) {
          if (cb == "Awake") awake_values.push_back(self.value);
        };
        // Parented to the root, so the scene still counts one root object.
        GameObject::Create("Child", root->transform());
      });
    }
    SceneManager::sceneLoaded().Add(this, [this](Scene s, LoadSceneMode mode) {
      events.push_back("loaded " + s.name() +
                       (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::sceneUnloaded().Add(
        this, [this](Scene s) { events.push_back("unloaded " + s.name()); });
    // The first load has no scene to leave, so from has an empty name and the entry reads "active
    // >Hub".
    SceneManager::activeSceneChanged().Add(this, [this](Scene from, Scene to) {
      events.push_back("active " + from.name() + ">" + to.name());
    });
  }

  CallLog calls;
  std::vector<std::string> built_in;
  std::vector<int> awake_values;
  std::vector<std::string> events;
};

TEST_F(SceneManagerTest, BuildIndicesFollowRegistration) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  // The fixture's scenes hold indices 0 to 2, so the next one gets 3. Pinning an index leaves a
  // gap, and later registrations continue after the highest: 10 is followed by 11.
  EXPECT_EQ(SceneManager::RegisterScene("Extra", nullptr), 3);
  SceneManager::RegisterScene("Pinned", 10, nullptr);
  EXPECT_EQ(SceneManager::RegisterScene("After", nullptr), 11);
  EXPECT_TRUE(SceneManager::IsRegistered("Pinned"));
}

TEST_F(SceneManagerTest, LoadSceneCompletesAtTheEndOfTheFrame) {
  // This only queues the request; no builder runs and no object exists until the frame is run.
  SceneManager::LoadScene("Hub");
  EXPECT_FALSE(GameObject::Find("HubRoot"));
  EXPECT_TRUE(built_in.empty());
  Frame();
  // Built, then awake (fields already set), then the loaded event; Start next frame.
  EXPECT_EQ(built_in, (std::vector<std::string>{"Hub"}));
  EXPECT_EQ(awake_values, (std::vector<int>{7}));
  EXPECT_EQ(calls, (CallLog{"Hub.Awake", "Hub.OnEnable"}));
  // The active scene changes before the loaded event, so a sceneLoaded handler can already rely on
  // the new active scene.
  EXPECT_EQ(events, (std::vector<std::string>{"active >Hub", "loaded Hub single"}));
  Scene hub = SceneManager::GetActiveScene();
  EXPECT_EQ(hub.name(), "Hub");
  EXPECT_EQ(hub.buildIndex(), 1);
  EXPECT_TRUE(hub.isLoaded());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0), hub);
  EXPECT_EQ(SceneManager::GetSceneByName("Hub"), hub);
  ASSERT_EQ(hub.rootCount(), 1);
  EXPECT_EQ(hub.GetRootGameObjects()[0]->name(), "HubRoot");
  EXPECT_EQ(GameObject::Find("HubRoot")->scene(), hub);
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (CallLog{"Hub.Start", "Hub.Update", "Hub.LateUpdate"}));

  // Neither the index nor the name is registered. Each request logs one error and the call returns
  // normally.
  SceneManager::LoadScene(404);
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  SceneManager::LoadScene("Loader");
  Frame();
  auto keeper = GameObject::Create("Keeper");
  auto kr = keeper->AddComponent<Recorder>(&calls, "keeper");
  Object::DontDestroyOnLoad(keeper);
  auto loader_root = GameObject::Find("LoaderRoot");
  // Lets the pending Start calls run before the lists are cleared, so that the comparison below
  // holds only what the scene change causes.
  Frame();
  calls.clear();
  events.clear();

  SceneManager::LoadScene("Hub");
  Frame();
  // The handle reads as false once its object has been destroyed.
  EXPECT_FALSE(loader_root);
  EXPECT_TRUE(keeper);
  // The old scene is torn down completely before the new one wakes. The keeper adds no entry here,
  // since it is neither disabled nor destroyed.
  EXPECT_EQ(Without(calls, {"Update", "LateUpdate"}),
            (CallLog{"Loader.OnDisable", "Loader.OnDestroy", "Hub.Awake", "Hub.OnEnable"}));
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Loader", "active Loader>Hub",
                                              "loaded Hub single"}));
  EXPECT_EQ(SceneManager::sceneCount(), 1);  // the persistent scene is not counted
  // Looking up a scene that is no longer loaded gives an invalid Scene, to be tested with IsValid.
  EXPECT_FALSE(SceneManager::GetSceneByName("Loader").IsValid());
  EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");

  // A child cannot be made persistent on its own.
  auto child = GameObject::Find("HubRoot/Child");
  Object::DontDestroyOnLoad(child);
  EXPECT_TRUE(log().Contains(LogType::Warning, "only works for root GameObjects"));
  EXPECT_EQ(child->scene().name(), "Hub");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  SceneManager::LoadScene("Loader");
  Frame();
  auto op = SceneManager::LoadSceneAsync("Fight");
  ASSERT_TRUE(op);
  // Has to be set before the load gets its frames; otherwise the scene would activate by itself.
  op->set_allowSceneActivation(false);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  Frames(3);
  EXPECT_FALSE(op->isDone());
  // Progress stops at 0.9 while activation is held, however many frames pass, and the old scene
  // stays in place. Code waiting for 1.0 before allowing activation would wait forever.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_TRUE(GameObject::Find("LoaderRoot"));
  EXPECT_FALSE(GameObject::Find("FightRoot"));

  op->set_allowSceneActivation(true);
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(GameObject::Find("FightRoot"));
  EXPECT_FALSE(GameObject::Find("LoaderRoot"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fight");
}

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameAndResumesAWaitingRoutine) {
  SceneManager::LoadScene("Loader");
  Frame();
  auto host = GameObject::Create("Host");
  // The load below is a single one and replaces Loader. Without this the host would be destroyed
  // with that scene, and its coroutine could not resume.
  Object::DontDestroyOnLoad(host);
  auto r = host->AddComponent<Recorder>(nullptr, "host");
  std::vector<std::string> steps;
  // Takes the list as a parameter and captures nothing: parameters are copied into the coroutine
  // frame, while captures would stay in the lambda object.
  auto routine = [](std::vector<std::string>* steps) -> Routine {
    auto op = SceneManager::LoadSceneAsync("Hub");
    steps->push_back("requested");
    co_yield op;
    steps->push_back(std::string("resumed, done=") + (op->isDone() ? "yes" : "no"));
  };
  // Runs the body up to its first yield at once, so "requested" is there before any frame.
  r->StartCoroutine(routine(&steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"requested"}));
  Frame();  // 0.9
  EXPECT_FALSE(GameObject::Find("HubRoot"));
  Frame();  // activated
  EXPECT_TRUE(GameObject::Find("HubRoot"));
  Frame();  // the routine sees it done
  EXPECT_EQ(steps, (std::vector<std::string>{"requested", "resumed, done=yes"}));
}

TEST_F(SceneManagerTest, AsyncLoadsActivateInRequestOrder) {
  auto first = SceneManager::LoadSceneAsync("Hub", LoadSceneMode::Additive);
  auto second = SceneManager::LoadSceneAsync("Fight", LoadSceneMode::Additive);
  // Only the first load is held. The second is free to activate but must wait its turn, and
  // releasing the first lets both finish in one frame.
  first->set_allowSceneActivation(false);
  Frames(3);
  EXPECT_FALSE(second->isDone());  // held behind the first
  first->set_allowSceneActivation(true);
  Frame();
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  // An unregistered name gives a null operation, so callers must check before using it.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, ASynchronousLoadWaitsBehindAHeldAsyncLoad) {
  SceneManager::LoadScene("Loader");
  Frame();
  auto held = SceneManager::LoadSceneAsync("Hub");
  held->set_allowSceneActivation(false);
  Frame();  // Hub at 0.9, held
  SceneManager::LoadScene("Fight");
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loader");
  EXPECT_FALSE(GameObject::Find("FightRoot"));
  held->set_allowSceneActivation(true);
  // Both loads complete in this frame. Fight is a single load and replaces the Hub just activated,
  // which is why HubRoot is gone.
  Frame();  // Hub first, then the later request
  EXPECT_TRUE(held->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fight");
  EXPECT_FALSE(GameObject::Find("HubRoot"));
}

TEST_F(SceneManagerTest, AdditiveScenesLoadBesideAndUnloadOnTheirOwn) {
  SceneManager::LoadScene("Hub");
  Frame();
  SceneManager::LoadScene("Fight", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // An additive load leaves the active scene alone; it changes only through SetActiveScene below.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hub");
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Fight");
  EXPECT_EQ(GameObject::Find("FightRoot")->scene().name(), "Fight");
  // New objects go to the active scene.
  EXPECT_EQ(GameObject::Create("loose")->scene().name(), "Hub");
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Fight")));
  EXPECT_EQ(GameObject::Create("loose2")->scene().name(), "Fight");

  auto fight_root = GameObject::Find("FightRoot");
  calls.clear();
  auto op = SceneManager::UnloadSceneAsync("Fight");
  ASSERT_TRUE(op);
  // Unloading is also deferred: the root lives until the frame has run.
  EXPECT_TRUE(fight_root);
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(fight_root);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // The unloaded scene was the active one, so the remaining scene takes over.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Hub");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Fight.OnDestroy"), calls.end());

  // The last scene stays.
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Hub"), nullptr);
  EXPECT_TRUE(log().Contains(LogType::Warning, "last loaded scene"));
}

TEST_F(SceneManagerTest, MoveGameObjectToSceneAndCreateScene) {
  SceneManager::LoadScene("Hub");
  Frame();
  // A created scene counts as loaded immediately, with no builder and no frame in between.
  Scene extra = SceneManager::CreateScene("Extra");
  EXPECT_TRUE(extra.isLoaded());
  auto go = GameObject::Create("mover");
  // The move takes effect within the call: the object becomes a root of the new scene and stays
  // active.
  SceneManager::MoveGameObjectToScene(go, extra);
  EXPECT_EQ(go->scene(), extra);
  EXPECT_EQ(extra.rootCount(), 1);
  EXPECT_TRUE(go->activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing
