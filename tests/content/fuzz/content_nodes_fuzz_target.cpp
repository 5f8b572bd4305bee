// Fuzz entry of the content node reader: every element of any document is read as a node, its
// kind follows its name, its counts stay within their caps, and a second read of its kept copy
// gives the same node.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <pugixml.hpp>

#include "document_elements.h"

#include "content/internal/config/content_records.h"

namespace riposte::testing {

namespace {

void ExpectSame(const ItemContentRecord& a, const ItemContentRecord& b) {
  if (a.GetId() != b.GetId() || a.GetSecondText() != b.GetSecondText() || a.GetNumber() != b.GetNumber()) std::abort();
  if (a.GetEntries().size() != b.GetEntries().size()) std::abort();
  for (std::size_t i = 0; i < a.GetEntries().size(); ++i) {
    const ContentEntry& x = a.GetEntries()[i];
    const ContentEntry& y = b.GetEntries()[i];
    if (x.id != y.id || x.values != y.values || x.parameters != y.parameters) std::abort();
  }
}

}  // namespace

int FuzzContentNodes(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  const std::vector<pugi::xml_node> elements = DocumentElements(doc, 200);
  using N = ContentNodeNames;
  for (pugi::xml_node element : elements) {
    const auto record = ContentNodeReader::Read(element);
    const std::string_view name = element.name();
    const int expected = name == N::kList ? 0 : name == N::kItem ? 1 : name == N::kElement ? 2 : -1;
    if ((record ? record->GetKind() : -1) != expected) std::abort();
    if (!record) continue;
    if (std::string_view(record->GetElement().name()) != name) std::abort();
    if (const auto* list = dynamic_cast<const ListContentRecord*>(record.get())) {
      if (list->GetList().size() > ListContentRecord::kMaxChildren) std::abort();
    }
    if (const auto* item = dynamic_cast<const ItemContentRecord*>(record.get())) {
      if (item->GetEntries().size() > ItemContentRecord::kMaxEntries) std::abort();
      for (const ContentEntry& entry : item->GetEntries()) {
        if (entry.values.empty() || entry.values.size() > ItemContentRecord::kMaxValues) std::abort();
        if (entry.parameters.size() > ItemContentRecord::kMaxParameters) std::abort();
      }
      // The node keeps its own copy: reading that copy again gives the same node.
      ExpectSame(*item, ItemContentRecord(item->GetElement()));
    }
  }
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_CONTENT_NODES
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return riposte::testing::FuzzContentNodes(data, size);
}
#endif
