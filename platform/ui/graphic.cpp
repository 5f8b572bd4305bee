/*
 * Turns changes to a UI component's colour, material or size into a mesh and material on its
 * CanvasRenderer. Setters and lifecycle callbacks set dirty flags and register the graphic with
 * CanvasUpdateRegistry; the PreRender pass of Rebuild then does the work the flags ask for.
 * Geometry flows from OnPopulateMesh through the object's mesh modifiers into a reused
 * VertexHelper, whose arrays are swapped with the renderer's. The same renderer also holds the
 * depth, tint and cull state, so culling can hold a rebuild back until the graphic shows again.
 * Raycast filtering walks the transform parents separately from all this.
 */
#include "platform/ui/graphic.h"

#include <stdexcept>

#include "platform/engine/cached_cast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text_format.h"
#include "platform/ui/layout_group.h"

namespace engine {

// --- VertexHelper ---

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
  if (i < 0 || i >= currentVertCount())
    throw std::out_of_range("VertexHelper vertex index out of range");
  vertex = vertices_[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
  if (i < 0 || i >= currentVertCount())
    throw std::out_of_range("VertexHelper vertex index out of range");
  vertices_[static_cast<size_t>(i)] = vertex;
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = Vector4(uv0.x, uv0.y, 0, 0);
  vertices_.push_back(v);
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector4& uv0,
                           const Vector4& uv1, const Vector3& normal, const Vector4& tangent) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  v.uv1 = uv1;
  v.normal = normal;
  v.tangent = tangent;
  vertices_.push_back(v);
}

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
  indices_.push_back(idx0);
  indices_.push_back(idx1);
  indices_.push_back(idx2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex verts[4]) {
  const int start = currentVertCount();
  for (int i = 0; i < 4; ++i) vertices_.push_back(verts[i]);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

// Indices are appended unchanged: with 4 vertices already held, an index of 0 still means the
// first of those, so a caller adding to a filled helper must offset them first.
void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts,
                                     const std::vector<int>& indices) {
  vertices_.insert(vertices_.end(), verts.begin(), verts.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
  const int start = currentVertCount();
  vertices_.insert(vertices_.end(), verts.begin(), verts.end());
  // Seven vertices give triangles starting at 0 and 3; the seventh is stored, but no triangle uses
  // it.
  for (int i = 0; i + 2 < static_cast<int>(verts.size()); i += 3)
    AddTriangle(start + i, start + i + 1, start + i + 2);
}

// Expands shared vertices, so a quad's indices 0, 1, 2, 2, 3, 0 yield six entries from four
// vertices. AddTriangle does not check its indices, so those outside the vertex list are dropped
// here.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_) {
    if (i >= 0 && i < currentVertCount()) stream.push_back(vertices_[static_cast<size_t>(i)]);
  }
}

// --- Graphic ---

Ref<RectTransform> Graphic::rectTransform() const {
  return RefCast<RectTransform>(transform());
}

Ref<Canvas> Graphic::canvas() const {
  // Asked for every text's size in a layout pass: the components are read in place, without a
  // list or a dynamic_cast each.
  for (const Transform* t = transform().get(); t; t = t->parent_ptr()) {
    for (Component* component : t->game_object()->components()) {
      Canvas* c = component->AsCanvas();
      // A disabled or inactive canvas is passed over and the search goes on upwards, so the answer
      // can change without any reparenting. Nothing is cached.
      if (c != nullptr && c->alive() && c->isActiveAndEnabled()) return Ref<Canvas>(c);
    }
  }
  return nullptr;
}

// The found or newly added renderer is cached in a mutable member, which is why const methods can
// create it. Later calls skip the component search.
Ref<CanvasRenderer> Graphic::canvasRenderer() const {
  if (renderer_) return renderer_;
  GameObject* go = game_object();
  if (!go) return nullptr;
  renderer_ = go->GetComponent<CanvasRenderer>();
  if (!renderer_) renderer_ = go->AddComponent<CanvasRenderer>();
  return renderer_;
}

// Reads the cached renderer directly, so merely asking for the depth never adds a component.
int Graphic::depth() const {
  auto* r = renderer_.get();
  return r ? r->absoluteDepth() : -1;
}

void Graphic::set_depth_for_rebuild(int depth) const {
  if (auto r = canvasRenderer()) r->set_absoluteDepth(depth);
}

void Graphic::set_color(const Color& c) {
  if (c.Equals(color_)) return;
  // The colour is kept even while the graphic is inactive, when SetVerticesDirty does nothing;
  // OnEnable marks everything dirty and so picks it up.
  color_ = c;
  SetVerticesDirty();
}

void Graphic::set_material(const Ref<Material>& m) {
  if (material_ == m) return;
  material_ = m;
  SetMaterialDirty();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

// What a graphic shows or where it lies changed: what a pointer hits may have, too.
void Graphic::SetLayoutDirty() {
  if (!IsActive()) return;
  GameObject::MarkInterfaceChanged();
  if (auto rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

void Graphic::SetVerticesDirty() {
  if (!IsActive()) return;
  GameObject::MarkInterfaceChanged();
  vertices_dirty_ = true;
  CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this, this);
}

// Uses its own flag so that a material change alone does not regenerate the mesh: Rebuild checks
// the two flags separately.
void Graphic::SetMaterialDirty() {
  if (!IsActive()) return;
  GameObject::MarkInterfaceChanged();
  material_dirty_ = true;
  CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this, this);
}

void Graphic::Rebuild(CanvasUpdate update) {
  if (update != CanvasUpdate::PreRender) return;
  // A culled graphic keeps its dirty flags, so the pending work is not lost. Cull registers it
  // again when it becomes visible.
  if (auto r = canvasRenderer(); !r || r->cull()) return;
  if (vertices_dirty_) {
    UpdateGeometry();
    vertices_dirty_ = false;
  }
  if (material_dirty_) {
    UpdateMaterial();
    material_dirty_ = false;
  }
}

void Graphic::UpdateGeometry() {
  auto rt = rectTransform();
  // The helper and the renderer trade arrays, so a graphic rebuilt every frame allocates nothing.
  VertexHelper& vh = geometry_;
  // After the previous swap the helper holds the renderer's older arrays, so they must be emptied
  // before filling.
  vh.Clear();
  if (rt) {
    const Rect r = rt->rect();
    // A zero size still populates, but a negative width or height does not. The swap below still
    // runs then, so the old mesh does not linger.
    if (r.width >= 0.0f && r.height >= 0.0f) OnPopulateMesh(vh);
  }
  // Mesh effects on the object, in component order (by index: an effect may add a component).
  if (GameObject* go = game_object()) {
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i];
      auto* m = CachedCast<IMeshModifier>(c);
      if (!m || !c->alive()) continue;
      // Only behaviours can be switched off; a modifier that is not a Behaviour runs whenever it
      // is alive.
      if (auto* b = CachedDowncast<Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
      m->ModifyMesh(vh);
    }
  }
  if (auto r = canvasRenderer()) {
    r->SwapMesh(vh.mutableVertices(), vh.mutableIndices());
    r->SetColor(r->GetColor());
  }
}

void Graphic::UpdateMaterial() {
  if (auto r = canvasRenderer()) {
    r->SetMaterial(materialForRendering(), 0);
    r->SetTexture(mainTexture());
  }
}

// For a rect from (-50, -25) to (50, 25) the vertices run (-50, -25), (-50, 25), (50, 25), (50,
// -25), with uv going from (0, 0) to (1, 1). The helper is cleared first, so an override must add
// its own vertices after calling this one, not before.
void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32 c = color_;
  vh.Clear();
  vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0));
  vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1));
  vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1));
  vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0));
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

// Returns a reference into the renderer's storage, which the next rebuild swaps; copy it to keep a
// mesh. The static empty vector gives a valid reference when there is no renderer yet.
const std::vector<UIVertex>& Graphic::meshVertices() const {
  static const std::vector<UIVertex> empty;
  auto* r = renderer_.get();
  return r ? r->vertices() : empty;
}

const std::vector<int>& Graphic::meshIndices() const {
  static const std::vector<int> empty;
  auto* r = renderer_.get();
  return r ? r->indices() : empty;
}

// Asks only the filters on the object and its parents. Neither the graphic's own rect nor
// raycastTarget is tested here.
bool Graphic::Raycast(const Vector2& sp, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  bool ignore_parent_groups = false;
  for (const Transform* t = transform().get(); t; t = t->parent_ptr()) {
    bool continue_traversal = true;
    // By index, not by a copy: a filter that changed the list cannot leave the walk dangling.
    const std::vector<Component*>& components = t->game_object()->components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i];
      if (!c || !c->alive()) continue;
      if (auto* canvas = CachedCast<Canvas>(c);
          canvas && canvas->enabled() && canvas->overrideSorting())
        continue_traversal = false;
      auto* filter = CachedCast<ICanvasRaycastFilter>(c);
      if (!filter) continue;
      if (auto* b = CachedDowncast<Behaviour>(c); b && !b->enabled()) continue;
      bool valid = true;
      if (auto* group = CachedCast<CanvasGroup>(c)) {
        // The group that ignores its parents still has its own say; canvas groups met after it are
        // skipped. Other filters, such as a mask higher up, can still reject the point.
        if (!ignore_parent_groups && group->ignoreParentGroups()) {
          ignore_parent_groups = true;
          valid = filter->IsRaycastLocationValid(sp, eventCamera);
        } else if (!ignore_parent_groups) {
          valid = filter->IsRaycastLocationValid(sp, eventCamera);
        }
      } else {
        valid = filter->IsRaycastLocationValid(sp, eventCamera);
      }
      if (!valid) return false;
    }
    if (!continue_traversal) break;
  }
  return true;
}

Rect Graphic::GetPixelAdjustedRect() const {
  auto rt = rectTransform();
  if (!rt) return Rect();
  auto c = canvas();
  // Pixel adjustment applies only under a pixel-perfect canvas that is not in world space and has
  // a non-zero scale; otherwise the plain rect is used.
  if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f ||
      !c->pixelPerfect())
    return rt->rect();
  return RectTransformUtility::PixelAdjustRect(rt.get());
}

Vector2 Graphic::PixelAdjustPoint(const Vector2& point) const {
  auto c = canvas();
  if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f ||
      !c->pixelPerfect())
    return point;
  return RectTransformUtility::PixelAdjustPoint(point, transform().get());
}

// Changes the renderer's tint, not color_, so no mesh rebuild is needed. Channels not asked for
// keep their current value.
void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
  (void)duration;
  (void)ignoreTimeScale;
  auto r = canvasRenderer();
  if (!r || (!useRGB && !useAlpha)) return;
  Color c = r->GetColor();
  if (useRGB) {
    c.r = targetColor.r;
    c.g = targetColor.g;
    c.b = targetColor.b;
  }
  if (useAlpha) c.a = targetColor.a;
  r->SetColor(c);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The white RGB is ignored because useRGB is false: a tint of (1, 0, 0, 1) faded to 0.5 becomes
  // (1, 0, 0, 0.5).
  CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::OnEnable() {
  // Creates the renderer up front, since depth, the mesh readers and OnDisable look only at the
  // cached one.
  canvasRenderer();
  SetAllDirty();
}

void Graphic::OnDisable() {
  CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  if (auto* r = renderer_.get()) r->Clear();
  // Calls the rebuilder directly because SetLayoutDirty returns early for an inactive graphic, and
  // the layout must still close the gap.
  if (auto rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt.get());
}

void Graphic::OnRectTransformDimensionsChange() {
  if (!IsActive()) return;
  SetVerticesDirty();
  // During a layout rebuild the size change may come from the layout itself, so marking it again
  // would ask for another pass. The mesh depends on the size either way.
  if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetLayoutDirty();
}

void Graphic::OnUIParentChanged() {
  SetAllDirty();
}

std::string Graphic::DumpState() const {
  return "colour=" + Color32(color_).ToString() + (raycast_target_ ? "" : " no-raycast");
}

// --- MaskableGraphic ---

void MaskableGraphic::set_maskable(bool v) {
  if (v == maskable_) return;
  maskable_ = v;
  SetMaterialDirty();
}

void MaskableGraphic::SetClipRect(const Rect& clipRect, bool validRect) {
  auto r = canvasRenderer();
  if (!r) return;
  if (validRect)
    r->EnableRectClipping(clipRect);
  else
    r->DisableRectClipping();
}

// An invalid clip rect culls the graphic outright; otherwise it is culled when its bounding box
// misses the clip rect.
void MaskableGraphic::Cull(const Rect& clipRect, bool validRect) {
  auto r = canvasRenderer();
  auto rt = rectTransform();
  if (!r || !rt) return;
  bool cull = !validRect;
  if (validRect) {
    // The graphic's rect in canvas (world) space against the clip rect.
    const auto corners = rt->GetWorldCorners();
    // Starts as an empty box at the first corner, so the world origin is not drawn into the
    // bounds. A 100 by 100 square turned 45 degrees about the origin grows to roughly -70.7 to
    // 70.7 on both axes.
    Rect world = Rect::MinMaxRect(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const Vector3& c : corners) {
      world.set_xMin(std::min(world.xMin(), c.x));
      world.set_yMin(std::min(world.yMin(), c.y));
      world.set_xMax(std::max(world.xMax(), c.x));
      world.set_yMax(std::max(world.yMax(), c.y));
    }
    cull = !clipRect.Overlaps(world, true);
  }
  if (r->cull() != cull) {
    r->set_cull(cull);
    // Rebuild skipped this graphic while it was culled, so it must be registered again to catch
    // up.
    if (!cull) SetVerticesDirty();
  }
}

// --- BaseMeshEffect ---

void BaseMeshEffect::OnEnable() {
  if (auto g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  // UpdateGeometry skips disabled behaviours, so regenerating the mesh is what removes this effect
  // from it.
  if (auto g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
