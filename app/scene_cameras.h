#pragma once
// What every scene the game builds by code carries besides its own objects: the main camera
// its canvases and world are drawn through, the event system that feeds its canvases the
// pointer, and the canvas scaling of the interface's reference resolution.
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"

namespace riposte::app {

inline constexpr const char* kMainCameraName = "Main Camera";
inline constexpr const char* kEventSystemName = "EventSystem";

// A main camera (tagged, enabled) under the parent, or at the root without one: orthographic
// over the screen's height in pixels, a solid black background.
engine::Ref<engine::Camera> AddMainCamera(const engine::Ref<engine::GameObject>& parent = nullptr);

// An event system under the parent (or at the root) when no enabled one is current.
void EnsureEventSystem(const engine::Ref<engine::GameObject>& parent = nullptr);

// The canvas on the object scales with the screen from the interface's reference resolution
// (2730.6667 x 1536, matched on the height, on a screen narrower than 16:9 on the width), as
// every screen of the game is laid out.
void ScaleToReference(engine::GameObject& canvasObject);

}  // namespace riposte::app
