/*
 * Builds the list screens' filters from XML and tests records against them. TypedFilter::Create
 * turns the element's name into a member number that picks the class, whose constructor reads the
 * common fields through TypedFilter::Load. The base test compares the record's id or kind, while
 * NameListFilter searches its names.
 */
#include "content/internal/config/list_filters.h"

#include <algorithm>
#include <string>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace n_list_filter = list_filter_names;

void TypedFilter::Load(pugi::xml_node element) {
  selectorId_ = XmlUtils::GetInt(element.attribute(n_list_filter::kId), 0);
  selectorKind_ = XmlUtils::GetString(element.attribute(n_list_filter::kKind), "");
  name_ = XmlUtils::GetString(element.attribute(n_list_filter::kName), "");
  value_ = XmlUtils::GetInt(element.attribute(n_list_filter::kValue), 0);
}

NameListFilter::NameListFilter(pugi::xml_node element) : TypedFilter(kMember) {
  Load(element);
  negate_ = XmlUtils::ParseBool(element.attribute(n_list_filter::kNegate), false);
}

SelectorFilter::SelectorFilter(pugi::xml_node element) : TypedFilter(kMember) {
  Load(element);
}

PlainListFilter::PlainListFilter(int member, pugi::xml_node element) : TypedFilter(member) {
  Load(element);
}

// The number is the position in kElements plus one, so the first name gives 1 and 0 is free to
// mean unknown. Reordering that table changes which class an element builds.
int TypedFilter::MemberOfElement(std::string_view element_name) {
  for (size_t i = 0; i < n_list_filter::kElements.size(); ++i) {
    if (n_list_filter::kElements[i] == element_name) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::unique_ptr<TypedFilter> TypedFilter::Create(pugi::xml_node element) {
  const int member = MemberOfElement(element.name());
  switch (member) {
    case 0:
      Log::Error(std::string("Unknown list filter element '") + element.name() + "'");
      return nullptr;
    case SelectorFilter::kMember:
      return std::make_unique<SelectorFilter>(element);
    case NameListFilter::kMember:
      return std::make_unique<NameListFilter>(element);
    // Known elements without a class of their own share this one and differ by member number.
    default:
      return std::make_unique<PlainListFilter>(member, element);
  }
}

bool TypedFilter::Test(const FilterRecordArgs* argument) const {
  if (argument == nullptr) {
    Log::Error("List filter tested without a record");
    return false;
  }
  // A non-zero id decides alone and the kind is not looked at; with neither set, the record
  // passes.
  if (selectorId_ != 0) return argument->id == selectorId_;
  if (!selectorKind_.empty()) return argument->kind == selectorKind_;
  return true;
}

bool NameListFilter::Test(const FilterRecordArgs* argument) const {
  if (argument == nullptr) {
    Log::Error("Name list filter tested without a record");
    return false;
  }
  const bool found =
      std::find(argument->names.begin(), argument->names.end(), Name()) != argument->names.end();
  // If the name is found, the result is true, or false under negate; an empty names list gives
  // false, or true under negate.
  return found != negate_;
}

}  // namespace riposte
