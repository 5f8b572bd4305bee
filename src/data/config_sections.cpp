#include "data/config_sections.h"

#include <array>
#include <cassert>
#include <vector>

namespace riposte {
namespace {

// One reference to a document that kept sections point into, with the count of those sections:
// a load hands some seventy sections of a handful of documents, and counting them here takes
// the shared count's atomic steps once per document instead of twice per section. A slot points
// at its lease, so that handing a section over never searches for one.
struct Lease {
  std::shared_ptr<const pugi::xml_document> document;
  int uses = 0;
};

struct ConfigSectionsSlot {
  SectionLoader loader;
  std::unique_ptr<pugi::xml_document> copy;
  // The section in place, and the lease of the document that holds it.
  Lease* lease = nullptr;
  pugi::xml_node section;
  bool handed = false;
};

struct ConfigSectionsState {
  std::array<ConfigSectionsSlot, static_cast<size_t>(ConfigSection::kCount)> slots;
  // Every lease made; those not in use wait in `idle` to be taken again.
  std::vector<std::unique_ptr<Lease>> leases;
  std::vector<Lease*> idle;
  // The scope's document, its document node (taken once per scope rather than once per
  // section) and its lease, made when the first section of the scope is kept.
  std::shared_ptr<const pugi::xml_document> owner;
  pugi::xml_node owner_root;
  Lease* owner_lease = nullptr;
};

// Made at first use; every hand-over reads it, so the test for it is kept inline.
ConfigSectionsState* made_state = nullptr;

[[gnu::noinline]] ConfigSectionsState& MakeState() {
  static ConfigSectionsState state;
  made_state = &state;
  return state;
}

inline ConfigSectionsState& SharedConfigSectionsState() {
  return made_state != nullptr ? *made_state : MakeState();
}

// The node a handle stands for, which tells documents apart.
inline const void* NodeOf(pugi::xml_node node) {
  return node.internal_object();
}

Lease* TakeLease(ConfigSectionsState& s) {
  if (s.idle.empty()) {
    s.leases.push_back(std::make_unique<Lease>());
    return s.leases.back().get();
  }
  Lease* lease = s.idle.back();
  s.idle.pop_back();
  return lease;
}

// The last section of a document let go releases the document.
void Release(ConfigSectionsState& s, Lease* lease) {
  if (--lease->uses != 0) return;
  if (lease == s.owner_lease) s.owner_lease = nullptr;
  // Taken out first: the document's destruction sees consistent leases.
  std::shared_ptr<const pugi::xml_document> last = std::move(lease->document);
  s.idle.push_back(lease);
}

void SetOwner(ConfigSectionsState& s, std::shared_ptr<const pugi::xml_document> document) {
  // A lease the scope made but never used holds nothing worth keeping.
  if (s.owner_lease != nullptr && s.owner_lease->uses == 0) {
    s.owner_lease->document.reset();
    s.idle.push_back(s.owner_lease);
  }
  s.owner_lease = nullptr;
  s.owner_root = document ? document->root() : pugi::xml_node();
  s.owner = std::move(document);
}

const pugi::xml_node kNoNode;

// The section in place in the scope's document, else a copy; what the slot held before is let
// go only then, so that a section of it can be handed again.
void Keep(ConfigSectionsState& s, ConfigSectionsSlot& slot, pugi::xml_node section,
          const void* document) {
  Lease* previous = slot.lease;
  slot.lease = nullptr;
  slot.section = kNoNode;
  if (section) {
    if (document == nullptr) document = NodeOf(section.root());
    assert(document == NodeOf(section.root()));
  }
  if (!section) {
    slot.copy.reset();
  } else if (s.owner && document == NodeOf(s.owner_root)) {
    slot.copy.reset();
    if (s.owner_lease == nullptr) {
      s.owner_lease = TakeLease(s);
      s.owner_lease->document = s.owner;
    }
    ++s.owner_lease->uses;
    slot.lease = s.owner_lease;
    slot.section = section;
  } else if (slot.copy && document != NodeOf(slot.copy->root())) {
    // The last copy's document is emptied and filled again: it keeps its memory for the nodes.
    slot.copy->remove_children();
    slot.copy->append_copy(section);
  } else {
    auto copy = std::make_unique<pugi::xml_document>();
    copy->append_copy(section);
    slot.copy = std::move(copy);
  }
  if (previous != nullptr) Release(s, previous);
}

ConfigSectionsSlot& At(ConfigSectionsState& s, ConfigSection key) {
  return s.slots.at(static_cast<size_t>(key));
}

}  // namespace

void ConfigSections::Register(ConfigSection key, SectionLoader loader) {
  At(SharedConfigSectionsState(), key).loader = std::move(loader);
}

bool ConfigSections::Deliver(ConfigSection key, pugi::xml_node section, const void* document) {
  ConfigSectionsState& s = SharedConfigSectionsState();
  ConfigSectionsSlot& slot = At(s, key);
  slot.handed = true;
  if (slot.loader) {
    slot.loader(section);
    return true;
  }
  Keep(s, slot, section, document);
  return false;
}

ConfigSections::Below::Below(pugi::xml_node ancestor)
    : document_(ancestor ? NodeOf(ancestor.root()) : nullptr) {}

pugi::xml_node ConfigSections::Kept(ConfigSection key) {
  const ConfigSectionsSlot& slot = At(SharedConfigSectionsState(), key);
  if (slot.lease != nullptr) return slot.section;
  return slot.copy ? slot.copy->document_element() : pugi::xml_node();
}

bool ConfigSections::WasHanded(ConfigSection key) {
  return At(SharedConfigSectionsState(), key).handed;
}

void ConfigSections::ResetForTests() {
  ConfigSectionsState& s = SharedConfigSectionsState();
  for (auto& slot : s.slots) slot = ConfigSectionsSlot();
  s.owner_lease = nullptr;
  s.idle.clear();
  s.leases.clear();
  SetOwner(s, nullptr);
}

ConfigSections::SharedDocumentScope::SharedDocumentScope(
    std::shared_ptr<const pugi::xml_document> document)
    : previous_(std::move(SharedConfigSectionsState().owner)) {
  SetOwner(SharedConfigSectionsState(), std::move(document));
}

ConfigSections::SharedDocumentScope::~SharedDocumentScope() {
  SetOwner(SharedConfigSectionsState(), std::move(previous_));
}

}  // namespace riposte
