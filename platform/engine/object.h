#pragma once
// Base of every engine object, and the non-owning reference the game holds to one.
//
// The engine owns its objects (game objects, components, assets). Game code keeps
// Ref<T>: a reference that compares equal to null as soon as its target is destroyed,
// the way the game tests "exists" everywhere.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
struct Vector3;
struct Quaternion;
template <class T>
class Ref;

// The engine's null-reference error: what calling through a Ref whose object is gone (or that
// never had one) raises. The frame's exception boundaries log it and the frame goes on.
class NullReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// Throws NullReferenceException; `destroyed` says whether there was an object once.
[[noreturn]] void ThrowNullReference(bool destroyed);

// Shared between an object and every Ref to it; outlives the object.
struct Liveness {
  Object* target = nullptr;  // null once destroyed
};

// Hands a freshly made object to the engine, which owns it from then on.
void Adopt(std::unique_ptr<Object> obj);
// Every live object in creation order (the order FindObjectsOfType reports).
std::vector<Object*> LiveObjects();
// How many walks over every live object the process has made (each LiveObjects call counts
// one): per-frame code must not add to it.
uint64_t ObjectScans();
// Whether FindObjectsOfType may report the object: game objects and components only
// when active in a loaded scene, other objects whenever they are alive.
bool Findable(const Object* obj);

// While one is alive on this thread, new objects are loaded assets (positive ids):
// prefab templates and the assets Resources creates are built inside one.
class AssetScope {
 public:
  AssetScope();
  ~AssetScope();
  AssetScope(const AssetScope&) = delete;
  AssetScope& operator=(const AssetScope&) = delete;
  static bool active();
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return instance_id_; }
  // Components answer with their game object's name.
  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }
  // The engine's ToString: "name (TypeName)".
  virtual std::string ToString() const;
  // The class name of the dynamic type, without namespaces.
  virtual const char* TypeName() const;

  // False from the moment the object is destroyed (for Destroy: at the end of the frame).
  bool alive() const { return life_->target != nullptr; }

  const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }
  // Rank among all objects ever made: later objects rank higher (creation order).
  uint64_t creation_order() const { return creation_order_; }

  // --- The engine's static object functions ---

  // Destroys the object at the end of the frame, or once `delay` seconds of scaled time
  // have passed. Destroying a game object destroys its whole subtree; destroying a
  // component removes only it. Null and already destroyed objects are ignored.
  static void Destroy(Object* obj, float delay = 0.0f);
  template <class T>
  static void Destroy(const Ref<T>& obj, float delay = 0.0f) {
    Destroy(static_cast<Object*>(obj.get()), delay);
  }
  // Destroys at once. Loaded assets are refused unless `allowDestroyingAssets`.
  static void DestroyImmediate(Object* obj, bool allowDestroyingAssets = false);
  template <class T>
  static void DestroyImmediate(const Ref<T>& obj, bool allowDestroyingAssets = false) {
    DestroyImmediate(static_cast<Object*>(obj.get()), allowDestroyingAssets);
  }
  // Moves a root game object (or the object of a component) to the persistent scene.
  static void DontDestroyOnLoad(Object* obj);
  template <class T>
  static void DontDestroyOnLoad(const Ref<T>& obj) {
    DontDestroyOnLoad(static_cast<Object*>(obj.get()));
  }

  // First / all live objects of type T, in creation order. Game objects and components
  // count only while active in hierarchy; templates never count.
  template <class T>
  static Ref<T> FindObjectOfType();
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType();

  // Copies of prefab templates (and of objects built from one): see prefabs.h.
  // Awake and OnEnable of the copy run inside the call.
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                                     bool worldPositionStays = false);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                     const Quaternion& rotation);
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Vector3& position,
                                     const Quaternion& rotation, const Ref<Transform>& parent);
  // Copies the component's game object and answers the matching component of the copy.
  // Defined in game_object.h.
  template <class T>
  requires std::is_base_of_v<Component, T>
  static Ref<T> Instantiate(const Ref<T>& original);
  template <class T>
  requires std::is_base_of_v<Component, T>
  static Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent,
                            bool worldPositionStays = false);

  // Makes an engine-owned runtime object (textures, sprites ... that the game creates);
  // it lives until destroyed. Not for game objects and components.
  template <class T, class... Args>
  static Ref<T> New(Args&&... args);

 protected:
  // Runtime-created objects get negative ids, loaded assets positive ones.
  enum class Origin { Runtime, Asset };
  explicit Object(std::string name = {}, Origin origin = Origin::Runtime);

  // Called by the engine when the object dies; every Ref turns null.
  void MarkDestroyed() { life_->target = nullptr; }
  friend class ObjectLifetime;

 private:
  std::shared_ptr<detail::Liveness> life_;
  std::string name_;
  int instance_id_;
  // Creation-order registry of live objects (intrusive, see object.cpp).
  Object* prev_ = nullptr;
  Object* next_ = nullptr;
  uint64_t creation_order_ = 0;
  friend struct ObjectRegistry;
  // Owned by the engine's world (world.cpp): it deletes the object when it is buried or reset.
  bool world_owned_ = false;
};

// Non-owning reference to an engine object: null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) {  // NOLINT: implicit like the engine's references
    if (obj) {
      life_ = static_cast<const Object*>(obj)->liveness();
      ptr_ = obj;
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->target ? ptr_ : nullptr; }
  // Through a dead or empty reference: NullReferenceException, never a null dereference.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }

  // Identity of the target even after destruction (for keys and "was it the same").
  const void* identity() const { return life_.get(); }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    // Two dead references are both null, hence equal, as in the engine.
    return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
  }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) detail::ThrowNullReference(life_ != nullptr);
    return p;
  }

  std::shared_ptr<detail::Liveness> life_;
  T* ptr_ = nullptr;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

template <class T>
Ref<T> Object::FindObjectOfType() {
  for (Object* obj : detail::LiveObjects()) {
    if (auto* t = dynamic_cast<T*>(obj); t && detail::Findable(obj)) return Ref<T>(t);
  }
  return nullptr;
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType() {
  std::vector<Ref<T>> found;
  for (Object* obj : detail::LiveObjects()) {
    if (auto* t = dynamic_cast<T*>(obj); t && detail::Findable(obj)) found.emplace_back(t);
  }
  return found;
}

template <class T, class... Args>
Ref<T> Object::New(Args&&... args) {
  static_assert(!std::is_base_of_v<GameObject, T> && !std::is_base_of_v<Component, T>,
                "game objects come from GameObject::Create, components from AddComponent");
  auto obj = std::make_unique<T>(std::forward<Args>(args)...);
  Ref<T> ref(obj.get());
  detail::Adopt(std::move(obj));
  return ref;
}

}  // namespace engine
