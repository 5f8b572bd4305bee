#pragma once
// A definition's name substitutions: exact names mapped to their replacements, in the order
// they were set.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riposte {

class NameSubstitution {
 public:
  // The replacement of a known name, else the name itself.
  std::string Map(std::string_view name) const {
    for (const auto& [key, replacement] : entries_) {
      if (key == name) return replacement;
    }
    return std::string(name);
  }
  // Adds the entry or overwrites the one of that name.
  void Set(std::string_view name, std::string_view replacement) {
    for (auto& [key, value] : entries_) {
      if (key == name) {
        value = std::string(replacement);
        return;
      }
    }
    entries_.emplace_back(std::string(name), std::string(replacement));
  }
  // Every entry of the other map, in its order, over this one's; none changes nothing.
  void AddAll(const NameSubstitution* other) {
    if (other == nullptr || other == this) return;
    for (const auto& [key, value] : other->entries_) Set(key, value);
  }
  std::size_t Count() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace riposte
