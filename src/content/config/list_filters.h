#pragma once
// The list screens' typed filters: a base with its member number, selector, name and value read
// by the family's load, and the member that tests a record's name list.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

namespace list_filter_names {
inline constexpr const char* kId = "id";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kName = "name";
inline constexpr const char* kValue = "value";
inline constexpr const char* kNegate = "negate";
}  // namespace list_filter_names

// What a filter is tested on: the record's names.
struct FilterRecordArgs {
  std::vector<std::string> names;
};

class TypedFilter {
 public:
  virtual ~TypedFilter() = default;
  int Member() const { return member_; }
  int SelectorId() const { return selectorId_; }
  const std::string& SelectorKind() const { return selectorKind_; }
  const std::string& Name() const { return name_; }
  int32_t Value() const { return value_; }
  // A test without a record is the caller's fault: logged, false.
  virtual bool Test(const FilterRecordArgs* argument) const = 0;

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

// Member 13 of the family: only what the family's load reads. The family itself, which
// builds its members by element name, has not come yet, and with it this member's test: until
// then a test of it is logged and answers false.
class FilterMember13 : public TypedFilter {
 public:
  static constexpr int kMember = 13;
  explicit FilterMember13(pugi::xml_node element);
  bool Test(const FilterRecordArgs* argument) const override;
};

}  // namespace riposte
