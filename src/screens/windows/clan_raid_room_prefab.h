#pragma once
// Window 34, the clan raid room, built by code: the window look of the screens with the room's
// bar, member rows and buttons (the base's two buttons are not used).
namespace riposte {

struct ClanRaidRoomPrefab {
  static constexpr const char* kTypeName = "ClanRaidRoomWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/ClanRaidRoomWindow";
  // Registers the prefab and the window class under window 34's type name (once), before the
  // stand-ins are registered.
  static void Register();
};

}  // namespace riposte
