/*
 * Keeps the service-setting entries in one vector that is searched from the front, so document
 * order is also search order. Load empties it and passes each element through AddNew to Add, where
 * ids are kept unique. Get and FindByName read what the last load or later adds left.
 */
#include "data/service_settings.h"

#include "data/internal/service_settings_names.h"
#include "data/xml_utils.h"
#include "foundation/log.h"

namespace riposte {

namespace sn = names::service;

ServiceSettings& ServiceSettings::Instance() {
  static ServiceSettings settings;
  return settings;
}

void ServiceSettings::Add(ServiceSettingEntry entry) {
  // A repeated id overwrites in place: ids 5, 7, 5 leave two entries, with the last 5 still ahead
  // of 7.
  for (ServiceSettingEntry& kept : entries_) {
    if (kept.Id == entry.Id) {
      kept = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

void ServiceSettings::AddNew(std::int32_t id, std::optional<std::string> first, std::optional<std::string> second) {
  Add(ServiceSettingEntry{id, std::move(first), std::move(second)});
}

std::optional<ServiceSettingEntry> ServiceSettings::Get(std::int32_t id) const {
  for (const ServiceSettingEntry& entry : entries_) {
    if (entry.Id == id) return entry;
  }
  // The offers are applied from a download: an id it does not define must not stop the rest.
  Log::Warning("No service setting of id " + std::to_string(id));
  return std::nullopt;
}

const ServiceSettingEntry* ServiceSettings::FindByName(std::string_view name) const {
  for (const ServiceSettingEntry& entry : entries_) {
    // The pointer goes into the vector, so a later Add or Load may invalidate it; Get hands out a
    // copy instead.
    if (entry.Second && *entry.Second == name) return &entry;
  }
  return nullptr;
}

void ServiceSettings::Load(pugi::xml_node section) {
  Clear();
  std::size_t count = 0;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element) continue;
    // Elements are counted, not stored entries, so repeated ids use up the bound too.
    if (++count > kMaxEntries) {
      Log::Warning("Service settings beyond the entry bound are dropped");
      break;
    }
    auto text = [&child](const char* name) -> std::optional<std::string> {
      const pugi::xml_attribute attribute = child.attribute(name);
      // A missing attribute stays unset while an empty one becomes an empty string, which
      // FindByName can still match.
      if (!attribute) return std::nullopt;
      return std::string(attribute.value());
    };
    AddNew(XmlUtils::GetInt(child.attribute(sn::SettingIdAttribute), 0), text(sn::SettingFirstAttribute),
           text(sn::SettingNameAttribute));
  }
}

}  // namespace riposte
