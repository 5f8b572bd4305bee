/*
 * Builds a fighter's body, wires it to input and move notices, and answers for its relations,
 * events and geometry. AttachTo loads a new skeleton through Init and BuildBody, while Reattach
 * goes through RebuildBody and keeps the one it has; both paths meet in MakeBodyParts and end in
 * CollectAndPlace. ClearBody undoes this and also drops the listeners of the fighter's events, its
 * opponents and its children, so others must subscribe and link after the body is made. The body
 * parts are null before AttachTo and after Destroy, which is why the geometry calls test for them.
 */
#include "fight/fighter/fighter.h"

#include <string>

#include "fight/body/body_physics.h"
#include "fight/body/body_renderers.h"
#include "fight/fighter/fight_context.h"
#include "fight/fighter/fighter_tracker.h"
#include "fight/fighter/input_buffer.h"
#include "fight/fighter/move_builder.h"
#include "fight/hits/fight_rules_source.h"
#include "fight/internal/hits/hit_detector.h"
#include "fight/internal/hits/hit_info.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/internal/move_state/move_state.h"
#include "fight/runtime/fighter_history_owner.h"
#include "fight/internal/runtime/fighter_tally.h"
#include "fight/internal/runtime/indicator_state.h"
#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/transform.h"

namespace riposte {

namespace {

// Indexed by the enum's value, so the names must keep the order of FighterEvent. A list that is
// too short still compiles and leaves null entries at its end.
constexpr const char* kEventNames[kFighterEventCount] = {
    "ComponentStarted", "ComponentEnded",        "MoveStarted",   "MoveEnded",
    "Ticked",           "TargetChosen",          "ChildSpawned",  "PresentationA",
    "PresentationB",    "PresentationC",         "InputPressed",  "InputReleased",
    "IndicatorChanged", "IndicatorCountChanged", "ComboReached",  "ArenaSignal",
    "ActionSignalA",    "Collapsed",             "ActionSignalB", "ActionSignalC",
    "ActionSignalD",
};

}  // namespace

const char* FighterEventName(FighterEvent event) {
  // A cast can produce a value below 0 or from 21 up; the range test keeps it out of the table.
  const int i = static_cast<int>(event);
  return i >= 0 && i < kFighterEventCount ? kEventNames[i] : "";
}

// Makes the parts that need no skeleton. No shared_ptr owns the fighter yet, so weak_from_this is
// still empty here and the links to other fighters have to wait until after construction.
Fighter::Fighter(std::shared_ptr<FighterLoadout> loadout_, MoveBuilder moveBuilder_)
    : moveBuilder(std::move(moveBuilder_)) {
  // Helper records in field order; the body comes with AttachTo.
  childPool = std::make_shared<FighterPool>();
  eventArgs = std::make_shared<FighterEventArgs>();
  hitInfo = std::make_shared<HitInfo>();
  pendingReaction.Clear();
  moveRequest.Clear();
  indicators = std::make_shared<IndicatorState>();
  tracker = std::make_shared<FighterTracker>();
  inputBuffer = std::make_shared<InputBuffer>();
  tally = std::make_shared<FighterTally>();

  viewRoot = engine::GameObject::Create(kViewRootName);
  engine::Ref<engine::GameObject> tintObject = engine::GameObject::Create(kTintName);
  tintObject->transform()->SetParent(viewRoot->transform(), false);
  tint = tintObject->AddComponent<BodyMesh>();

  loadout = std::move(loadout_);
  arenaLimits = ArenaLimits();
  indicators = std::make_shared<IndicatorState>();
  moveHistory = std::make_shared<MoveHistory>(this);
  scale = Point3(1.0f, 1.0f, 1.0f);

  // Kept in a field because Destroy and the destructor need the same delegate to take it off the
  // combo tracker again.
  comboHandler_ = engine::Delegate<void(int)>::Of(this, &Fighter::OnCombo);
  comboTracker.Changed.Add(comboHandler_);
}

Fighter::~Fighter() { comboTracker.Changed.Remove(comboHandler_); }

// ---- lifecycle

void Fighter::AttachTo(Fighter* parent_) {
  if (parent_ == nullptr) {
    parent.reset();
    childState = 0;
  } else {
    // Set before Init, since MakeBodyParts tells the move state whether there is a parent. A
    // parent that no shared_ptr owns gives an empty link, and the body is then built as if there
    // were none.
    parent = parent_->weak_from_this();
    childState = 1;
  }
  attached = 1;
  spareFlag = 0;
  spareCount = 0;
  spareInt = 0;
  Init();
}

// Leaves the parent link and childState alone and reads no body files, as the skeleton is kept.
void Fighter::Reattach() {
  attached = 1;
  spareFlag = 0;
  spareCount = 0;
  spareInt = 0;
  RebuildBody();
}

void Fighter::Init() {
  knockedDown = false;
  staggered = false;
  awake = 1;
  BuildBody(BodyFiles());
  CollectAndPlace();
}

void Fighter::BuildBody(const std::vector<std::string>& skeletonFiles) {
  ClearBody(true);
  skeleton = std::make_shared<Skeleton>(FightRulesSource::Get().RootNodeName());
  // The owner comes before Load because FighterBody answers what is asked while the body is read:
  // the parent's skeleton, the view root and the mesh builder.
  skeleton->SetOwner(&bodyOwner_);
  skeleton->Load(skeletonFiles);
  MakeBodyParts();
}

// Needs a skeleton, which the move state takes by reference. The physics, helper and hit detector
// get a plain pointer to it, so they have to be made anew whenever the skeleton is replaced.
void Fighter::MakeBodyParts() {
  bodyPhysics = std::make_shared<BodyPhysics>(skeleton.get());
  bodyHelper = std::make_shared<BodyHelper>(skeleton.get());
  moveState = std::make_shared<MoveState>(*skeleton, !parent.expired());
  hitDetector = std::make_shared<HitDetector>(skeleton.get());
  moveState->SetDivisorSource([] { return FightRulesSource::Get().GetTimeDivisor(); });
  // Lets KeepsMoveHeld decide at a move's end. The callback captures this fighter, so the move
  // state must not run once the fighter is gone.
  moveState->SetEndHold([this](const MoveData& move) { return KeepsMoveHeld(move); });
  // ClearBody has dropped the previous record. The new one gets its fighter in CollectAndPlace and
  // its opponent in ChooseOpponent.
  eventArgs = std::make_shared<FighterEventArgs>();
  SubscribeBody();
  MakeAi();
}

void Fighter::RebuildBody() {
  knockedDown = false;
  staggered = false;
  awake = 1;
  // Only the skeleton survives this call. Listeners, opponents and children are lost just as in a
  // full build and have to be added again by the caller.
  ClearBody(false);
  if (!skeleton) skeleton = std::make_shared<Skeleton>(FightRulesSource::Get().RootNodeName());
  skeleton->SetOwner(&bodyOwner_);
  MakeBodyParts();
  CollectAndPlace();
}

// Moves and reactions grouped by trigger again, then the body at the start point.
void Fighter::CollectAndPlace() {
  // Emptied here because Fighter's CollectMoves adds to the list without clearing it;
  // CollectReactions clears its own.
  moves.clear();
  CollectMoves();
  CollectReactions();
  // The buckets are filled from the finished lists, so a later change to the moves or reactions
  // needs them cleared and filled again.
  movesByTrigger.Clear();
  movesByTrigger.Fill(moves);
  reactionsByTrigger.Clear();
  reactionsByTrigger.Fill(reactions);
  ResolveEffectNodes();
  if (eventArgs) eventArgs->fighter = this;
  PlaceBody(StartPoint());
}

// Stores each delegate in a field so that UnsubscribeBody can hand back the same one. The input
// buffer outlives the body, so a rebuild without that removal would leave the old handlers on it
// beside the new ones.
void Fighter::SubscribeBody() {
  if (inputBuffer) {
    pressedHandler_ = engine::Delegate<void(const InputState*)>(
        this, [this](const InputState*) { OnInputPressed(); });
    releasedHandler_ = engine::Delegate<void(const InputState*)>(
        this, [this](const InputState*) { OnInputReleased(); });
    inputBuffer->AddHandler(InputBuffer::kPressed, pressedHandler_);
    inputBuffer->AddHandler(InputBuffer::kReleased, releasedHandler_);
  }
  if (moveState) {
    moveStateHandler_ = engine::Delegate<void(const MoveStateEvent&)>(
        this, [this](const MoveStateEvent& e) { OnMoveStateEvent(e); });
    // One handler serves all five keys and OnMoveStateEvent sorts them out. A key added here must
    // also go into the list in UnsubscribeBody.
    for (MoveStateKey key : {MoveStateKey::MoveStarted, MoveStateKey::MoveEnded,
                             MoveStateKey::ComponentStarted, MoveStateKey::ComponentEnded,
                             MoveStateKey::FrameEvents}) {
      moveState->AddHandler(key, moveStateHandler_);
    }
  }
}

void Fighter::OnMoveStateEvent(const MoveStateEvent& event) {
  switch (event.key) {
    case MoveStateKey::MoveStarted: OnMoveStarted(event.move); break;
    case MoveStateKey::MoveEnded: OnMoveEnded(event.move); break;
    case MoveStateKey::ComponentStarted: OnComponentStarted(event.segment); break;
    case MoveStateKey::ComponentEnded: OnComponentEnded(event.segment); break;
    case MoveStateKey::FrameEvents:
      if (event.effects) OnFrameActions(*event.effects);
      break;
  }
}

void Fighter::UnsubscribeBody() {
  if (inputBuffer) {
    inputBuffer->RemoveHandler(InputBuffer::kPressed, pressedHandler_);
    inputBuffer->RemoveHandler(InputBuffer::kReleased, releasedHandler_);
  }
  if (moveState) {
    for (MoveStateKey key : {MoveStateKey::MoveStarted, MoveStateKey::MoveEnded,
                             MoveStateKey::ComponentStarted, MoveStateKey::ComponentEnded,
                             MoveStateKey::FrameEvents}) {
      moveState->RemoveHandler(key, moveStateHandler_);
    }
  }
}

// Unsubscribing has to come before the move state is set to null, because UnsubscribeBody skips a
// missing part. The skeleton goes last, after the parts that point to it. The children are only
// let go of here; ClearChildren is the call that destroys them.
void Fighter::ClearBody(bool dropSkeleton) {
  ResetEvents();
  UnsubscribeBody();
  bodyHelper = nullptr;
  bodyPhysics = nullptr;
  hitDetector = nullptr;
  moveState = nullptr;
  ai = nullptr;
  if (eventArgs) eventArgs->Clear();
  eventArgs = nullptr;
  opponents.clear();
  children.clear();
  if (dropSkeleton) skeleton = nullptr;
}

// The order matters: the physics is solved at the new place before the centre and weighted nodes
// are updated, and the previous state is synced last so that it matches the final positions.
void Fighter::PlaceBody(const Point3& point) {
  if (!skeleton) return;
  skeleton->PlaceAt(point);
  if (bodyPhysics) bodyPhysics->Solve();
  skeleton->UpdateCentre();
  skeleton->UpdateWeightedNodes();
  skeleton->SyncPrevious();
}

void Fighter::Destroy() {
  if (childPool) childPool->Clear();
  ClearSpawnedObjects();
  comboTracker.Changed.Remove(comboHandler_);
  if (viewRoot) {
    viewRoot->SetActive(false);
    engine::Object::Destroy(viewRoot);
  }
  // Emptied before ClearBody lets go of it, while the pointer is still set; anyone else sharing
  // the skeleton then holds a cleared one.
  if (skeleton) skeleton->Clear();
  ClearBody(true);
  tracker = nullptr;
}

void Fighter::ResetForNewRound() {
  ResetState();
  PlaceBody(StartPoint());
}

// Clears the round's counters and spawned things but keeps the body, the opponents and the event
// listeners, which ClearBody would drop. The null tests let it run on a fighter that has lost its
// body or tracker.
void Fighter::ResetState() {
  ClearChildren();
  ClearSpawnedObjects();
  if (replacedItem) ApplyItem(replacedItem, false, true, true);
  // Emptied only after ApplyItem has been given the item; from here on HasReplacedItem is false.
  replacedItem = nullptr;
  knockdownTimer = -1;
  inputResumeDue = false;
  heldMoveRepeated = false;
  effectsApplied = false;
  inZone = false;
  stagger = 0.0f;
  roundHitsReceived = 0;
  hitsReceived = 0;
  meterLevel = 0;
  meterLevelName.clear();
  meterFill = 0.0f;
  meterGain = 0.0f;
  if (tally) tally->Reset();
  if (skeleton) skeleton->Reset();
  if (tracker) tracker->Reset();
  if (moveState) moveState->Reset();
}

void Fighter::ClearChildren() {
  std::vector<Ptr> gone;
  // The list is emptied before the first child is destroyed, so anything that runs during Destroy
  // finds no half-destroyed children here, and the loop does not walk a list that could change.
  gone.swap(children);
  for (const Ptr& child : gone) {
    if (child) child->Destroy();
  }
}

void Fighter::RebuildMoves(const std::vector<std::shared_ptr<ShopItem>>& /*items*/,
                           const std::vector<std::shared_ptr<ItemDefinition>>& /*effects*/,
                           const std::vector<std::shared_ptr<ItemDefinition>>& /*opponentEffects*/) {
  // Replaces the moves and their buckets only; the reactions stay as they were. The old moves are
  // released here, so plain pointers taken from the list earlier may no longer be valid.
  moves.clear();
  moveBuilder.BuildMoves(*this, moves);
  movesByTrigger.Clear();
  movesByTrigger.Fill(moves);
  ResolveEffectNodes();
  effectsApplied = true;
  if (loadout) loadout->effectsApplied = true;
  // Linking needs the fighters of a running fight; without one the moves are built but stay
  // unlinked.
  if (FightContext* fight = FightContext::Current()) LinkMovesWith(fight->GetFighters());
}

void Fighter::CollectMovesFromLoadout(FighterLoadout& /*loadout*/) { RebuildMoves({}, {}, {}); }

void Fighter::CollectMoves() { moveBuilder.BuildMoves(*this, moves); }

void Fighter::CollectReactions() {
  reactions.clear();
  moveBuilder.BuildReactions(*this, reactions);
}

// ---- events

std::size_t Fighter::ListenerCount(FighterEvent event) const {
  switch (event) {
    case FighterEvent::ComponentStarted: return ComponentStarted.Count();
    case FighterEvent::ComponentEnded: return ComponentEnded.Count();
    case FighterEvent::MoveStarted: return MoveStarted.Count();
    case FighterEvent::MoveEnded: return MoveEnded.Count();
    case FighterEvent::Ticked: return Ticked.Count();
    case FighterEvent::TargetChosen: return TargetChosen.Count();
    case FighterEvent::ChildSpawned: return ChildSpawned.Count();
    case FighterEvent::PresentationA: return PresentationA.Count();
    case FighterEvent::PresentationB: return PresentationB.Count();
    case FighterEvent::PresentationC: return PresentationC.Count();
    case FighterEvent::InputPressed: return InputPressed.Count();
    case FighterEvent::InputReleased: return InputReleased.Count();
    case FighterEvent::IndicatorChanged: return IndicatorChanged.Count();
    case FighterEvent::IndicatorCountChanged: return IndicatorCountChanged.Count();
    case FighterEvent::ComboReached: return ComboReached.Count();
    case FighterEvent::ArenaSignal: return ArenaSignal.Count();
    case FighterEvent::ActionSignalA: return ActionSignalA.Count();
    case FighterEvent::Collapsed: return Collapsed.Count();
    case FighterEvent::ActionSignalB: return ActionSignalB.Count();
    case FighterEvent::ActionSignalC: return ActionSignalC.Count();
    case FighterEvent::ActionSignalD: return ActionSignalD.Count();
  }
  // Reached only by a value outside the enum. Leaving out a default label lets the compiler warn
  // when a new event has no case.
  return 0;
}

void Fighter::ResetEvents() {
  ComponentStarted.Clear();
  ComponentEnded.Clear();
  MoveStarted.Clear();
  MoveEnded.Clear();
  Ticked.Clear();
  TargetChosen.Clear();
  ChildSpawned.Clear();
  PresentationA.Clear();
  PresentationB.Clear();
  PresentationC.Clear();
  InputPressed.Clear();
  InputReleased.Clear();
  IndicatorChanged.Clear();
  IndicatorCountChanged.Clear();
  ComboReached.Clear();
  ArenaSignal.Clear();
  ActionSignalA.Clear();
  Collapsed.Clear();
  ActionSignalB.Clear();
  ActionSignalC.Clear();
  ActionSignalD.Clear();
  // These two stand beside the 21 and have no FighterEvent value, so ListenerCount does not report
  // them, yet they must be cleared with the rest.
  ObjectSpawned.Clear();
  AttackStarted.Clear();
}

// ---- relations

Fighter* Fighter::GetRoot() { return const_cast<Fighter*>(std::as_const(*this).GetRoot()); }

const Fighter* Fighter::GetRoot() const {
  const Fighter* f = this;
  // A parent that is gone ends the chain where it broke.
  for (Ptr p = f->parent.lock(); p; p = f->parent.lock()) f = p.get();
  return f;
}

// The lock behind roles 2 and 3 ends with the call, so the plain pointer must not be kept beyond
// the other fighter's life.
Fighter* Fighter::GetRelated(int role) {
  switch (role) {
    case 1: return this;
    case 2: return opponent.lock().get();
    case 3: return parent.lock().get();
    case 4: return children.empty() ? nullptr : children.back().get();
    default:
      Log::Error("Fighter: no related fighter of role " + engine::FormatInt(role));
      return nullptr;
  }
}

int Fighter::GetSideIndex() const {
  const FightContext* fight = FightContext::Current();
  if (fight == nullptr) return -1;
  // Compares identity with the fight's two main fighters, so any other fighter, a child included,
  // gets -1 whichever side it is on. IsPlayerSide goes by the loadout instead.
  if (fight->GetPlayerFighter() == this) return 0;
  if (fight->GetOpponentFighter() == this) return 1;
  return -1;
}

bool Fighter::IsPlayerSide() const { return loadout && loadout->isPlayer; }

void Fighter::ChooseOpponent() {
  Ptr chosen;
  // Entries whose fighter is gone are passed over.
  for (const Link& link : opponents) {
    chosen = link.lock();
    if (chosen) break;
  }
  // With entries gone, A, B the choice is A; with none alive the link becomes empty. A spawned
  // fighter is logged but still stands as the choice.
  opponent = chosen;
  if (chosen && chosen->IsSpawned()) Log::Error("Fighter: a spawned fighter was chosen as opponent");
  if (eventArgs) eventArgs->opponent = chosen.get();
}

void Fighter::RemoveOpponent(const Fighter* f) {
  for (auto it = opponents.begin(); it != opponents.end(); ++it) {
    Ptr p = it->lock();
    if (p.get() == f) {
      // Erasing invalidates the iterator, hence the immediate return. The chosen opponent is not
      // touched; ChooseOpponent has to run for the removal to affect it.
      opponents.erase(it);
      return;
    }
  }
}

bool Fighter::HasOpponents() const {
  for (const Link& link : opponents) {
    if (!link.expired()) return true;
  }
  return false;
}

std::vector<Fighter::Ptr> Fighter::GetOpponents() const {
  std::vector<Ptr> out;
  for (const Link& link : opponents) {
    if (Ptr p = link.lock()) out.push_back(std::move(p));
  }
  return out;
}

void Fighter::LinkOpponent(const Ptr& f) {
  // Comes before the null test, so a call without an opponent still brings the parent's move state
  // up to date.
  if (moveState) {
    Ptr up = parent.lock();
    moveState->SetParentState(up ? up->moveState : nullptr);
  }
  if (!f) return;
  // Added ahead of its children because ChooseOpponent takes the first living entry and should
  // meet the fighter before them.
  opponents.push_back(f);
  for (const Ptr& child : f->children) opponents.push_back(child);
  if (moveState) moveState->SetOpponentState(f->moveState);
  ChooseOpponent();
}

Fighter* Fighter::FromSubject(const RuleSubject* subject) {
  // The cast gives null both for a null subject and for one that is not a fighter's, so callers
  // have a single case to test.
  const auto* own = dynamic_cast<const FighterSubject*>(subject);
  return own ? &own->GetFighter() : nullptr;
}

std::vector<std::string> Fighter::BodyFiles() const {
  if (!loadout || loadout->bodyFile.empty()) return {};
  return {loadout->bodyFile};
}

Point3 Fighter::StartPoint() const { return loadout ? loadout->homePoint : Point3(); }

// The decay settings of the fighter's AI parameters (0 without them).
float Fighter::GetHalfLife() const { return FighterHistoryOwner(this).GetHalfLife(); }

float Fighter::GetRoundFactor() const { return FighterHistoryOwner(this).GetRoundFactor(); }

// ---- accessors

float Fighter::GetFrontLimit() const {
  // With a range of -5 to 5, facing 1 gives 5 and facing -1 gives -5. GetBackLimit is the mirror
  // case.
  return GetFacing() == 1 ? arenaLimits.maxX : arenaLimits.minX;
}

float Fighter::GetBackLimit() const {
  return GetFacing() == 1 ? arenaLimits.minX : arenaLimits.maxX;
}

void Fighter::SetInputEnabled(bool enabled) {
  inputEnabled = enabled;
  // Presses left in the buffer from before must not start a move once input is back. Disabling
  // leaves the buffer and the delay as they are.
  if (enabled) {
    if (inputBuffer) inputBuffer->Clear();
    inputDelay = 0;
  }
}

void Fighter::SetSpawnData(std::any data) {
  spawnData = std::move(data);
}

const MoveData* Fighter::GetCurrentMove() const {
  return moveState ? moveState->GetCurrentMove() : nullptr;
}

std::vector<const FrameSegment*> Fighter::GetActiveComponents() const {
  return moveState ? moveState->GetActiveComponents() : std::vector<const FrameSegment*>{};
}

// Reads the move state, not the facing field, and falls back to 1 so that limits and poses have a
// side even without a body.
int Fighter::GetFacing() const { return moveState ? moveState->GetFacing() : 1; }

// The whole family shares the root's flag, so setting it through any child changes it for all. A
// child's own field counts only when its parent chain is broken.
bool Fighter::GetRootFlag() const { return GetRoot()->rootFlag; }

void Fighter::SetRootFlag(bool b) { GetRoot()->rootFlag = b; }

// Visits a fighter before its children: with children A and B, and A1 under A, the order is self,
// A, A1, B. Children added later are not reached and need the value given to them separately.
template <class Set>
void Fighter::Propagate(Set&& set) {
  set(*this);
  for (const Ptr& child : children) {
    if (child) child->Propagate(set);
  }
}

void Fighter::SetInvulnerable(bool b) {
  Propagate([b](Fighter& f) { f.invulnerable = b; });
}

void Fighter::SetDamageScale(float x) {
  Propagate([x](Fighter& f) { f.damageScale = x; });
}

void Fighter::SetDamageFactor(float x) {
  Propagate([x](Fighter& f) { f.damageFactor = x; });
}

void Fighter::SetDamageOffset(float x) {
  Propagate([x](Fighter& f) { f.damageOffset = x; });
}

// ---- geometry

Point3 Fighter::GetCentre() const {
  return skeleton ? skeleton->GetCentre().GetPosition() : Point3();
}

float Fighter::DistanceTo(const Fighter& f) const { return Point3::Distance(GetCentre(), f.GetCentre()); }

Point3 Fighter::OffsetTo(const Fighter& f) const {
  // A fighter without a skeleton counts as standing at the default point that GetCentre returns.
  if (!skeleton || !f.skeleton) return f.GetCentre() - GetCentre();
  return Skeleton::NodeOffset(skeleton->GetCentre(), f.skeleton->GetCentre());
}

namespace {
// Works on a copy, since the caller's points may be used again. The mirror is x = 0, so (3, 1, 0)
// becomes (-3, 1, 0).
std::vector<Point3> MirroredX(const std::vector<Point3>& points) {
  std::vector<Point3> copy = points;
  for (Point3& p : copy) p.x = -p.x;
  return copy;
}
}  // namespace

void Fighter::SetPose(const std::vector<Point3>& points, bool mirrored) {
  if (!skeleton) return;
  // Both conditions are needed: a pose not marked as mirrored is applied as given, even when the
  // fighter faces -1.
  if (mirrored && GetFacing() == -1) {
    skeleton->SetPose(MirroredX(points));
  } else {
    skeleton->SetPose(points);
  }
}

void Fighter::SetPoseAt(const std::vector<Point3>& points, int direction, int node) {
  if (!skeleton) return;
  const auto& nodes = skeleton->GetNodes();
  // An index outside the node list, such as -1, gives a null anchor instead of a read past the
  // list.
  BodyNode* anchor =
      node >= 0 && static_cast<std::size_t>(node) < nodes.size() ? nodes[node] : nullptr;
  // The direction passed in decides here, not the fighter's own facing as in SetPose.
  if (direction == -1) {
    skeleton->SetPoseAt(MirroredX(points), anchor);
  } else {
    skeleton->SetPoseAt(points, anchor);
  }
}

// Attack links come from the move state and hittable links from the skeleton, so either half still
// works when the other part is missing.
void Fighter::UpdateLinks() {
  if (moveState) {
    for (BodyLink* link : moveState->GetAttackLinks()) {
      if (link) link->UpdateHitGeometry();
    }
  }
  if (skeleton) {
    for (BodyLink* link : skeleton->GetHittableLinks()) {
      if (link) link->UpdateHitGeometry();
    }
  }
}

void Fighter::ResetBodyPhysics() {
  // The old physics object is released by this, so a pointer taken from GetBodyPhysics earlier
  // must be fetched again.
  if (skeleton) bodyPhysics = std::make_shared<BodyPhysics>(skeleton.get());
}

void Fighter::SetTint(float r, float g, float b, float a) {
  // This colour is not tied to a fighter, unlike the tint mesh below.
  LineDrawer::SetColor(r, g, b, a);
  if (tint) tint->SetColor(r, g, b, a);
}

// ---- the body reader's view of the fighter

Skeleton* FighterBody::GetParentSkeleton() const {
  // Null for a main fighter or when the parent is gone. The parent is held only during the call,
  // so the pointer lasts no longer than the parent's skeleton.
  Fighter::Ptr up = fighter_.GetParent();
  return up ? up->GetSkeleton() : nullptr;
}

engine::Ref<engine::Transform> FighterBody::GetViewRoot() const {
  engine::Ref<engine::GameObject> root = fighter_.GetViewRoot();
  return root ? root->transform() : nullptr;
}

BodyMeshBuilder* FighterBody::GetBodyMeshBuilder() const {
  // Points into the fighter's own tint mesh, so it must not be used after that mesh is gone.
  return fighter_.tint ? &fighter_.tint->GetBuilder() : nullptr;
}

}  // namespace riposte
