// Fuzz entry of the item definition and fight modifier readers: any document read as a
// definitions section, a catalogue's active entries, a patch and a modifier section never
// crashes or hangs, and the derived variants it makes stay out of the data they came from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/config/fight_modifier.h"
#include "content/config/fight_modifier_factory.h"
#include "content/content_hosts.h"
#include "content/items/record_list.h"
#include "foundation/text/text_template.h"

namespace riposte::testing {

int FuzzItemDefinitions(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size, pugi::parse_default | pugi::parse_comments)) return 0;
  const pugi::xml_node root = document.document_element();
  ContentHosts::Modify([](ContentHosts& hosts) { hosts.fightModifier.listReader = FightModifierFactory::ListReader(); });
  RecordList& list = RecordList::Instance();
  list.Clear();
  // The same document in every role: its first three children, or the root itself.
  pugi::xml_node sections[3] = {root.first_child(), root.first_child().next_sibling(),
                                root.first_child().next_sibling().next_sibling()};
  for (pugi::xml_node& section : sections) {
    if (!section) section = root;
  }
  list.LoadDefinitions(sections[0]);
  list.LoadActive(sections[1]);
  list.LoadOverrides(sections[2], true, true);
  list.LoadOverrides(sections[2], false, false);
  for (const ItemDefinitionPtr& definition : list.GetAll()) {
    definition->BuildAncestors();
    definition->InheritVariables(pugi::xml_node());
    definition->IsA(definition->GetId());
    (void)list.FindProduct(definition->GetId());
  }
  std::vector<FightModifierPtr> modifiers;
  FightModifierFactory::LoadList(root, modifiers);
  for (const pugi::xml_node& section : sections) FightModifierFactory::LoadList(section, modifiers);
  FightEvent event;
  for (int code : {1, 4, 5, 6, 7, 9}) {
    event.type = code;
    for (const FightModifierPtr& modifier : modifiers) {
      if (FightModifierPtr copy = modifier->Clone()) copy->Check(event);
      modifier->Check(event);
    }
  }
  list.Clear();
  TextTemplate::ClearCache();
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_ITEM_DEFINITIONS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzItemDefinitions(data, size);
}
#endif
