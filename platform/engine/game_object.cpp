/*
 * Builds game objects, hangs components on them, and answers activity, search, message and
 * coroutine requests. Ownership of each object and component passes to the World through Adopt,
 * while the objects keep raw pointers to one another. A new object gets its Transform first and is
 * then attached to a parent or scene, or left in no scene when detached. Changes that affect
 * callbacks (activation, enabling, attaching a behaviour) update the state first and then hand
 * over to Lifecycle. Structural and interface changes also raise version counters in the World,
 * which let cached component lists notice that they are stale.
 */
#include "platform/engine/game_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/world.h"

namespace engine {

using detail::Lifecycle;
using detail::World;

namespace {
std::unique_ptr<Transform> PlainTransform() {
  return std::make_unique<Transform>();
}

// The parts are views into `path`, so they are valid only while its characters are. Empty segments
// are dropped: "/a//b" gives "a" and "b", and "/" gives no parts at all.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Every loaded scene, then the persistent one: the order searches go in.
std::vector<detail::SceneData*> SearchScenes() {
  World& w = World::Get();
  std::vector<detail::SceneData*> out;
  for (auto& s : w.scenes) out.push_back(s.get());
  if (w.persistent_scene) out.push_back(w.persistent_scene);
  return out;
}

// Depth-first over active objects; stops when `visit` answers true.
template <class F>
GameObject* VisitActive(F&& visit) {
  for (detail::SceneData* scene : SearchScenes()) {
    if (!scene->live) continue;
    // Roots go on in reverse so that the first root is popped first; the children below are pushed
    // last to first for the same reason.
    std::vector<GameObject*> stack(scene->roots.rbegin(), scene->roots.rend());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Skipping an object here also skips its whole subtree, since its children are never pushed.
      // That is why checking activeSelf alone is enough.
      if (!g->alive() || !g->activeSelf()) continue;
      if (visit(g)) return g;
      Transform* t = g->transform_ptr();
      for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->child_at(i)->game_object());
    }
  }
  return nullptr;
}
}  // namespace

// --- GameObject ---

GameObject::GameObject(std::string name, bool is_template)
    : Object(std::move(name)), template_(is_template) {}

GameObject::~GameObject() = default;

// Nothing here calls AttachTo, so the object has neither parent nor scene, and activeInHierarchy
// answers false even though active_self_ starts true.
GameObject* GameObject::MakeDetached(std::string name, bool is_template) {
  std::unique_ptr<detail::AssetScope> scope;
  // Declared outside the `if` so the scope stays open until the function returns, covering both
  // the object and its Transform.
  if (is_template) scope = std::make_unique<detail::AssetScope>();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), is_template));
  GameObject* raw = go.get();
  World::Get().Adopt(std::move(go));
  std::unique_ptr<Transform> t = PlainTransform();
  t->game_object_ = raw;
  raw->transform_ = t.get();
  raw->components_.push_back(t.get());
  World::Get().Adopt(std::move(t));
  return raw;
}

Ref<GameObject> GameObject::Make(std::string name, Transform* parent, TransformFactory factory) {
  // A child made under a template becomes part of that template; with no parent the object is
  // never a template.
  const bool is_template = parent && parent->game_object_->template_;
  std::unique_ptr<detail::AssetScope> scope;
  if (is_template) scope = std::make_unique<detail::AssetScope>();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), is_template));
  GameObject* raw = go.get();
  World::Get().Adopt(std::move(go));
  std::unique_ptr<Transform> t = factory();
  t->game_object_ = raw;
  raw->transform_ = t.get();
  // The Transform must be the first component pushed: ReplaceTransform overwrites slot 0 on that
  // assumption.
  raw->components_.push_back(t.get());
  World::Get().Adopt(std::move(t));
  if (parent) {
    Lifecycle::AttachTo(raw, parent, nullptr);
    // The Ref is taken before the notification, so the raw pointer is not read again after it.
    Ref<GameObject> made = raw;
    Lifecycle::NotifyChildrenChanged(parent);
    return made;
  }
  Lifecycle::AttachTo(raw, nullptr, World::Get().TargetScene());
  return raw;
}

Ref<GameObject> GameObject::Create(std::string name) {
  return Make(std::move(name), nullptr, &PlainTransform);
}

Ref<GameObject> GameObject::Create(std::string name, const Ref<Transform>& parent) {
  return Make(std::move(name), parent.get(), &PlainTransform);
}

// Walks up to the root, stopping at the first inactive ancestor. Only the root's scene is
// consulted, and a root in no scene counts as inactive.
bool GameObject::activeInHierarchy() const {
  const GameObject* g = this;
  while (true) {
    if (!g->active_self_) return false;
    Transform* p = g->transform_->parent_;
    if (!p) return g->scene_ && g->scene_->live;
    g = p->game_object_;
  }
}

// The same walk as activeInHierarchy, differing only at the root: a root in no scene passes here,
// so templates and objects still being built can be searched.
bool GameObject::ActiveForSearch() const {
  const GameObject* g = this;
  while (true) {
    if (!g->active_self_) return false;
    Transform* p = g->transform_->parent_;
    if (!p) return !g->scene_ || g->scene_->live;
    g = p->game_object_;
  }
}

void GameObject::SetActive(bool value) {
  if (active_self_ == value) return;
  // Rejects a change made from inside the callbacks of a SetActive still running on this object.
  // Asking for the value it already has returns quietly above, even then.
  if (activating_) {
    detail::LogError("GameObject is already being activated or deactivated.", this);
    return;
  }
  // Must be read before the flag flips: ActivationChanged is told the old hierarchy state, which
  // can no longer be worked out afterwards. Under an inactive parent it is false both before and
  // after.
  const bool was = activeInHierarchy();
  active_self_ = value;
  MarkInterfaceChanged();
  transform_->MarkLayoutDirty();
  if (transform_->parent_) transform_->parent_->MarkLayoutDirty();
  activating_ = true;
  Lifecycle::ActivationChanged(this, was);
  activating_ = false;
}

Scene GameObject::scene() const {
  return Scene(scene_ ? scene_->handle : 0);
}

bool GameObject::RefuseAdd() const {
  if (!destroying_) return false;
  // It would wake and then be buried without its end callbacks.
  detail::LogError(fmt::format("Cannot add a component to '{}' while it is being destroyed.",
                               name()),
                   this);
  return true;
}

// The back pointer, component list and World registration are all in place before Reconcile,
// because Awake and OnEnable may run there and look up this object or its components.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->game_object_ = this;
  components_.push_back(c);
  World& w = World::Get();
  ++w.hierarchy_version;
  w.Adopt(std::move(component));
  if (auto* b = dynamic_cast<MonoBehaviour*>(c)) {
    b->execution_order_ = detail::ExecutionOrderOf(*b);
    if (!w.behaviours.empty() && w.behaviours.back() &&
        w.behaviours.back()->execution_order_ > b->execution_order_) {
      // The list is meant to ascend by execution order. Appending order 0 after 100 raises the
      // flag; appending 100 after 0, or an equal order, leaves it alone.
      w.behaviours_unsorted = true;
    }
    // Taken before the push, so it equals the slot the behaviour is about to fill.
    b->loop_index_ = w.behaviours.size();
    w.behaviours.push_back(b);
    Lifecycle::Reconcile(b);
  }
}

// Swaps the transform while keeping its place in the tree: the values are copied, and the parent
// and children are relinked to the new one. The old transform has no parent or children left by
// the time it is buried.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
  Transform* old = transform_;
  Transform* t = transform.get();
  t->game_object_ = this;
  t->CopyFrom(*old);
  t->parent_ = old->parent_;
  if (t->parent_) {
    auto& siblings = t->parent_->children_;
    // Replacing in place keeps the sibling index, which erasing and appending would lose.
    std::replace(siblings.begin(), siblings.end(), old, t);
  }
  t->children_ = std::move(old->children_);
  old->children_.clear();
  for (Transform* child : t->children_) child->parent_ = t;
  old->parent_ = nullptr;
  components_[0] = t;
  transform_ = t;
  ++World::Get().hierarchy_version;
  World::Get().Adopt(std::move(transform));
  World::Get().Bury(old);
}

std::uint64_t GameObject::hierarchyVersion() { return World::Get().hierarchy_version; }
// Both counts only grow, so their sum changes whenever either does.
std::uint64_t GameObject::interfaceVersion() {
  const World& w = World::Get();
  return w.hierarchy_version + w.interface_version;
}
void GameObject::MarkInterfaceChanged() { ++World::Get().interface_version; }

Ref<GameObject> GameObject::Find(std::string_view name) {
  const bool rooted = !name.empty() && name.front() == '/';
  const std::vector<std::string_view> parts = SplitPath(name);
  // An empty name, or one made of slashes alone, finds nothing.
  if (parts.empty()) return nullptr;
  return VisitActive([&](GameObject* g) {
    if (g->name() != parts.back()) return false;
    // The names above must match the path, upward.
    const Transform* t = g->transform_;
    // Counts down without the unsigned index wrapping: with three parts the body sees 1 and then
    // 0, with one part it does not run.
    for (size_t i = parts.size() - 1; i-- > 0;) {
      t = t->parent_;
      if (!t || t->game_object_->name() != parts[i]) return false;
    }
    // By now `t` is the object matching the first part, so for "/a/b" this demands that "a" has no
    // parent.
    return !rooted || t->parent_ == nullptr;
  });
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  return VisitActive([&](GameObject* g) { return g->tag_ == tag; });
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> out;
  VisitActive([&](GameObject* g) {
    if (g->tag_ == tag) out.emplace_back(g);
    // Answering false keeps the walk going, so every active match is gathered in search order.
    return false;
  });
  return out;
}

bool GameObject::SendMessage(std::string_view method, const std::string& arg,
                             SendMessageOptions options) {
  if (!activeInHierarchy()) return false;
  bool delivered = false;
  // A copy, because a handler may add components to this object and so reallocate the list during
  // the loop.
  const std::vector<Component*> components = components_;
  for (Component* c : components) {
    auto* b = dynamic_cast<MonoBehaviour*>(c);
    if (!b || Lifecycle::Settled(b)) continue;
    for (const auto& [name, handler] : b->messages_) {
      if (name != method) continue;
      MonoBehaviour::MessageHandler fn = handler;  // survives unregistering inside the call
      // Set before the call, so the result says that a matching handler was found, not how it
      // fared.
      delivered = true;
      Lifecycle::Call(b, [&fn, &arg] { fn(arg); });
      // Needed beyond saving time: the handler may have changed messages_, so the loop must not
      // advance its iterator. Nothing is missed, as RegisterMessage keeps one entry per name.
      break;
    }
  }
  if (!delivered && options == SendMessageOptions::RequireReceiver) {
    detail::LogError(fmt::format("SendMessage {} has no receiver!", method), this);
  }
  return delivered;
}

// --- Component ---

Component::Component() : Object() {}

Ref<GameObject> Component::gameObject() const {
  return game_object_;
}

Ref<Transform> Component::transform() const {
  return game_object_ ? game_object_->transform_ptr() : nullptr;
}

// An attached component has no name of its own to show: reading and setting both go to the game
// object, so renaming one component renames the object for all of them.
const std::string& Component::name() const {
  return game_object_ ? game_object_->name() : Object::name();
}

void Component::set_name(std::string name) {
  if (game_object_)
    game_object_->set_name(std::move(name));
  else
    Object::set_name(std::move(name));
}

const std::string& Component::tag() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string untagged = "Untagged";
  return game_object_ ? game_object_->tag() : untagged;
}

void Component::set_tag(std::string tag) {
  if (game_object_) game_object_->set_tag(std::move(tag));
}

bool Component::CompareTag(std::string_view tag) const {
  return this->tag() == tag;
}

bool Component::SendMessage(std::string_view method, const std::string& arg,
                            SendMessageOptions options) const {
  return game_object_ ? game_object_->SendMessage(method, arg, options) : false;
}

namespace detail {
// Instantiate uses this position to find the matching component in a copy. A null or unattached
// component gives -1.
int ComponentIndex(const Component* component) {
  const GameObject* go = component ? component->game_object() : nullptr;
  if (!go) return -1;
  const auto& list = go->components();
  auto it = std::find(list.begin(), list.end(), component);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace detail

// --- Behaviour ---

void Behaviour::set_enabled(bool enabled) {
  // Setting the same value again does nothing, so it neither raises the interface version nor
  // reconciles.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject::MarkInterfaceChanged();
  if (auto* b = dynamic_cast<MonoBehaviour*>(this)) Lifecycle::Reconcile(b);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && game_object() && game_object()->activeInHierarchy();
}

// --- MonoBehaviour ---

MonoBehaviour::~MonoBehaviour() {
  detail::GuiBehaviours().Remove(this);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  GameObject* go = game_object();
  // The enabled flag is not tested here, so being disabled is not by itself a reason for refusal.
  // A refused start returns a default Coroutine.
  if (!go || !go->activeInHierarchy() || Lifecycle::Settled(this)) {
    detail::LogError(fmt::format("Coroutine couldn't be started because the the game object "
                                 "'{}' is inactive!",
                                 name()),
                     this);
    return Coroutine();
  }
  return CoroutineScheduler::Main().Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& coroutine) {
  CoroutineScheduler::Main().Stop(this, coroutine);
}

void MonoBehaviour::StopCoroutine(const Routine& routine) {
  CoroutineScheduler::Main().Stop(this, routine);
}

void MonoBehaviour::StopAllCoroutines() {
  CoroutineScheduler::Main().StopAll(this);
}

// Registering a name again replaces its handler in place and keeps its position.
void MonoBehaviour::RegisterMessage(std::string method, MessageHandler handler) {
  for (auto& [name, fn] : messages_) {
    if (name == method) {
      fn = std::move(handler);
      return;
    }
  }
  messages_.emplace_back(std::move(method), std::move(handler));
}

void MonoBehaviour::UnregisterMessage(const std::string& method) {
  std::erase_if(messages_, [&](const auto& entry) { return entry.first == method; });
}

bool MonoBehaviour::AnswersMessage(std::string_view method) const {
  return std::any_of(messages_.begin(), messages_.end(),
                     [&](const auto& entry) { return entry.first == method; });
}

}  // namespace engine
