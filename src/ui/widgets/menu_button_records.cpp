/*
 * Reads the menu button document into groups of hub entries kept for the whole process. LoadText
 * parses into a local list and swaps it in at the end, and Group then hands out references into
 * the stored list. The functions share that list without a lock.
 */
#include "ui/widgets/menu_button_records.h"

#include <algorithm>
#include <utility>

#include <pugixml.hpp>

#include "foundation/log.h"
#include "platform/engine/text_format.h"

namespace riposte {
namespace {

namespace mw = menu_button_words;

struct ButtonGroup {
  std::string key;
  std::vector<HubEntry> records;
};

// Created on first use. A later LoadText or ResetForTests destroys the old groups, so a reference
// obtained from Group must not be held across either.
std::vector<ButtonGroup>& Groups() {
  static std::vector<ButtonGroup> groups;
  return groups;
}

// Logs before moving the reason into error, since the move empties it. The result is false so that
// callers can return it directly.
bool Refuse(std::string* error, std::string reason) {
  Log::ErrorFormat("The menu buttons are not read: {0}", reason);
  if (error) *error = std::move(reason);
  return false;
}

ButtonGroup ReadGroup(pugi::xml_node element, const std::string& key) {
  ButtonGroup group;
  group.key = key;
  const std::string entryName(hub_words::kEntry);
  for (pugi::xml_node node : element.children(entryName.c_str())) {
    // Counts kept records, so left-out entries use up no room. With 32 kept, the next entry
    // element ends the group.
    if (group.records.size() == mw::kMaxButtons) {
      Log::ErrorFormat("The menu group {0} has more than {1} buttons; the rest is ignored", key,
                       static_cast<int>(mw::kMaxButtons));
      break;
    }
    HubEntry record = HubEntryRegistry::ReadEntry(node);
    // Of two entries with the same name the first in the file stays.
    const bool taken = std::any_of(group.records.begin(), group.records.end(),
                                   [&](const HubEntry& r) { return r.Name == record.Name; });
    if (record.Name.empty() || taken) {
      Log::ErrorFormat("A menu button of {0} without a name of its own ('{1}') is left out", key, record.Name);
      continue;
    }
    group.records.push_back(std::move(record));
  }
  return group;
}

}  // namespace

bool MenuButtonRecords::LoadText(std::string_view text, std::string* error) {
  if (text.size() > mw::kMaxText) {
    return Refuse(error, engine::Format("longer than {0} bytes", static_cast<int>(mw::kMaxText)));
  }
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return Refuse(error, "no XML document");
  const pugi::xml_node root = document.child(mw::kRoot);
  if (!root) return Refuse(error, engine::Format("no {0} element", mw::kRoot));
  // Filled apart from the stored groups, so duplicate keys are looked for within this document
  // only and reloading the same keys works.
  std::vector<ButtonGroup> groups;
  for (pugi::xml_node element : root.children(mw::kGroup)) {
    if (groups.size() == mw::kMaxGroups) {
      Log::ErrorFormat("More than {0} menu groups; the rest is ignored", static_cast<int>(mw::kMaxGroups));
      break;
    }
    // A missing attribute reads as an empty string and is therefore left out like an empty key.
    const std::string key = element.attribute(mw::kKey).value();
    const bool taken = std::any_of(groups.begin(), groups.end(), [&](const ButtonGroup& g) { return g.key == key; });
    if (key.empty() || taken) {
      Log::ErrorFormat("A menu group without a key of its own ('{0}') is left out", key);
      continue;
    }
    groups.push_back(ReadGroup(element, key));
  }
  Groups() = std::move(groups);
  if (error) error->clear();
  return true;
}

const std::vector<HubEntry>& MenuButtonRecords::Group(std::string_view key) {
  // Static, so that the reference returned for an unknown key stays valid.
  static const std::vector<HubEntry> none;
  for (const auto& group : Groups()) {
    if (group.key == key) return group.records;
  }
  return none;
}

std::size_t MenuButtonRecords::GroupCount() { return Groups().size(); }

void MenuButtonRecords::ResetForTests() { Groups().clear(); }

}  // namespace riposte
