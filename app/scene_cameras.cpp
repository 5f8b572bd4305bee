/*
 * Sets up what a scene built in code needs to be drawn and to take pointer input. The camera works
 * in screen pixels, while canvases are laid out in reference units and scaled to the screen, and
 * the three functions keep no state between calls.
 */
#include "app/scene_cameras.h"

#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "ui/windows/screen_fit.h"

namespace riposte::app {

namespace {
constexpr float kReferenceHeight = 1536.0f;
constexpr float kCameraDistance = 10.0f;
}  // namespace

engine::Ref<engine::Camera> AddMainCamera(const engine::Ref<engine::GameObject>& parent) {
  auto object = engine::GameObject::Create(kMainCameraName);
  if (parent) object->transform()->SetParent(parent->transform(), false);
  object->set_tag("MainCamera");
  auto camera = object->AddComponent<engine::Camera>();
  camera->set_orthographic(true);
  // The orthographic size is half the visible height: a 720-pixel screen gives 360, so one world
  // unit covers one pixel. The height is read once, at creation.
  camera->set_orthographicSize(static_cast<float>(engine::Screen::height()) * 0.5f);
  camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
  camera->set_backgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  object->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -kCameraDistance));
  return camera;
}

void EnsureEventSystem(const engine::Ref<engine::GameObject>& parent) {
  // With one already current, nothing is created and the parent is ignored.
  if (engine::EventSystem::current()) return;
  auto object = engine::GameObject::Create(kEventSystemName);
  if (parent) object->transform()->SetParent(parent->transform(), false);
  object->AddComponent<engine::EventSystem>();
}

// Reuses a scaler already on the object. On a 1024x768 screen the width ratio 0.375 is below the
// height ratio 0.5, so the canvas scales by 0.375 and becomes 2048 units tall.
void ScaleToReference(engine::GameObject& canvasObject) {
  auto scaler = canvasObject.GetComponent<engine::CanvasScaler>();
  if (!scaler) scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  scaler->set_referenceResolution(engine::Vector2(ScreenFit::kReferenceWidth, kReferenceHeight));
  // The reference's height on 16:9 and wider screens (the canvas grows wider there); on a
  // narrower one its width, so the canvas grows taller and nothing anchored to opposite edges
  // meets in the middle.
  scaler->set_screenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  scaler->set_matchWidthOrHeight(1.0f);
  scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

}  // namespace riposte::app
