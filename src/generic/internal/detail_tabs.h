#pragma once
// Tab indices of the list screens' detail view and the location codes that name them
// (tab 0 to 3 <-> code 10 to 13).
namespace riposte {

class DetailTabs {
 public:
  // The value TabOfCode gives for a code that names no tab.
  static constexpr int kNoTab = 4;

  // tab + 10 for tabs 0 to 3; 0 for every other value.
  static constexpr int CodeOfTab(int tab) { return tab >= 0 && tab <= 3 ? tab + 10 : 0; }
  // code - 10 for codes 10 to 13; kNoTab for every other code.
  static constexpr int TabOfCode(int code) { return code >= 10 && code <= 13 ? code - 10 : kNoTab; }
};

}  // namespace riposte
