#pragma once
// Window 29, the raid round window, built by code: the window look of the screens with the
// window's three card slots, its fight button with the cool-down's fill and its second button
// in the body (the base's two buttons are not used).
namespace riposte {

struct RaidWindowPrefab {
  static constexpr const char* kTypeName = "RaidWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/RaidWindow";
  // Registers the prefab and the window class under window 29's type name (once), before the
  // stand-ins are registered.
  static void Register();
};

}  // namespace riposte
