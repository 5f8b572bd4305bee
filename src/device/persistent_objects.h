#pragma once
// Keeps game objects alive across scene loads and remembers which, so that they can be
// destroyed one by one or all together. The registry is a component on a hidden host object
// that itself survives scene loads; its transform is a common parent for objects kept under
// the root. Main thread.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace riposte {

class PersistentObjects : public engine::MonoBehaviour {
 public:
  static constexpr const char* kHostName = "_PersistentObjects";
  // Put in front of a kept object's name unless the name already starts with an underscore.
  static constexpr std::string_view kNamePrefix = "_";

  // The registry, built on a new host object when there is none (or it was destroyed).
  static engine::Ref<PersistentObjects> Instance();
  // Keeps the object: under the registry's root (world position kept) or as a root of its own
  // that survives scene loads. A second call for a kept object changes nothing.
  static void Keep(const engine::Ref<engine::GameObject>& obj, bool underRoot);
  // Destroys a kept object; one that is not kept is left alone.
  static void Destroy(const engine::Ref<engine::GameObject>& obj);
  // Destroys every kept object that still exists, then the host; the next Instance is new.
  static void DestroyAll();

  static void add_Changed(engine::Event<>::Handler handler) { Changed().Add(std::move(handler)); }
  static void remove_Changed(const engine::Event<>::Handler& handler) { Changed().Remove(handler); }
  // Every listener runs; one that throws is logged and the others still run.
  static void RaiseChanged();

  const engine::Ref<engine::Transform>& root() const { return root_; }
  bool IsKept(const engine::Ref<engine::GameObject>& obj) const;
  size_t KeptCount() const { return kept_.size(); }

  static void ResetForTests();

 private:
  static engine::Event<>& Changed();
  static inline engine::Ref<PersistentObjects> instance_;

  engine::Ref<engine::Transform> root_;
  std::vector<engine::Ref<engine::GameObject>> kept_;  // by identity, each once
};

}  // namespace riposte
