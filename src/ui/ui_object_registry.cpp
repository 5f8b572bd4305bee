/*
 * Keeps placed objects in the order they were added and raises an event after each change, so
 * listeners already see the updated list.
 */
#include "ui/ui_object_registry.h"

#include <algorithm>
#include <utility>

namespace riposte {

void UiObjectRegistry::Add(std::string name, engine::Ref<engine::GameObject> object) {
  entries_.push_back(Entry{name, std::move(object)});
  Added.Invoke(name);
}

void UiObjectRegistry::Clear() {
  entries_.clear();
  Cleared.Invoke();
}

bool UiObjectRegistry::Remove(const std::string& name) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& entry) { return NameMatches(entry, name); });
  if (it == entries_.end()) return false;
  // Object and name are moved out first, because erasing invalidates the entry that Destroy and
  // the event still need.
  engine::Ref<engine::GameObject> object = std::move(it->object);
  const std::string removed = std::move(it->name);
  entries_.erase(it);
  if (object) engine::Object::Destroy(object);
  Removed.Invoke(removed);
  return true;
}

}  // namespace riposte
