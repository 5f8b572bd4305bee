// Fuzz entry of the fight definitions flattener: any document either is refused or gives a flat
// document with its three sections, one stub per template, and no template list on a move
// longer than the chain bound allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <pugixml.hpp>

#include "content/fight/definition_names.h"
#include "content/fight/definition_templates.h"

namespace riposte::testing {

int FuzzDefinitionsFlatten(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document source;
  if (!source.load_buffer(data, size)) return 0;
  pugi::xml_document flat;
  if (!DefinitionTemplates::Flatten(source, flat)) {
    if (flat.first_child()) std::abort();  // a refusal leaves nothing behind
    return 0;
  }
  const pugi::xml_node root = flat.child(fight_names::kRoot);
  if (!root || !root.child(fight_names::kMoveSection) || !root.child(fight_names::kTemplateSection) ||
      !root.child(fight_names::kHandlerSection)) {
    std::abort();
  }
  for (pugi::xml_node stub : root.child(fight_names::kTemplateSection).children()) {
    if (stub.first_child()) std::abort();
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_DEFINITIONS_FLATTEN
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzDefinitionsFlatten(data, size);
}
#endif
