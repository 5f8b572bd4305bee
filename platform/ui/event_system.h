#pragma once
// The event system: pointer events from the engine's input, raycasts against the UI's
// graphics, and delivery of the events to handler components.
//
// Each frame (EventSystem::Update, which runs before other behaviours) the pointer is read
// from Input: the first touch when there is one, else the mouse with its three buttons.
// The pointer is raycast (RaycastAll: every raycast-target graphic under it, top-most
// first), then enter/exit, down, up, click, initialize-potential-drag, begin-drag, drag,
// end-drag and scroll go to the handlers, as docs/engine.md ("UI events") describes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class Camera;
class Canvas;
class EventSystem;

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr) : event_system_(eventSystem) {}
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  EventSystem* eventSystem() const { return event_system_; }
  Ref<GameObject> selectedObject() const;
  void set_selectedObject(const Ref<GameObject>& go);

 private:
  EventSystem* event_system_;
  bool used_ = false;
};

struct RaycastResult {
  Ref<GameObject> gameObject;
  // The canvas whose raycast found it.
  Ref<Canvas> module;
  float distance = 0.0f;
  float index = 0.0f;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition = Vector3::zero();
  Vector3 worldNormal = Vector3::zero();
  Vector2 screenPosition = Vector2::zero();
  bool isValid() const { return gameObject != nullptr; }
  void Clear() { *this = RaycastResult(); }
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

  explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

  Ref<GameObject> pointerEnter;
  // The object that took the press (down handler, else click handler).
  Ref<GameObject> pointerPress;
  Ref<GameObject> lastPress;
  // The object under the pointer at the press, handler or not.
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  int pointerId = -1;
  Vector2 position = Vector2::zero();
  Vector2 delta = Vector2::zero();
  Vector2 pressPosition = Vector2::zero();
  // Unscaled time of the last click.
  float clickTime = 0.0f;
  int clickCount = 0;
  Vector2 scrollDelta = Vector2::zero();
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
  const Camera* enterEventCamera() const { return nullptr; }
  const Camera* pressEventCamera() const { return nullptr; }
  Ref<GameObject> pointerCurrentRaycastObject() const { return pointerCurrentRaycast.gameObject; }
};

// --- handler interfaces ---
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};

class ExecuteEvents {
 public:
  // One kind of event: which handler interface, and how to call it.
  template <class T>
  struct EventFunction {
    using Handler = T;
    void (*call)(T* handler, BaseEventData& data);
  };

  static const EventFunction<IPointerEnterHandler> pointerEnterHandler;
  static const EventFunction<IPointerExitHandler> pointerExitHandler;
  static const EventFunction<IPointerDownHandler> pointerDownHandler;
  static const EventFunction<IPointerUpHandler> pointerUpHandler;
  static const EventFunction<IPointerClickHandler> pointerClickHandler;
  static const EventFunction<IInitializePotentialDragHandler> initializePotentialDrag;
  static const EventFunction<IBeginDragHandler> beginDragHandler;
  static const EventFunction<IDragHandler> dragHandler;
  static const EventFunction<IEndDragHandler> endDragHandler;
  static const EventFunction<IDropHandler> dropHandler;
  static const EventFunction<IScrollHandler> scrollHandler;
  static const EventFunction<ISelectHandler> selectHandler;
  static const EventFunction<IDeselectHandler> deselectHandler;

  // Calls every handler of type T on the object (components in order; behaviours only when
  // active and enabled). Exceptions are logged and the next handler runs. True when some
  // handler ran.
  template <class T>
  static bool Execute(const Ref<GameObject>& target, BaseEventData& data,
                      const EventFunction<T>& fn);
  // Execute on the object, then on its parents, until one handles it; answers that object.
  template <class T>
  static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, BaseEventData& data,
                                          const EventFunction<T>& fn);
  // The object itself or the nearest parent with a handler of type T.
  template <class T>
  static Ref<GameObject> GetEventHandler(const Ref<GameObject>& root);
  template <class T>
  static bool CanHandleEvent(const Ref<GameObject>& go);

 private:
  template <class T>
  static std::vector<T*> Handlers(GameObject* go);
  static bool ShouldSend(Component* c);
  static void Guard(Component* c, const std::function<void()>& call);
};

class EventSystem : public UIBehaviour {
 public:
  // Runs before behaviours of the default order 0.
  static constexpr int kExecutionOrder = -1000;
  EventSystem();

  // The most recently enabled event system that is still enabled.
  static Ref<EventSystem> current();

  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  Ref<GameObject> firstSelectedGameObject() const { return first_selected_; }
  void set_firstSelectedGameObject(const Ref<GameObject>& go) { first_selected_ = go; }
  // Deselect to the old object, select to the new one.
  void SetSelectedGameObject(const Ref<GameObject>& go);
  void SetSelectedGameObject(const Ref<GameObject>& go, BaseEventData& data);
  bool alreadySelecting() const { return selecting_; }
  int pixelDragThreshold() const { return drag_threshold_; }
  void set_pixelDragThreshold(int v) { drag_threshold_ = v; }
  bool sendNavigationEvents() const { return send_navigation_; }
  void set_sendNavigationEvents(bool v) { send_navigation_ = v; }

  // Every raycast-target graphic under the pointer position, top-most first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  static std::vector<RaycastResult> RaycastAllAt(const Vector2& screenPosition);
  // Whether the mouse pointer (or the given pointer) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // Raised at a press that no object under the pointer takes (no press, click or drag
  // handler), after the press was sent; for every event system. Main thread.
  static Event<>& UntakenPress();

  // Reads the pointer from Input and sends this frame's events. Update calls it.
  void Process();
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // The live pointer records (mouse buttons -1, -2, -3; touches by finger id).
  const PointerEventData* GetPointerData(int pointerId) const;
  // How many raycasts the frames of this system have made.
  std::uint64_t raycasts() const { return raycasts_; }

 private:
  struct PointerState;
  void ProcessPointer(PointerEventData& data, bool pressed, bool released,
                      const std::vector<RaycastResult>& hits);
  void ProcessPress(PointerEventData& data, bool pressed, bool released);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, const Ref<GameObject>& newEnter);
  PointerEventData& Pointer(int id);
  // Every raycast-target graphic under the pointer, top-most first: the last raycast's while the
  // pointer stayed, pressed and released nothing and the interface did not change.
  const std::vector<RaycastResult>& HitsAt(const Vector2& position, int pointerId, bool pressOrRelease);

  Ref<GameObject> selected_;
  Ref<GameObject> first_selected_;
  bool selecting_ = false;
  int drag_threshold_ = 10;
  bool send_navigation_ = true;
  std::vector<std::pair<int, std::unique_ptr<PointerEventData>>> pointers_;
  // Pointers dropped while an event of this system was being handled (a handler that switched
  // the system off): the dispatch still holds them until it returns.
  std::vector<std::pair<int, std::unique_ptr<PointerEventData>>> dropped_;
  int processing_ = 0;
  Vector2 last_mouse_ = Vector2::zero();
  bool mouse_seen_ = false;
  std::vector<RaycastResult> hits_;
  Vector2 hits_at_ = Vector2::zero();
  int hits_pointer_ = 0;
  std::uint64_t hits_version_ = 0;
  int hits_width_ = -1;
  int hits_height_ = -1;
  bool hits_kept_ = false;
  std::uint64_t raycasts_ = 0;
};

// Drives the pointer for tests and the runner through the engine's input: each step sets
// the mouse state and runs one frame with `frame` (default: PlayerLoop::RunFrame).
class PointerSimulator {
 public:
  using FrameFn = std::function<void()>;
  static void MoveTo(const Vector2& screenPoint, const FrameFn& frame = {});
  static void Press(const Vector2& screenPoint, const FrameFn& frame = {});
  static void Release(const FrameFn& frame = {});
  // Press and release at the point (two frames).
  static void Click(const Vector2& screenPoint, const FrameFn& frame = {});
  // Press at `from`, move to `to` in `steps` frames, release there.
  static void Drag(const Vector2& from, const Vector2& to, int steps = 4,
                   const FrameFn& frame = {});
  // The screen point at the centre of the object's rect (false without a RectTransform).
  static bool ScreenPointOf(const Ref<GameObject>& go, Vector2& screenPoint);
  // Click at the object's centre; false when it has no rect.
  static bool ClickObject(const Ref<GameObject>& go, const FrameFn& frame = {});
};

// --- templates ---

template <class T>
std::vector<T*> ExecuteEvents::Handlers(GameObject* go) {
  std::vector<T*> out;
  if (!go || !go->alive() || !go->activeInHierarchy()) return out;
  for (Component* c : go->components()) {
    if (!c || !c->alive()) continue;
    if (auto* h = dynamic_cast<T*>(c); h && ShouldSend(c)) out.push_back(h);
  }
  return out;
}

template <class T>
bool ExecuteEvents::Execute(const Ref<GameObject>& target, BaseEventData& data,
                            const EventFunction<T>& fn) {
  GameObject* go = target.get();
  const std::vector<T*> handlers = Handlers<T>(go);
  for (T* h : handlers) {
    auto* c = dynamic_cast<Component*>(h);
    if (!c || !c->alive()) continue;
    Guard(c, [&] { fn.call(h, data); });
  }
  return !handlers.empty();
}

template <class T>
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& root, BaseEventData& data,
                                                const EventFunction<T>& fn) {
  for (Transform* t = root ? root->transform_ptr() : nullptr; t; t = t->parent_ptr()) {
    Ref<GameObject> go(t->game_object());
    if (Execute(go, data, fn)) return go;
  }
  return nullptr;
}

template <class T>
Ref<GameObject> ExecuteEvents::GetEventHandler(const Ref<GameObject>& root) {
  for (Transform* t = root ? root->transform_ptr() : nullptr; t; t = t->parent_ptr()) {
    if (!Handlers<T>(t->game_object()).empty()) return Ref<GameObject>(t->game_object());
  }
  return nullptr;
}

template <class T>
bool ExecuteEvents::CanHandleEvent(const Ref<GameObject>& go) {
  return !Handlers<T>(go.get()).empty();
}

}  // namespace engine
