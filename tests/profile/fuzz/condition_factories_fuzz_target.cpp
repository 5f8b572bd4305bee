// Fuzz entry of the two element-name factories: every child list of the document, and of each
// of its children, is read as definition records and as quest conditions; whatever is made is
// tested or rendered once. No input may crash a reader or grow a list past its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pugixml.hpp>

#include "content/fight/def_record_factory.h"
#include "content/fight/def_records.h"
#include "profile/condition_factories.h"

namespace riposte::testing {

int FuzzConditionFactories(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(data, size)) return 0;
  ModeVariantDef::Register();
  auto read = [](pugi::xml_node list) {
    const auto records = DefRecordFactory::ReadList(list);
    if (records.size() > DefRecordFactory::kMaxRecords) std::abort();
    for (const auto& record : records) {
      if (const auto* mode = dynamic_cast<const ModeVariantDef*>(record.get())) {
        (void)mode->Test(true, true, 3);
      } else if (const auto* pair = dynamic_cast<const TemplatePairDef*>(record.get())) {
        (void)pair->RenderFirst();
        (void)pair->RenderSecond();
      }
    }
    const auto conditions = QuestConditionFactory::ReadList(list);
    if (conditions.size() > QuestConditionFactory::kMaxConditions) std::abort();
    for (const auto& condition : conditions) {
      if (const auto* item = dynamic_cast<const ItemIdCondition*>(condition.get())) {
        (void)item->Matches(nullptr);
      } else if (const auto* match = dynamic_cast<const ListMatchCondition*>(condition.get())) {
        (void)match->Evaluate(ListMatchContext{true, {{"a", "b", "c"}}});
      }
    }
  };
  const pugi::xml_node root = document.document_element();
  read(root);
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) read(child);
  DefRecordFactory::InstallKind(ModeVariantDef::kKind, nullptr);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_CONDITION_FACTORIES
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzConditionFactories(data, size);
}
#endif
