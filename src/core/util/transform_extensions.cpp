#include "core/util/transform_extensions.h"

#include <cmath>

#include "generic/object_util.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

namespace riposte {
namespace {

using engine::Vector2;
using engine::Vector3;
using Tf = engine::Transform;
using RectTf = engine::RectTransform;

bool Overlap(const engine::Rect& a, float x, float y, float w, float h) {
  return a.x < x + w && x < a.x + a.width && a.y < y + h && y < a.y + a.height;
}

// Reads a vector property, changes one axis and writes the whole vector back.
template <auto Get, auto Set, class T, class V>
void SetAxis(T& t, float V::*axis, float v) {
  V p = (t.*Get)();
  p.*axis = v;
  (t.*Set)(p);
}

template <auto Get, auto Set, class T, class V>
void AddAxis(T& t, float V::*axis, float v) {
  V p = (t.*Get)();
  p.*axis += v;
  (t.*Set)(p);
}

}  // namespace

void TransformExtensions::AddLocalEulerX(engine::Transform& t, float v) {
  AddAxis<&Tf::localEulerAngles, &Tf::set_localEulerAngles>(t, &Vector3::x, v);
}
void TransformExtensions::AddLocalEulerY(engine::Transform& t, float v) {
  AddAxis<&Tf::localEulerAngles, &Tf::set_localEulerAngles>(t, &Vector3::y, v);
}
void TransformExtensions::AddLocalEulerZ(engine::Transform& t, float v) {
  AddAxis<&Tf::localEulerAngles, &Tf::set_localEulerAngles>(t, &Vector3::z, v);
}
void TransformExtensions::SetLocalEulerX(engine::Transform& t, float v) {
  SetAxis<&Tf::localEulerAngles, &Tf::set_localEulerAngles>(t, &Vector3::x, v);
}
void TransformExtensions::SetLocalEulerY(engine::Transform& t, float v) {
  SetAxis<&Tf::localEulerAngles, &Tf::set_localEulerAngles>(t, &Vector3::y, v);
}
void TransformExtensions::SetLocalEulerZ(engine::Transform& t, float v) {
  SetAxis<&Tf::localEulerAngles, &Tf::set_localEulerAngles>(t, &Vector3::z, v);
}
void TransformExtensions::SetLocalPosition(engine::Transform& t, float x, float y, float z) {
  t.set_localPosition({x, y, z});
}
void TransformExtensions::SetLocalPositionX(engine::Transform& t, float v) {
  SetAxis<&Tf::localPosition, &Tf::set_localPosition>(t, &Vector3::x, v);
}
void TransformExtensions::SetLocalPositionY(engine::Transform& t, float v) {
  SetAxis<&Tf::localPosition, &Tf::set_localPosition>(t, &Vector3::y, v);
}
void TransformExtensions::SetLocalPositionZ(engine::Transform& t, float v) {
  SetAxis<&Tf::localPosition, &Tf::set_localPosition>(t, &Vector3::z, v);
}
void TransformExtensions::AddLocalPositionX(engine::Transform& t, float v) {
  AddAxis<&Tf::localPosition, &Tf::set_localPosition>(t, &Vector3::x, v);
}
void TransformExtensions::AddLocalPositionY(engine::Transform& t, float v) {
  AddAxis<&Tf::localPosition, &Tf::set_localPosition>(t, &Vector3::y, v);
}
void TransformExtensions::AddLocalPositionZ(engine::Transform& t, float v) {
  AddAxis<&Tf::localPosition, &Tf::set_localPosition>(t, &Vector3::z, v);
}
void TransformExtensions::SetPositionX(engine::Transform& t, float v) {
  SetAxis<&Tf::position, &Tf::set_position>(t, &Vector3::x, v);
}
void TransformExtensions::SetPositionY(engine::Transform& t, float v) {
  SetAxis<&Tf::position, &Tf::set_position>(t, &Vector3::y, v);
}
void TransformExtensions::SetPositionZ(engine::Transform& t, float v) {
  SetAxis<&Tf::position, &Tf::set_position>(t, &Vector3::z, v);
}
void TransformExtensions::SetAnchoredX(engine::RectTransform& t, float v) {
  SetAxis<&RectTf::anchoredPosition, &RectTf::set_anchoredPosition>(t, &Vector2::x, v);
}
void TransformExtensions::SetAnchoredY(engine::RectTransform& t, float v) {
  SetAxis<&RectTf::anchoredPosition, &RectTf::set_anchoredPosition>(t, &Vector2::y, v);
}
void TransformExtensions::SetAnchoredZ(engine::RectTransform& t, float v) {
  SetAxis<&RectTf::anchoredPosition3D, &RectTf::set_anchoredPosition3D>(t, &Vector3::z, v);
}
void TransformExtensions::SetSizeDeltaX(engine::RectTransform& t, float v) {
  SetAxis<&RectTf::sizeDelta, &RectTf::set_sizeDelta>(t, &Vector2::x, v);
}
void TransformExtensions::SetSizeDeltaY(engine::RectTransform& t, float v) {
  SetAxis<&RectTf::sizeDelta, &RectTf::set_sizeDelta>(t, &Vector2::y, v);
}
void TransformExtensions::SetUniformScale(engine::Transform& t, float k) {
  t.set_localScale(Vector3(1.0f, 1.0f, 1.0f) * k);
}

Vector3 TransformExtensions::GetRelativeScale(const engine::Transform& t) {
  Vector3 scale = t.lossyScale();
  const engine::Ref<engine::Canvas> canvas = t.GetComponentInParent<engine::Canvas>();
  if (canvas) {
    const Vector3 root = canvas->transform()->localScale();
    scale = {scale.x / root.x, scale.y / root.y, scale.z / root.z};
  }
  return scale;
}

void TransformExtensions::SetScaledLocalPosition(engine::Transform& t, float x, float y, float z) {
  const Vector3 s = GetRelativeScale(t);
  const Vector3 l = t.localScale();
  t.set_localPosition({x / s.x * l.x, y / s.y * l.y, z / s.z * l.z});
}

void TransformExtensions::SetScaledLocalScale(engine::Transform& t, float x, float y, float z) {
  const Vector3 s = GetRelativeScale(t);
  const Vector3 l = t.localScale();
  t.set_localScale({x / s.x * l.x, y / s.y * l.y, z / s.z * l.z});
}

engine::Rect TransformExtensions::GetWorldRect(const engine::RectTransform& t, Corners* corners) {
  Corners own;
  Corners* buffer = corners;
  if (buffer == nullptr || buffer->size() < 4) {
    own.resize(4);
    buffer = &own;
  }
  t.GetWorldCorners(buffer->data());
  const Corners& c = *buffer;
  return engine::Rect(c[0].x, c[0].y, std::fabs(c[1].x - c[2].x), std::fabs(c[0].y - c[1].y));
}

bool TransformExtensions::WorldRectContains(const engine::RectTransform& t, Corners* corners,
                                            float x, float y) {
  const engine::Rect r = GetWorldRect(t, corners);
  return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

bool TransformExtensions::WorldRectsOverlap(const engine::RectTransform& a,
                                            const engine::RectTransform& b, Corners* corners) {
  const engine::Rect rb = GetWorldRect(b, corners);
  return Overlap(GetWorldRect(a, corners), rb.x, rb.y, rb.width, rb.height);
}

bool TransformExtensions::WorldRectOverlaps(const engine::RectTransform& t, Corners* corners,
                                            float x, float y, float width, float height) {
  return Overlap(GetWorldRect(t, corners), x, y, width, height);
}

void TransformExtensions::MatchRect(engine::RectTransform& target,
                                    const engine::RectTransform& source) {
  const engine::Rect r = source.rect();
  target.set_sizeDelta({r.width, r.height});
  const engine::Vector2 size = target.sizeDelta();
  const engine::Vector2 p = source.pivot();
  target.set_anchoredPosition({(p.x - 0.5f) * size.x, (p.y - 0.5f) * size.y});
}

void TransformExtensions::DestroyChildren(engine::Transform& t) {
  // From the last index down: detaching shifts only the indices already walked.
  for (int i = t.childCount() - 1; i >= 0; --i) {
    const engine::Ref<engine::Transform> child = t.GetChild(i);
    if (!child) continue;
    ObjectUtil::DestroyAndDeactivate(child->gameObject());
    child->SetParent(nullptr, true);
  }
}

}  // namespace riposte
