#pragma once
// Engine-internal: who owns the objects, the scenes' data, and the lifecycle rules that
// turn state changes into callbacks. Game code never includes this.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/pass_list.h"

namespace engine::detail {

struct SceneData {
  int handle = 0;
  std::string name;
  std::string path;
  int build_index = -1;
  bool loaded = false;      // isLoaded: built and activated
  bool live = false;        // its objects may be active in hierarchy
  bool persistent = false;  // the DontDestroyOnLoad scene
  std::vector<GameObject*> roots;
};

// Where a copy of a prefab comes from: the registered builder and the name to give.
struct PrefabSource {
  std::string path;
  std::string name;
  std::function<void(GameObject&)> builder;
  int depth = 0;  // builders running for this prefab (a prefab may not contain itself)
};

class World {
 public:
  static World& Get();

  // --- ownership ---
  void Adopt(std::unique_ptr<Object> obj);
  // Marks the object dead (every Ref turns null) and keeps its memory until the next
  // safe point, so code still running on it does not touch freed memory.
  void Bury(Object* obj);
  // Frees what Bury kept; called where no callback is on the stack.
  void FlushGraveyard();
  bool Owns(const Object* obj) const;
  // Grows whenever some object's components or place in the tree change (GameObject::
  // hierarchyVersion).
  std::uint64_t hierarchy_version = 0;
  std::uint64_t interface_version = 0;  // the other changes of GameObject::interfaceVersion

  // --- frame loop lists ---
  // By execution order, then creation order; null where destroyed.
  std::vector<MonoBehaviour*> behaviours;
  std::vector<Ref<MonoBehaviour>> start_queue;
  bool behaviours_unsorted = false;  // an added behaviour or a new order broke the order
  bool behaviours_holes = false;     // a destroyed behaviour left a null slot
  void CompactBehaviours();
  // Objects whose activation or deactivation is running (innermost last).
  std::vector<GameObject*> activating;

  struct PendingDestroy {
    Ref<Object> target;
    double due = 0;  // scaled time; 0 for "end of this frame"
    bool delayed = false;
  };
  std::vector<PendingDestroy> pending_destroys;

  // --- scenes ---
  std::vector<std::unique_ptr<SceneData>> scenes;  // loaded (or loading) scenes in order
  SceneData* active_scene = nullptr;
  SceneData* building_scene = nullptr;  // target of GameObject::Create during a build
  SceneData* persistent_scene = nullptr;
  int next_scene_handle = 1;
  SceneData* FindScene(int handle) const;
  // The scene new root objects go to: the one being built, else the active one (an empty
  // "Untitled" scene is made when nothing is loaded).
  SceneData* TargetScene();
  SceneData* PersistentScene();
  SceneData* NewScene(std::string name, int build_index);
  // Forgets an unloaded scene; its name stays readable through old Scene values.
  void RemoveScene(SceneData* scene);
  struct SceneInfo {
    std::string name;
    std::string path;
    int build_index = -1;
  };
  std::unordered_map<int, SceneInfo> unloaded_scenes;
  std::unique_ptr<SceneData> persistent_owner;

  // Drops every object (no callbacks) and scene.
  void Reset();

 private:
  // What the world owns carries a mark of its own (Object's world_owned_); buried objects
  // wait here for the next safe point.
  std::vector<std::unique_ptr<Object>> graveyard_;
};

// The lifecycle rules. Every callback runs behind Call's exception boundary.
// The behaviours the GUI pass calls: those enabled and active whose OnGUI is not known
// to be the empty default, in creation order.
PassList<MonoBehaviour>& GuiBehaviours();

struct Lifecycle {
  // Brings a behaviour's callbacks in line with its state: Awake when first active,
  // OnEnable / OnDisable when "enabled and active in hierarchy" changed.
  static void Reconcile(MonoBehaviour* b);
  // Records whether OnEnable was sent without its OnDisable yet (and the pass lists with it).
  static void SetOnEnabled(MonoBehaviour* b, bool on);
  // After a change that may have toggled `root`'s active-in-hierarchy (was: before).
  static void ActivationChanged(GameObject* root, bool was_active);
  static void Activate(GameObject* go);
  static void Deactivate(GameObject* go);

  // Destroy semantics at once (Destroy's end-of-frame phase and DestroyImmediate).
  static void DestroyNow(Object* obj, bool allow_assets);
  static void DestroyGameObject(GameObject* go);
  static void DestroyComponent(Component* c);

  // Tree and scene placement (no callbacks; the caller runs ActivationChanged).
  static void Detach(GameObject* go);
  static void AttachTo(GameObject* go, Transform* parent, SceneData* scene, int index = -1);
  static void SetSceneOfTree(GameObject* go, SceneData* scene);
  static std::vector<GameObject*> Subtree(GameObject* go);
  static void BuryTree(GameObject* go);
  // Dead, or on its way out: no more callbacks.
  static bool Settled(const Component* c);

  // False (with the engine's error) when `go` is being activated, deactivated or destroyed,
  // or `new_parent` is being destroyed.
  static bool HierarchyChangeAllowed(GameObject* go, GameObject* new_parent);
  static void NotifyParentChanged(GameObject* go);
  static void NotifyChildrenChanged(Transform* parent);

  // Behaviours already made take the current ExecutionOrder of their types.
  static void RefreshExecutionOrders();

  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void RunDestroys();
  static void Broadcast(const std::function<void(MonoBehaviour&)>& fn);
  static void Call(Object* context, const std::function<void()>& fn);
};

// The ExecutionOrder of the behaviour's dynamic type (execution_order.cpp).
int ExecutionOrderOf(const MonoBehaviour& b);

// Seams to the services owned elsewhere in the engine (log, time, coroutines).
void LogError(std::string_view message, const Object* context = nullptr);
void LogWarning(std::string_view message, const Object* context = nullptr);
void LogException(std::exception_ptr error, const Object* context = nullptr);
double ScaledTime();
void StopCoroutines(Object* owner);

}  // namespace engine::detail
