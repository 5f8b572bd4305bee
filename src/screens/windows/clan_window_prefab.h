#pragma once
// Windows 37 and 38, the clan window, built by code: the window look of the screens with the
// three tab buttons under the title and the page host below them (the base's two buttons are
// not used; the pages carry theirs).
namespace riposte {

struct ClanWindowPrefab {
  static constexpr const char* kTypeName = "ClanWindow";
  static constexpr const char* kPrefabPath = "UI/Windows/ClanWindow";
  // Registers the prefab and the window class under the type name of 37 and 38 (once), before
  // the plain feature windows take the ids left.
  static void Register();
};

}  // namespace riposte
