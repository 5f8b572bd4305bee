#pragma once
// Graphics: UI components that make a mesh. A graphic marks itself dirty when something
// that shapes it changes; the canvas rebuild then regenerates its mesh through the
// overridable OnPopulateMesh(VertexHelper&), lets the object's mesh effects modify it, and
// keeps the result on the CanvasRenderer, so tests read the vertices.
#include <array>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/rect.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/engine/vector4.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_vertex.h"

namespace engine {

class Material;
class Texture;

// A mesh under construction: vertices and triangle indices.
class VertexHelper {
 public:
  VertexHelper() = default;
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  // Out-of-range indexes throw std::out_of_range.
  void PopulateUIVertex(UIVertex& vertex, int i) const;
  void SetUIVertex(const UIVertex& vertex, int i);

  void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0);
  void AddVert(const Vector3& position, const Color32& color, const Vector4& uv0,
               const Vector4& uv1, const Vector3& normal, const Vector4& tangent);
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int idx0, int idx1, int idx2);
  // Four vertices and the triangles (0, 1, 2) and (2, 3, 0) over them.
  void AddUIVertexQuad(const UIVertex verts[4]);
  void AddUIVertexQuad(const std::array<UIVertex, 4>& verts) { AddUIVertexQuad(verts.data()); }
  // Appends vertices and indices (indices relative to the appended vertices... as given).
  void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
  // Every three vertices make a triangle.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
  // The triangle list: one vertex per index (six per quad).
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  std::vector<UIVertex>& mutableVertices() { return vertices_; }
  std::vector<int>& mutableIndices() { return indices_; }
  void Dispose() { Clear(); }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

// Components that change a graphic's mesh after it was built (in component order).
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public UIBehaviour, public ICanvasElement {
 public:
  Graphic* AsGraphic() override { return this; }
  Color color() const { return color_; }
  virtual void set_color(const Color& c);
  bool raycastTarget() const { return raycast_target_; }
  void set_raycastTarget(bool v) {
    if (v != raycast_target_) GameObject::MarkInterfaceChanged();
    raycast_target_ = v;
  }
  // The material set on the graphic, else defaultMaterial() (none here).
  virtual Ref<Material> material() const { return material_ ? material_ : defaultMaterial(); }
  virtual void set_material(const Ref<Material>& m);
  virtual Ref<Material> defaultMaterial() const { return nullptr; }
  virtual Ref<Material> materialForRendering() const { return material(); }
  virtual Ref<Texture> mainTexture() const { return nullptr; }

  Ref<RectTransform> rectTransform() const;
  // The nearest canvas at or above the object.
  Ref<Canvas> canvas() const;
  // Made on first use.
  Ref<CanvasRenderer> canvasRenderer() const;
  // Place in drawing order within its canvas from the last canvas rebuild; -1 when not drawn.
  int depth() const;

  void SetAllDirty();
  virtual void SetLayoutDirty();
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  bool verticesDirty() const { return vertices_dirty_; }
  bool materialDirty() const { return material_dirty_; }

  // ICanvasElement: PreRender regenerates a dirty mesh and applies the material.
  void Rebuild(CanvasUpdate update) override;
  Transform* canvasElementTransform() const override { return transform().get(); }
  bool IsDestroyed() const override { return !alive(); }

  // The generated mesh, kept for readers (empty until the first rebuild).
  const std::vector<UIVertex>& meshVertices() const;
  const std::vector<int>& meshIndices() const;
  // Builds the mesh at once (as the rebuild does), without waiting for the canvas.
  void UpdateGeometryNow() { UpdateGeometry(); }

  // True when the point hits: walks up from the object through the raycast filters
  // (canvas groups, masks, images) until a canvas that overrides sorting.
  virtual bool Raycast(const Vector2& sp, const Camera* eventCamera) const;
  Rect GetPixelAdjustedRect() const;
  Vector2 PixelAdjustPoint(const Vector2& point) const;

  // The colour the renderer shows, set at once (no fade is animated headless).
  virtual void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale,
                              bool useAlpha, bool useRGB = true);
  virtual void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  virtual void SetNativeSize() {}

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnUIParentChanged() override;
  void OnCanvasGroupChanged() override {}
  std::string DumpState() const override;

  // Used by the canvas rebuild to record drawing order.
  void set_depth_for_rebuild(int depth) const;

 protected:
  Graphic() = default;
  // Fills the mesh: by default one quad over the pixel-adjusted rect in the colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual void UpdateGeometry();
  virtual void UpdateMaterial();

  Color color_ = Color::white();
  bool raycast_target_ = true;
  Ref<Material> material_;
  bool vertices_dirty_ = false;
  bool material_dirty_ = false;
  mutable Ref<CanvasRenderer> renderer_;
  VertexHelper geometry_;  // filled anew at each rebuild, in the storage the last one used
};

class MaskableGraphic : public Graphic {
 public:
  bool maskable() const { return maskable_; }
  void set_maskable(bool v);
  bool isMaskingGraphic() const { return is_masking_graphic_; }
  void set_isMaskingGraphic(bool v) { is_masking_graphic_ = v; }
  // Set by the clipping pass of a RectMask2D above.
  void SetClipRect(const Rect& clipRect, bool validRect);
  void Cull(const Rect& clipRect, bool validRect);
  void RecalculateClipping() { SetMaterialDirty(); }
  void RecalculateMasking() { SetMaterialDirty(); }

 protected:
  MaskableGraphic() = default;
  bool maskable_ = true;
  bool is_masking_graphic_ = false;
};

// Base of mesh effects: components beside a graphic that modify its mesh.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
 public:
  Ref<Graphic> graphic() const { return GetComponent<Graphic>(); }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  BaseMeshEffect() = default;
};

}  // namespace engine
