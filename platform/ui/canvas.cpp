/*
 * Fits root canvases to the screen, combines the alpha and interactability of nested groups, holds
 * renderer meshes and materials, and rebuilds dirty interface elements in batches. Elements
 * register in a layout or a graphics list together with their owner's liveness token, so a pass
 * can skip those whose owner has died. PerformLayout drives the root rects, drains the layout list
 * from shallow to deep and then runs the clippers; PerformGraphics walks the graphics list once.
 * Both are hooked into the frame by InstallFramePhases, on the first enabled canvas or the first
 * use of the registry.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/engine/debug.h"
#include "platform/engine/frame_phases.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pass_list.h"
#include "platform/engine/screen.h"
#include "platform/engine/test_resets.h"
#include "platform/engine/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace engine {

// --- Canvas ---

void Canvas::set_renderMode(RenderMode mode) {
  render_mode_ = mode;
  GameObject::MarkInterfaceChanged();
  // Does nothing for WorldSpace, so a canvas switched to it keeps the size and place it was last
  // driven to.
  DriveRootRect();
}

void Canvas::set_scaleFactor(float factor) {
  // Written as a negation so that NaN is turned away too; DriveRootRect divides by this value.
  if (!(factor > 0.0f)) return;  // the engine ignores a zero or negative scale
  scale_factor_ = factor;
  DriveRootRect();
}

bool Canvas::isRootCanvas() const {
  const Transform* t = transform().get();
  for (const Transform* p = t ? t->parent_ptr() : nullptr; p; p = p->parent_ptr()) {
    // Only an enabled canvas above makes this one nested; a disabled one is passed over.
    if (auto c = p->game_object()->GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

Ref<Canvas> Canvas::rootCanvas() const {
  Ref<Canvas> root(const_cast<Canvas*>(this));
  const Transform* t = transform().get();
  for (const Transform* p = t ? t->parent_ptr() : nullptr; p; p = p->parent_ptr()) {
    // The walk goes on to the top, so the outermost enabled canvas wins. With none above, the
    // result is this canvas, even if it is disabled itself.
    if (auto c = p->game_object()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return root;
}

Rect Canvas::pixelRect() const {
  if (render_mode_ != RenderMode::WorldSpace && isRootCanvas())
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  auto rt = RefCast<RectTransform>(transform());
  if (!rt) return Rect();
  const Rect r = rt->rect();
  // A nested or world-space canvas is measured by its own rect: 400 x 300 units at scale 2 give
  // 800 x 600 pixels.
  return Rect(0, 0, r.width * scale_factor_, r.height * scale_factor_);
}

void Canvas::DriveRootRect() {
  if (render_mode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  GameObject* go = game_object();
  if (!go) return;
  auto rt = RefCast<RectTransform>(transform());
  if (!rt) rt = go->AddComponent<RectTransform>();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // With both anchors on one point, sizeDelta is the size itself and not a difference from the
  // parent's size.
  rt->set_anchorMin(Vector2::zero());
  rt->set_anchorMax(Vector2::zero());
  rt->set_pivot(Vector2(0.5f, 0.5f));
  // Size and scale cancel out: a 1920 x 1080 screen at scale 2 gives a rect of 960 x 540 units,
  // which the local scale of 2 brings back to the full screen.
  rt->set_sizeDelta(Vector2(w / scale_factor_, h / scale_factor_));
  // Driven every frame by the scaler: values that stand are not set again, so the root moves (and
  // marks its layout and what a pointer hits as changed) only when the screen or scale does.
  const Vector3 scale(scale_factor_, scale_factor_, scale_factor_);
  if (!rt->localScale().Equals(scale)) rt->set_localScale(scale);
  if (!rt->localRotation().Equals(Quaternion::identity())) rt->set_localRotation(Quaternion::identity());
  // The pivot is in the middle, so placing it at the screen's centre makes the rect span from (0,
  // 0) to (w, h).
  const Vector3 centre(w * 0.5f, h * 0.5f, 0.0f);
  if (!rt->position().Equals(centre)) rt->set_position(centre);
}

namespace {
// Kept on enable, disable and destroy so the frame walks canvases, not every live object.
detail::PassList<Canvas>& Enabled() {
  static auto* list = new detail::PassList<Canvas>;  // outlives objects freed at exit
  return *list;
}
}  // namespace

void Canvas::EnabledCanvases(std::vector<Ref<Canvas>>& out) {
  Enabled().CopyTo(out);
}

// Appends a key that sorts objects in hierarchy order when compared element by element: the
// scene's index, then sibling indices from the root down. The second child of the third root in
// the first scene appends 0, 2, 1. The persistent scene sorts after the others, and a scene not
// found in the list gets -1. Without a game object nothing is appended.
void Canvas::AppendHierarchyPlace(std::vector<int>& out) const {
  const GameObject* go = game_object();
  if (!go) return;
  const detail::World& world = detail::World::Get();
  const int handle = go->scene().handle();
  int scene = -1;
  if (world.persistent_scene && world.persistent_scene->handle == handle) {
    scene = std::numeric_limits<int>::max();
  } else {
    for (std::size_t i = 0; i < world.scenes.size(); ++i) {
      if (world.scenes[i] && world.scenes[i]->handle == handle) scene = static_cast<int>(i);
    }
  }
  out.push_back(scene);
  const std::size_t start = out.size();
  for (const Transform* t = go->transform_ptr(); t; t = t->parent().get()) out.push_back(t->GetSiblingIndex());
  // The walk went from the object up to its root. Only the part from start on is turned round,
  // since out may already hold the caller's values and the scene must stay in front.
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

Canvas::~Canvas() {
  // Also covers a canvas destroyed without an OnDisable, so the list keeps no pointer to it.
  Enabled().Remove(this);
}

void Canvas::OnDisable() {
  Enabled().Remove(this);
}

void Canvas::OnEnable() {
  Enabled().Add(this);
  CanvasUpdateRegistry::InstallFramePhases();
  DriveRootRect();
}

std::string Canvas::DumpState() const {
  return std::string("mode=") + std::to_string(static_cast<int>(render_mode_)) +
         " order=" + std::to_string(sorting_order_);
}

void Canvas::ForceUpdateCanvases() {
  CanvasUpdateRegistry::PerformUpdate();
}

// --- CanvasScaler ---

float CanvasScaler::ComputeScaleFactor() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  switch (mode_) {
    case ScaleMode::ConstantPixelSize:
      return scale_factor_;
    case ScaleMode::ConstantPhysicalSize: {
      // A screen that reports no density counts as 96, which gives scale 1; a density of 192 gives
      // 2.
      const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : 96.0f;
      return dpi / 96.0f;
    }
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // Keeps zero out of the divisions and logarithms below.
  if (reference_resolution_.x <= 0.0f || reference_resolution_.y <= 0.0f || w <= 0.0f || h <= 0.0f)
    return 1.0f;
  const float sx = w / reference_resolution_.x;
  const float sy = h / reference_resolution_.y;
  switch (match_mode_) {
    case ScreenMatchMode::Expand:
      // Takes the smaller ratio so that the whole reference area fits. A 1920 x 1080 screen with a
      // 960 x 720 reference has ratios 2 and 1.5: Expand picks 1.5 (a canvas of 1280 x 720),
      // Shrink picks 2 (960 x 540).
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float t = std::clamp(match_, 0.0f, 1.0f);
  // The blend is made between logarithms so that doubling and halving balance: ratios 2 and 0.5 at
  // match 0.5 give 2^0 = 1, where a plain average would give 1.25.
  const float log_w = std::log2(sx);
  const float log_h = std::log2(sy);
  return std::exp2(log_w + (log_h - log_w) * t);
}

void CanvasScaler::Handle() {
  if (!isActiveAndEnabled()) return;
  if (auto canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    // The setter drives the root rect even when the factor is unchanged, so a new screen size is
    // taken up in constant-pixel mode as well.
    canvas->set_scaleFactor(ComputeScaleFactor());
    canvas->set_referencePixelsPerUnit(reference_ppu_);
  }
}

// --- CanvasGroup ---

void CanvasGroup::set_alpha(float v) {
  // Clamped before the comparison, so setting 1.5 on a group already at 1 counts as no change.
  v = std::clamp(v, 0.0f, 1.0f);
  // As the other setters: the same value tells no one (a panel setting it every step would
  // walk its whole subtree each time).
  if (v == alpha_) return;
  alpha_ = v;
  Changed();
}
void CanvasGroup::set_interactable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  Changed();
}
void CanvasGroup::set_blocksRaycasts(bool v) {
  if (v == blocks_raycasts_) return;
  blocks_raycasts_ = v;
  Changed();
}
void CanvasGroup::set_ignoreParentGroups(bool v) {
  if (v == ignore_parent_groups_) return;
  ignore_parent_groups_ = v;
  Changed();
}

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const {
  return blocks_raycasts_;
}

namespace {
void NotifyGroupChanged(GameObject* go) {
  if (!go) return;
  // A copy, because a callback may add or remove components while the loop runs.
  const std::vector<Component*> components = go->components();
  for (Component* c : components) {
    if (auto* b = dynamic_cast<UIBehaviour*>(c); b && b->alive()) b->OnCanvasGroupChanged();
  }
  Transform* t = go->transform_ptr();
  // Descends through the whole subtree, including groups that ignore their parents. The child
  // count is read again at each step, as a callback may change it.
  for (int i = 0; i < t->childCount(); ++i) NotifyGroupChanged(t->child_at(i)->game_object());
}
}  // namespace

void CanvasGroup::Changed() {
  GameObject::MarkInterfaceChanged();
  NotifyGroupChanged(game_object());
}

// Multiplies the alphas of the enabled groups from the object upward: 0.5 under 0.5 gives 0.25. A
// group that ignores its parents ends the walk after its own alpha is counted, so the inner one
// would then give 0.5. Without an object or groups the result is 1.
float CanvasGroup::InheritedAlpha(const GameObject* go) {
  float alpha = 1.0f;
  for (const Transform* t = go ? go->transform_ptr() : nullptr; t; t = t->parent_ptr()) {
    for (const auto& g : t->game_object()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      alpha *= g->alpha();
      if (g->ignoreParentGroups()) return alpha;
    }
  }
  return alpha;
}

bool CanvasGroup::InheritedInteractable(const GameObject* go) {
  for (const Transform* t = go ? go->transform_ptr() : nullptr; t; t = t->parent_ptr()) {
    for (const auto& g : t->game_object()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups: a group that cuts off its parents can still block what
      // lies under it.
      if (!g->interactable()) return false;
      if (g->ignoreParentGroups()) return true;
    }
  }
  return true;
}

std::string CanvasGroup::DumpState() const {
  // Cuts the six decimals of to_string down to three, so 0.5 is dumped as 0.500.
  return "alpha=" + std::to_string(alpha_).substr(0, 5) +
         (interactable_ ? "" : " not-interactable") + (blocks_raycasts_ ? "" : " no-raycasts");
}

// --- CanvasRenderer ---

float CanvasRenderer::GetInheritedAlpha() const {
  return color_.a * CanvasGroup::InheritedAlpha(game_object());
}

bool CanvasRenderer::IsCulled() const {
  if (cull_) return true;
  // Full transparency culls only when the flag asks for it. The flag is tested first, which saves
  // the walk up the hierarchy.
  return cull_transparent_mesh_ && GetInheritedAlpha() <= 0.0f;
}

void CanvasRenderer::SetMesh(std::vector<UIVertex> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
}

void CanvasRenderer::Clear() {
  vertices_.clear();
  indices_.clear();
  // Materials are left in place; only the mesh and the depth are reset.
  depth_ = -1;
}

void CanvasRenderer::SetMaterial(const Ref<Material>& material, int index) {
  if (index < 0) return;
  // The list grows just far enough: index 2 on an empty list makes three slots, the first two
  // holding default references.
  if (static_cast<size_t>(index) >= materials_.size())
    materials_.resize(static_cast<size_t>(index) + 1);
  materials_[static_cast<size_t>(index)] = material;
}

Ref<Material> CanvasRenderer::GetMaterial(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= materials_.size()) return nullptr;
  return materials_[static_cast<size_t>(index)];
}

// --- CanvasUpdateRegistry ---

namespace {
// A rebuild request. The element is a bare pointer that may outlive its object, so live() must be
// checked before it is used. A null life marks an entry that was unregistered.
struct Entry {
  ICanvasElement* element;
  std::shared_ptr<detail::Liveness> life;
  bool live() const { return life && life->target; }
};

// Where each element's latest entry stands in its list: an open table that keeps its room when
// emptied, so a frame that dirties a few graphics allocates nothing (a map would make a node for
// each). Emptying is one step: entries of an older round count as empty.
class EntryPlaces {
 public:
  // Probes onward from the element's slot until it meets the element or a place from an older
  // round. Stopping there is right because single places are never emptied within a round, and Set
  // keeps enough places free for the loop to end.
  const std::size_t* Find(const ICanvasElement* element) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t s = Slot(element);; s = (s + 1) & (slots_.size() - 1)) {
      const Place& place = slots_[s];
      if (place.round != round_) return nullptr;
      if (place.element == element) return &place.index;
    }
  }
  void Set(const ICanvasElement* element, std::size_t index) {
    // Keeps the table at most half full: 64 places take 32 elements, and the next one doubles it.
    // The first call also comes through here, as the table starts with no places.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    for (std::size_t s = Slot(element);; s = (s + 1) & (slots_.size() - 1)) {
      Place& place = slots_[s];
      if (place.round != round_) {
        place = {element, index, round_};
        ++count_;
        return;
      }
      if (place.element == element) {
        place.index = index;
        return;
      }
    }
  }
  void clear() {
    count_ = 0;
    if (++round_ != 0) return;
    // The round number went round: every place is emptied for real.
    for (Place& place : slots_) place.round = 0;
    // Round 0 is kept for places never filled, so counting starts again at 1.
    round_ = 1;
  }

 private:
  struct Place {
    const ICanvasElement* element = nullptr;
    std::size_t index = 0;
    std::uint32_t round = 0;
  };
  std::size_t Slot(const ICanvasElement* element) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(element);
    // The low address bits, which alignment leaves much alike, are dropped and the rest are mixed.
    // The mask stands in for a modulo because the table size is a power of two.
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Place> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(64, 2 * old.size()), Place{});
    // The old round number tells which places still count; the stale ones are left behind. Set
    // cannot grow the table again from here, as the new one has at least twice the room.
    const std::uint32_t live = round_;
    round_ = 1;
    count_ = 0;
    for (const Place& place : old) {
      if (place.round == live) Set(place.element, place.index);
    }
  }
  std::vector<Place> slots_;
  std::uint32_t round_ = 1;
  std::size_t count_ = 0;
};

struct Registry {
  std::vector<Entry> layout;
  std::vector<Entry> graphics;
  // Where each element's latest entry stands in its list: a frame that dirties thousands of
  // graphics finds a duplicate at once, not by walking the list.
  EntryPlaces layout_at;
  EntryPlaces graphics_at;
  // The lists a pass walked, emptied and kept for the next pass, so the lists that take the
  // next frame's elements have their room.
  std::vector<Entry> spare_layout;
  std::vector<Entry> spare_done;
  std::vector<Entry> spare_graphics;
  bool rebuilding_layout = false;
  bool rebuilding_graphics = false;
  std::vector<std::pair<std::function<void()>, std::shared_ptr<detail::Liveness>>> clippers;
};

Registry& Reg() {
  static Registry r;
  // Registering an element is thus enough to get the passes run each frame, even before any canvas
  // has been enabled.
  static const bool installed = (CanvasUpdateRegistry::InstallFramePhases(), true);
  (void)installed;
  return r;
}

// An element has at most one live entry, its latest: entries only die, and a new one is added
// only when the latest is dead.
bool AddEntry(std::vector<Entry>& list, EntryPlaces& at, ICanvasElement* element, const Object* owner) {
  if (!element || !owner || !owner->alive()) return false;
  const std::size_t* found = at.Find(element);
  // A recorded place alone is no proof of a live entry, since unregistering kills the entry but
  // leaves its place. Such an element is appended again and its place overwritten; the dead entry
  // is skipped by the pass.
  if (found != nullptr && *found < list.size() && list[*found].element == element && list[*found].live()) {
    return true;
  }
  at.Set(element, list.size());
  list.push_back({element, owner->liveness()});
  return true;
}

int ParentCount(const Transform* t) {
  int n = 0;
  for (const Transform* p = t ? t->parent_ptr() : nullptr; p; p = p->parent_ptr()) ++n;
  return n;
}

void RunElement(ICanvasElement* element, CanvasUpdate stage) {
  try {
    element->Rebuild(stage);
  } catch (const std::exception& e) {
    // Logged and swallowed, so one failing element stops neither the rest of the batch nor the
    // clean-up after it.
    Debug::LogException(e);
  }
}

void DriveRootCanvases() {
  // A driven rect sends change callbacks that may enable or disable canvases: walk a copy.
  static std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<Canvas>> mine;
  mine.swap(canvases);  // a nested call gets its own list
  Canvas::EnabledCanvases(mine);
  for (const auto& canvas : mine) {
    if (canvas && canvas->isActiveAndEnabled()) canvas->DriveRootRect();
  }
  mine.clear();
  // Hands the emptied buffer back for the next call, unless a nested call has already returned one
  // at least as large.
  if (canvases.capacity() < mine.capacity()) canvases.swap(mine);
}
}  // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element,
                                                                 const Object* owner) {
  return AddEntry(Reg().layout, Reg().layout_at, element, owner);
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element,
                                                                  const Object* owner) {
  // The graphics pass takes its batch once and has no further round for newcomers, unlike layout;
  // false tells the caller that nothing was queued.
  if (Reg().rebuilding_graphics) return false;
  return AddEntry(Reg().graphics, Reg().graphics_at, element, owner);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
  for (auto* list : {&Reg().layout, &Reg().graphics}) {
    for (Entry& e : *list) {
      // Killed in place and not erased, so the positions recorded for the other elements still fit
      // the list.
      if (e.element == element) e.life.reset();
    }
  }
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
  return Reg().rebuilding_layout;
}
bool CanvasUpdateRegistry::IsRebuildingGraphics() {
  return Reg().rebuilding_graphics;
}

void CanvasUpdateRegistry::AddClipper(std::function<void()> perform, const Object* owner) {
  if (!owner || !owner->alive()) return;
  for (auto& [fn, life] : Reg().clippers) {
    // One clipper per owner, recognised by its liveness token: a second call keeps the first
    // function and drops the new one.
    if (life.get() == owner->liveness().get()) return;
  }
  Reg().clippers.emplace_back(std::move(perform), owner->liveness());
}

void CanvasUpdateRegistry::PerformLayout() {
  Registry& r = Reg();
  // Comes first so that elements are laid out against the current screen size.
  DriveRootCanvases();
  r.rebuilding_layout = true;
  // Elements registered while the pass runs join the pass.
  std::vector<Entry> done = std::move(r.spare_done);
  done.clear();
  while (!r.layout.empty()) {
    std::vector<Entry> batch = std::move(r.spare_layout);
    batch.clear();
    batch.swap(r.layout);
    // Emptied together with the list, which lets an element register again from its own Rebuild
    // and run in another round. The loop ends when a round registers nothing, so a Rebuild must
    // not dirty layout every time it runs.
    r.layout_at.clear();
    // Must come before the sort, whose comparison calls into the elements. Liveness is tested
    // first, before the pointer is used.
    std::erase_if(batch, [](const Entry& e) { return !e.live() || e.element->IsDestroyed(); });
    const auto shallower = [](const Entry& a, const Entry& b) {
      return ParentCount(a.element->canvasElementTransform()) <
             ParentCount(b.element->canvasElementTransform());
    };
    // Sorted already (one element, or registered from the root down): no sort and its buffer.
    if (!std::is_sorted(batch.begin(), batch.end(), shallower)) {
      // Parents come before their children, and elements of equal depth keep the order in which
      // they registered.
      std::stable_sort(batch.begin(), batch.end(), shallower);
    }
    // The whole batch finishes one stage before the next begins, so Layout can rely on every
    // Prelayout in the batch having had its turn.
    for (CanvasUpdate stage :
         {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout}) {
      for (Entry& e : batch) {
        // Checked again at each step, because an earlier rebuild may have destroyed this element.
        if (e.live() && !e.element->IsDestroyed()) RunElement(e.element, stage);
      }
    }
    for (Entry& e : batch) done.push_back(std::move(e));
    batch.clear();
    r.spare_layout = std::move(batch);
  }
  for (Entry& e : done) {
    // Told only after all rounds are over; an element that ran in two rounds is told twice. Layout
    // registered from here waits for the next pass.
    if (e.live()) e.element->LayoutComplete();
  }
  done.clear();
  r.spare_done = std::move(done);
  r.rebuilding_layout = false;
  // Clipping, between layout and graphics.
  std::erase_if(r.clippers, [](const auto& c) { return !c.second || !c.second->target; });
  // A copy, since a clipper may add another while running. The owner is checked again below
  // because an earlier clipper may have destroyed it.
  const auto clippers = r.clippers;
  for (const auto& [fn, life] : clippers) {
    if (life->target) fn();
  }
}

void CanvasUpdateRegistry::PerformGraphics() {
  Registry& r = Reg();
  r.rebuilding_graphics = true;
  std::vector<Entry> batch = std::move(r.spare_graphics);
  batch.clear();
  batch.swap(r.graphics);
  r.graphics_at.clear();
  // Runs in registration order without sorting by depth; here too, the batch completes PreRender
  // before LatePreRender starts.
  for (CanvasUpdate stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender}) {
    for (Entry& e : batch) {
      if (e.live() && !e.element->IsDestroyed()) RunElement(e.element, stage);
    }
  }
  for (Entry& e : batch) {
    if (e.live()) e.element->GraphicUpdateComplete();
  }
  batch.clear();
  r.spare_graphics = std::move(batch);
  r.rebuilding_graphics = false;
}

void CanvasUpdateRegistry::ResetForTests() {
  // Drops the queued elements and clippers along with the flags. The frame phases stay installed,
  // as they are registered once per process.
  Reg() = Registry();
  LayoutRebuilder::ResetForTests();
}

void CanvasUpdateRegistry::InstallFramePhases() {
  // The static initialiser runs the registrations on the first call only, so this may be called
  // freely, as each OnEnable does.
  static const bool once = [] {
    FramePhases::Add(FramePoint::CanvasLayout, 0, "ui.canvas.layout", [] { PerformLayout(); });
    FramePhases::Add(FramePoint::CanvasGraphics, 0, "ui.canvas.graphics",
                     [] { PerformGraphics(); });
    TestResets::Add("ui.canvas", [] { ResetForTests(); });
    return true;
  }();
  (void)once;
}

}  // namespace engine
