#include "data/config_sections.h"

#include <array>

namespace riposte {
namespace {

struct Slot {
  SectionLoader loader;
  std::unique_ptr<pugi::xml_document> copy;
  // The section in place, with the document that holds it.
  std::shared_ptr<const pugi::xml_document> owner;
  pugi::xml_node section;
  bool handed = false;
};

std::shared_ptr<const pugi::xml_document>& CurrentOwner() {
  static std::shared_ptr<const pugi::xml_document> owner;
  return owner;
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
  slot.owner.reset();
  slot.section = pugi::xml_node();
  if (section) {
    const auto& owner = CurrentOwner();
    if (owner && section.root() == owner->root()) {
      slot.owner = owner;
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
  CurrentOwner().reset();
}

ConfigSections::SharedDocumentScope::SharedDocumentScope(std::shared_ptr<const pugi::xml_document> document)
    : previous_(std::move(CurrentOwner())) {
  CurrentOwner() = std::move(document);
}

ConfigSections::SharedDocumentScope::~SharedDocumentScope() { CurrentOwner() = std::move(previous_); }

}  // namespace riposte
