#pragma once
// Two small records of the definition-record family: the kind-6 record with its two texts, and
// the extended record with a name whose copy takes the base fields first.
#include <string>

#include <pugixml.hpp>

#include "content/fight/def_record_factory.h"
#include "content/fight/rule_conditions.h"

namespace riposte {

namespace def_record_names {
inline constexpr const char* kKindSixFirst = "first";
inline constexpr const char* kKindSixSecond = "second";
}  // namespace def_record_names

// Made by the definition-record factory for its kind-6 element name.
class KindSixDef : public KindedDefRecord {
 public:
  static constexpr int kKind = 6;
  KindSixDef() : KindedDefRecord(0) { SetKind(kKind); }
  // The common fields, then the two texts (empty when missing).
  void Load(pugi::xml_node element) override;

  std::string first;
  std::string second;
};

class ExtendedDefRecord : public DefRecord {
 public:
  ExtendedDefRecord() = default;
  // The base fields, then the name and the enabled flag.
  void CopyFrom(const ExtendedDefRecord& other);

  std::string name;
  int enabled = 1;
};

}  // namespace riposte
