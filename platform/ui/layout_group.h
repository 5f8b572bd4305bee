#pragma once
// Automatic layout: elements report min, preferred and flexible sizes; controllers (layout
// groups, size fitters) set the rects of their children or of themselves.
//
// LayoutRebuilder::ForceRebuildLayoutImmediate(root) runs, in this order (docs/engine.md,
// "UI layout"): horizontal sizes of the elements (children before parents), horizontal
// control (parents before children; self controllers before groups on one object), then
// the same two passes for the vertical axis. Sizes are gathered only below objects that are
// elements or groups; control goes down only through objects with controllers.
#include <vector>

#include "platform/engine/rect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_types.h"

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  // The element with the highest priority (that gives a value >= 0) decides.
  virtual int layoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

class LayoutUtility {
 public:
  // axis 0 horizontal, 1 vertical.
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

class LayoutRebuilder {
 public:
  // Runs the four passes on `root` and its subtree now.
  static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& root);
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Queues the layout root above `rect` (the topmost parent chain of enabled layout groups)
  // for the next canvas rebuild. Nothing when the rect has no layout controller and no
  // group above it.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Rebuilds of the queued roots that ran (for tests of the queueing).
  static int rebuildCount();
  // Forgets the queued roots (the UI's test reset).
  static void ResetForTests();
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const { return padding_; }
  void set_padding(const RectOffset& v) { padding_ = v; SetDirty(); }
  TextAnchor childAlignment() const { return child_alignment_; }
  void set_childAlignment(TextAnchor v) { child_alignment_ = v; SetDirty(); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return total_min_[0]; }
  float preferredWidth() const override { return total_preferred_[0]; }
  float flexibleWidth() const override { return total_flexible_[0]; }
  float minHeight() const override { return total_min_[1]; }
  float preferredHeight() const override { return total_preferred_[1]; }
  float flexibleHeight() const override { return total_flexible_[1]; }
  int layoutPriority() const override { return 0; }

  Ref<RectTransform> rectTransform() const { return RefCast<RectTransform>(transform()); }
  // The active children that take part (no ignoreLayout), in sibling order.
  const std::vector<RectTransform*>& rectChildren() const { return rect_children_; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

 protected:
  LayoutGroup() = default;
  void SetDirty();
  float GetTotalMinSize(int axis) const { return total_min_[axis]; }
  float GetTotalPreferredSize(int axis) const { return total_preferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return total_flexible_[axis]; }
  // Where content of `requiredSpaceWithoutPadding` starts along the axis, by alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1 by the child alignment's column (axis 0) or row (axis 1).
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Places the child from the parent's left (axis 0) or top (axis 1) edge.
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;
  void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) const;
  void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) const;

  RectOffset padding_;
  TextAnchor child_alignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rect_children_;
  float total_min_[2] = {0, 0};
  float total_preferred_[2] = {0, 0};
  float total_flexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void set_spacing(float v) { spacing_ = v; SetDirty(); }
  bool childForceExpandWidth() const { return force_expand_[0]; }
  void set_childForceExpandWidth(bool v) { force_expand_[0] = v; SetDirty(); }
  bool childForceExpandHeight() const { return force_expand_[1]; }
  void set_childForceExpandHeight(bool v) { force_expand_[1] = v; SetDirty(); }
  bool childControlWidth() const { return control_[0]; }
  void set_childControlWidth(bool v) { control_[0] = v; SetDirty(); }
  bool childControlHeight() const { return control_[1]; }
  void set_childControlHeight(bool v) { control_[1] = v; SetDirty(); }
  bool childScaleWidth() const { return scale_[0]; }
  void set_childScaleWidth(bool v) { scale_[0] = v; SetDirty(); }
  bool childScaleHeight() const { return scale_[1]; }
  void set_childScaleHeight(bool v) { scale_[1] = v; SetDirty(); }
  bool reverseArrangement() const { return reverse_; }
  void set_reverseArrangement(bool v) { reverse_ = v; SetDirty(); }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  float spacing_ = 0.0f;
  bool force_expand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner() const { return start_corner_; }
  void set_startCorner(Corner v) { start_corner_ = v; SetDirty(); }
  Axis startAxis() const { return start_axis_; }
  void set_startAxis(Axis v) { start_axis_ = v; SetDirty(); }
  Vector2 cellSize() const { return cell_size_; }
  void set_cellSize(const Vector2& v) { cell_size_ = v; SetDirty(); }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(const Vector2& v) { spacing_ = v; SetDirty(); }
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint v) { constraint_ = v; SetDirty(); }
  // At least 1.
  int constraintCount() const { return constraint_count_; }
  void set_constraintCount(int v) { constraint_count_ = v < 1 ? 1 : v; SetDirty(); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);
  Corner start_corner_ = Corner::UpperLeft;
  Axis start_axis_ = Axis::Horizontal;
  Vector2 cell_size_{100.0f, 100.0f};
  Vector2 spacing_ = Vector2::zero();
  Constraint constraint_ = Constraint::Flexible;
  int constraint_count_ = 2;
};

// Overrides the sizes of the object it is on; -1 leaves a size to other elements.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignore_layout_; }
  void set_ignoreLayout(bool v) { ignore_layout_ = v; SetDirty(); }
  float minWidth() const override { return min_[0]; }
  void set_minWidth(float v) { min_[0] = v; SetDirty(); }
  float minHeight() const override { return min_[1]; }
  void set_minHeight(float v) { min_[1] = v; SetDirty(); }
  float preferredWidth() const override { return preferred_[0]; }
  void set_preferredWidth(float v) { preferred_[0] = v; SetDirty(); }
  float preferredHeight() const override { return preferred_[1]; }
  void set_preferredHeight(float v) { preferred_[1] = v; SetDirty(); }
  float flexibleWidth() const override { return flexible_[0]; }
  void set_flexibleWidth(float v) { flexible_[0] = v; SetDirty(); }
  float flexibleHeight() const override { return flexible_[1]; }
  void set_flexibleHeight(float v) { flexible_[1] = v; SetDirty(); }
  int layoutPriority() const override { return priority_; }
  void set_layoutPriority(int v) { priority_ = v; SetDirty(); }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  std::string DumpState() const override;

 private:
  void SetDirty();
  bool ignore_layout_ = false;
  float min_[2] = {-1, -1};
  float preferred_[2] = {-1, -1};
  float flexible_[2] = {-1, -1};
  int priority_ = 1;
};

// Sizes its own rect to its min or preferred size.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit() const { return fit_[0]; }
  void set_horizontalFit(FitMode v) { fit_[0] = v; SetDirty(); }
  FitMode verticalFit() const { return fit_[1]; }
  void set_verticalFit(FitMode v) { fit_[1] = v; SetDirty(); }
  void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
  void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 private:
  void SetDirty();
  void HandleSelfFittingAlongAxis(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
