#include "content/config/list_filters.h"

#include <algorithm>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace n = list_filter_names;

void TypedFilter::Load(pugi::xml_node element) {
  selectorId_ = XmlUtils::GetInt(element.attribute(n::kId), 0);
  selectorKind_ = XmlUtils::GetString(element.attribute(n::kKind), "");
  name_ = XmlUtils::GetString(element.attribute(n::kName), "");
  value_ = XmlUtils::GetInt(element.attribute(n::kValue), 0);
}

NameListFilter::NameListFilter(pugi::xml_node element) : TypedFilter(kMember) {
  Load(element);
  negate_ = XmlUtils::ParseBool(element.attribute(n::kNegate), false);
}

FilterMember13::FilterMember13(pugi::xml_node element) : TypedFilter(kMember) { Load(element); }

bool FilterMember13::Test(const FilterRecordArgs* argument) const {
  (void)argument;
  Log::Error("List filter 13 has no test of its own yet");
  return false;
}

bool NameListFilter::Test(const FilterRecordArgs* argument) const {
  if (argument == nullptr) {
    Log::Error("Name list filter tested without a record");
    return false;
  }
  const bool found =
      std::find(argument->names.begin(), argument->names.end(), Name()) != argument->names.end();
  return found != negate_;
}

}  // namespace riposte
