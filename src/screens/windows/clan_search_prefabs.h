#pragma once
// Windows 35 (a new clan raid), 36 (the clan search) and 39 (no clan), built by code: the window
// look of the screens with each window's own buttons and parts (the base's two buttons are not
// used).
namespace riposte {

struct ClanSearchPrefabs {
  static constexpr const char* kNewRaidPath = "UI/Windows/NewClanRaidWindow";
  static constexpr const char* kSearchPath = "UI/Windows/ClanSearchWindow";
  static constexpr const char* kNoClanPath = "UI/Windows/NoClanWindow";
  // Registers the three prefabs and classes under their type names (once), before the windows
  // not built yet are given their common one.
  static void Register();
};

}  // namespace riposte
