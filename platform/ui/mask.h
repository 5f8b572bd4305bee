#pragma once
// Masks: a Mask limits what its children show and receive to its own graphic's rect (our
// headless stand-in uses the rect: no stencil); a RectMask2D clips its maskable children to
// its rect, culling the ones wholly outside, and refuses raycasts outside it.
#include "platform/engine/vector4.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine {

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return show_mask_graphic_; }
  void set_showMaskGraphic(bool v);
  Ref<RectTransform> rectTransform() const { return RefCast<RectTransform>(transform()); }
  Ref<Graphic> graphic() const { return GetComponent<Graphic>(); }
  // Active, enabled, and with a graphic to mask by.
  virtual bool MaskEnabled() const { return IsActive() && graphic(); }
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
  void OnEnable() override;
  void OnDisable() override;
  std::string DumpState() const override { return show_mask_graphic_ ? "" : "graphic hidden"; }

 private:
  bool show_mask_graphic_ = true;
};

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  Ref<RectTransform> rectTransform() const { return RefCast<RectTransform>(transform()); }
  // Insets of the clip rect: x left, y bottom, z right, w top.
  Vector4 padding() const { return padding_; }
  void set_padding(const Vector4& v) { padding_ = v; }
  // The clip rect in world (canvas) space, intersected with the RectMask2Ds above.
  Rect canvasRect() const;
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
  // Gives every maskable graphic below its clip rect and culls those wholly outside; the
  // canvas rebuild runs it between layout and graphics.
  void PerformClipping();
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector4 padding_;
};

}  // namespace engine
