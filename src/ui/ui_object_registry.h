#pragma once
// The UI objects that scripts placed, by name, so that a later step can take one away again.
// Names are compared ordinally; the first entry of a name is the one removed. Screens that show
// the placed objects follow its three events. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace riposte {

class UiObjectRegistry {
 public:
  struct Entry {
    std::string name;
    engine::Ref<engine::GameObject> object;
  };

  // Each raised after the change, with the entry's name.
  engine::Event<const std::string&> Added;
  engine::Event<const std::string&> Removed;
  engine::Event<> Cleared;

  void Add(std::string name, engine::Ref<engine::GameObject> object);
  // Takes the first entry of the name out of the list and destroys its object; false when none.
  bool Remove(const std::string& name);
  // True when the entry's name equals the name exactly.
  static bool NameMatches(const Entry& entry, const std::string& name) { return entry.name == name; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The entries go, their objects stay.
  void Clear();

 private:
  std::vector<Entry> entries_;
};

}  // namespace riposte
