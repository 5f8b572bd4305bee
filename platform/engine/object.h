#pragma once
// Base of every engine object, and the non-owning reference the game holds to one.
//
// The engine owns its objects (game objects, components, assets). Game code keeps
// Ref<T>: a reference that compares equal to null as soon as its target is destroyed,
// the way the game tests "exists" everywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; outlives the object.
struct Liveness {
  Object* target = nullptr;  // null once destroyed
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return instance_id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // The engine's ToString: "name (TypeName)".
  virtual std::string ToString() const;
  virtual const char* TypeName() const { return "Object"; }

  // False from the moment the object is destroyed (for Destroy: at the end of the frame).
  bool alive() const { return life_->target != nullptr; }

  const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }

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
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_ && life_->target ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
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
  std::shared_ptr<detail::Liveness> life_;
  T* ptr_ = nullptr;
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
