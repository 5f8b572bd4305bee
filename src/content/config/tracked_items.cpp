/*
 * Keeps one process-wide list of counted items, filled with two built-in entries on first use. Set
 * replaces the whole list and ResetForTests restores the built-in pair, so a reference got from
 * List sees the new content.
 */
#include "content/config/tracked_items.h"

namespace riposte {

namespace {

std::vector<std::shared_ptr<const TrackedItem>> Defaults() {
  return {std::make_shared<const TrackedItem>(TrackedItem{1, "ui/hub/counter_key", "key"}),
          std::make_shared<const TrackedItem>(TrackedItem{2, "ui/hub/counter_ticket", "ticket"})};
}

std::vector<std::shared_ptr<const TrackedItem>>& Stored() {
  static std::vector<std::shared_ptr<const TrackedItem>> list = Defaults();
  return list;
}

}  // namespace

const std::vector<std::shared_ptr<const TrackedItem>>& TrackedItems::List() { return Stored(); }
void TrackedItems::Set(std::vector<std::shared_ptr<const TrackedItem>> list) { Stored() = std::move(list); }
void TrackedItems::ResetForTests() { Stored() = Defaults(); }

}  // namespace riposte
