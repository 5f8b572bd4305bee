#include "data/config_sections.h"

#include <array>

namespace riposte {
namespace {

struct Slot {
  SectionLoader loader;
  std::unique_ptr<pugi::xml_document> copy;
  bool handed = false;
};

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
  if (section) {
    slot.copy = std::make_unique<pugi::xml_document>();
    slot.copy->append_copy(section);
  }
  if (fallback) fallback(section);
}

pugi::xml_node ConfigSections::Kept(ConfigSection key) {
  const Slot& slot = At(key);
  return slot.copy ? slot.copy->document_element() : pugi::xml_node();
}

bool ConfigSections::WasHanded(ConfigSection key) {
  return At(key).handed;
}

void ConfigSections::ResetForTests() {
  for (auto& slot : Slots()) slot = Slot();
}

}  // namespace riposte
