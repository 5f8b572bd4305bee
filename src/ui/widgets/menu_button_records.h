#pragma once
// The menu buttons the data set ships, by group key: each group a list of hub entries read
// field by field as the menu button view reads them (see named_item_view.h). The list screens'
// button groups take them before the entries quest steps add.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widgets/hub_entry_registry.h"

namespace riposte {

// The element and attribute names of the file (the entries' own are hub_words'), shared by the
// reader, the data and the tests.
namespace menu_button_words {
inline constexpr const char* kFile = "data/menu_buttons.xml";
inline constexpr const char* kRoot = "menuButtons";
inline constexpr const char* kGroup = "group";
inline constexpr const char* kKey = "key";
inline constexpr const char* kListScreenGroup = "listScreen";
// The document comes from a file: longer texts are refused, counts past these are ignored.
inline constexpr std::size_t kMaxText = 64 * 1024;
inline constexpr std::size_t kMaxGroups = 16;
inline constexpr std::size_t kMaxButtons = 32;
}  // namespace menu_button_words

class MenuButtonRecords {
 public:
  // Reads a menu button document; its groups replace the loaded ones. False, keeping what was
  // loaded, when the text is too long or no such document (the reason in error). Groups without
  // a key of their own and buttons without a name of their own in the group are left out.
  static bool LoadText(std::string_view text, std::string* error = nullptr);
  // The records of the key, in the file's order; empty for an unknown key.
  static const std::vector<HubEntry>& Group(std::string_view key);
  static std::size_t GroupCount();
  static void ResetForTests();
};

}  // namespace riposte
