/*
 * Answers a template's look-ups from public maps and optionals, so a test states exactly which
 * data exists. Most look-ups go through the private Find, which returns a copy or nothing, so a
 * missing key stays distinct from an empty record. Time is the clock field, which moves only when
 * the test changes it.
 */
#pragma once
// A game source for template tests: maps filled by the test, a settable clock, and a record of
// the look-ups asked.
#include <map>
#include <string>
#include <vector>

#include "ui/templates/template_game_source.h"

namespace riposte::testing {

class FakeTemplateSource : public TemplateGameSource {
 public:
  int64_t clock = 0;
  // The transparent comparator lets find take a string_view without building a string first; Find
  // relies on it for its maps.
  std::map<std::string, std::string, std::less<>> namedValues;
  std::map<std::string, TemplateFightRecord, std::less<>> fights;
  std::map<std::string, TemplateItemDef, std::less<>> catalogue;
  std::map<std::string, TemplateOwnedItem, std::less<>> owned;
  std::map<std::string, TemplateItemDef, std::less<>> nextLevels;
  std::map<std::string, TemplateEntryRecord, std::less<>> entries;
  // Holds end times on the same scale as clock, not the time remaining.
  std::map<std::string, int64_t, std::less<>> timersLeft;
  std::map<std::pair<std::string, std::string>, TemplateRegistryRecord> registry;
  std::map<int32_t, std::string> kindNames;
  std::optional<TemplateBuildRecord> build;
  std::optional<TemplateProfileRecord> profile;
  // Only NamedValue and FindEntry write here, misses included; the other look-ups leave no trace.
  std::vector<std::string> asked;

  int64_t Clock() override { return clock; }
  std::optional<std::string> NamedValue(std::string_view name) override {
    asked.push_back("named:" + std::string(name));
    const auto it = namedValues.find(name);
    if (it == namedValues.end()) return std::nullopt;
    return it->second;
  }
  std::optional<TemplateFightRecord> FindFight(std::string_view key) override {
    return Find(fights, key);
  }
  std::optional<TemplateProfileRecord> Profile() override { return profile; }
  std::optional<TemplateItemDef> FindCatalogItem(std::string_view id) override {
    return Find(catalogue, id);
  }
  std::optional<TemplateOwnedItem> FindOwnedItem(std::string_view id) override {
    return Find(owned, id);
  }
  std::optional<TemplateItemDef> FindNextLevel(std::string_view id) override {
    return Find(nextLevels, id);
  }
  std::optional<TemplateEntryRecord> FindEntry(std::string_view key) override {
    asked.push_back("entry:" + std::string(key));
    return Find(entries, key);
  }
  std::string KindName(int32_t code) override {
    const auto it = kindNames.find(code);
    // An unknown code gives an empty string, since this call has no way to return nothing.
    return it == kindNames.end() ? std::string() : it->second;
  }
  std::optional<TemplateBuildRecord> Build() override { return build; }
  std::optional<int64_t> NamedTimerLeft(std::string_view name) override {
    const auto it = timersLeft.find(name);
    if (it == timersLeft.end()) return std::nullopt;
    // An end of 100 at clock 30 leaves 70; at clock 150 it gives 0, not -50. An expired timer
    // therefore differs from an unknown name, which gives nothing.
    return std::max<int64_t>(0, it->second - clock);
  }
  std::optional<TemplateRegistryRecord> FindRegistryPair(std::string_view a,
                                                         std::string_view b) override {
    // This map has the plain comparator, so both parts must become strings. Order counts: (a, b)
    // does not find (b, a).
    const auto it = registry.find({std::string(a), std::string(b)});
    if (it == registry.end()) return std::nullopt;
    return it->second;
  }

 private:
  // Works for any of the string-keyed maps and takes its return type from the map's value type.
  template <class M>
  static std::optional<typename M::mapped_type> Find(const M& map, std::string_view key) {
    const auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace riposte::testing
