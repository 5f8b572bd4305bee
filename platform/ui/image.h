/*
 * Declares the two image graphics: one that shapes its mesh around a sprite, and one that
 * stretches a piece of a texture over its rect. Both store plain settings, whose setters mark the
 * graphic for an update, and build their geometry in OnPopulateMesh. The sprite image also reports
 * layout sizes, worked out from the current sprite when asked, and answers raycast checks.
 */
#pragma once
// Images: a sprite drawn simple, nine-sliced, tiled or filled; and raw textures.
#include "platform/engine/assets.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace engine {

// Holds two sprites and reads them through overrideSprite(), so a temporary picture can replace
// the normal one without losing it.
class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  // The values index the name table in DumpState, so the order has to stay as it is.
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };
  // fillOrigin values by method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  // These values pick the entries of the corner, side and angle tables in GenerateFilled.
  // Renumbering them means reordering those tables.
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Ref<Sprite> sprite() const { return sprite_; }
  virtual void set_sprite(const Ref<Sprite>& sprite);
  // Clearing the override brings back the plain sprite. Setting the plain sprite while an override
  // is present doesn't change what this returns.
  Ref<Sprite> overrideSprite() const { return override_sprite_ ? override_sprite_ : sprite_; }
  void set_overrideSprite(const Ref<Sprite>& sprite);
  Type type() const { return type_; }
  void set_type(Type t);
  bool preserveAspect() const { return preserve_aspect_; }
  void set_preserveAspect(bool v);
  bool fillCenter() const { return fill_center_; }
  void set_fillCenter(bool v);
  FillMethod fillMethod() const { return fill_method_; }
  // Changing the method resets the origin to 0.
  void set_fillMethod(FillMethod m);
  // Clamped to 0..1.
  float fillAmount() const { return fill_amount_; }
  void set_fillAmount(float v);
  bool fillClockwise() const { return fill_clockwise_; }
  void set_fillClockwise(bool v);
  int fillOrigin() const { return fill_origin_; }
  void set_fillOrigin(int v);
  float pixelsPerUnitMultiplier() const { return ppu_multiplier_; }
  void set_pixelsPerUnitMultiplier(float v);
  float alphaHitTestMinimumThreshold() const { return alpha_threshold_; }
  // The threshold plays no part in the mesh or the layout, so nothing is marked dirty for
  // redrawing.
  void set_alphaHitTestMinimumThreshold(float v) {
    alpha_threshold_ = v;
    GameObject::MarkInterfaceChanged();
  }
  bool hasBorder() const;
  // Sprite pixels per UI unit: sprite.pixelsPerUnit / canvas.referencePixelsPerUnit.
  float pixelsPerUnit() const;

  Ref<Texture> mainTexture() const override;
  // Sizes the rect to the sprite's pixels / pixelsPerUnit; anchors collapse to anchorMin.
  void SetNativeSize() override;

  // No pixels are kept, so any threshold in 0..1 passes; above 1 nothing is hit.
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

  // Nothing to prepare: the preferred sizes are computed from the sprite at each call.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  std::string DumpState() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  // The graphic's rect, shrunk on one axis to the sprite's proportions when asked, with the pivot
  // deciding where the spare room goes.
  Rect DrawingRect(bool shouldPreserveAspect) const;
  Vector4 OuterUV() const;
  void GenerateSimple(VertexHelper& vh, bool preserve) const;
  void GenerateSliced(VertexHelper& vh) const;
  void GenerateTiled(VertexHelper& vh) const;
  void GenerateFilled(VertexHelper& vh) const;

  Ref<Sprite> sprite_;
  Ref<Sprite> override_sprite_;
  Type type_ = Type::Simple;
  bool preserve_aspect_ = false;
  bool fill_center_ = true;
  FillMethod fill_method_ = FillMethod::Radial360;
  float fill_amount_ = 1.0f;
  bool fill_clockwise_ = true;
  // A plain number because its meaning depends on fill_method_. Horizontal and vertical fills
  // treat anything but 1 as 0, while radial fills use the lowest two bits.
  int fill_origin_ = 0;
  // Scales borders and tiles on top of pixelsPerUnit(): 2 draws them at half the size. It doesn't
  // affect the preferred or native size.
  float ppu_multiplier_ = 1.0f;
  float alpha_threshold_ = 0.0f;
};

// Needs no sprite: the texture is used directly, and uv_rect_ chooses the part to show.
class RawImage : public MaskableGraphic {
 public:
  Ref<Texture> texture() const { return texture_; }
  void set_texture(const Ref<Texture>& t);
  Rect uvRect() const { return uv_rect_; }
  void set_uvRect(const Rect& r);
  Ref<Texture> mainTexture() const override { return texture_; }
  // Texture size times the uv rect's size.
  void SetNativeSize() override;
  std::string DumpState() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture> texture_;
  // Starts as the whole texture.
  Rect uv_rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
