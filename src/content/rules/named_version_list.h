#pragma once
// The named texts the scripted content records (the keys a player accepted, with the text
// accepted) and the test the online notifier makes before the start-up goes online.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace riposte {

// Named texts the scripted content stores; a name matches when the game's catalogue of named
// definitions has none of that name or its text is the stored one.
class NamedVersionList {
 public:
  struct Entry {
    std::string Name;
    std::string Text;
  };
  // The catalogue's text of a name, none when it has no such definition. The online side installs
  // it; the default knows no definitions.
  using CatalogueLookup = std::function<std::optional<std::string>(const std::string& name)>;

  static NamedVersionList& Instance();
  // (ContentHosts::catalogue)

  void Add(std::string name, std::string text) { entries_.push_back({std::move(name), std::move(text)}); }
  void Clear() { entries_.clear(); }
  // False when no entry has the name; the first entry of the name decides.
  bool Matches(const std::string& name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace riposte
