#include "platform/engine/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "platform/engine/cached_cast.h"

namespace engine {

// The one place allowed to kill an object (Object::MarkDestroyed is private to it).
class ObjectLifetime {
 public:
  static void Kill(Object* obj) { obj->MarkDestroyed(); }
  static bool& WorldOwned(Object* obj) { return obj->world_owned_; }
  static bool WorldOwned(const Object* obj) { return obj->world_owned_; }
};

namespace detail {

// --- World ---

World& World::Get() {
  static World* world = new World;  // outlives static destructors that may touch objects
  return *world;
}

// The world's objects are marked on the objects themselves (they are already linked in
// creation order): making one costs no table entry of its own.
void World::Adopt(std::unique_ptr<Object> obj) {
  if (!obj) return;
  ObjectLifetime::WorldOwned(obj.get()) = true;
  obj.release();
}

bool World::Owns(const Object* obj) const {
  return obj && ObjectLifetime::WorldOwned(obj);
}

void World::Bury(Object* obj) {
  if (!obj) return;
  ++hierarchy_version;
  ObjectLifetime::Kill(obj);
  if (!ObjectLifetime::WorldOwned(obj)) return;
  graveyard_.emplace_back();
  graveyard_.back().reset(obj);
  ObjectLifetime::WorldOwned(obj) = false;
}

void World::FlushGraveyard() {
  // Destructors of game components may bury more; loop until quiet.
  while (!graveyard_.empty()) {
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
}

void World::CompactBehaviours() {
  // Run at the end of every frame: without a hole or a broken order the list is compact already.
  if (!behaviours_holes && !behaviours_unsorted) return;
  behaviours_holes = false;
  size_t out = 0;
  for (size_t i = 0; i < behaviours.size(); ++i) {
    MonoBehaviour* b = behaviours[i];
    if (!b) continue;
    behaviours[out++] = b;
  }
  behaviours.resize(out);
  if (behaviours_unsorted) {
    // Stable: the list is in creation order within each order already.
    std::stable_sort(behaviours.begin(), behaviours.end(),
                     [](const MonoBehaviour* a, const MonoBehaviour* b) {
                       return a->execution_order_ < b->execution_order_;
                     });
    behaviours_unsorted = false;
  }
  for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->loop_index_ = i;
}

SceneData* World::FindScene(int handle) const {
  if (handle == 0) return nullptr;
  for (const auto& s : scenes) {
    if (s->handle == handle) return s.get();
  }
  if (persistent_scene && persistent_scene->handle == handle) return persistent_scene;
  return nullptr;
}

SceneData* World::NewScene(std::string name, int build_index) {
  auto scene = std::make_unique<SceneData>();
  scene->handle = next_scene_handle++;
  scene->name = std::move(name);
  scene->build_index = build_index;
  scene->path = scene->name.empty() ? std::string() : "Assets/Scenes/" + scene->name + ".unity";
  SceneData* raw = scene.get();
  scenes.push_back(std::move(scene));
  return raw;
}

SceneData* World::TargetScene() {
  if (building_scene) return building_scene;
  if (!active_scene) {
    // Nothing loaded yet (tests, or code running before the first scene): the engine
    // always has a scene, so make the untitled one.
    SceneData* s = NewScene("Untitled", -1);
    s->loaded = s->live = true;
    active_scene = s;
  }
  return active_scene;
}

SceneData* World::PersistentScene() {
  if (!persistent_scene) {
    persistent_owner = std::make_unique<SceneData>();
    persistent_scene = persistent_owner.get();
    persistent_scene->handle = next_scene_handle++;
    persistent_scene->name = "DontDestroyOnLoad";
    persistent_scene->build_index = -1;
    persistent_scene->loaded = persistent_scene->live = persistent_scene->persistent = true;
  }
  return persistent_scene;
}

void World::RemoveScene(SceneData* scene) {
  unloaded_scenes[scene->handle] = {scene->name, scene->path, scene->build_index};
  if (active_scene == scene) active_scene = nullptr;
  if (building_scene == scene) building_scene = nullptr;
  std::erase_if(scenes, [scene](const auto& s) { return s.get() == scene; });
}

void World::Reset() {
  // Kill first so that destructors see every Ref already null, then free, the newest first
  // (what an object refers to was mostly made before it).
  std::vector<Object*> live = LiveObjects();
  std::erase_if(live, [](const Object* obj) { return !ObjectLifetime::WorldOwned(obj); });
  for (Object* obj : live) ObjectLifetime::Kill(obj);
  std::vector<std::unique_ptr<Object>> all;
  all.reserve(live.size());
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    ObjectLifetime::WorldOwned(*it) = false;
    all.emplace_back(*it);
  }
  all.clear();
  FlushGraveyard();
  behaviours.clear();
  behaviours_unsorted = false;
  behaviours_holes = false;
  activating.clear();
  start_queue.clear();
  pending_destroys.clear();
  scenes.clear();
  unloaded_scenes.clear();
  active_scene = building_scene = persistent_scene = nullptr;
  persistent_owner.reset();
  next_scene_handle = 1;
}

// --- Lifecycle ---

void Lifecycle::Call(Object* context, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    LogException(std::current_exception(), context);
  }
}

bool Lifecycle::Settled(const Component* c) {
  const GameObject* go = c->game_object_;
  return !c->alive() || !go || !go->alive() || c->destroying_ || go->destroying_;
}

PassList<MonoBehaviour>& GuiBehaviours() {
  static auto* list = new PassList<MonoBehaviour>;  // outlives objects freed at exit
  return *list;
}

void Lifecycle::SetOnEnabled(MonoBehaviour* b, bool on) {
  b->on_enabled_ = on;
  if (on && !b->gui_default_)
    GuiBehaviours().Add(b);
  else if (!on)
    GuiBehaviours().Remove(b);
}

void Lifecycle::Reconcile(MonoBehaviour* b) {
  if (Settled(b)) return;
  GameObject* go = b->game_object_;
  bool active = go->activeInHierarchy();
  if (active && !b->awakened_) {
    b->awakened_ = true;
    Call(b, [b] { b->Awake(); });
    if (Settled(b)) return;
    active = go->activeInHierarchy();
  }
  bool effective = active && b->enabled_ && b->awakened_;
  if (effective && !b->on_enabled_) {
    SetOnEnabled(b, true);
    if (!b->started_ && !b->start_queued_) {
      b->start_queued_ = true;
      World::Get().start_queue.emplace_back(b);
    }
    Call(b, [b] { b->OnEnable(); });
  } else if (!effective && b->on_enabled_) {
    SetOnEnabled(b, false);
    Call(b, [b] { b->OnDisable(); });
  }
}

void Lifecycle::ActivationChanged(GameObject* root, bool was_active) {
  if (!root->alive() || root->destroying_) return;
  bool now = root->activeInHierarchy();
  if (now == was_active) return;
  World& w = World::Get();
  w.activating.push_back(root);
  if (now)
    Activate(root);
  else
    Deactivate(root);
  auto it = std::find(w.activating.rbegin(), w.activating.rend(), root);
  if (it != w.activating.rend()) w.activating.erase(std::next(it).base());
}

namespace {

// A copy of a short list in place (a longer one on the heap), walked while callbacks may change
// the list itself: objects turned on and off every frame then copy without allocating.
template <class T>
class Snapshot {
 public:
  explicit Snapshot(const std::vector<T>& from) : size_(from.size()) {
    if (size_ <= kInPlace) {
      std::copy(from.begin(), from.end(), in_place_);
    } else {
      heap_ = from;
    }
  }
  const T* begin() const { return size_ <= kInPlace ? in_place_ : heap_.data(); }
  const T* end() const { return begin() + size_; }

 private:
  static constexpr size_t kInPlace = 16;
  T in_place_[kInPlace];
  size_t size_;
  std::vector<T> heap_;
};

// The working lists of the activations in progress, one pair a nesting depth (a behaviour's
// OnEnable may turn another subtree on), kept so an activation allocates nothing once they
// have their room. Emptied after each use: they hold no object between activations.
struct ActivationLists {
  std::vector<std::vector<Ref<MonoBehaviour>>> behaviours;
  std::vector<std::vector<GameObject*>> stacks;
  size_t depth = 0;
};

ActivationLists& Activations() {
  static ActivationLists* lists = new ActivationLists;  // outlives objects freed at exit
  return *lists;
}

}  // namespace

void Lifecycle::Activate(GameObject* go) {
  if (!go->alive() || go->destroying_ || !go->activeInHierarchy()) return;
  // The subtree's behaviours, depth first and in component order, then by execution order:
  // Awake and OnEnable of a lower order run first across the whole subtree.
  ActivationLists& lists = Activations();
  const size_t depth = lists.depth;
  if (lists.behaviours.size() <= depth) {
    lists.behaviours.resize(depth + 1);
    lists.stacks.resize(depth + 1);
  }
  std::vector<Ref<MonoBehaviour>> list = std::move(lists.behaviours[depth]);
  std::vector<GameObject*> stack = std::move(lists.stacks[depth]);
  list.clear();
  stack.assign(1, go);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (Component* c : g->components_) {
      if (auto* b = CachedDowncast<MonoBehaviour>(c); b && b->alive()) list.emplace_back(b);
    }
    const auto& kids = g->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* cgo = (*it)->game_object_;
      if (cgo->alive() && cgo->active_self_) stack.push_back(cgo);
    }
  }
  const auto earlier = [](const auto& a, const auto& b) {
    return a.get()->execution_order_ < b.get()->execution_order_;
  };
  // Most subtrees share one order: no sort and its buffer.
  if (!std::is_sorted(list.begin(), list.end(), earlier)) std::stable_sort(list.begin(), list.end(), earlier);
  // Nested activations take the lists of the next depth; an exception still gives these back.
  ++lists.depth;
  struct GiveBack {
    ActivationLists& lists;
    size_t depth;
    std::vector<Ref<MonoBehaviour>>& list;
    std::vector<GameObject*>& stack;
    ~GiveBack() {
      --lists.depth;
      list.clear();
      lists.behaviours[depth] = std::move(list);
      lists.stacks[depth] = std::move(stack);
    }
  } give_back{lists, depth, list, stack};
  for (const Ref<MonoBehaviour>& ref : list) {
    // A callback may have deactivated or destroyed parts of the tree: Reconcile looks again.
    if (MonoBehaviour* b = ref.get()) Reconcile(b);
  }
}

bool Lifecycle::HierarchyChangeAllowed(GameObject* go, GameObject* new_parent) {
  for (Transform* t = go->transform_; t; t = t->parent_) {
    if (t->game_object_->destroying_) {
      LogError(fmt::format("Cannot change the parent of '{}' while it is being destroyed.",
                           go->name()),
               go);
      return false;
    }
  }
  for (Transform* t = new_parent ? new_parent->transform_ : nullptr; t; t = t->parent_) {
    if (t->game_object_->destroying_) {
      LogError(fmt::format("Cannot make '{}' a child of '{}' while it is being destroyed.",
                           go->name(), new_parent->name()),
               go);
      return false;
    }
  }
  for (GameObject* root : World::Get().activating) {
    if (root->alive() && go->transform_->IsChildOf(root->transform_)) {
      LogError("Cannot change GameObject hierarchy while activating or deactivating the parent.",
               go);
      return false;
    }
  }
  return true;
}

void Lifecycle::NotifyParentChanged(GameObject* go) {
  if (!go->alive() || go->destroying_) return;
  std::vector<Ref<MonoBehaviour>> list;
  for (GameObject* g : Subtree(go)) {
    for (Component* c : g->components_) {
      if (auto* b = CachedDowncast<MonoBehaviour>(c); b && b->awakened_) list.emplace_back(b);
    }
  }
  for (const Ref<MonoBehaviour>& ref : list) {
    MonoBehaviour* b = ref.get();
    if (!b || Settled(b)) continue;
    Call(b, [b] { b->OnTransformParentChanged(); });
  }
}

void Lifecycle::NotifyChildrenChanged(Transform* parent) {
  if (!parent || !parent->alive()) return;
  parent->MarkLayoutDirty();
  GameObject* go = parent->game_object_;
  if (!go || !go->alive() || go->destroying_) return;
  std::vector<Ref<MonoBehaviour>> list;
  for (Component* c : go->components_) {
    if (auto* b = CachedDowncast<MonoBehaviour>(c); b && b->awakened_) list.emplace_back(b);
  }
  for (const Ref<MonoBehaviour>& ref : list) {
    MonoBehaviour* b = ref.get();
    if (!b || Settled(b)) continue;
    Call(b, [b] { b->OnTransformChildrenChanged(); });
  }
}

void Lifecycle::Deactivate(GameObject* go) {
  if (!go->alive() || go->destroying_) return;
  const Snapshot<Component*> components(go->components_);
  for (Component* c : components) {
    if (!c->alive() || c->game_object_ != go) continue;
    if (auto* b = CachedDowncast<MonoBehaviour>(c)) Reconcile(b);
  }
  if (!go->alive() || go->destroying_) return;
  if (!go->activeInHierarchy()) {
    // The engine stops coroutines when the object goes inactive (not when a behaviour is
    // merely disabled).
    for (Component* c : go->components_) {
      if (CachedDowncast<MonoBehaviour>(c)) StopCoroutines(c);
    }
  }
  const Snapshot<Transform*> children(go->transform_->children_);
  for (Transform* child : children) {
    if (!child->alive() || child->parent_ != go->transform_) continue;
    GameObject* cgo = child->game_object_;
    if (cgo->active_self_) Deactivate(cgo);
  }
}

std::vector<GameObject*> Lifecycle::Subtree(GameObject* go) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    out.push_back(g);
    const auto& kids = g->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->game_object_);
  }
  return out;
}

void Lifecycle::Detach(GameObject* go) {
  ++World::Get().hierarchy_version;
  Transform* t = go->transform_;
  if (t->parent_) {
    t->parent_->MarkLayoutDirty();
    // Each object stands once among its siblings: found from the end, where a pool's idle
    // objects are taken and a list's new rows are.
    auto& siblings = t->parent_->children_;
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), t); it != siblings.rend())
      siblings.erase(std::next(it).base());
    t->parent_ = nullptr;
  } else if (go->scene_) {
    std::erase(go->scene_->roots, go);
  }
}

void Lifecycle::SetSceneOfTree(GameObject* go, SceneData* scene) {
  for (GameObject* g : Subtree(go)) g->scene_ = scene;
}

void Lifecycle::AttachTo(GameObject* go, Transform* parent, SceneData* scene, int index) {
  ++World::Get().hierarchy_version;
  Transform* t = go->transform_;
  if (parent) {
    auto& kids = parent->children_;
    if (index < 0 || index > static_cast<int>(kids.size())) index = static_cast<int>(kids.size());
    kids.insert(kids.begin() + index, t);
    t->parent_ = parent;
    parent->MarkLayoutDirty();
    GameObject* pgo = parent->game_object_;
    // Under a parent on its way out, the newcomer goes with it and never wakes.
    bool dying = false;
    for (Transform* a = parent; a && !dying; a = a->parent_) dying = a->game_object_->destroying_;
    for (GameObject* g : Subtree(go)) {
      g->scene_ = pgo->scene_;
      g->template_ = pgo->template_;
      if (dying) g->destroying_ = true;
    }
  } else {
    t->parent_ = nullptr;
    if (scene) {
      auto& roots = scene->roots;
      if (index < 0 || index > static_cast<int>(roots.size()))
        index = static_cast<int>(roots.size());
      roots.insert(roots.begin() + index, go);
      for (GameObject* g : Subtree(go)) {
        g->scene_ = scene;
        g->template_ = false;
      }
    } else {
      SetSceneOfTree(go, nullptr);
    }
  }
}

void Lifecycle::DestroyComponent(Component* c) {
  if (!c->alive() || c->destroying_) return;
  GameObject* go = c->game_object_;
  if (go && go->transform_ == c) {
    LogError(fmt::format("Can't destroy Transform component of '{}'. If you want to destroy the "
                         "game object, please call 'Destroy' on the game object instead. "
                         "Destroying the transform component is not allowed.",
                         go->name()),
             c);
    return;
  }
  if (go && go->destroying_) return;  // goes with its object
  c->destroying_ = true;
  if (auto* b = CachedDowncast<MonoBehaviour>(c)) {
    if (b->on_enabled_) {
      SetOnEnabled(b, false);
      Call(b, [b] { b->OnDisable(); });
    }
    StopCoroutines(b);
    if (b->awakened_) Call(b, [b] { b->OnDestroy(); });
    StopCoroutines(b);
    World& w = World::Get();
    if (b->loop_index_ < w.behaviours.size() && w.behaviours[b->loop_index_] == b)
      w.behaviours[b->loop_index_] = nullptr;
    w.behaviours_holes = true;
  }
  if (go) std::erase(go->components_, c);
  World::Get().Bury(c);
}

void Lifecycle::BuryTree(GameObject* go) {
  World& w = World::Get();
  const std::vector<Transform*> children = go->transform_->children_;
  for (Transform* child : children) BuryTree(child->game_object_);
  for (Component* c : go->components_) {
    c->destroying_ = true;
    if (auto* b = CachedDowncast<MonoBehaviour>(c)) {
      StopCoroutines(b);
      size_t idx = b->loop_index_;
      if (idx < w.behaviours.size() && w.behaviours[idx] == b) w.behaviours[idx] = nullptr;
      w.behaviours_holes = true;
    }
    w.Bury(c);
  }
  w.Bury(go);
}

void Lifecycle::DestroyGameObject(GameObject* go) {
  if (!go->alive() || go->destroying_) return;
  const std::vector<GameObject*> tree = Subtree(go);
  for (GameObject* g : tree) g->destroying_ = true;
  // Order: OnDisable over the whole subtree, then OnDestroy over it; each pass goes
  // parent before children (depth-first), an object's components in their order.
  for (GameObject* g : tree) {
    const std::vector<Component*> components = g->components_;
    for (Component* c : components) {
      auto* b = CachedDowncast<MonoBehaviour>(c);
      if (!b || !b->alive() || !b->on_enabled_) continue;
      SetOnEnabled(b, false);
      Call(b, [b] { b->OnDisable(); });
    }
  }
  for (GameObject* g : tree) {
    for (Component* c : g->components_) {
      if (CachedDowncast<MonoBehaviour>(c)) StopCoroutines(c);
    }
  }
  for (GameObject* g : tree) {
    const std::vector<Component*> components = g->components_;
    for (Component* c : components) {
      auto* b = CachedDowncast<MonoBehaviour>(c);
      if (!b || !b->alive() || !b->awakened_) continue;
      Call(b, [b] { b->OnDestroy(); });
    }
  }
  const Ref<Transform> parent = go->transform_->parent_;
  Detach(go);
  // Everything still under it now dies together, including what the callbacks added.
  BuryTree(go);
  if (parent && !parent->game_object_->destroying_) NotifyChildrenChanged(parent.get());
}

void Lifecycle::DestroyNow(Object* obj, bool allow_assets) {
  if (!obj || !obj->alive()) return;
  if (obj->GetInstanceID() > 0 && !allow_assets) {
    LogError(
        "Destroying assets is not permitted to avoid data loss.\nIf you really want to remove "
        "an asset use DestroyImmediate (theObject, true);",
        obj);
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyGameObject(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponent(c);
  } else {
    World::Get().Bury(obj);
  }
}

void Lifecycle::RefreshExecutionOrders() {
  World& w = World::Get();
  for (MonoBehaviour* b : w.behaviours) {
    if (b) b->execution_order_ = ExecutionOrderOf(*b);
  }
  w.behaviours_unsorted = true;
}

void Lifecycle::RunStarts() {
  World& w = World::Get();
  std::stable_sort(w.start_queue.begin(), w.start_queue.end(), [](const auto& a, const auto& b) {
    const int oa = a ? a.get()->execution_order_ : 0;
    const int ob = b ? b.get()->execution_order_ : 0;
    return oa < ob;
  });
  // Behaviours enabled by a Start get theirs in this same pass.
  for (size_t i = 0; i < w.start_queue.size(); ++i) {
    MonoBehaviour* b = w.start_queue[i].get();
    if (!b) continue;
    b->start_queued_ = false;
    if (b->started_ || !b->on_enabled_ || Settled(b)) continue;
    b->started_ = true;
    Call(b, [b] { b->Start(); });
  }
  w.start_queue.clear();
}

void Lifecycle::RunUpdates() {
  World& w = World::Get();
  if (w.behaviours_unsorted) w.CompactBehaviours();
  const size_t n = w.behaviours.size();  // behaviours added during Update wait for Start
  for (size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = w.behaviours[i];
    if (!b || !b->started_ || !b->on_enabled_ || Settled(b)) continue;
    Call(b, [b] { b->Update(); });
  }
}

void Lifecycle::RunLateUpdates() {
  World& w = World::Get();
  if (w.behaviours_unsorted) w.CompactBehaviours();
  const size_t n = w.behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = w.behaviours[i];
    if (!b || !b->started_ || !b->on_enabled_ || Settled(b)) continue;
    Call(b, [b] { b->LateUpdate(); });
  }
}

void Lifecycle::RunDestroys() {
  World& w = World::Get();
  // Destroys requested by OnDestroy run in the same phase; the cap only guards against a
  // callback that keeps making and destroying objects forever.
  for (int round = 0; round < 64; ++round) {
    const double now = ScaledTime();
    std::vector<World::PendingDestroy> due;
    std::vector<World::PendingDestroy> later;
    for (auto& p : w.pending_destroys) {
      if (!p.target) continue;
      if (p.delayed && p.due > now)
        later.push_back(std::move(p));
      else
        due.push_back(std::move(p));
    }
    w.pending_destroys = std::move(later);
    if (due.empty()) return;
    for (auto& p : due) DestroyNow(p.target.get(), true);
  }
}

void Lifecycle::Broadcast(const std::function<void(MonoBehaviour&)>& fn) {
  World& w = World::Get();
  const size_t n = w.behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    MonoBehaviour* b = w.behaviours[i];
    if (!b || !b->awakened_ || Settled(b) || !b->game_object_->activeInHierarchy()) continue;
    Call(b, [&fn, b] { fn(*b); });
  }
}

// --- Object functions ---

void Adopt(std::unique_ptr<Object> obj) {
  World::Get().Adopt(std::move(obj));
}

bool Findable(const Object* obj) {
  if (auto* go = dynamic_cast<const GameObject*>(obj)) return go->activeInHierarchy();
  if (auto* c = dynamic_cast<const Component*>(obj)) {
    return c->game_object() && c->game_object()->activeInHierarchy();
  }
  return true;
}

}  // namespace detail

void Object::Destroy(Object* obj, float delay) {
  if (!obj || !obj->alive()) return;
  if (auto* c = dynamic_cast<Component*>(obj);
      c && c->game_object() && c->game_object()->transform_ptr() == c) {
    detail::Lifecycle::DestroyComponent(c);  // logs the refusal
    return;
  }
  if (obj->GetInstanceID() > 0) {
    detail::Lifecycle::DestroyNow(obj, false);  // logs the refusal
    return;
  }
  detail::World& w = detail::World::Get();
  detail::World::PendingDestroy p;
  p.target = obj;
  if (delay > 0.0f) {
    p.delayed = true;
    p.due = detail::ScaledTime() + static_cast<double>(delay);
  }
  w.pending_destroys.push_back(std::move(p));
}

void Object::DestroyImmediate(Object* obj, bool allowDestroyingAssets) {
  detail::Lifecycle::DestroyNow(obj, allowDestroyingAssets);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj || !obj->alive()) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->game_object();
  }
  if (!go || go->isTemplate()) return;  // assets survive loads anyway
  if (go->transform_ptr()->parent_ptr()) {
    detail::LogWarning(
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
    return;
  }
  detail::World& w = detail::World::Get();
  detail::SceneData* persistent = w.PersistentScene();
  if (go->scene_ == persistent) return;
  bool was = go->activeInHierarchy();
  detail::Lifecycle::Detach(go);
  detail::Lifecycle::AttachTo(go, nullptr, persistent);
  detail::Lifecycle::ActivationChanged(go, was);
}

}  // namespace engine
