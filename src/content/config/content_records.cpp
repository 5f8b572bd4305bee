/*
 * Turns XML elements into content records that keep their own copy of the element. The reader
 * picks the record class by element name, and each Load first replaces the copy through the base,
 * then reads the fields from that copy. Lists, entries, values and parameters are capped; what
 * exceeds a cap is logged and skipped.
 */
#include "content/internal/config/content_records.h"

#include <fmt/format.h>

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

// The element must not belong to the holder's own tree, because reset destroys that tree before
// the copy is made. An empty element leaves the holder empty.
void ContentRecord::Load(pugi::xml_node element) {
  holder_->reset();
  if (element) holder_->append_copy(element);
}

void ListContentRecord::Load(pugi::xml_node element) {
  ContentRecord::Load(element);
  list_.clear();
  for (pugi::xml_node child : GetElement().children()) {
    if (child.type() != pugi::node_element) continue;
    // Tested before adding, so a list of exactly kMaxChildren elements passes without an error.
    if (list_.size() == kMaxChildren) {
      Log::Error(fmt::format("List record <{}> holds more than {} entries; the rest is skipped",
                             element.name(), kMaxChildren));
      break;
    }
    list_.push_back(child);
  }
}

// Splits the values at each bar and keeps empty pieces: "a||b" gives "a", "" and "b", and an
// absent attribute gives one empty value.
ContentEntry ItemContentRecord::ReadEntry(pugi::xml_node element) {
  using N = ContentNodeNames;
  ContentEntry entry;
  entry.id = element.attribute(N::kId).as_string();
  const std::string values = element.attribute(N::kValues).as_string();
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = values.find('|', start);
    if (entry.values.size() == kMaxValues) {
      Log::Error(fmt::format("Content entry '{}' holds more than {} values; the rest is skipped", entry.id, kMaxValues));
      break;
    }
    entry.values.push_back(values.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (entry.parameters.size() == kMaxParameters) {
      Log::Error(fmt::format("Content entry '{}' holds more than {} parameters; the rest is skipped", entry.id,
                             kMaxParameters));
      break;
    }
    // Repeated names are kept as separate parameters, in document order.
    entry.parameters.emplace_back(child.name(), child.text().as_string());
  }
  return entry;
}

void ItemContentRecord::Load(pugi::xml_node element) {
  using N = ContentNodeNames;
  ContentRecord::Load(element);
  entries_.clear();
  const pugi::xml_node own = GetElement();
  id_ = own.attribute(N::kId).as_string();
  secondText_ = own.attribute(N::kText).as_string();
  number_ = XmlUtils::GetUInt(own.attribute(N::kNumber), 0);
  // Children with another name are passed over without a log line.
  for (pugi::xml_node child : own.children(N::kEntry)) {
    if (entries_.size() == kMaxEntries) {
      Log::Error(fmt::format("Content node '{}' holds more than {} entries; the rest is skipped", id_, kMaxEntries));
      break;
    }
    entries_.push_back(ReadEntry(child));
  }
}

// Gives null for an unknown element name, so the caller has to check the result.
std::unique_ptr<ContentRecord> ContentNodeReader::Read(pugi::xml_node element) {
  using N = ContentNodeNames;
  const std::string_view name = element.name();
  if (name == N::kList) return std::make_unique<ListContentRecord>(element);
  if (name == N::kItem) return std::make_unique<ItemContentRecord>(element);
  if (name == N::kElement) return std::make_unique<ElementContentRecord>(element);
  Log::Error(fmt::format("No content node kind for <{}>", name));
  return nullptr;
}

}  // namespace riposte
