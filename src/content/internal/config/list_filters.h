#pragma once
// The list screens' typed filters: a base with its member number, selector, name and value read
// by the family's load, built by element name, and the member that tests a record's name list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

namespace list_filter_names {
inline constexpr const char* kId = "id";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kName = "name";
inline constexpr const char* kValue = "value";
inline constexpr const char* kNegate = "negate";
// The element name of each member, member 1 first. Members without a class of their own are
// plain members tested by the family's test alone.
inline constexpr std::array<std::string_view, 15> kElements = {
    "filter1", "filter2",  "filter3",  "filter4",  "filter5",  "filter6",  "filter7",  "filter8",
    "filter9", "filter10", "filter11", "filter12", "selector", "nameList", "filter15",
};
}  // namespace list_filter_names

// What a filter is tested on: the record's id, kind and names.
struct FilterRecordArgs {
  std::vector<std::string> names;
  int id = 0;
  std::string kind;
};

class TypedFilter {
 public:
  virtual ~TypedFilter() = default;
  // The member of the element's name, loaded from it; an unknown name is logged and gives none.
  static std::unique_ptr<TypedFilter> Create(pugi::xml_node element);
  // The member number of an element name, 0 when none.
  static int MemberOfElement(std::string_view element_name);

  int Member() const { return member_; }
  int SelectorId() const { return selectorId_; }
  const std::string& SelectorKind() const { return selectorKind_; }
  const std::string& Name() const { return name_; }
  int32_t Value() const { return value_; }
  // The family's test: the record must match the selector (its id when the selector has one,
  // else its kind when it has one; an empty selector takes every record). A test without a record
  // is the caller's fault: logged, false.
  virtual bool Test(const FilterRecordArgs* argument) const;

 protected:
  explicit TypedFilter(int member) : member_(member) {}
  // The family's load: the selector (an id, else a kind), the name and the value.
  void Load(pugi::xml_node element);

 private:
  int member_;
  int selectorId_ = 0;
  std::string selectorKind_;
  std::string name_;
  int32_t value_ = 0;
};

class NameListFilter : public TypedFilter {
 public:
  static constexpr int kMember = 14;
  explicit NameListFilter(pugi::xml_node element);
  bool Negate() const { return negate_; }
  // Whether the record's names hold the filter's name (whole, case-sensitive), inverted by
  // negate.
  bool Test(const FilterRecordArgs* argument) const override;

 private:
  bool negate_ = false;
};

// Member 13: only what the family's load reads, tested by the family's test.
class SelectorFilter : public TypedFilter {
 public:
  static constexpr int kMember = 13;
  explicit SelectorFilter(pugi::xml_node element);
};

// The members without a class of their own.
class PlainListFilter : public TypedFilter {
 public:
  PlainListFilter(int member, pugi::xml_node element);
};

}  // namespace riposte
