/*
 * Turns a versus element into plain records in one pass: the fighters in document order, then the
 * grid layout.
 */
#include "profile/versus_records.h"

#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

VersusContent VersusContent::Read(pugi::xml_node element) {
  namespace n = versus_names;
  VersusContent content;
  if (!element) return content;
  for (pugi::xml_node child : element.children(n::kFighter)) {
    // Tested before the child is read, so 256 records are kept and the next fighter child ends the
    // loop; the layout is still read. Children skipped for lack of an id do not count.
    if (content.fighters.size() >= kMaxRecords) {
      Log::Error("Too many versus fighters; the rest is ignored");
      break;
    }
    VersusFighterRecord record;
    record.id = child.attribute(n::kId).as_string();
    if (record.id.empty()) {
      Log::Error("A versus fighter without id is ignored");
      continue;
    }
    record.nameAlias = child.attribute(n::kName).as_string();
    record.imageName = child.attribute(n::kImage).as_string();
    record.lockRequirement = child.attribute(n::kLock).as_string();
    record.unlocked = XmlUtils::GetInt(child.attribute(n::kUnlocked), 0) != 0;
    content.fighters.push_back(std::move(record));
  }
  // pugixml gives a null node for a missing layout and null attributes from it, so no check is
  // needed here.
  const pugi::xml_node layout = element.child(n::kLayout);
  content.layout.columns = XmlUtils::GetInt(layout.attribute(n::kColumns), 0);
  content.layout.rows = XmlUtils::GetInt(layout.attribute(n::kRows), 0);
  content.layout.startIndex = XmlUtils::GetInt(layout.attribute(n::kStart), 0);
  return content;
}

}  // namespace riposte
