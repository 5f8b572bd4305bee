/*
 * Hangs the fighters' bodies and their sprite effects under one display root, inside a layer of
 * the arena scene. Setup places that root and turns its y axis over; FitToArena may then rescale
 * it, and children keep plain simulation coordinates throughout. AddFighter makes an owner record
 * and subscribes to the fighter's events, whose handlers find that record again and pass the
 * effect to the back or front layer. Tick moves the effects on, then recolours and refreshes the
 * bodies. Owners and pair members hold raw pointers, so RemoveFighter has to run while the fighter
 * still exists.
 */
#include "fight_view/fighter_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/fight/move_events.h"
#include "fight_view/internal/body_sprites.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter.h"
#include "fight_view/arena_scene.h"
#include "fight_view/internal/scene_names.h"
#include "generic/object_util.h"
#include "platform/engine/transform.h"
#include "platform/engine/line_renderer.h"

namespace riposte {

namespace sn = scene_names;
using engine::Vector3;

namespace {

// The parent is set first and the position after it, because `at` is local to the parent. Without
// a parent the object is still moved, and a null object is left alone.
void PlaceUnder(const engine::Ref<engine::GameObject>& object,
                const engine::Ref<engine::GameObject>& parent, const Vector3& at) {
  if (!object) return;
  if (parent) object->transform()->SetParent(parent->transform(), false);
  object->transform()->set_localPosition(at);
}

}  // namespace

FighterPair::FighterPair() : root_(engine::GameObject::Create(sn::kPairRoot)) {}
FighterPair::~FighterPair() = default;

// Every body joins the member list, but only main ones can take a place in the pair. With both
// places filled, a third main body is listed without becoming First or Second. A place emptied by
// RemoveAt goes to the next main body added.
void FighterPair::Add(Skeleton* skeleton, bool main, const engine::Color& tint) {
  members_.push_back({skeleton, main, tint});
  if (!main) return;
  if (first_ == nullptr) {
    first_ = skeleton;
  } else if (second_ == nullptr) {
    second_ = skeleton;
  }
}

// An index past the end is ignored. The skeleton pointer is read before the erase, as it is still
// needed to empty the matching place in the pair. The other main body keeps its own place:
// removing the first leaves Second as it was and First null.
void FighterPair::RemoveAt(std::size_t index) {
  if (index >= members_.size()) return;
  Skeleton* s = members_[index].skeleton;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(index));
  if (s != nullptr && s == first_) first_ = nullptr;
  if (s != nullptr && s == second_) second_ = nullptr;
}

void FighterPair::Clear() {
  first_ = nullptr;
  second_ = nullptr;
  members_.clear();
}

// Height plays no part: centres at x 120 and x 80 give 40 whatever their y.
float FighterPair::Distance() const {
  if (!HasBothMains()) return 0.0f;
  return std::fabs(first_->GetCentre().GetPosition().x - second_->GetCentre().GetPosition().x);
}

EffectLayer::EffectLayer(const char* name) : object_(engine::GameObject::Create(name)) {}
EffectLayer::~EffectLayer() = default;

// Repeated calls do nothing once the player exists, so StartEffect can call this each time. The
// player's root goes under the layer's object and so takes the layer's depth.
void EffectLayer::Prepare() {
  if (player_) return;
  player_ = std::make_unique<SpriteEffectPlayer>();
  if (player_->Root() && object_) player_->Root()->transform()->SetParent(object_->transform(), false);
}

void EffectLayer::StartEffect(SpriteEffectOwner& owner, const SpriteEvent& record) {
  Prepare();
  player_->Spawn(owner, record);
}

// False also when no effect was ever started here, since the player is then still null; stopping
// never creates one.
bool EffectLayer::StopEffect(const SpriteEvent& record, const SpriteEffectOwner* owner) {
  return player_ && player_->Remove(record, owner);
}

bool EffectLayer::ReleaseEffect(const SpriteEvent& record, const SpriteEffectOwner* owner) {
  return player_ && player_->MarkFinished(record, owner);
}

void EffectLayer::StopAll() {
  if (player_) player_->Clear();
}

void EffectLayer::Clear() { StopAll(); }

void EffectLayer::Tick() {
  if (player_) player_->Tick();
}

// A shown fighter as the effects' owner: its facing, and the record's anchor on its body.
class FighterDisplay::Owner : public SpriteEffectOwner {
 public:
  // Keeps the fighter's address, not a share in it, and running effects point back at this record.
  // It must therefore outlive its effects and be dropped before the fighter is.
  Owner(Fighter& fighter, int side) : fighter(&fighter), side(side), sprites(fighter, side) {}
  // Facing is reduced to a sign, with 0 counted as facing positive.
  float Facing() const override { return fighter->GetFacing() < 0 ? -1.0f : 1.0f; }
  engine::Vector3 AnchorPoint(const SpriteEvent& record) const override {
    return FighterDisplay::AnchorOf(*fighter, record);
  }
  // The vector from the pair's first anchor to its second, with its length kept: anchors at (10,
  // 5) and (13, 9) give (3, 4). A record without a loaded pair gives zero, which callers have to
  // take as no direction.
  engine::Vector2 PairDirection(const SpriteEvent& record) const override {
    if (!record.anchorPair.loaded) return {0.0f, 0.0f};
    const engine::Vector3 a = FighterDisplay::AnchorAt(*fighter, record.anchorPair.first);
    const engine::Vector3 b = FighterDisplay::AnchorAt(*fighter, record.anchorPair.second);
    return {b.x - a.x, b.y - a.y};
  }
  Fighter* fighter;
  int side;
  BodySprites sprites;
  // One lookup kept per fighter, because ColourBody asks for the lines on every tick.
  engine::KeptComponentsInChildren<engine::LineRenderer> lines;
};

engine::Vector3 FighterDisplay::AnchorOf(const Fighter& fighter, const SpriteEvent& record) {
  return AnchorAt(fighter, record.anchor);
}

// The result is in simulation units, where y grows downward, as the effect layers hang under the
// flipped root.
engine::Vector3 FighterDisplay::AnchorAt(const Fighter& fighter, const BodyAnchor& anchor) {
  const Skeleton* skeleton = fighter.GetSkeleton();
  const BodyNode* node =
      anchor.nodeName.empty() || skeleton == nullptr ? nullptr : skeleton->FindNodeByName(anchor.nodeName);
  // An empty name, a missing skeleton and an unknown node all end here. The body centre is then
  // used as it is, without the anchor's offset.
  if (node == nullptr) {
    const Point3 c = fighter.GetCentre();
    return {c.x, c.y, 0.0f};
  }
  // The anchor's offset follows the facing, as the body's own anchors do.
  const float facing = fighter.GetFacing() < 0 ? -1.0f : 1.0f;
  const Point3& p = node->GetPosition();
  // A positive offsetY lifts the point, as y grows downward. A node at (100, 50) with offset (8,
  // 5) gives (108, 45) for a fighter facing forward and (92, 45) for one facing the other way.
  return {p.x + anchor.offsetX * facing, p.y - anchor.offsetY, 0.0f};
}

FighterDisplay::FighterDisplay()
    : root_(engine::GameObject::Create(sn::kDisplayRoot)), back_(sn::kBackEffects),
      front_(sn::kFrontEffects) {}

// The effects are cleared here, while their owners still exist. Members are destroyed in reverse
// order, so owners_ would otherwise go before the two layers.
FighterDisplay::~FighterDisplay() {
  back_.Clear();
  front_.Clear();
}

// Meant to run once per display: the flip at the end negates the scale it reads, so a second call
// would turn the picture back over. FitToArena depends on the width and floor height stored here.
void FighterDisplay::Setup(const ArenaScene& scene) {
  PlaceUnder(pair_.Root(), root_, Vector3(0.0f, 0.0f, 0.0f));
  back_.Prepare();
  // The small depth offsets put the layers on either side of the pair, which sits at 0: this one
  // behind, the other in front.
  PlaceUnder(back_.GetObject(), root_, Vector3(0.0f, 0.0f, 0.01f));
  front_.Prepare();
  PlaceUnder(front_.GetObject(), root_, Vector3(0.0f, 0.0f, -0.01f));
  engine::Ref<engine::Transform> t = root_->transform();
  sceneWidth_ = scene.width;
  // Until FitToArena runs, the simulation is taken to be as wide as the scene, so ToScene returns
  // its point unchanged.
  simCentre_ = scene.width / 2.0f;
  // The scene's origin is its middle, so the floor is measured from half the height. A scene 800
  // wide and 600 high with its floor at 100 puts the root at (-400, -200).
  floorY_ = scene.floor - scene.height / 2.0f;
  bodyScale_ = 1.0f;
  t->set_localPosition(Vector3(-scene.width / 2.0f, floorY_, 0.0f));
  SceneLayer* layer = scene.FightLayer();
  if (layer == nullptr && !scene.Layers().empty()) layer = scene.Layers().front().get();
  if (layer != nullptr && layer->Root()) t->SetParent(layer->Root()->transform(), false);
  const Vector3 s = t->localScale();
  t->set_localScale(Vector3(s.x, -s.y, s.z));
}

void FighterDisplay::FitToArena(float simLeft, float simWidth) {
  // Written as negated comparisons so that a NaN is refused along with zero and negative widths.
  // It also refuses a call made before Setup, when the scene width is still 0.
  if (!(simWidth > 0.0f) || !(sceneWidth_ > 0.0f) || !root_) return;
  // With a scene 800 wide and an arena from 100 with width 400, the scale is 2, the centre 300 and
  // the root's x -600. A fighter at x 300 is then drawn at -600 + 300 * 2 = 0, the scene's middle.
  // The scale is written outright, not multiplied in, so this can be called again for a new arena.
  bodyScale_ = sceneWidth_ / simWidth;
  simCentre_ = simLeft + simWidth / 2.0f;
  engine::Ref<engine::Transform> t = root_->transform();
  t->set_localPosition(Vector3(-simCentre_ * bodyScale_, floorY_, t->localPosition().z));
  t->set_localScale(Vector3(bodyScale_, -bodyScale_, 1.0f));
}

// In the example above, x 300 becomes 400 + 0 = 400 and the arena's left edge, 100, becomes 0.
// Only x is shifted; y is scaled but not moved to the floor.
Point3 FighterDisplay::ToScene(const Point3& p) const {
  return Point3(sceneWidth_ / 2.0f + (p.x - simCentre_) * bodyScale_, p.y * bodyScale_, p.z);
}

engine::Color FighterDisplay::SideColor(int side) {
  // Cool for the player, warm for the opponent, both light enough to read on a dark arena.
  return side == 0 ? engine::Color(0.30f, 0.62f, 1.0f, 1.0f) : engine::Color(1.0f, 0.42f, 0.25f, 1.0f);
}

// The body's lines share one material; the side's colour goes on each line's own colours,
// which the material's colour multiplies.
void FighterDisplay::ColourBody(Owner& owner) {
  const engine::Ref<engine::GameObject> root = owner.fighter->GetViewRoot();
  if (!root) return;
  const engine::Color c = SideColor(owner.side);
  for (const auto& line : owner.lines.Get(root)) {
    // Lines that already have the colour are skipped, so a settled body costs only comparisons.
    // The start colour stands for both ends, as the two are set together.
    if (line && line->startColor() != c) {
      line->set_startColor(c);
      line->set_endColor(c);
    }
  }
}

// Null when the event has no fighter or its fighter was not added to this display; the handlers
// then ignore the event.
FighterDisplay::Owner* FighterDisplay::OwnerOf(const MoveEvent& request) {
  auto* fighter = dynamic_cast<Fighter*>(request.GetCurrentFighter());
  if (fighter == nullptr) return nullptr;
  for (auto& owner : owners_) {
    if (owner->fighter == fighter) return owner.get();
  }
  return nullptr;
}

void FighterDisplay::AddFighter(Fighter& fighter, int side) {
  for (auto& owner : owners_) {
    // A second call for the same fighter must stop here, or its events would be subscribed twice
    // and each effect would start twice.
    if (owner->fighter == &fighter) return;
  }
  owners_.push_back(std::make_unique<Owner>(fighter, side));
  // The body's views hang under the pair, so they are drawn in the fight layer's placement.
  if (const engine::Ref<engine::GameObject> view = fighter.GetViewRoot(); view && pair_.Root()) {
    view->transform()->SetParent(pair_.Root()->transform(), false);
  }
  fighter.PresentationA.Add(this, &FighterDisplay::OnPresentationA);
  fighter.PresentationB.Add(this, &FighterDisplay::OnPresentationB);
  fighter.PresentationC.Add(this, &FighterDisplay::OnPresentationC);
  // The lambda captures the fighter's address and is registered under `this`, which lets
  // RemoveFighter take it off with RemoveAll.
  Fighter* shown = &fighter;
  fighter.ObjectSpawned.Add(this, [this, shown](SpawnedObject* object) {
    if (object != nullptr) ShowSpawnedObject(*shown, *object);
  });
}

// Events are detached first, so no new effect can start for this owner while its running ones are
// removed. Each loop repeats until the layer's player has nothing more of this owner to remove,
// and only then is the record erased. The pair is not touched: its member is taken out separately
// with RemoveAt.
void FighterDisplay::RemoveFighter(Fighter& fighter) {
  fighter.PresentationA.Remove(this, &FighterDisplay::OnPresentationA);
  fighter.PresentationB.Remove(this, &FighterDisplay::OnPresentationB);
  fighter.PresentationC.Remove(this, &FighterDisplay::OnPresentationC);
  fighter.ObjectSpawned.RemoveAll(this);
  for (auto it = owners_.begin(); it != owners_.end(); ++it) {
    if ((*it)->fighter == &fighter) {
      // Its effects go with it: nothing may keep pointing at a released fighter.
      while (back_.Player() && back_.Player()->Remove(std::string(), it->get())) {
      }
      while (front_.Player() && front_.Player()->Remove(std::string(), it->get())) {
      }
      owners_.erase(it);
      return;
    }
  }
}

// Owners and event subscriptions stay, so a fighter still added can start new effects afterwards.
void FighterDisplay::Clear() {
  pair_.Clear();
  back_.Clear();
  front_.Clear();
}

void FighterDisplay::StopAllEffects() {
  back_.StopAll();
  front_.StopAll();
}

void FighterDisplay::Tick() {
  back_.Tick();
  front_.Tick();
  // Lines are made as the body's parts start, so each tick colours the new ones too; the
  // body's pictures follow it.
  for (const auto& owner : owners_) {
    ColourBody(*owner);
    owner->sprites.Refresh();
  }
}

// Parts are placed once per call and do not follow the body afterwards.
void FighterDisplay::ShowSpawnedObject(Fighter& fighter, SpawnedObject& object) {
  const engine::Ref<engine::GameObject> root = fighter.GetViewRoot();
  if (!root) return;  // the fighter's view is gone: nothing to show it under
  if (!object.view) {
    object.view = engine::GameObject::Create(object.name.empty() ? sn::kSpawnedObject : object.name,
                                             root->transform());
    for (const SpawnedObjectPart& part : object.parts) {
      engine::GameObject::Create(part.object, object.view->transform());
    }
  } else {
    object.view->SetActive(true);
  }
  const engine::Ref<engine::Transform> view = object.view->transform();
  const Skeleton* skeleton = fighter.GetSkeleton();
  // Children and parts are matched by index, and a reused view may have a different number of
  // children than the object has parts. The smaller count keeps both lookups in range: 3 children
  // and 2 parts place 2.
  const int placed = std::min(view->childCount(), static_cast<int>(object.parts.size()));
  for (int i = 0; i < placed; ++i) {
    const std::string& at = object.parts[static_cast<std::size_t>(i)].at;
    const BodyNode* node = at.empty() || skeleton == nullptr ? nullptr : skeleton->FindNodeByName(at);
    // A part without a node name, or with one this body lacks, is put at the body's centre.
    const Point3 p = node != nullptr ? node->GetPosition() : fighter.GetCentre();
    if (const engine::Ref<engine::Transform> child = view->GetChild(i)) {
      child->set_localPosition(Vector3(p.x, p.y, 0.0f));
    }
  }
}

// Starts an effect. The record's secondFlag sends it to the back layer, otherwise it goes to the
// front; other kinds of event and fighters not shown here are ignored.
void FighterDisplay::OnPresentationA(MoveEvent* request) {
  auto* record = dynamic_cast<SpriteEvent*>(request);
  if (record == nullptr) return;
  Owner* owner = OwnerOf(*record);
  if (owner == nullptr) return;
  (record->secondFlag ? back_ : front_).StartEffect(*owner, *record);
}

// Ends the effect at once. Both layers are asked, whichever one the record would start in.
void FighterDisplay::OnPresentationB(MoveEvent* request) {
  auto* record = dynamic_cast<SpriteEvent*>(request);
  if (record == nullptr) return;
  Owner* owner = OwnerOf(*record);
  if (owner == nullptr) return;
  back_.StopEffect(*record, owner);
  front_.StopEffect(*record, owner);
}

// As above, but the effect is marked finished and plays out instead of vanishing.
void FighterDisplay::OnPresentationC(MoveEvent* request) {
  auto* record = dynamic_cast<SpriteEvent*>(request);
  if (record == nullptr) return;
  Owner* owner = OwnerOf(*record);
  if (owner == nullptr) return;
  back_.ReleaseEffect(*record, owner);
  front_.ReleaseEffect(*record, owner);
}

}  // namespace riposte
