#pragma once
// Small records of the definition-record family: the record with a pair of text templates and
// its kind 2, the kind-6 record with its two texts, the records with a flag that starts set
// (kind 15), and the extended record with a name whose copy takes the base fields first.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/def_record_factory.h"
#include "content/fight/rule_conditions.h"
#include "foundation/text/text_template.h"

namespace riposte {

namespace def_record_names {
inline constexpr const char* kKindSixFirst = "first";
inline constexpr const char* kKindSixSecond = "second";
}  // namespace def_record_names

// The common fields, then two text templates bound to the owner's resolvers when it is set. An
// absent or empty attribute, or one whose template does not parse (logged), leaves its
// template null, which renders as the empty text.
class TemplatePairDef : public KindedDefRecord {
 public:
  explicit TemplatePairDef(int kind) : KindedDefRecord(kind) {}
  void Load(pugi::xml_node element) override;
  std::string RenderFirst() const { return RenderOf(first); }
  std::string RenderSecond() const { return RenderOf(second); }

  std::shared_ptr<TextTemplate> first;
  std::shared_ptr<TextTemplate> second;

 private:
  static std::string RenderOf(const std::shared_ptr<TextTemplate>& text);
  std::shared_ptr<TextTemplate> TemplateOf(pugi::xml_node element, const char* attribute) const;
};

// Made by the definition-record factory for its kind-2 element name; adds nothing.
class TemplateRecordKind2 : public TemplatePairDef {
 public:
  static constexpr int kKind = 2;
  TemplateRecordKind2() : TemplatePairDef(kKind) {}
};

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

// A record whose flag starts set; a copy takes the fields and the flag of the other.
class FlagDefRecord : public KindedDefRecord {
 public:
  static constexpr int kKind = 12;
  FlagDefRecord() : KindedDefRecord(kKind) {}
  FlagDefRecord(const FlagDefRecord& other) = default;

  bool flag = true;

 protected:
  explicit FlagDefRecord(int kind) : KindedDefRecord(kind) {}
};

// Made by the definition-record factory for its kind-15 element name; its load numbers it 15.
class FlagDefRecord15 : public FlagDefRecord {
 public:
  static constexpr int kKind = 15;
  FlagDefRecord15() : FlagDefRecord(kKind) {}
  FlagDefRecord15(const FlagDefRecord15& other) = default;
  void Load(pugi::xml_node element) override {
    KindedDefRecord::Load(element);
    SetNumber(kKind);
  }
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
