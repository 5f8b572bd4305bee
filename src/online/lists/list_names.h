#pragma once
// Names of the list screen's objects and pictures, shared by its builder, its prefabs, the
// art set and the tests that find them.
namespace riposte::list_names {

inline constexpr const char* kSpriteFolder = "ui/";
inline constexpr const char* kRowButtonSprite = "list_row_button";
inline constexpr const char* kRowGlowSprite = "list_row_glow";
inline constexpr const char* kRowButton = "RowButton";
inline constexpr const char* kRowGlow = "RowGlow";
inline constexpr const char* kMapView = "MapView";
inline constexpr const char* kListContent = "ListContent";
inline constexpr float kPageWidth = 1000.0f;
inline constexpr float kPageHeight = 420.0f;

}  // namespace riposte::list_names
