#pragma once
// The engine's Camera, as state: nothing is rendered, but the projection maths that the game's
// screen-to-world code reads are real (docs/engine.md, "Cameras").
//
// The camera looks along its transform's forward (+z); camera space looks down -z, so
// worldToCameraMatrix = Scale(1, 1, -1) x inverse(TRS(position, rotation, 1)) (scale is
// ignored). Its viewport is `rect` (normalised, default the whole screen) of the engine's
// Screen size; screen points are pixels from the bottom-left corner, z the distance in front
// of the camera along its view axis.
#include <optional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/color.h"
#include "platform/engine/matrix4x4.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A behaviour on a camera's object that takes part in the camera's drawing of a frame: before
// the camera culls, before it renders and after it has rendered (enabled behaviours only, in
// component order).
class CameraRenderSteps {
 public:
  virtual ~CameraRenderSteps() = default;
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
};

// The drawing's switches: inverted face culling (what a mirroring projection needs, since it
// turns every face's winding round). The picture has no face culling, so it only keeps the state.
class GL {
 public:
  static bool invertCulling();
  static void set_invertCulling(bool value);
};

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", in creation order;
  // null when there is none.
  static Ref<Camera> main();
  // The camera rendering right now: headless, nothing renders, so null unless a renderer or a
  // test sets it for the time it draws.
  static Ref<Camera> current();
  static void set_current(const Ref<Camera>& camera);
  // Enabled cameras on active objects, in creation order.
  static std::vector<Ref<Camera>> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool v) { orthographic_ = v; }
  // Half the view's height in world units (default 5).
  float orthographicSize() const { return orthographic_size_; }
  void set_orthographicSize(float v) { orthographic_size_ = v; }
  // Vertical field of view in degrees (default 60).
  float fieldOfView() const { return field_of_view_; }
  void set_fieldOfView(float v) { field_of_view_ = v; }
  float nearClipPlane() const { return near_; }
  void set_nearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void set_farClipPlane(float v) { far_ = v; }
  // Width / height of the viewport in pixels unless set; ResetAspect goes back to that.
  float aspect() const;
  void set_aspect(float v) { aspect_ = v; }
  void ResetAspect() { aspect_.reset(); }
  float depth() const { return depth_; }
  void set_depth(float v) { depth_ = v; }

  Color backgroundColor() const { return background_; }
  void set_backgroundColor(const Color& c) { background_ = c; }
  CameraClearFlags clearFlags() const { return clear_flags_; }
  void set_clearFlags(CameraClearFlags f) { clear_flags_ = f; }
  // Layer bits the camera draws (default every layer, -1).
  int cullingMask() const { return culling_mask_; }
  void set_cullingMask(int mask) { culling_mask_ = mask; }

  // Normalised viewport (default 0, 0, 1, 1) and its pixel form on the current screen.
  Rect rect() const { return rect_; }
  void set_rect(const Rect& r) { rect_ = r; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // Computed from the settings above until set; the Reset calls go back to computing.
  Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& m) { projection_ = m; }
  void ResetProjectionMatrix() { projection_.reset(); }
  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& m) { world_to_camera_ = m; }
  void ResetWorldToCameraMatrix() { world_to_camera_.reset(); }
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  // Pixels (x, y) and the distance in front of the camera (z).
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  // Normalised viewport (0..1) in place of pixels.
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;

  // The camera's drawing steps on its object's CameraRenderSteps behaviours.
  void RunPreCull();
  void RunPreRender();
  void RunPostRender();

  // "orthographic size=5 background=RGBA(...)" or "perspective fov=60 ...".
  std::string DumpState() const override;

 private:
  bool orthographic_ = false;
  float orthographic_size_ = 5.0f;
  float field_of_view_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  std::optional<float> aspect_;
  float depth_ = 0.0f;
  Color background_{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
  CameraClearFlags clear_flags_ = CameraClearFlags::Skybox;
  int culling_mask_ = -1;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  std::optional<Matrix4x4> projection_;
  std::optional<Matrix4x4> world_to_camera_;
};

}  // namespace engine
