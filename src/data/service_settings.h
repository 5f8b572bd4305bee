#pragma once
// The service-setting entries by id that the settings reader fills from the downloaded service
// settings and the game data consults when it applies the shop offers. One for the process.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct ServiceSettingEntry {
  std::int32_t Id = 0;
  // Which price of a product an offer sets.
  std::optional<std::string> First;
  // The entry's name: the text an offer copies into the product.
  std::optional<std::string> Second;
};

class ServiceSettings {
 public:
  static ServiceSettings& Instance();

  // In the order first stored; a replaced entry keeps its place.
  const std::vector<ServiceSettingEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // Stores the entry under its id, replacing an entry of the same id.
  void Add(ServiceSettingEntry entry);
  void AddNew(std::int32_t id, std::optional<std::string> first, std::optional<std::string> second);
  // The entry of the id; an id the settings did not define is logged and gives none.
  std::optional<ServiceSettingEntry> Get(std::int32_t id) const;
  // The first entry whose name is the name exactly, none without one.
  const ServiceSettingEntry* FindByName(std::string_view name) const;
  // Clears the entries, then one per child element of the section, in document order.
  void Load(pugi::xml_node section);
  static constexpr std::size_t kMaxEntries = 4096;

 private:
  std::vector<ServiceSettingEntry> entries_;
};

}  // namespace riposte
