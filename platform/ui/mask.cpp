/*
 * Keeps two kinds of masking in step with a subtree. A Mask marks the graphics below it for a
 * material refresh when it is toggled and filters raycasts by its own rect. A RectMask2D works out
 * a world-space clip rect, narrowed by its enabled ancestors of the same type, and pushes it into
 * the graphics below. That state lives in the graphics, so disabling has to walk the same subtree
 * and take it back.
 */
#include "platform/ui/mask.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

namespace {
void DirtyMaskables(Transform* t) {
  if (!t) return;
  for (Component* c : t->game_object()->components()) {
    if (auto* g = dynamic_cast<MaskableGraphic*>(c); g && g->alive()) g->SetMaterialDirty();
  }
  for (int i = 0; i < t->childCount(); ++i) DirtyMaskables(t->child_at(i));
}

// Transforms two opposite corners and sorts them, so a mirrored scale still gives min below max.
// With the pivot in the middle of a 100 wide rect at world x 200 and padding.x = 10, the left side
// is -50 + 10 = -40, so 160 in the world.
Rect WorldRect(const RectTransform* rt, const Vector4& padding) {
  const Rect r = rt->rect();
  const Vector3 a = rt->TransformPoint(Vector3(r.xMin() + padding.x, r.yMin() + padding.y, 0));
  const Vector3 b = rt->TransformPoint(Vector3(r.xMax() - padding.z, r.yMax() - padding.w, 0));
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

void Mask::set_showMaskGraphic(bool v) {
  if (v == show_mask_graphic_) return;
  show_mask_graphic_ = v;
  if (auto g = graphic()) g->SetMaterialDirty();
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
  // A disabled mask filters nothing, so it has to accept the point.
  if (!isActiveAndEnabled()) return true;
  auto rt = rectTransform();
  return rt && RectTransformUtility::RectangleContainsScreenPoint(rt.get(), screenPoint, eventCamera);
}

void Mask::OnEnable() {
  DirtyMaskables(transform().get());
}

void Mask::OnDisable() {
  DirtyMaskables(transform().get());
}

Rect RectMask2D::canvasRect() const {
  auto rt = rectTransform();
  if (!rt) return Rect();
  Rect clip = WorldRect(rt.get(), padding_);
  for (const Transform* p = rt->parent_ptr(); p; p = p->parent_ptr()) {
    for (const auto& m : p->game_object()->GetComponents<RectMask2D>()) {
      if (!m->isActiveAndEnabled()) continue;
      auto prt = m->rectTransform();
      if (!prt) continue;
      const Rect o = WorldRect(prt.get(), m->padding());
      // Keeps the overlap only. Spans 0..100 and 150..250 leave min 150 and max 100, which is why
      // PerformClipping tests both sides for being positive.
      clip = Rect::MinMaxRect(std::max(clip.xMin(), o.xMin()), std::max(clip.yMin(), o.yMin()),
                              std::min(clip.xMax(), o.xMax()), std::min(clip.yMax(), o.yMax()));
    }
  }
  return clip;
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera*) const {
  if (!isActiveAndEnabled()) return true;
  // Tests this mask's own rect, not the intersection with its ancestors that canvasRect builds.
  const Rect r = WorldRect(rectTransform().get(), padding_);
  return screenPoint.x >= r.xMin() && screenPoint.x <= r.xMax() && screenPoint.y >= r.yMin() &&
         screenPoint.y <= r.yMax();
}

void RectMask2D::PerformClipping() {
  if (!isActiveAndEnabled()) return;
  const Rect clip = canvasRect();
  const bool valid = clip.width > 0.0f && clip.height > 0.0f;
  std::vector<Transform*> stack{transform().get()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (Component* c : t->game_object()->components()) {
      auto* g = dynamic_cast<MaskableGraphic*>(c);
      if (!g || !g->alive() || !g->maskable()) continue;
      g->SetClipRect(clip, valid);
      g->Cull(clip, valid);
    }
    // Pushed in reverse so that the first child is popped first and the walk follows sibling
    // order.
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->child_at(i));
  }
}

void RectMask2D::OnEnable() {
  CanvasUpdateRegistry::AddClipper([this] { PerformClipping(); }, this);
  DirtyMaskables(transform().get());
}

void RectMask2D::OnDisable() {
  // Children are no longer clipped by this mask.
  std::vector<Transform*> stack{transform().get()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (Component* c : t->game_object()->components()) {
      // Unlike PerformClipping this does not ask for maskable(), so a graphic that stopped being
      // maskable after it was clipped is released too.
      if (auto* g = dynamic_cast<MaskableGraphic*>(c); g && g->alive()) {
        g->SetClipRect(Rect(), false);
        if (auto r = g->GetComponent<CanvasRenderer>(); r && r->cull()) {
          r->set_cull(false);
          g->SetVerticesDirty();
        }
      }
    }
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->child_at(i));
  }
}

}  // namespace engine
