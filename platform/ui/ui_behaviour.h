#pragma once
// Base of the UI components: a behaviour that hears about changes of its rectangle and of
// the canvas groups above it.
#include "platform/engine/behaviour.h"

namespace engine {

class UIBehaviour : public MonoBehaviour {
 public:
  // Active in hierarchy and enabled.
  virtual bool IsActive() const { return isActiveAndEnabled(); }
  virtual bool IsDestroyed() const { return !alive(); }

  // The object's rectangle changed size or place in its parent (also through the parent).
  virtual void OnRectTransformDimensionsChange() {}
  // A canvas group on this object or above changed.
  virtual void OnCanvasGroupChanged() {}
  // The object's parent changed.
  virtual void OnUIParentChanged() {}

 protected:
  UIBehaviour() = default;
};

}  // namespace engine
