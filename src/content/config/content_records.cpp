#include "content/internal/config/content_records.h"

#include <fmt/format.h>

#include "foundation/log.h"

namespace riposte {

void ContentRecord::Load(pugi::xml_node element) {
  holder_->reset();
  if (element) holder_->append_copy(element);
}

void ListContentRecord::Load(pugi::xml_node element) {
  ContentRecord::Load(element);
  list_.clear();
  for (pugi::xml_node child : GetElement().children()) {
    if (child.type() != pugi::node_element) continue;
    if (list_.size() == kMaxChildren) {
      Log::Error(fmt::format("List record <{}> holds more than {} entries; the rest is skipped",
                             element.name(), kMaxChildren));
      break;
    }
    list_.push_back(child);
  }
}

}  // namespace riposte
