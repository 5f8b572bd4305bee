/*
 * Finds the cameras in use, runs the render callbacks beside a camera, and converts points between
 * world, viewport and screen space. Constructors and destructors maintain one shared list, which
 * Findable filters for main() and allCameras(). Conversions pass through camera space, where
 * forward is negative z, using the view and projection matrices; a matrix set explicitly replaces
 * the computed one. Viewport and screen points carry the distance in front of the camera in z,
 * which is what lets them be turned back into world points.
 */
#include "platform/engine/camera.h"

#include <cmath>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/pass_list.h"
#include "platform/engine/screen.h"

namespace engine {

namespace {
bool Usable(const Camera* camera) {
  return camera->isActiveAndEnabled();
}

// Every camera not yet freed, in creation order: what main() looks through every frame instead
// of every live object.
detail::PassList<Camera>& Made() {
  static auto* list = new detail::PassList<Camera>;  // outlives objects freed at exit
  return *list;
}

// The cameras FindObjectsOfType would find, in its order.
std::vector<Ref<Camera>>& Findable() {
  // One vector is refilled on every call, so the returned reference shows the latest call's
  // contents. A loop over it must not lead to another Findable call, which would change the vector
  // under the loop.
  static auto* cameras = new std::vector<Ref<Camera>>;
  Made().CopyTo(*cameras);
  std::erase_if(*cameras, [](const Ref<Camera>& c) { return !c || !c->alive() || !detail::Findable(c.get()); });
  return *cameras;
}
}  // namespace

Camera::Camera() { Made().Add(this); }

Camera::~Camera() { Made().Remove(this); }

Ref<Camera> Camera::main() {
  for (const Ref<Camera>& camera : Findable()) {
    // The first match in list order wins when several usable cameras carry the tag.
    if (Usable(camera.get()) && camera->CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

namespace {
Ref<Camera>& CurrentCamera() {
  static auto* camera = new Ref<Camera>();
  return *camera;
}
}  // namespace

Ref<Camera> Camera::current() { return CurrentCamera(); }

namespace {
bool& InvertCulling() {
  static bool invert = false;
  return invert;
}

// The steps of the behaviours alive at the start: one removed by an earlier step is skipped.
template <class Step>
void RunSteps(Camera& camera, Step step) {
  const Ref<GameObject> object = camera.gameObject();
  if (!object) return;
  // The components are gathered before any step runs, so each one's state is checked again just
  // before its turn.
  for (const Ref<Behaviour>& behaviour : object->GetComponents<Behaviour>()) {
    if (!behaviour || !behaviour->alive() || !behaviour->enabled()) continue;
    // The steps interface is looked up on the behaviour's concrete type; behaviours without it are
    // passed over.
    if (auto* steps = dynamic_cast<CameraRenderSteps*>(behaviour.get())) step(*steps);
  }
}
}  // namespace

bool GL::invertCulling() { return InvertCulling(); }
void GL::set_invertCulling(bool value) { InvertCulling() = value; }

void Camera::RunPreCull() { RunSteps(*this, [](CameraRenderSteps& s) { s.OnPreCull(); }); }
void Camera::RunPreRender() { RunSteps(*this, [](CameraRenderSteps& s) { s.OnPreRender(); }); }
void Camera::RunPostRender() { RunSteps(*this, [](CameraRenderSteps& s) { s.OnPostRender(); }); }
void Camera::set_current(const Ref<Camera>& camera) { CurrentCamera() = camera; }

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> cameras;
  for (const Ref<Camera>& camera : Findable()) {
    if (Usable(camera.get())) cameras.push_back(camera);
  }
  return cameras;
}

std::string Camera::DumpState() const {
  std::string out = orthographic_ ? "orthographic size=" + FormatFloat(orthographic_size_)
                                  : "perspective fov=" + FormatFloat(field_of_view_);
  return out + " background=" + Color32(background_).ToString();
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  // rect_ holds fractions of the screen: x 0.5 and width 0.5 on a 1920 pixel wide screen give x
  // 960, width 960.
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
  if (aspect_) return *aspect_;
  Rect r = pixelRect();
  // An empty height falls back to 1 instead of dividing by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (projection_) return *projection_;
  Matrix4x4 m;
  float n = near_, f = far_;
  if (orthographic_) {
    // The size is half the visible height: size 5 with aspect 2 shows 10 units up and 20 across,
    // so m00 is 0.1 and m11 0.2.
    float top = orthographic_size_, right = orthographic_size_ * aspect();
    m.m00 = 1.0f / right;
    m.m11 = 1.0f / top;
    // These two terms map the near plane to depth -1 and the far plane to 1, so near and far must
    // differ.
    m.m22 = -2.0f / (f - n);
    m.m23 = -(f + n) / (f - n);
    m.m33 = 1.0f;
  } else {
    // The field of view is the full vertical angle, halved here: 90 degrees gives a cotangent of
    // 1.
    float cot = 1.0f / std::tan(field_of_view_ * Mathf::Deg2Rad * 0.5f);
    m.m00 = cot / aspect();
    m.m11 = cot;
    m.m22 = -(f + n) / (f - n);
    m.m23 = -2.0f * f * n / (f - n);
    // Puts -eye.z, the distance ahead, into w, so the later division by w shrinks far things.
    m.m32 = -1.0f;
  }
  return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (world_to_camera_) return *world_to_camera_;
  Ref<Transform> t = transform();
  // Unit scale is used in place of the object's own, so scaling the camera's object does not
  // stretch the view.
  Matrix4x4 local_to_world = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
  // Flipping z after the inverse makes forward negative: a point 5 units ahead gets eye z -5.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * local_to_world.inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  Matrix4x4 view = worldToCameraMatrix();
  Vector3 eye = view.MultiplyPoint3x4(p);
  Vector4 clip = projectionMatrix() * Vector4(eye.x, eye.y, eye.z, 1.0f);
  float w = clip.w == 0.0f ? 1.0f : clip.w;
  // Maps -1..1 to 0..1. Under the perspective built here, a point behind the camera has negative w
  // and comes out mirrored, so callers need the sign of z to tell it apart.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
  // The pixel's ray from the near to the far plane in camera space, at depth p.z along it;
  // works for both projections (and for a projection the game set itself).
  Matrix4x4 inv_proj = projectionMatrix().inverse();
  auto eye_at = [&](float ndc_z) {
    // Undoes the 0..1 mapping, then the projection; the division by w brings the result back to
    // camera space.
    Vector4 v = inv_proj * Vector4(p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f, ndc_z, 1.0f);
    float w = v.w == 0.0f ? 1.0f : v.w;
    return Vector3(v.x / w, v.y / w, v.z / w);
  };
  Vector3 a = eye_at(-1.0f), b = eye_at(1.0f);
  float span = b.z - a.z;
  // Finds where the ray reaches eye z -p.z: with planes at 1 and 101 and p.z 11, t is (-11 + 1) /
  // -100 = 0.1. The unclamped interpolation below also allows depths outside the planes.
  float t = span == 0.0f ? 0.0f : (-p.z - a.z) / span;
  Vector3 eye = Vector3::LerpUnclamped(a, b, t);
  return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  Rect r = pixelRect();
  float w = r.width == 0.0f ? 1.0f : r.width;
  float h = r.height == 0.0f ? 1.0f : r.height;
  // Removes the offset of the camera's own rectangle first: screen x 1440 in a rectangle at 960,
  // 960 wide, gives 0.5.
  return {(p.x - r.x) / w, (p.y - r.y) / h, p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
  Rect r = pixelRect();
  return {p.x * r.width + r.x, p.y * r.height + r.y, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
  // Here z must be the wanted distance from the camera along its forward axis, as
  // WorldToScreenPoint returns it.
  return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

}  // namespace engine
