#include "ui/ui_object_registry.h"

#include <algorithm>
#include <utility>

namespace riposte {

void UiObjectRegistry::Add(std::string name, engine::Ref<engine::GameObject> object) {
  entries_.push_back(Entry{std::move(name), std::move(object)});
}

bool UiObjectRegistry::Remove(const std::string& name) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& entry) { return NameMatches(entry, name); });
  if (it == entries_.end()) return false;
  engine::Ref<engine::GameObject> object = std::move(it->object);
  entries_.erase(it);
  if (object) engine::Object::Destroy(object);
  return true;
}

}  // namespace riposte
