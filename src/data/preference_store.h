#pragma once
// Small persisted-data classes on the XML framework: the device preference store (the
// language choice and other device-side settings, in their own enciphered file), per-name
// counters kept in a stored element, and a named element wrapper.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "storage/stored_data.h"

namespace riposte {

// The preference store of the game state (GameData.Prefs). It reads and writes its file
// through the data cipher, both ways, so what it saves it finds again on the next start.
class PreferenceStore : public StoredData {
 public:
  // Registers with the save scheduler, then loads; a missing or unreadable file gives a new
  // document whose root carries the detected language (and asks for a save).
  PreferenceStore();

  static std::string FilePath();
  // What a new store sets as its language (the localisation's detection); none: "".
  static void SetLanguageDetector(std::function<std::string()> detector);

  pugi::xml_node Root() const { return root_; }
  std::string GetLanguage() const;
  // False when the stored code already equals it; otherwise sets it (deferred save).
  bool SetLanguage(std::string_view code);
  // Adds or sets a root attribute and asks for a deferred save; without a root, an error log.
  void SetAttribute(const char* name, std::string_view value);
  void Save() override;

 private:
  void Load();
  pugi::xml_document document_;
  pugi::xml_node root_;
};
using DeviceSettings = PreferenceStore;

// Counters by name inside a stored element: one child per name with the name and its count.
class NameCounter {
 public:
  // Reads every child; later children of a name add their count to the first and are removed.
  explicit NameCounter(pugi::xml_node element);

  pugi::xml_node Element() const { return element_; }
  const std::map<std::string, int>& Counts() const { return counts_; }
  void Increment(std::string_view name);
  bool Has(std::string_view name) const;
  void Clear();
  // Makes the element the counter element and appends one child per entry.
  void Rewrite(pugi::xml_node element);

 private:
  pugi::xml_node element_;
  std::map<std::string, int> counts_;
};

// An element of the save tree with its name attribute.
class NamedSaveElement {
 public:
  explicit NamedSaveElement(pugi::xml_node element);
  // A new child element of the fixed name under the parent, carrying the name.
  NamedSaveElement(pugi::xml_node parent, std::string_view name);

  pugi::xml_node Element() const { return element_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name);

 private:
  pugi::xml_node element_;
  std::string name_;
};

}  // namespace riposte
