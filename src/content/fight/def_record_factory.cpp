/*
 * Turns XML elements into loaded records: the element name gives a kind, the kind picks a maker,
 * and the new record gets its owner before it reads the element. Installed makers sit in one
 * unlocked table shared by all callers and win over the built-in classes. Copying bypasses the
 * makers and works from the record's own kind.
 */
#include "content/fight/def_record_factory.h"

#include <string>

#include "content/fight/def_records.h"
#include "foundation/log.h"

namespace riposte {
namespace {

using Makers = std::array<DefRecordFactory::Maker, DefRecordFactory::kMaxKind + 1>;

// Null for a kind without a class here: "modeVariant" maps to 12, so Create logs and returns null
// for it until a maker is installed.
DefRecordFactory::Maker BuiltIn(int kind) {
  if (kind == TemplateRecordKind2::kKind) return [] { return std::make_shared<TemplateRecordKind2>(); };
  if (kind == KindSixDef::kKind) return [] { return std::make_shared<KindSixDef>(); };
  if (kind == FlagDefRecord15::kKind) return [] { return std::make_shared<FlagDefRecord15>(); };
  return nullptr;
}

// Built on the first call, so a maker installed during static initialisation finds the table
// ready.
Makers& Installed() {
  static Makers makers;
  return makers;
}

}  // namespace

int DefRecordFactory::KindOf(std::string_view elementName) {
  for (const auto& [name, kind] : def_record_factory_names::kKinds) {
    if (name == elementName) return kind;
  }
  return 0;
}

void DefRecordFactory::InstallKind(int kind, Maker maker) {
  // The kind is used directly as the index; slot 0 stays empty because 0 means an unknown name.
  if (kind < 1 || kind > kMaxKind) {
    Log::ErrorFormat("No definition record kind {0}", std::to_string(kind));
    return;
  }
  Installed()[static_cast<std::size_t>(kind)] = std::move(maker);
}

KindedDefRecordPtr DefRecordFactory::Copy(const KindedDefRecord& record) {
  switch (record.GetKind()) {
    case TemplateRecordKind2::kKind:
      // The cast guards against an installed maker that gives kind 2 to another class; such a
      // record ends in the log and null. The copy shares its template objects with the source.
      if (const auto* r = dynamic_cast<const TemplateRecordKind2*>(&record)) return std::make_shared<TemplateRecordKind2>(*r);
      break;
    case KindSixDef::kKind:
      if (const auto* r = dynamic_cast<const KindSixDef*>(&record)) return std::make_shared<KindSixDef>(*r);
      break;
    case FlagDefRecord15::kKind:
      if (const auto* r = dynamic_cast<const FlagDefRecord15*>(&record)) return std::make_shared<FlagDefRecord15>(*r);
      break;
    default:
      break;
  }
  Log::ErrorFormat("No copy of the definition record kind {0}", std::to_string(record.GetKind()));
  return nullptr;
}

KindedDefRecordPtr DefRecordFactory::Create(pugi::xml_node element, const RuleOwner* owner) {
  if (element.type() != pugi::node_element) return nullptr;
  const int kind = KindOf(element.name());
  if (kind == 0) {
    Log::ErrorFormat("Unknown definition record {0}", std::string(element.name()));
    return nullptr;
  }
  Maker maker = Installed()[static_cast<std::size_t>(kind)];
  if (!maker) maker = BuiltIn(kind);
  KindedDefRecordPtr record = maker ? maker() : nullptr;
  if (!record) {
    Log::ErrorFormat("No record class for the definition record {0}", std::string(element.name()));
    return nullptr;
  }
  record->SetOwner(owner);
  record->Load(element);
  return record;
}

std::vector<KindedDefRecordPtr> DefRecordFactory::ReadList(pugi::xml_node parent,
                                                           const RuleOwner* owner) {
  std::vector<KindedDefRecordPtr> records;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // Counts records made, not children, so elements that fail to load use up none of the limit.
    if (records.size() >= kMaxRecords) {
      Log::ErrorFormat("Too many definition records in {0}; the rest is skipped",
                       std::string(parent.name()));
      break;
    }
    KindedDefRecordPtr record = Create(child, owner);
    if (!record) continue;
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace riposte
