/*
 * Queues scene loads and unloads and carries them out at a fixed point of the frame, so a scene is
 * not torn down under the code that asked for it. Scenes are registered as a name, a build index
 * and a builder function; a request copies that entry into the pending queue. ProcessLoads later
 * takes the queue and calls LoadNow or UnloadNow, which change the World's scene list and raise
 * the events. Scene itself is just a handle, looked up in the World on each call, so a stale one
 * answers with defaults or with the record of an unloaded scene.
 */
#include "platform/engine/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

using detail::Lifecycle;
using detail::SceneData;
using detail::World;

namespace {

struct Registration {
  std::string name;
  int build_index = -1;
  SceneBuilder builder;
};

// One queued request. A synchronous load has no op, since nobody waits on it; async loads and
// unloads carry the one their caller holds.
struct PendingOp {
  enum class Kind { Load, Unload } kind = Kind::Load;
  bool sync = false;
  bool loaded_to_hold = false;  // async: reached 0.9 in an earlier phase
  Registration scene;
  LoadSceneMode mode = LoadSceneMode::Single;
  // A handle and not a pointer, because an earlier request in the queue may remove the scene
  // first.
  int unload_handle = 0;
  std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
  std::vector<Registration> registry;
  std::deque<PendingOp> pending;
  Event<Scene, LoadSceneMode> scene_loaded;
  Event<Scene> scene_unloaded;
  Event<Scene, Scene> active_scene_changed;
};

// Allocated once and never deleted, so code running during static destruction can still reach it.
SceneState& SceneManagerState() {
  static SceneState* state = new SceneState;
  return *state;
}

// Points into the registry vector, so the result is good only until the next registration. Callers
// here copy the entry at once.
const Registration* FindRegistration(std::string_view name) {
  for (const auto& r : SceneManagerState().registry) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

const Registration* FindRegistration(int build_index) {
  for (const auto& r : SceneManagerState().registry) {
    if (r.build_index == build_index) return &r;
  }
  return nullptr;
}

void NotFound(std::string_view what) {
  detail::LogError(
      fmt::format("Scene '{}' couldn't be loaded because it has not been added to "
                  "the build settings.",
                  what));
}

// Raises an event behind the exception boundary.
template <class E, class... A>
void Raise(E& event, A... args) {
  Lifecycle::Call(nullptr, [&] { event.Invoke(args...); });
}

// Does nothing when the scene is already active, so listeners hear real changes only. The previous
// handle is read before the pointer is replaced.
void ChangeActive(SceneData* scene) {
  World& w = World::Get();
  if (w.active_scene == scene) return;
  Scene previous = Scene::FromHandle(w.active_scene ? w.active_scene->handle : 0);
  w.active_scene = scene;
  Scene now = Scene::FromHandle(scene ? scene->handle : 0);
  Raise(SceneManagerState().active_scene_changed, previous, now);
}

// Destroys the scene's objects, removes it from the World and then tells listeners. The handle is
// copied up front because the scene must not be read after RemoveScene.
void UnloadNow(SceneData* scene) {
  World& w = World::Get();
  const int handle = scene->handle;
  // Objects made by OnDestroy land here too while it is active: sweep until empty.
  for (int round = 0; round < 16 && !scene->roots.empty(); ++round) {
    // Iterates over a copy, since destroying a root can change the list. Erasing the root
    // afterwards makes sure a round shrinks the list, and the cap of 16 rounds stops callbacks
    // that keep creating objects from looping forever.
    const std::vector<GameObject*> roots = scene->roots;
    for (GameObject* root : roots) {
      Lifecycle::DestroyGameObject(root);
      std::erase(scene->roots, root);
    }
  }
  scene->live = scene->loaded = false;
  const bool was_active = w.active_scene == scene;
  w.RemoveScene(scene);
  // With no scene left there is nothing to switch to; in a Single load, LoadNow then sets the new
  // active scene itself.
  if (was_active && !w.scenes.empty()) ChangeActive(w.scenes.front().get());
  Raise(SceneManagerState().scene_unloaded, Scene::FromHandle(handle));
}

// Builds the scene completely before its objects are activated. The order is: builder, loaded
// flag, active scene change, live flag, activation of the roots, sceneLoaded. Callbacks run by the
// activation therefore see a finished scene that is already active if it is going to be.
void LoadNow(const Registration& reg, LoadSceneMode mode) {
  World& w = World::Get();
  // Read before the unloads below, which may move the active scene on; the event should name the
  // scene that was active when the load began.
  const int previous_active = w.active_scene ? w.active_scene->handle : 0;
  if (mode == LoadSceneMode::Single) {
    // The active scene goes last: objects that OnDestroy callbacks create land in it
    // and are swept with it.
    std::vector<SceneData*> old;
    for (auto& s : w.scenes) {
      if (s.get() != w.active_scene) old.push_back(s.get());
    }
    if (w.active_scene && !w.active_scene->persistent) old.push_back(w.active_scene);
    for (SceneData* s : old) UnloadNow(s);
  }
  SceneData* scene = w.NewScene(reg.name, reg.build_index);
  // Saved and put back, so a build that starts inside another one returns to the outer scene.
  SceneData* outer = w.building_scene;
  w.building_scene = scene;
  if (reg.builder) Lifecycle::Call(nullptr, [&] { reg.builder(Scene::FromHandle(scene->handle)); });
  w.building_scene = outer;
  scene->loaded = true;
  // An additive load leaves the active scene alone unless there is none.
  if (mode == LoadSceneMode::Single || !w.active_scene) {
    Scene previous = Scene::FromHandle(previous_active);
    w.active_scene = scene;
    Raise(SceneManagerState().active_scene_changed, previous, Scene::FromHandle(scene->handle));
  }
  scene->live = true;
  // Copied because activation callbacks can add or remove roots; the alive check skips roots
  // destroyed by an earlier callback.
  const std::vector<GameObject*> roots = scene->roots;
  for (GameObject* root : roots) {
    if (root->alive()) Lifecycle::ActivationChanged(root, false);
  }
  Raise(SceneManagerState().scene_loaded, Scene::FromHandle(scene->handle), mode);
}

// Stores a copy of the registration, so registering the name again later does not affect a load
// already queued. Returns null for a synchronous load.
std::shared_ptr<AsyncOperation> QueueLoad(const Registration& reg, LoadSceneMode mode, bool sync) {
  PendingOp op;
  op.kind = PendingOp::Kind::Load;
  op.sync = sync;
  op.scene = reg;
  op.mode = mode;
  if (!sync) op.op = std::make_shared<AsyncOperation>();
  auto handle = op.op;
  SceneManagerState().pending.push_back(std::move(op));
  return handle;
}

}  // namespace

// --- Scene ---

Scene Scene::FromHandle(int handle) {
  return Scene(handle);
}

bool Scene::IsValid() const {
  return World::Get().FindScene(handle_) != nullptr;
}

// Falls back to the record kept for unloaded scenes, so a sceneUnloaded listener can still read
// the name.
std::string Scene::name() const {
  World& w = World::Get();
  if (SceneData* s = w.FindScene(handle_)) return s->name;
  auto it = w.unloaded_scenes.find(handle_);
  return it == w.unloaded_scenes.end() ? std::string() : it->second.name;
}

std::string Scene::path() const {
  World& w = World::Get();
  if (SceneData* s = w.FindScene(handle_)) return s->path;
  auto it = w.unloaded_scenes.find(handle_);
  return it == w.unloaded_scenes.end() ? std::string() : it->second.path;
}

int Scene::buildIndex() const {
  World& w = World::Get();
  if (SceneData* s = w.FindScene(handle_)) return s->build_index;
  auto it = w.unloaded_scenes.find(handle_);
  return it == w.unloaded_scenes.end() ? -1 : it->second.build_index;
}

bool Scene::isLoaded() const {
  SceneData* s = World::Get().FindScene(handle_);
  return s && s->loaded;
}

int Scene::rootCount() const {
  SceneData* s = World::Get().FindScene(handle_);
  return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<GameObject>> out;
  if (SceneData* s = World::Get().FindScene(handle_)) {
    for (GameObject* g : s->roots) {
      if (g->alive()) out.emplace_back(g);
    }
  }
  return out;
}

// --- SceneManager ---

int SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  auto& registry = SceneManagerState().registry;
  for (auto& r : registry) {
    if (r.name == name) {
      r.builder = std::move(builder);
      return r.build_index;
    }
  }
  // One above the highest index in use, not the first gap: with 0 and 5 taken the new scene gets 5
  // + 1 = 6, and the first scene gets 0.
  int index = 0;
  for (const auto& r : registry) index = std::max(index, r.build_index + 1);
  registry.push_back({std::move(name), index, std::move(builder)});
  return index;
}

void SceneManager::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
  auto& registry = SceneManagerState().registry;
  // Drops entries that clash by name or by index, which can be two: with A at 0 and B at 1,
  // registering A at 1 removes both.
  std::erase_if(registry, [&](const Registration& r) {
    return r.name == name || r.build_index == buildIndex;
  });
  registry.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) {
  return FindRegistration(name) != nullptr;
}

int SceneManager::sceneCount() {
  return static_cast<int>(World::Get().scenes.size());
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(SceneManagerState().registry.size());
}

Scene SceneManager::GetActiveScene() {
  World& w = World::Get();
  return Scene(w.TargetScene() && w.active_scene ? w.active_scene->handle : 0);
}

bool SceneManager::SetActiveScene(Scene scene) {
  SceneData* s = World::Get().FindScene(scene.handle());
  // A scene whose builder is still running is refused too, as LoadNow sets loaded after the
  // builder returns.
  if (!s || !s->loaded || s->persistent) {
    detail::LogError("SceneManager.SetActiveScene failed; the scene is not loaded.");
    return false;
  }
  ChangeActive(s);
  return true;
}

Scene SceneManager::GetSceneAt(int index) {
  auto& scenes = World::Get().scenes;
  if (index < 0 || index >= static_cast<int>(scenes.size())) {
    detail::LogError("SceneManager.GetSceneAt: index out of range");
    return Scene();
  }
  return Scene(scenes[static_cast<size_t>(index)]->handle);
}

// Additive loads can put several scenes of one name in the list; the first one is answered.
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : World::Get().scenes) {
    if (s->name == name) return Scene(s->handle);
  }
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : World::Get().scenes) {
    if (s->build_index == buildIndex) return Scene(s->handle);
  }
  return Scene();
}

// Takes effect at once, without the queue, and raises no sceneLoaded. The scene has build index -1
// and becomes active only if no other is.
Scene SceneManager::CreateScene(std::string name) {
  World& w = World::Get();
  for (auto& s : w.scenes) {
    if (s->name == name) {
      detail::LogError(fmt::format("A scene named '{}' is already loaded.", name));
      return Scene();
    }
  }
  SceneData* s = w.NewScene(std::move(name), -1);
  s->loaded = s->live = true;
  if (!w.active_scene) ChangeActive(s);
  return Scene(s->handle);
}

void SceneManager::MoveGameObjectToScene(const Ref<GameObject>& go, Scene scene) {
  GameObject* g = go.get();
  SceneData* s = World::Get().FindScene(scene.handle());
  if (!g || !s || !s->loaded || g->isTemplate()) {
    detail::LogError("MoveGameObjectToScene: the object or the scene is not valid.");
    return;
  }
  if (g->transform_ptr()->parent_ptr()) {
    detail::LogError("MoveGameObjectToScene: only root objects can be moved.", g);
    return;
  }
  if (g->scene_ == s) return;
  // Read before the detach, so ActivationChanged can compare the old state with the one in the new
  // scene.
  const bool was = g->activeInHierarchy();
  Lifecycle::Detach(g);
  Lifecycle::AttachTo(g, nullptr, s);
  Lifecycle::ActivationChanged(g, was);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (const Registration* reg = FindRegistration(name))
    QueueLoad(*reg, mode, true);
  else
    NotFound(name);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (const Registration* reg = FindRegistration(buildIndex))
    QueueLoad(*reg, mode, true);
  else
    NotFound(fmt::format("build index {}", buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  if (const Registration* reg = FindRegistration(name)) return QueueLoad(*reg, mode, false);
  NotFound(name);
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (const Registration* reg = FindRegistration(buildIndex)) return QueueLoad(*reg, mode, false);
  NotFound(fmt::format("build index {}", buildIndex));
  return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  World& w = World::Get();
  SceneData* s = w.FindScene(scene.handle());
  if (!s || !s->loaded || s->persistent) {
    detail::LogError("Scene to unload is invalid");
    return nullptr;
  }
  int loaded = 0;
  for (auto& other : w.scenes) loaded += other->loaded ? 1 : 0;
  // Unloads already queued count as done. With two scenes loaded and one unload pending, 2 - 1 = 1
  // is left, so unloading the other is refused. Asking twice for the same scene returns null
  // without a message.
  for (const auto& p : SceneManagerState().pending) {
    if (p.kind == PendingOp::Kind::Unload) --loaded;
    if (p.kind == PendingOp::Kind::Unload && p.unload_handle == s->handle) return nullptr;
  }
  if (loaded <= 1) {
    detail::LogWarning("Unloading the last loaded scene is not supported.");
    return nullptr;
  }
  PendingOp op;
  op.kind = PendingOp::Kind::Unload;
  op.unload_handle = s->handle;
  op.op = std::make_shared<AsyncOperation>();
  auto handle = op.op;
  SceneManagerState().pending.push_back(std::move(op));
  return handle;
}

// An unknown name gives an empty Scene, which the overload above rejects with an error.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  return SceneManagerState().scene_loaded;
}
Event<Scene>& SceneManager::sceneUnloaded() {
  return SceneManagerState().scene_unloaded;
}
Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  return SceneManagerState().active_scene_changed;
}

// Runs the queue once. An async load needs at least two calls: the first sets 0.9 and keeps it, a
// later one activates it if allowed. Example: async A, not yet allowed, then synchronous B; both
// stay queued until A is allowed, then A and B load in the same call. Unloads are not held back.
void SceneManager::ProcessLoads() {
  auto& pending = SceneManagerState().pending;
  // Nothing asked: no working lists (a deque allocates even when empty).
  if (pending.empty()) return;
  // Requests made while this phase runs wait for the next one.
  std::deque<PendingOp> work = std::move(pending);
  // A moved-from deque has no guaranteed content, so it is emptied explicitly before new requests
  // land in it.
  pending.clear();
  std::deque<PendingOp> keep;
  bool held = false;  // an async load waiting for activation holds the ones after it
  for (auto& p : work) {
    if (p.kind == PendingOp::Kind::Unload) {
      if (SceneData* s = World::Get().FindScene(p.unload_handle)) UnloadNow(s);
      // Completed even if the scene was already gone, for instance through an earlier Single load,
      // so waiting code is released.
      p.op->Complete();
    } else if (p.sync) {
      // A load waits behind an earlier one held at 0.9: loads activate in request order.
      if (held)
        keep.push_back(std::move(p));
      else
        LoadNow(p.scene, p.mode);
    } else if (!p.loaded_to_hold) {
      p.loaded_to_hold = true;
      p.op->SetProgress(0.9f);
      held = true;
      keep.push_back(std::move(p));
    } else if (!held && p.op->allowSceneActivation()) {
      LoadNow(p.scene, p.mode);
      p.op->Complete();
    } else {
      held = true;
      keep.push_back(std::move(p));
    }
  }
  // Pushing to the front in reverse keeps the request order and puts held requests ahead of new
  // ones: kept A, B and new C become A, B, C.
  for (auto it = keep.rbegin(); it != keep.rend(); ++it) pending.push_front(std::move(*it));
}

// Carries out just the synchronous loads, even past an async load that ProcessLoads would wait
// for. Async loads and unloads go back in order, and loads requested meanwhile stay queued.
void SceneManager::FlushPendingLoads() {
  auto& pending = SceneManagerState().pending;
  std::deque<PendingOp> work = std::move(pending);
  pending.clear();
  std::deque<PendingOp> keep;
  for (auto& p : work) {
    if (p.kind == PendingOp::Kind::Load && p.sync)
      LoadNow(p.scene, p.mode);
    else
      keep.push_back(std::move(p));
  }
  for (auto it = keep.rbegin(); it != keep.rend(); ++it) pending.push_front(std::move(*it));
}

// Clears registrations, requests and listeners. Scenes already in the World are untouched, and
// dropped async operations are not completed.
void SceneManager::ResetForTests() {
  SceneState& s = SceneManagerState();
  s.registry.clear();
  s.pending.clear();
  s.scene_loaded.Clear();
  s.scene_unloaded.Clear();
  s.active_scene_changed.Clear();
}

}  // namespace engine
