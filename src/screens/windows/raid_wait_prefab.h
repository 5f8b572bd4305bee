#pragma once
// Window 23, the raid matcher's waiting window, built by code: the window look of the screens,
// its cycling title in the title's place, the waiting animation and a short text under it, and
// the cancel button alone.
namespace riposte {

struct RaidWaitPrefab {
  static constexpr const char* kTypeName = "RaidMatcherWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/RaidMatcherWindow";
  // Registers the prefab and the window class under window 23's type name (once).
  static void Register();
};

}  // namespace riposte
