// Fuzz entry of the condition elements of the data files: every element of any document is read
// as an entry-name and an entry-kind condition and evaluated against a fixed target, and as a
// condition tree with its named records through both tree readers. Nothing throws, nests
// without bound or runs away; a tree answers the same twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "document_elements.h"

#include "content/config/content_conditions.h"
#include "data/entry_conditions.h"

namespace riposte::testing {

int FuzzEntryConditions(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  static const ConditionTarget target{
      {{"iron_fist", "gloves", 4}, {"healer", "perks", 5}}, {{"uppercut", "moves", 6}}, {}};
  const std::vector<pugi::xml_node> elements = DocumentElements(doc, 500);
  for (pugi::xml_node element : elements) {
    EntryNameCondition byName(element);
    EntryKindCondition byKind(element);
    const bool a = byName.Evaluate(target);
    if (a != byName.Evaluate(target)) std::abort();
    if (byKind.KindFilter() != 0 && (byKind.KindFilter() < 4 || byKind.KindFilter() > 6)) std::abort();
    (void)byKind.Evaluate(target);
    (void)XmlCondition::SelectList(byName, target);

    ContentConditionGroup root;
    std::vector<NamedRecord> records;
    ConditionTree::ReadInto(element, root, records);
    if (ContentConditionPtr node = ConditionTree::CreateNode(element)) {
      if (node->GetKind() != 1 && node->GetKind() != 2) std::abort();
      root.AddChild(std::move(node));
    }
    root.Prepare();
    for (int code : {0, 4, 7}) {
      if (root.Evaluate(ContentContext{code}) != root.Evaluate(ContentContext{code})) std::abort();
    }
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_ENTRY_CONDITIONS
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzEntryConditions(data, size);
}
#endif
