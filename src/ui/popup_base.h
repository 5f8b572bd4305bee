#pragma once
// The base of the interface's popups and panels: one way to be shown and hidden (the object's
// own active flag), four hooks, a registry of the live popups searched by object name or type,
// a clone helper, and two class-wide events raised at the end of the frame of a show or hide.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"

namespace riposte {

class PopupBase : public engine::MonoBehaviour {
 public:
  using PopupEvent = engine::Event<const engine::Ref<PopupBase>&>;

  PopupBase() = default;

  // Activate, take the sibling index, first-show hook once, shown hook, then Shown at the end
  // of the frame (to the handlers there were at the call).
  void Show();
  // Deactivate, hidden hook, then Hidden at the end of the frame.
  void Hide();
  // The object's own active flag.
  bool IsShown() const;
  // Under the current view of the screens (placement kept), then Show.
  void ShowInActiveView();
  engine::Ref<engine::RectTransform> RectTransform() const;
  bool IsReleased() const { return released_; }
  int siblingIndex() const { return sibling_index_; }
  void set_siblingIndex(int v) { sibling_index_ = v; }
  bool firstShowDone() const { return first_show_done_; }

  // A copy of the template's object under the parent (placement kept, scale one, inactive,
  // the template's name); shown when asked. Null for a missing template.
  static engine::Ref<PopupBase> CloneUnder(const engine::Ref<PopupBase>& popupTemplate,
                                           engine::Transform* parent, bool show);
  // The first live popup, in waking order, whose object has exactly this name.
  static engine::Ref<PopupBase> FindByName(const std::string& name);
  // The first live popup of type T, in waking order.
  template <class T>
  static engine::Ref<T> Find() {
    for (const auto& popup : Registry()) {
      if (auto typed = engine::RefCast<T>(popup)) return typed;
    }
    return nullptr;
  }
  // Hides every shown popup of the registry.
  static void HideAll();
  static PopupEvent& Shown();
  static PopupEvent& Hidden();
  static const std::vector<engine::Ref<PopupBase>>& Registry();

  void Awake() override;
  void OnDestroy() override;

  static void ClearForTests();

 protected:
  virtual void OnFirstShow() {}
  virtual void OnRelease() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}

 private:
  static std::vector<engine::Ref<PopupBase>>& MutableRegistry();
  static engine::Routine EventAtEndOfFrame(PopupEvent event, engine::Ref<PopupBase> popup);

  int sibling_index_ = 0;
  bool first_show_done_ = false;
  bool released_ = false;
};

}  // namespace riposte
