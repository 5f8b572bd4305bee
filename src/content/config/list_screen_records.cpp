/*
 * Reads record definitions into two separate lists and finds records by key or default flag.
 * TwoListRegistry::Read hands the child elements of both lists to ListScreenRecord::Create, which
 * picks the class by element name. That class's constructor runs its own Load, which calls the
 * base load for the common fields first. The lists hold shared pointers, while the finders return
 * raw pointers that do not keep a record alive.
 */
#include "content/internal/config/list_screen_records.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {
namespace {

using Names = ListScreenRecordNames;

// Returns the first match in list order, so a duplicate key hides the later record. Null entries
// are skipped before the test sees them.
const ListScreenRecord* FindIn(const std::vector<TwoListRegistry::RecordPtr>& list,
                               const std::function<bool(const ListScreenRecord&)>& test) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& record) { return record && test(*record); });
  return it == list.end() ? nullptr : it->get();
}

void ReadList(pugi::xml_node list, std::vector<TwoListRegistry::RecordPtr>& out) {
  for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
    if (element.type() != pugi::node_element) continue;
    // The limit counts stored records, so elements of an unknown kind do not use it up. A list
    // that is exactly full logs nothing unless another element follows.
    if (out.size() >= TwoListRegistry::kMaxRecords) {
      Log::Error("List screen definitions: a list holds too many records; the rest is skipped");
      return;
    }
    if (auto record = ListScreenRecord::Create(element)) {
      out.push_back(std::move(record));
    } else {
      Log::Warning("List screen definitions: no record kind is named " + std::string(element.name()));
    }
  }
}

}  // namespace

std::shared_ptr<ListScreenRecord> ListScreenRecord::Create(pugi::xml_node element) {
  const std::string_view name = element.name();
  if (name == Names::kPage) return std::make_shared<ListScreenPageRecord>(element);
  if (name == Names::kFilter) return std::make_shared<ListScreenFilterRecord>(element);
  if (name == Names::kTab) return std::make_shared<ListScreenTabRecord>(element);
  // Null makes ReadList log the name and go on with the next element, so a new record kind needs
  // its own branch above.
  return nullptr;
}

// A record without these attributes is still kept, with key 0, an empty name and no default mark.
void ListScreenRecord::Load(pugi::xml_node element) {
  key_ = XmlUtils::GetInt(element.attribute(Names::kKey), 0);
  name_ = element.attribute(Names::kName).as_string();
  default_ = XmlUtils::ParseBool(element.attribute(Names::kDefault), false);
}

// Load runs here and not in the base constructor, because title_ does not exist until the base
// part is built.
ListScreenPageRecord::ListScreenPageRecord(pugi::xml_node element) : ListScreenRecord(kKind) { Load(element); }

void ListScreenPageRecord::Load(pugi::xml_node element) {
  ListScreenRecord::Load(element);
  title_ = element.attribute(Names::kTitle).as_string();
}

ListScreenFilterRecord::ListScreenFilterRecord(pugi::xml_node element) : ListScreenRecord(kKind) { Load(element); }

void ListScreenFilterRecord::Load(pugi::xml_node element) {
  ListScreenRecord::Load(element);
  value_ = XmlUtils::GetInt(element.attribute(Names::kValue), 0);
}

ListScreenTabRecord::ListScreenTabRecord(pugi::xml_node element) : ListScreenRecord(kKind) { Load(element); }

void ListScreenTabRecord::Load(pugi::xml_node element) {
  ListScreenRecord::Load(element);
  // The fallback is -1, which tells a tab without a screen from one that gives screen 0.
  screen_ = XmlUtils::GetInt(element.attribute(Names::kScreen), -1);
}

TwoListRegistry TwoListRegistry::Read(pugi::xml_node section) {
  TwoListRegistry registry;
  // A missing list element gives a null node without children, so its list stays empty.
  ReadList(section.child(Names::kListA), registry.a_);
  ReadList(section.child(Names::kListB), registry.b_);
  return registry;
}

const ListScreenRecord* TwoListRegistry::FindInA(int key) const {
  return FindIn(a_, [key](const ListScreenRecord& r) { return r.GetKey() == key; });
}

const ListScreenRecord* TwoListRegistry::FindInB(int key) const {
  return FindIn(b_, [key](const ListScreenRecord& r) { return r.GetKey() == key; });
}

// If several records in this list are marked default, the first in document order wins; with none
// marked the result is null.
const ListScreenRecord* TwoListRegistry::FindFirstInB() const {
  // One test, made once.
  static const std::function<bool(const ListScreenRecord&)> is_default = [](const ListScreenRecord& r) {
    return r.IsDefault();
  };
  return FindIn(b_, is_default);
}

}  // namespace riposte
