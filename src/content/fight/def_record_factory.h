#pragma once
// The definition-record family built by element name: each record keeps a kind and a second
// number on the rule records' base, and the factory makes one per child element in document
// order. Kinds whose classes live in folders above install their maker at start-up. Main thread.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "content/fight/rule_conditions.h"

namespace riposte {

class KindedDefRecord : public DefRecord {
 public:
  explicit KindedDefRecord(int kind) : kind_(kind) {}
  int GetKind() const { return kind_; }
  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }
  // The common fields; each kind reads its own after them.
  virtual void Load(pugi::xml_node element) { LoadCommon(element); }

 protected:
  void SetKind(int kind) { kind_ = kind; }

 private:
  int kind_;
  int number_ = 0;
};
using KindedDefRecordPtr = std::shared_ptr<KindedDefRecord>;

namespace def_record_factory_names {
// The element names of the kinds the data files use, with their kinds.
inline constexpr std::array<std::pair<std::string_view, int>, 4> kKinds = {{
    {"templatePair", 2},
    {"textPair", 6},
    {"modeVariant", 12},
    {"flagRecord", 15},
}};
// The two template attributes of the kind-2 record.
inline constexpr const char* kTemplateFirst = "first";
inline constexpr const char* kTemplateSecond = "second";
}  // namespace def_record_factory_names

class DefRecordFactory {
 public:
  using Maker = std::function<KindedDefRecordPtr()>;
  static constexpr int kMaxKind = 16;
  static constexpr std::size_t kMaxRecords = 256;

  // The kind of an element name, 0 for a name the factory does not know.
  static int KindOf(std::string_view elementName);
  // The loaded record of the element's name. A name the factory does not know, or a kind with no
  // class, logs one line and gives none.
  // The owner is set before the load (templates read their values from it).
  static KindedDefRecordPtr Create(pugi::xml_node element, const RuleOwner* owner = nullptr);
  // One record per element child that Create makes, in document order; at most kMaxRecords (the
  // rest is logged and skipped).
  static std::vector<KindedDefRecordPtr> ReadList(pugi::xml_node parent,
                                                  const RuleOwner* owner = nullptr);
  // A new record of the class of the record's kind with its fields copied (kinds 2, 6 and 15);
  // none for another kind.
  static KindedDefRecordPtr Copy(const KindedDefRecord& record);
  // The maker of a kind (1..kMaxKind) whose class is not in this folder; null removes it and
  // restores the built-in one, if any.
  static void InstallKind(int kind, Maker maker);
};

}  // namespace riposte
