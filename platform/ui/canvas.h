#pragma once
// Canvases (the roots UI objects are drawn under), canvas groups, the per-object renderer
// state, the canvas scaler, and the registry of elements waiting for the canvas rebuild.
//
// The canvas rebuild (CanvasUpdateRegistry::PerformUpdate) runs once per frame in the
// engine's canvas phases: root rects are driven from the screen, layout roots rebuilt
// (parents before children), clipping worked out, then every dirty graphic regenerates its
// mesh. Tests call Canvas::ForceUpdateCanvases() to run it at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_vertex.h"

namespace engine {

class Camera;
class Material;
class Texture;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
 public:
  Canvas* AsCanvas() override { return this; }
  RenderMode renderMode() const { return render_mode_; }
  void set_renderMode(RenderMode mode);
  // A root canvas of screen-space overlay mode has its rect driven by the screen:
  // size = screen / scaleFactor, pivot at the centre, lower-left corner at world (0, 0),
  // local scale = scaleFactor. World x and y are then screen pixels.
  float scaleFactor() const { return scale_factor_; }
  void set_scaleFactor(float factor);
  float referencePixelsPerUnit() const { return reference_pixels_per_unit_; }
  void set_referencePixelsPerUnit(float v) { reference_pixels_per_unit_ = v; }
  bool pixelPerfect() const { return pixel_perfect_; }
  void set_pixelPerfect(bool v) { pixel_perfect_ = v; }
  int sortingOrder() const { return sorting_order_; }
  void set_sortingOrder(int v) {
    sorting_order_ = v;
    GameObject::MarkInterfaceChanged();
  }
  // A nested canvas with overrideSorting is sorted by its own sortingOrder.
  bool overrideSorting() const { return override_sorting_; }
  void set_overrideSorting(bool v) {
    override_sorting_ = v;
    GameObject::MarkInterfaceChanged();
  }
  int sortingLayerID() const { return sorting_layer_id_; }
  void set_sortingLayerID(int v) {
    sorting_layer_id_ = v;
    GameObject::MarkInterfaceChanged();
  }
  const std::string& sortingLayerName() const { return sorting_layer_name_; }
  void set_sortingLayerName(std::string v) { sorting_layer_name_ = std::move(v); }
  float planeDistance() const { return plane_distance_; }
  void set_planeDistance(float v) { plane_distance_ = v; }
  Ref<Camera> worldCamera() const { return world_camera_; }
  void set_worldCamera(const Ref<Camera>& camera) { world_camera_ = camera; }
  // The canvas whose sorting this one follows (itself when root or overriding).
  bool isRootCanvas() const;
  Ref<Canvas> rootCanvas() const;
  // Rect of the canvas in pixels (screen for a driven root).
  Rect pixelRect() const;

  // Runs the canvas rebuild now (layout, clipping, graphics).
  static void ForceUpdateCanvases();

  // Sizes the root rect from the screen (root overlay canvases only).
  void DriveRootRect();

  // The canvases enabled and active now, in creation order (what the canvas driver walks).
  static void EnabledCanvases(std::vector<Ref<Canvas>>& out);

  // Appends where the canvas lies in the hierarchy, for ordering canvases of one sorting order
  // (later lies over earlier, compared element by element): the scene (loaded scenes in their
  // order, the persistent one after them), then the sibling index of each object from the root
  // down, so a canvas comes after its parents and after the subtrees of its earlier siblings.
  // Neither creation nor the order canvases were enabled plays a part.
  void AppendHierarchyPlace(std::vector<int>& out) const;

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string DumpState() const override;

 private:
  RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
  float scale_factor_ = 1.0f;
  float reference_pixels_per_unit_ = 100.0f;
  bool pixel_perfect_ = false;
  int sorting_order_ = 0;
  bool override_sorting_ = false;
  int sorting_layer_id_ = 0;
  std::string sorting_layer_name_ = "Default";
  float plane_distance_ = 100.0f;
  Ref<Camera> world_camera_;
};

// Scales a root canvas with the screen.
class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode() const { return mode_; }
  void set_uiScaleMode(ScaleMode m) {
    mode_ = m;
    Handle();
  }
  float scaleFactor() const { return scale_factor_; }
  void set_scaleFactor(float f) {
    scale_factor_ = f;
    Handle();
  }
  Vector2 referenceResolution() const { return reference_resolution_; }
  void set_referenceResolution(const Vector2& v) {
    reference_resolution_ = v;
    Handle();
  }
  ScreenMatchMode screenMatchMode() const { return match_mode_; }
  void set_screenMatchMode(ScreenMatchMode m) {
    match_mode_ = m;
    Handle();
  }
  // 0 matches the width, 1 the height; the scale is 2^lerp(log2 w/refW, log2 h/refH, match).
  float matchWidthOrHeight() const { return match_; }
  void set_matchWidthOrHeight(float v) {
    match_ = v;
    Handle();
  }
  float referencePixelsPerUnit() const { return reference_ppu_; }
  void set_referencePixelsPerUnit(float v) {
    reference_ppu_ = v;
    Handle();
  }

  // The scale the canvas gets for the current screen.
  float ComputeScaleFactor() const;
  // Applies it to the canvas on this object.
  void Handle();
  void OnEnable() override { Handle(); }
  // The screen may have changed.
  void Update() override { Handle(); }

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scale_factor_ = 1.0f;
  Vector2 reference_resolution_{800.0f, 600.0f};
  ScreenMatchMode match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
  float reference_ppu_ = 100.0f;
};

// Something that can refuse a raycast at a point (canvas groups, masks, images).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint,
                                      const Camera* eventCamera) const = 0;
};

class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float v);
  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void set_blocksRaycasts(bool v);
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void set_ignoreParentGroups(bool v);

  // Raycasts pass only while blocksRaycasts is set.
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

  // Product of the alphas of the enabled groups from the object up (stopping after a group
  // that ignores its parents); 1 without groups.
  static float InheritedAlpha(const GameObject* go);
  // False when an enabled group on the way up (until one that ignores its parents) is not
  // interactable.
  static bool InheritedInteractable(const GameObject* go);

  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }
  std::string DumpState() const override;

 private:
  void Changed();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

// What the renderer would draw for one UI object: its mesh, colour, clip rect, culling.
class CanvasRenderer : public Component {
 public:
  bool cullTransparentMesh() const { return cull_transparent_mesh_; }
  void set_cullTransparentMesh(bool v) { cull_transparent_mesh_ = v; }
  bool cull() const { return cull_; }
  void set_cull(bool v) {
    if (v != cull_) GameObject::MarkInterfaceChanged();
    cull_ = v;
  }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // The colour alpha times the canvas groups' alphas above.
  float GetInheritedAlpha() const;
  // Would draw nothing: culled, or a transparent mesh with culling of those on.
  bool IsCulled() const;

  void SetMesh(std::vector<UIVertex> vertices, std::vector<int> indices);
  // The same, trading arrays with the caller's (which get the old mesh's storage).
  void SwapMesh(std::vector<UIVertex>& vertices, std::vector<int>& indices) {
    vertices_.swap(vertices);
    indices_.swap(indices);
  }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  void Clear();

  void SetMaterial(const Ref<Material>& material, int index = 0);
  Ref<Material> GetMaterial(int index = 0) const;
  int materialCount() const { return static_cast<int>(materials_.size()); }
  void SetTexture(const Ref<Texture>& texture) { texture_ = texture; }
  Ref<Texture> texture() const { return texture_; }

  void EnableRectClipping(const Rect& rect) {
    clip_rect_ = rect;
    has_clip_ = true;
  }
  void DisableRectClipping() { has_clip_ = false; }
  bool hasRectClipping() const { return has_clip_; }
  Rect clipRect() const { return clip_rect_; }

  // Place in drawing order of the last canvas rebuild (-1: not drawn).
  int absoluteDepth() const { return depth_; }
  void set_absoluteDepth(int d) { depth_ = d; }

 private:
  bool cull_transparent_mesh_ = false;
  bool cull_ = false;
  Color color_ = Color::white();
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Ref<Material>> materials_;
  Ref<Texture> texture_;
  Rect clip_rect_;
  bool has_clip_ = false;
  int depth_ = -1;
};

// The stages of the canvas rebuild.
enum class CanvasUpdate {
  Prelayout = 0,
  Layout = 1,
  PostLayout = 2,
  PreRender = 3,
  LatePreRender = 4
};

class ICanvasElement {
 public:
  virtual ~ICanvasElement() = default;
  virtual void Rebuild(CanvasUpdate executing) = 0;
  // The transform used to order elements (fewer parents first).
  virtual Transform* canvasElementTransform() const = 0;
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}
  virtual bool IsDestroyed() const = 0;
};

class CanvasUpdateRegistry {
 public:
  // `owner` is the engine object the element lives in: a destroyed owner drops the entry.
  // Registering twice keeps one entry. Answers false while that queue is being run
  // (graphics) - a layout element registered during the layout pass runs in the same pass.
  static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element, const Object* owner);
  static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element, const Object* owner);
  static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
  static bool IsRebuildingLayout();
  static bool IsRebuildingGraphics();

  // The two halves of the canvas rebuild: the engine's canvas-layout and canvas-graphics
  // frame points call them in that order.
  static void PerformLayout();
  static void PerformGraphics();
  static void PerformUpdate() {
    PerformLayout();
    PerformGraphics();
  }

  // Clipping work (RectMask2D) registered between layout and graphics.
  static void AddClipper(std::function<void()> perform, const Object* owner);

  // Drops every queued element (between tests).
  static void ResetForTests();
  // Puts the two halves into the engine's canvas frame points (CanvasLayout, CanvasGraphics)
  // and the UI's test reset into TestResets; once per process, on first use of a canvas.
  static void InstallFramePhases();
};

}  // namespace engine
