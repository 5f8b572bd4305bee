#pragma once
// The simple alert drawn inside the game's own interface: the same model as the native alert
// (title, message, up to three named buttons in order, an optional close handler) shown by one
// long-lived host that keeps a single view and reuses it for every showing.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device/native_dialog.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace riposte {

// The pop-up's drawing: a root object, the two texts and the button slots, set up by its prefab.
class CanvasPopupView : public engine::MonoBehaviour {
 public:
  using Handler = NativeDialog::ButtonHandler;
  using ButtonList = NativeDialog::ButtonList;

  struct Slot {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
  };

  const char* TypeName() const override { return "CanvasPopupView"; }

  // Set in the prefab.
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> message;
  std::vector<Slot> slots;

  // Shown flag off, root and every slot inactive.
  void Hide();
  // Shown flag on, root active.
  void Show();
  bool IsShown() const { return shown_; }

  // The three setters do nothing while the view is shown.
  void SetTitle(const std::string& text);
  void SetMessage(const std::string& text);
  // The i-th entry takes the i-th slot (entries beyond the slots are not drawn). A press
  // clears every slot's listeners, hides the view, then runs the entry's handler, so a
  // handler may show the next pop-up.
  void SetButtons(const ButtonList& buttons, Handler closeHandler);

  // For the pop-up's close control: without a stored close handler nothing happens; with one
  // the view hides and the handler runs once (forgotten before it runs).
  void Close();
  bool HasCloseHandler() const { return static_cast<bool>(close_handler_); }

  // The prefab the host loads: root panel, title, message and three slots.
  static constexpr const char* kPrefabPath = "ui/canvas_popup";
  static void RegisterPrefab();

 private:
  void ClearSlotListeners();

  Handler close_handler_;
  bool shown_ = false;
};

class CanvasPopup : public engine::MonoBehaviour {
 public:
  using Handler = CanvasPopupView::Handler;
  using ButtonList = CanvasPopupView::ButtonList;

  const char* TypeName() const override { return "CanvasPopup"; }

  // Kept across scene loads.
  void Awake() override;
  // Loads the view from its prefab (once) and hides it.
  void Start() override;

  // Hide, then set title, message and buttons, then show. Loads the view first when the host
  // has not started yet; without the prefab nothing is shown (an error is logged once).
  void Show(const std::string& title, const std::string& message, const ButtonList& buttons,
            Handler closeHandler);

  // Null until loaded, or when the prefab is missing.
  engine::Ref<CanvasPopupView> view() const { return view_; }

 private:
  bool EnsureView();

  engine::Ref<CanvasPopupView> view_;
  bool load_tried_ = false;
};

}  // namespace riposte
