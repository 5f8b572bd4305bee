/*
 * Keeps the tier list in one static vector that Load refills and IndexFor searches.
 */
#include "content/config/tier_table.h"

#include "data/xml_utils.h"

namespace riposte {

namespace {
std::vector<TierEntry>& List() {
  static std::vector<TierEntry> entries;
  return entries;
}
}  // namespace

const std::vector<TierEntry>& TierTable::Entries() { return List(); }

void TierTable::Load(pugi::xml_node section) {
  auto& entries = List();
  entries.clear();
  for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    TierEntry entry;
    entry.name = child.attribute(kNameAttribute).as_string();
    entry.threshold = XmlUtils::GetFloat(child.attribute(kThresholdAttribute), 0.0f);
    entries.push_back(std::move(entry));
  }
}

// With thresholds 0, 10 and 20, the value 15 gives 1, while 10 gives 0 because the comparison is
// strict.
int TierTable::IndexFor(float value) {
  const auto& entries = List();
  if (entries.empty()) return -1;
  int best = 0;
  bool found = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The found flag keeps the default entry 0 from competing: with thresholds 50 and 10, the
    // value 20 must give 1.
    if (entries[i].threshold < value && (!found || entries[i].threshold > entries[best].threshold)) {
      best = static_cast<int>(i);
      found = true;
    }
  }
  return best;
}

}  // namespace riposte
