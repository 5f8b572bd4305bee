#pragma once
// Scenes: there are no scene files; each scene is a registered builder that creates its
// root objects. The build index is the registration order unless given.
//
// Loading (see docs/engine.md):
// - LoadScene completes in the scene phase at the end of the current frame (the engine
//   loads "in the next frame"): until then the old scene and its objects are untouched,
//   and the new scene's objects get Start and their first Update in the following frame.
// - LoadSceneAsync: the first scene phase after the call brings progress to 0.9; a later
//   scene phase activates it once allowSceneActivation is true (isDone, progress 1).
//   Loads activate in request order: a load held at 0.9 holds the ones after it.
// - Activating a load: a Single load first destroys the objects of every loaded scene
//   except the persistent one and unloads them (sceneUnloaded each), then builds the new
//   scene, makes it active (activeSceneChanged), runs Awake/OnEnable of its objects,
//   raises sceneLoaded. An Additive load builds, awakes and raises sceneLoaded; the active
//   scene stays.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_operation.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A value naming a loaded scene by its handle; invalid once the scene is unloaded.
class Scene {
 public:
  Scene() = default;

  int handle() const { return handle_; }
  bool IsValid() const;
  std::string name() const;
  std::string path() const;
  int buildIndex() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<Ref<GameObject>> GetRootGameObjects() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

  // For engine code: the scene with this handle (0: no scene).
  static Scene FromHandle(int handle);

 private:
  friend class SceneManager;
  friend class GameObject;
  explicit Scene(int handle) : handle_(handle) {}
  int handle_ = 0;
};

// Builds the root objects of a scene; GameObject::Create inside it puts objects there.
// Their Awake runs after the builder has returned.
using SceneBuilder = std::function<void(Scene)>;

class SceneManager {
 public:
  // Returns the build index (the registration order).
  static int RegisterScene(std::string name, SceneBuilder builder);
  static void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);

  // Loaded scenes, without the persistent (DontDestroyOnLoad) one.
  static int sceneCount();
  static int sceneCountInBuildSettings();
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int buildIndex);
  // An empty scene, loaded at once (additively).
  static Scene CreateScene(std::string name);
  static void MoveGameObjectToScene(const Ref<GameObject>& go, Scene scene);

  // An unknown scene logs an error and loads nothing.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Null (with an error log) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects and unloads it in the next scene phase. Null for a
  // scene that is not loaded, and for the last loaded scene (which cannot be unloaded).
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  // (previous active scene, new active scene)
  static Event<Scene, Scene>& activeSceneChanged();

  // The loop's scene phase: pending loads and unloads advance or complete.
  static void ProcessLoads();
  // Completes every pending LoadScene now (the host uses it for the first scene).
  static void FlushPendingLoads();
  // Drops every scene, registration and pending load (objects are dropped by the host).
  static void ResetForTests();
};

}  // namespace engine
