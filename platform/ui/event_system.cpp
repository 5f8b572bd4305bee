/*
 * Turns the frame's touch or mouse state into pointer, drag, scroll and selection events on UI
 * objects. Update runs Process, which raycasts the enabled root canvases through HitsAt, takes the
 * topmost hit and passes it on to press, hover, scroll and drag handling in that order. Each
 * finger or mouse button has its own PointerEventData, which carries press, drag and hover state
 * from one frame to the next. Enabled systems share one list, and only the last of them processes
 * input. A handler may disable the system in mid-frame, so the code checks current() again after
 * sending events. PointerSimulator drives the same path by setting input and running frames.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/engine/execution_order.h"
#include "platform/engine/input.h"
#include "platform/engine/player_loop.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine {

// --- BaseEventData ---

Ref<GameObject> BaseEventData::selectedObject() const {
  // Without an event system the answer is an empty reference.
  return event_system_ ? event_system_->currentSelectedGameObject() : Ref<GameObject>();
}

// Passes this event on as the data, so the select and deselect handlers receive the event that
// caused the change. Without an event system nothing happens.
void BaseEventData::set_selectedObject(const Ref<GameObject>& go) {
  if (event_system_) event_system_->SetSelectedGameObject(go, *this);
}

// --- ExecuteEvents ---

namespace {
// The cast is unchecked: an event function that uses P must be executed with a PointerEventData,
// never with a plain BaseEventData.
template <class T>
PointerEventData& P(BaseEventData& d) {
  return static_cast<PointerEventData&>(d);
}
}  // namespace

// Each of these constants ties a handler interface to the method it calls, so the generic Execute
// functions need no knowledge of single events.
const ExecuteEvents::EventFunction<IPointerEnterHandler> ExecuteEvents::pointerEnterHandler{
    [](IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(P<void>(d)); }};
const ExecuteEvents::EventFunction<IPointerExitHandler> ExecuteEvents::pointerExitHandler{
    [](IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(P<void>(d)); }};
const ExecuteEvents::EventFunction<IPointerDownHandler> ExecuteEvents::pointerDownHandler{
    [](IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(P<void>(d)); }};
const ExecuteEvents::EventFunction<IPointerUpHandler> ExecuteEvents::pointerUpHandler{
    [](IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(P<void>(d)); }};
const ExecuteEvents::EventFunction<IPointerClickHandler> ExecuteEvents::pointerClickHandler{
    [](IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(P<void>(d)); }};
const ExecuteEvents::EventFunction<IInitializePotentialDragHandler>
    ExecuteEvents::initializePotentialDrag{
        [](IInitializePotentialDragHandler* h, BaseEventData& d) {
          h->OnInitializePotentialDrag(P<void>(d));
        }};
const ExecuteEvents::EventFunction<IBeginDragHandler> ExecuteEvents::beginDragHandler{
    [](IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(P<void>(d)); }};
const ExecuteEvents::EventFunction<IDragHandler> ExecuteEvents::dragHandler{
    [](IDragHandler* h, BaseEventData& d) { h->OnDrag(P<void>(d)); }};
const ExecuteEvents::EventFunction<IEndDragHandler> ExecuteEvents::endDragHandler{
    [](IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(P<void>(d)); }};
const ExecuteEvents::EventFunction<IDropHandler> ExecuteEvents::dropHandler{
    [](IDropHandler* h, BaseEventData& d) { h->OnDrop(P<void>(d)); }};
const ExecuteEvents::EventFunction<IScrollHandler> ExecuteEvents::scrollHandler{
    [](IScrollHandler* h, BaseEventData& d) { h->OnScroll(P<void>(d)); }};
// Select and deselect pass the data on uncast, because SetSelectedGameObject(go) sends them with a
// plain BaseEventData.
const ExecuteEvents::EventFunction<ISelectHandler> ExecuteEvents::selectHandler{
    [](ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); }};
const ExecuteEvents::EventFunction<IDeselectHandler> ExecuteEvents::deselectHandler{
    [](IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); }};

// A Behaviour receives events only while active and enabled. Other components have no such state
// to ask for here and are always sent to.
bool ExecuteEvents::ShouldSend(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
  return true;
}

// Keeps an exception of one handler from ending the event processing around it: it is logged
// against the component and the caller carries on. Only types derived from std::exception are
// caught.
void ExecuteEvents::Guard(Component* c, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Debug::LogException(e, c);
  }
}

// --- raycast ---

namespace {

// One graphic under the point, with the sort keys that RaycastResult does not carry. The canvas
// pointer is used only while the raycast runs.
struct Hit {
  RaycastResult result;
  Canvas* sorting;   // the canvas the graphic is sorted with
  int canvas_order;  // that canvas's place among those of one sorting order (later on top)
};

// Depth-first over a root canvas: every active graphic gets the next depth. The walk enters
// only active objects, so below the root an object is active when it is active itself.
void CollectGraphics(Transform* t, Canvas* sorting, int& depth,
                     std::vector<std::pair<Graphic*, std::pair<Canvas*, int>>>& out,
                     bool parent_active = false) {
  GameObject* go = t->game_object();
  // The root has to ask for its whole parent chain; below it the parents are known to be active,
  // so the object's own flag is enough.
  if (parent_active ? !go->activeSelf() : !go->activeInHierarchy()) return;
  // The first live canvas of the object, as GetComponent<Canvas> finds it.
  for (Component* comp : go->components()) {
    if (Canvas* c = comp->AsCanvas(); c && c->alive()) {
      // `sorting` is passed by value, so an overriding canvas changes the sorting of its own
      // subtree and not that of its siblings.
      if (c->enabled() && c->overrideSorting()) sorting = c;
      break;
    }
  }
  for (Component* comp : go->components()) {
    Graphic* g = comp->AsGraphic();
    if (!g || !g->alive() || !g->enabled()) continue;
    // An object's graphics are numbered before its children, so children lie over their parent and
    // later siblings over earlier ones. With a root graphic, child A holding A1, and child B, the
    // depths are 0, 1, 2 and 3. Disabled graphics take no number.
    const int d = depth++;
    g->set_depth_for_rebuild(d);
    out.push_back({g, {sorting, d}});
  }
  for (int i = 0; i < t->childCount(); ++i) CollectGraphics(t->child_at(i), sorting, depth, out, true);
}

// The raycast's working lists, kept so a raycast allocates nothing once they have their room.
struct RaycastLists {
  std::vector<Hit> hits;
  std::vector<Ref<Canvas>> canvases;
  std::vector<std::pair<Graphic*, std::pair<Canvas*, int>>> graphics;
  // The range is kept as offsets rather than pointers, since `places` may reallocate while further
  // canvases are appended.
  struct Placed {
    Canvas* canvas;
    size_t begin, end;  // in places
  };
  std::vector<Placed> placed;
  std::vector<int> places;
};

// Numbers each hit's sorting canvas by its place in the hierarchy, as the canvases are drawn.
void RankSortingCanvases(RaycastLists& lists) {
  lists.placed.clear();
  lists.places.clear();
  for (const Hit& h : lists.hits) {
    bool known = false;
    // Many hits share a few canvases, so each canvas has its place worked out once, however many
    // hits it has.
    for (const auto& p : lists.placed) known = known || p.canvas == h.sorting;
    if (known) continue;
    const size_t begin = lists.places.size();
    h.sorting->AppendHierarchyPlace(lists.places);
    lists.placed.push_back({h.sorting, begin, lists.places.size()});
  }
  const std::vector<int>& places = lists.places;
  // Comparing element by element puts a canvas before those below it, since a prefix sorts first.
  // Places {0,2}, {0,2,1} and {0,3} get ranks 0, 1 and 2, so the last is on top.
  std::sort(lists.placed.begin(), lists.placed.end(), [&places](const auto& a, const auto& b) {
    return std::lexicographical_compare(places.begin() + static_cast<std::ptrdiff_t>(a.begin),
                                        places.begin() + static_cast<std::ptrdiff_t>(a.end),
                                        places.begin() + static_cast<std::ptrdiff_t>(b.begin),
                                        places.begin() + static_cast<std::ptrdiff_t>(b.end));
  });
  for (Hit& h : lists.hits) {
    for (size_t i = 0; i < lists.placed.size(); ++i) {
      if (lists.placed[i].canvas == h.sorting) h.canvas_order = static_cast<int>(i);
    }
  }
}

// Fills `out` with the graphics under the position, topmost first, replacing what it held. The
// working lists are shared by all calls, so one raycast must finish before another begins.
void Raycast(const Vector2& position, std::vector<RaycastResult>& out) {
  static RaycastLists* lists = new RaycastLists;  // outlives objects freed at exit
  std::vector<Hit>& hits = lists->hits;
  hits.clear();
  std::vector<Ref<Canvas>>& canvases = lists->canvases;
  Canvas::EnabledCanvases(canvases);
  std::vector<std::pair<Graphic*, std::pair<Canvas*, int>>>& graphics = lists->graphics;
  for (const auto& canvas : canvases) {
    // Nested canvases are skipped because the walk from their root already reaches their graphics;
    // taking them here too would list those graphics twice.
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    int depth = 0;
    graphics.clear();
    CollectGraphics(canvas->transform().get(), canvas.get(), depth, graphics);
    for (auto& [g, where] : graphics) {
      // This test comes after the walk, so graphics that are no raycast target still take up a
      // depth number.
      if (!g->raycastTarget()) continue;
      auto renderer = g->canvasRenderer();
      if (renderer && renderer->cull()) continue;
      // The rectangle read in place: every target graphic is tested every frame.
      const RectTransform* rt = g->game_object()->transform_ptr()->AsRectTransform();
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, position, nullptr))
        continue;
      // The graphic has its own say after the rectangle test. The facing test that follows also
      // drops edge-on graphics: turned 60 degrees about y the dot product is 0.5 and it can be
      // hit, at 180 degrees it is -1 and it cannot.
      if (!g->Raycast(position, nullptr)) continue;
      // Graphics turned away from the screen are not hit.
      if (Vector3::Dot(Vector3::forward(), rt->rotation() * Vector3::forward()) <= 0.0f) continue;
      Hit h;
      h.result.gameObject = g->gameObject();
      h.result.module = canvas;
      h.result.depth = where.second;
      h.result.sortingLayer = where.first->sortingLayerID();
      h.result.sortingOrder = where.first->sortingOrder();
      h.result.screenPosition = position;
      // Screen x and y are used directly as world x and y, which holds for a driven overlay
      // canvas; only z comes from the graphic.
      h.result.worldPosition = Vector3(position.x, position.y, rt->position().z);
      h.result.worldNormal = rt->rotation() * Vector3::back();
      h.result.distance = 0.0f;
      h.sorting = where.first;
      // A placeholder until RankSortingCanvases runs, which needs the full list of hits.
      h.canvas_order = 0;
      hits.push_back(h);
    }
  }
  // Must come before the sort, whose comparison reads canvas_order.
  RankSortingCanvases(*lists);
  // Higher values come first, key by key: layer, sorting order, canvas place, depth. A graphic
  // with order 5 and depth 0 thus beats one with order 0 and depth 40. Depth restarts at 0 in each
  // root canvas, so it decides only within one sorting canvas.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.result.sortingLayer != b.result.sortingLayer)
      return a.result.sortingLayer > b.result.sortingLayer;
    if (a.result.sortingOrder != b.result.sortingOrder)
      return a.result.sortingOrder > b.result.sortingOrder;
    if (a.canvas_order != b.canvas_order) return a.canvas_order > b.canvas_order;
    return a.result.depth > b.result.depth;
  });
  out.clear();
  out.reserve(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    hits[i].result.index = static_cast<float>(i);
    out.push_back(hits[i].result);
  }
  // Clearing drops the references to canvases and objects between raycasts but keeps the vectors'
  // capacity.
  hits.clear();
  canvases.clear();
  graphics.clear();
}

std::vector<RaycastResult> Raycast(const Vector2& position) {
  std::vector<RaycastResult> out;
  Raycast(position, out);
  return out;
}

// The enabled systems in the order they were enabled; the last one is current.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

}  // namespace

// --- EventSystem ---

Ref<EventSystem> EventSystem::current() {
  // Empty references are pruned first, so the last entry is a live one. If A and then B are
  // enabled, B is current; disabling B hands over to A.
  auto& s = Systems();
  std::erase_if(s, [](const Ref<EventSystem>& e) { return !e; });
  return s.empty() ? Ref<EventSystem>() : s.back();
}

EventSystem::EventSystem() {
  // The pointer's events of a frame come before every other behaviour's Update.
  static const bool ordered = (ExecutionOrder::Set<EventSystem>(kExecutionOrder), true);
  (void)ordered;
}

// Removing an earlier entry first keeps the system listed once and moves it to the end, which
// makes it current.
void EventSystem::OnEnable() {
  auto& s = Systems();
  std::erase_if(s, [this](const Ref<EventSystem>& e) { return !e || e.get() == this; });
  s.emplace_back(this);
}

void EventSystem::OnDisable() {
  // Forgets the kept hits, so the first look after enabling again raycasts afresh.
  hits_kept_ = false;
  auto& s = Systems();
  // The system leaves the list before the events below are sent, so their handlers no longer see
  // it as current, and a running Process notices when it checks.
  std::erase_if(s, [this](const Ref<EventSystem>& e) { return !e || e.get() == this; });
  // Release what the pointers held, so no press or drag outlives the system.
  for (auto& [id, data] : pointers_) {
    if (data->pointerPress)
      ExecuteEvents::Execute(data->pointerPress, *data, ExecuteEvents::pointerUpHandler);
    if (data->pointerDrag && data->dragging)
      ExecuteEvents::Execute(data->pointerDrag, *data, ExecuteEvents::endDragHandler);
    HandlePointerExitAndEnter(*data, nullptr);
  }
  // When a handler disabled the system from inside Process, callers further up still hold
  // references to this data. Moving the unique_ptrs keeps the objects alive at the same address
  // until the outermost Process ends.
  if (processing_ > 0) {
    for (auto& pointer : pointers_) dropped_.push_back(std::move(pointer));
  }
  pointers_.clear();
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& go) {
  BaseEventData data(this);
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& go, BaseEventData& data) {
  // A select or deselect handler that tries to change the selection is refused, which keeps the
  // pair of events below from nesting.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (go ? go->name() : std::string("null")) +
                    " while already selecting an object.");
    return;
  }
  selecting_ = true;
  // Selecting the present selection again sends nothing. Otherwise the old object hears of it
  // while selected_ still names it, and the new one after selected_ has changed.
  if (go != selected_) {
    ExecuteEvents::Execute(selected_, data, ExecuteEvents::deselectHandler);
    selected_ = go;
    ExecuteEvents::Execute(selected_, data, ExecuteEvents::selectHandler);
  }
  selecting_ = false;
}

// Raycasts directly, neither reading nor replacing the hits that HitsAt keeps.
void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
  Raycast(eventData.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastAllAt(const Vector2& screenPosition) {
  return Raycast(screenPosition);
}

// Answers from the hover state of the last processing, without a raycast; an unknown id gives
// false. The left mouse button has id -1, and it is the only mouse button whose hover is updated
// here.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = GetPointerData(pointerId);
  return d && d->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  for (const auto& [id, data] : pointers_) {
    if (id == pointerId) return data.get();
  }
  return nullptr;
}

// Finds the data of a pointer or creates it. Each lives in its own allocation, so the returned
// reference stays valid when pointers_ grows.
PointerEventData& EventSystem::Pointer(int id) {
  for (auto& [pid, data] : pointers_) {
    if (pid == id) return *data;
  }
  pointers_.emplace_back(id, std::make_unique<PointerEventData>(this));
  pointers_.back().second->pointerId = id;
  return *pointers_.back().second;
}

void EventSystem::Update() {
  Process();
}

const std::vector<RaycastResult>& EventSystem::HitsAt(const Vector2& position, int pointerId, bool pressOrRelease) {
  // What lies under a pointer changes only when it moves, presses or releases, or when the
  // interface changes: a frame without any of these raycasts nothing.
  const bool same = hits_kept_ && !pressOrRelease && position.x == hits_at_.x && position.y == hits_at_.y && pointerId == hits_pointer_ &&
                    GameObject::interfaceVersion() == hits_version_ && Screen::width() == hits_width_ &&
                    Screen::height() == hits_height_;
  // The reference returned below is to hits_, so its contents last only until the next raycast
  // made here.
  if (!same) {
    Raycast(position, hits_);
    ++raycasts_;
    hits_at_ = position;
    hits_pointer_ = pointerId;
    // Read after the raycast: what it made (a graphic's renderer) is no change of the interface.
    hits_version_ = GameObject::interfaceVersion();
    hits_width_ = Screen::width();
    hits_height_ = Screen::height();
    hits_kept_ = true;
  }
  return hits_;
}

void EventSystem::Process() {
  // With several systems enabled, just the current one acts, so input is not delivered twice.
  if (current().get() != this) return;
  ++processing_;
  // Runs on every way out of Process, early returns included. Because processing_ is a count, a
  // Process nested inside a handler does not free data that the outer one still uses.
  struct Done {
    EventSystem* system;
    ~Done() {
      if (--system->processing_ == 0) system->dropped_.clear();
    }
  } done{this};
  // While there is any touch, the first one is handled and the mouse is left alone.
  if (Input::touchCount() > 0) {
    const Touch touch = Input::GetTouch(0);
    PointerEventData& data = Pointer(touch.fingerId());
    const Vector2 pos = touch.position();
    const bool pressed = touch.phase() == TouchPhase::Began;
    const bool released =
        touch.phase() == TouchPhase::Ended || touch.phase() == TouchPhase::Canceled;
    // At the start of a touch the stored position belongs to an earlier use of this finger id or
    // is unset, so the difference would be a false jump.
    data.delta = pressed ? Vector2::zero() : pos - data.position;
    data.position = pos;
    data.button = PointerEventData::InputButton::Left;
    data.scrollDelta = Vector2::zero();
    ProcessPointer(data, pressed, released, HitsAt(pos, touch.fingerId(), pressed || released));
    // A lifted finger hovers over nothing. If a handler disabled the system, `data` is still alive
    // in dropped_ at this point.
    if (released) HandlePointerExitAndEnter(data, nullptr);
    return;
  }
  const Vector3 m = Input::mousePosition();
  const Vector2 pos(m.x, m.y);
  // The first frame has no earlier mouse position to measure from, so it reports no movement.
  const Vector2 delta = mouse_seen_ ? pos - last_mouse_ : Vector2::zero();
  last_mouse_ = pos;
  mouse_seen_ = true;
  // One raycast serves the three buttons.
  bool changed = Input::mouseScrollDelta().sqrMagnitude() > 0.0f;
  for (int button = 0; button < 3 && !changed; ++button)
    changed = Input::GetMouseButtonDown(button) || Input::GetMouseButtonUp(button);
  // A scroll counts as a change as well, so wheel events go to what lies under the pointer now
  // rather than to kept hits.
  const std::vector<RaycastResult>& hits = HitsAt(pos, -1, changed);
  for (int button = 0; button < 3; ++button) {
    // A handler switched the system off: the other buttons wait for the next system.
    if (current().get() != this) break;
    // Buttons 0, 1 and 2 use the ids -1, -2 and -3, so each keeps its own press and drag.
    PointerEventData& data = Pointer(-1 - button);
    data.position = pos;
    data.delta = delta;
    data.button = static_cast<PointerEventData::InputButton>(button);
    // The wheel goes with one button only; otherwise a single scroll would be reported three
    // times.
    data.scrollDelta = button == 0 ? Input::mouseScrollDelta() : Vector2::zero();
    ProcessPointer(data, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button), hits);
  }
}

void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released,
                                 const std::vector<RaycastResult>& hits) {
  // The hits are sorted topmost first, so the front one is the target. It is copied before any
  // handler runs.
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
  ProcessPress(data, pressed, released);
  // Disabling the system has already released its pointers; going on would give them a new hover.
  if (current().get() != this) return;
  // Only the left pointer moves the hover state and scrolls.
  if (data.button == PointerEventData::InputButton::Left) {
    ProcessMove(data);
    if (data.IsScrolling()) {
      Ref<GameObject> handler =
          ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject);
      ExecuteEvents::ExecuteHierarchy(handler, data, ExecuteEvents::scrollHandler);
    }
  }
  ProcessDrag(data);
}

// One event for the whole process, created on first use. It fires for a press that finds neither a
// press nor a drag handler.
Event<>& EventSystem::UntakenPress() {
  static Event<> untaken;
  return untaken;
}

// Press and release are separate checks, not alternatives, so a pointer that went down and up
// within one frame gets both.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    // Set anew for each press, before initializePotentialDrag is sent, so a handler of that event
    // can switch the threshold off for this drag.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // A press on something else than the selection deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_)
      SetSelectedGameObject(nullptr, data);
    // ProcessMove runs only later in the frame, so the hover is brought up to date here and an
    // object gets its enter before its down.
    if (data.button == PointerEventData::InputButton::Left && data.pointerEnter != over) {
      HandlePointerExitAndEnter(data, over);
    }
    Ref<GameObject> press =
        ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::pointerDownHandler);
    // An object that handles clicks but not pointer-down still becomes the pressed object; without
    // this it could never be clicked.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    // Counts quick presses on the same object, measured from press to press. Presses at 1.00, 1.25
    // and 1.60 seconds give counts 1, 2 and 1, since the last gap of 0.35 is too long.
    if (press && press == data.lastPress) {
      if (now - data.clickTime < 0.3f)
        ++data.clickCount;
      else
        data.clickCount = 1;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = press;
    data.rawPointerPress = over;
    // The drag target is looked up separately from the press target, so a press on a button can
    // turn into a drag of something that contains it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
      ExecuteEvents::Execute(data.pointerDrag, data, ExecuteEvents::initializePotentialDrag);
    if (!press && !data.pointerDrag) UntakenPress().Invoke();
  }
  if (released) {
    ExecuteEvents::Execute(data.pointerPress, data, ExecuteEvents::pointerUpHandler);
    Ref<GameObject> up_handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The press ends before its click runs: a click that switches the system off releases
    // nothing twice.
    const Ref<GameObject> press = data.pointerPress;
    // A click needs the release to lead to the same click handler as the press, so letting go
    // elsewhere cancels it.
    const bool click = press && press == up_handler && data.eligibleForClick;
    data.eligibleForClick = false;
    if (press) data.lastPress = press;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (click) {
      // A click takes the place of a drop. An object that is both pressed and dragged keeps its
      // eligibility, so releasing over it clicks; its end-drag is still sent below.
      ExecuteEvents::Execute(press, data, ExecuteEvents::pointerClickHandler);
    } else if (data.pointerDrag && data.dragging) {
      ExecuteEvents::ExecuteHierarchy(over, data, ExecuteEvents::dropHandler);
    }
    // Switched off by the click: the pointer was let go with the system.
    if (current().get() != this) return;
    // Comes after the drop, so the drop target acts while the drag is still marked as running.
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute(data.pointerDrag, data, ExecuteEvents::endDragHandler);
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (data.button == PointerEventData::InputButton::Left && over != data.pointerEnter) {
      HandlePointerExitAndEnter(data, nullptr);
      HandlePointerExitAndEnter(data, over);
    }
  }
}

void EventSystem::ProcessMove(PointerEventData& data) {
  // Hover follows the pointer unless a press holds it (touch: only while down).
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag) return;
  // A pointer held still sends no drag events, even in the middle of a drag.
  if (!data.IsPointerMoving()) return;
  if (!data.dragging) {
    // Squared lengths are compared, which saves a root. With a threshold of 10, a press at
    // (100,100) moved to (106,108) gives 36 + 64 = 100 and starts the drag, the limit itself
    // included. The same frame then also sends the first drag event.
    const float threshold = static_cast<float>(drag_threshold_);
    if (!data.useDragThreshold ||
        (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute(data.pointerDrag, data, ExecuteEvents::beginDragHandler);
      data.dragging = true;
    }
  }
  if (data.dragging) {
    // When another object takes the drag, the pressed one is released at once and the click is
    // called off. If both are the same object, the press stays and may still end in a click.
    if (data.pointerPress != data.pointerDrag) {
      ExecuteEvents::Execute(data.pointerPress, data, ExecuteEvents::pointerUpHandler);
      data.eligibleForClick = false;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag, data, ExecuteEvents::dragHandler);
  }
}

// Moves the hover from the present object to newEnter; null leaves everything. Ancestors count as
// hovered too, and `hovered` lists those that still have to get an exit.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data,
                                            const Ref<GameObject>& newEnter) {
  if (!newEnter || !data.pointerEnter) {
    // Leaving everything: exit from every hovered object.
    const auto hovered = data.hovered;
    for (const auto& h : hovered)
      ExecuteEvents::Execute(h, data, ExecuteEvents::pointerExitHandler);
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter == newEnter && newEnter) return;
  // The deepest object both chains share.
  Transform* common = nullptr;
  if (data.pointerEnter && newEnter) {
    // Climbs from the new object until an ancestor of the old one is met. Going from Panel/A to
    // Panel/B finds Panel, so only A exits and only B enters. With no shared ancestor both chains
    // are walked up to their roots.
    for (Transform* t = newEnter->transform_ptr(); t && !common; t = t->parent_ptr()) {
      for (Transform* o = data.pointerEnter->transform_ptr(); o; o = o->parent_ptr()) {
        if (o == t) {
          common = t;
          break;
        }
      }
    }
  }
  if (data.pointerEnter) {
    for (Transform* t = data.pointerEnter->transform_ptr(); t && t != common; t = t->parent_ptr()) {
      Ref<GameObject> go(t->game_object());
      ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
      // The object is taken off the list once it has had its exit, so a later full exit does not
      // send it a second one.
      std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return !h || h == go; });
    }
  }
  // Set before the enter events, so their handlers already see the new target.
  data.pointerEnter = newEnter;
  if (newEnter) {
    // Enter events run from the deepest object upwards, as the exits do.
    for (Transform* t = newEnter->transform_ptr(); t && t != common; t = t->parent_ptr()) {
      Ref<GameObject> go(t->game_object());
      ExecuteEvents::Execute(go, data, ExecuteEvents::pointerEnterHandler);
      data.hovered.push_back(go);
    }
  }
}

// --- PointerSimulator ---

namespace {
// Runs the caller's frame function if one is given, otherwise a whole player loop frame. Input
// must be set before this so that the frame sees it.
void Step(const PointerSimulator::FrameFn& frame) {
  if (frame)
    frame();
  else
    PlayerLoop::RunFrame();
}
}  // namespace

void PointerSimulator::MoveTo(const Vector2& p, const FrameFn& frame) {
  InputDriver::SetMousePosition(p.x, p.y);
  Step(frame);
}

// Position and button change in the same frame, so no hover-only frame comes before the press.
void PointerSimulator::Press(const Vector2& p, const FrameFn& frame) {
  InputDriver::SetMousePosition(p.x, p.y);
  InputDriver::SetMouseButton(0, true);
  Step(frame);
}

void PointerSimulator::Release(const FrameFn& frame) {
  InputDriver::SetMouseButton(0, false);
  Step(frame);
}

// Takes two frames, one for the press and one for the release.
void PointerSimulator::Click(const Vector2& p, const FrameFn& frame) {
  Press(p, frame);
  Release(frame);
}

// Runs steps + 2 frames: press, moves, release. From (0,0) to (100,0) in 4 steps the pointer
// visits x = 25, 50, 75 and 100; the last step has t = 1, so the release happens at `to`. Fewer
// than one step counts as one.
void PointerSimulator::Drag(const Vector2& from, const Vector2& to, int steps,
                            const FrameFn& frame) {
  if (steps < 1) steps = 1;
  Press(from, frame);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    MoveTo(Vector2::LerpUnclamped(from, to, t), frame);
  }
  Release(frame);
}

// Uses the centre of the rect, not the pivot: a 100 by 20 rect with its pivot in the lower-left
// corner gives the local point (50,10). For a null object or one without a RectTransform it
// returns false and leaves screenPoint unchanged.
bool PointerSimulator::ScreenPointOf(const Ref<GameObject>& go, Vector2& screenPoint) {
  auto rt = go ? RefCast<RectTransform>(go->transform()) : Ref<RectTransform>();
  if (!rt) return false;
  const Vector3 centre =
      rt->TransformPoint(Vector3(rt->rect().center().x, rt->rect().center().y, 0));
  screenPoint = RectTransformUtility::WorldToScreenPoint(nullptr, centre);
  return true;
}

// True means that a click was made at the object's centre, not that the object received it:
// whatever lies on top there is hit.
bool PointerSimulator::ClickObject(const Ref<GameObject>& go, const FrameFn& frame) {
  Vector2 p;
  if (!ScreenPointOf(go, p)) return false;
  Click(p, frame);
  return true;
}

}  // namespace engine
