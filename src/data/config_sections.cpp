#include "data/config_sections.h"

#include <array>
#include <vector>

namespace riposte {
namespace {

struct Slot {
  SectionLoader loader;
  std::unique_ptr<pugi::xml_document> copy;
  // The section in place, and the document that holds it (kept alive by its lease).
  const pugi::xml_document* owner = nullptr;
  pugi::xml_node section;
  bool handed = false;
};

// One reference to each document that kept sections point into, with the count of those
// sections: a load hands some seventy sections of a handful of documents, and counting them
// here takes the shared count's atomic steps once per document instead of twice per section.
struct Lease {
  std::shared_ptr<const pugi::xml_document> document;
  int uses = 0;
};

std::vector<Lease>& Leases() {
  static std::vector<Lease> leases;
  return leases;
}

void Acquire(const std::shared_ptr<const pugi::xml_document>& document) {
  auto& leases = Leases();
  for (Lease& lease : leases) {
    if (lease.document.get() == document.get()) {
      ++lease.uses;
      return;
    }
  }
  leases.push_back(Lease{document, 1});
}

// The last section of a document let go releases the document.
void Release(const pugi::xml_document* document) {
  auto& leases = Leases();
  for (auto it = leases.begin(); it != leases.end(); ++it) {
    if (it->document.get() != document) continue;
    if (--it->uses == 0) {
      // Taken out first: the document's destruction sees a consistent list.
      std::shared_ptr<const pugi::xml_document> last = std::move(it->document);
      leases.erase(it);
    }
    return;
  }
}

std::shared_ptr<const pugi::xml_document>& CurrentOwner() {
  static std::shared_ptr<const pugi::xml_document> owner;
  return owner;
}

// The current owner's document node, taken once per scope rather than once per section.
pugi::xml_node& CurrentOwnerRoot() {
  static pugi::xml_node root;
  return root;
}

void SetOwner(std::shared_ptr<const pugi::xml_document> document) {
  CurrentOwnerRoot() = document ? document->root() : pugi::xml_node();
  CurrentOwner() = std::move(document);
}

std::array<Slot, static_cast<size_t>(ConfigSection::kCount)>& Slots() {
  static std::array<Slot, static_cast<size_t>(ConfigSection::kCount)> slots;
  return slots;
}

Slot& At(ConfigSection key) {
  return Slots().at(static_cast<size_t>(key));
}

}  // namespace

void ConfigSections::Register(ConfigSection key, SectionLoader loader) {
  At(key).loader = std::move(loader);
}

void ConfigSections::Hand(ConfigSection key, pugi::xml_node section,
                          const SectionLoader& fallback) {
  Slot& slot = At(key);
  slot.handed = true;
  if (slot.loader) {
    slot.loader(section);
    return;
  }
  slot.copy.reset();
  if (slot.owner != nullptr) {
    Release(slot.owner);
    slot.owner = nullptr;
  }
  slot.section = pugi::xml_node();
  if (section) {
    const auto& owner = CurrentOwner();
    if (owner && section.root() == CurrentOwnerRoot()) {
      Acquire(owner);
      slot.owner = owner.get();
      slot.section = section;
    } else {
      slot.copy = std::make_unique<pugi::xml_document>();
      slot.copy->append_copy(section);
    }
  }
  if (fallback) fallback(section);
}

pugi::xml_node ConfigSections::Kept(ConfigSection key) {
  const Slot& slot = At(key);
  if (slot.owner) return slot.section;
  return slot.copy ? slot.copy->document_element() : pugi::xml_node();
}

bool ConfigSections::WasHanded(ConfigSection key) {
  return At(key).handed;
}

void ConfigSections::ResetForTests() {
  for (auto& slot : Slots()) slot = Slot();
  Leases().clear();
  SetOwner(nullptr);
}

ConfigSections::SharedDocumentScope::SharedDocumentScope(std::shared_ptr<const pugi::xml_document> document)
    : previous_(std::move(CurrentOwner())) {
  SetOwner(std::move(document));
}

ConfigSections::SharedDocumentScope::~SharedDocumentScope() { SetOwner(std::move(previous_)); }

}  // namespace riposte
