#pragma once
// A part of a game object. Every component belongs to exactly one game object for its
// whole life; it is made by GameObject::AddComponent and owned by the engine.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace engine {

namespace detail {
struct Lifecycle;
class World;
}  // namespace detail

class Canvas;
class Graphic;

enum class SendMessageOptions { RequireReceiver = 0, DontRequireReceiver = 1 };

class Component : public Object {
 public:
  Ref<GameObject> gameObject() const;
  Ref<Transform> transform() const;

  // The name and tag are the game object's.
  const std::string& name() const override;
  void set_name(std::string name) override;
  const std::string& tag() const;
  void set_tag(std::string tag);
  bool CompareTag(std::string_view tag) const;

  // Forwarded to the game object (defined in game_object.h).
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;
  bool SendMessage(std::string_view method, const std::string& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // Extra state for the runner's tree dump ("rect=(...) colour=..."); empty for most.
  virtual std::string DumpState() const { return {}; }

  // This component as the interface's graphic or canvas, or null: the casts the event system's
  // per-frame walk makes for every component, without a dynamic_cast each.
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual Canvas* AsCanvas() { return nullptr; }

  // The owning object for engine code (never kept by game code).
  GameObject* game_object() const { return game_object_; }

 protected:
  Component();

 private:
  friend class GameObject;
  friend struct detail::Lifecycle;
  GameObject* game_object_ = nullptr;
  bool destroying_ = false;
};

}  // namespace engine

// The forwarding templates need the complete GameObject (transform.h brings it in).
#include "platform/engine/transform.h"
