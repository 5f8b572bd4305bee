#pragma once
// Windows 32 (create a clan) and 33 (a clan's profile), built by code: the window look of the
// screens with the profile form under the title and the base's two buttons (the right one the
// confirm, the left one the cancel).
namespace riposte {

struct ClanFormPrefabs {
  static constexpr const char* kCreatePath = "UI/Windows/CreateClanWindow";
  static constexpr const char* kProfilePath = "UI/Windows/ClanProfileWindow";
  // Registers both prefabs and classes under their type names (once), before the stand-ins.
  static void Register();
};

}  // namespace riposte
