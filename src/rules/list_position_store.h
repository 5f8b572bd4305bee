#pragma once
// Where list screens left their focus, by the list's state key, kept by the game rules for the
// process. Four tables; list screens use the first. Two keys answer fixed positions whatever
// was stored for them.
#include <array>
#include <map>
#include <string>

namespace riposte {

class ListPositionStore {
 public:
  static constexpr const char* kFirstFixedKey = "collection_featured";
  static constexpr const char* kSecondFixedKey = "shop_featured";

  // Replaces an index stored earlier for the key.
  void Set(const std::string& key, int index) { tables_[0][key] = index; }
  // The index stored for the key, -1 for none; the fixed keys give 4 and 1.
  int Get(const std::string& key) const {
    if (key == kFirstFixedKey) return 4;
    if (key == kSecondFixedKey) return 1;
    auto it = tables_[0].find(key);
    return it == tables_[0].end() ? -1 : it->second;
  }
  std::map<std::string, int>& Table(int i) { return tables_.at(static_cast<std::size_t>(i)); }

 private:
  std::array<std::map<std::string, int>, 4> tables_;
};

}  // namespace riposte
