/*
 * Plays a move on a skeleton, tick by tick. PlayMove fills the frame buffer, with two lead frames
 * ahead of the move's own, then mirrors and places it; Update shifts coming frames into the
 * bounds, samples a curve through three of them into sub-steps and writes those to the nodes. When
 * the frame number changes, the active segments are collected again and their starts and ends, as
 * well as the move's effects, are raised as events. A state with a parent notices the end of its
 * move sooner but reports its ended segments later, when the next move starts. After the end, one
 * more frame step is made on the following tick unless a new move has begun.
 */
#include "fight/internal/move_state/move_state.h"

#include <algorithm>

#include "fight/body/body_link.h"
#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "content/moves/move_frames.h"
#include "foundation/log.h"

namespace riposte {

namespace {

// Nodes may be held by raw or smart pointers; both give the node.
template <class Nodes>
BodyNode* MoveStateNodeAt(const Nodes& nodes, size_t i) {
  return &*nodes[i];
}

template <class Nodes>
size_t NodeCount(const Nodes& nodes) {
  return nodes.size();
}

// "name_1" <-> "name_2"; other names unchanged.
std::string SwapPairSuffix(const std::string& name) {
  if (name.size() < 2 || name[name.size() - 2] != '_') return name;
  std::string swapped = name;
  if (name.back() == '1') swapped.back() = '2';
  else if (name.back() == '2') swapped.back() = '1';
  return swapped;
}

// Null when the segment is not an AttackData. The list belongs to the segment, so the pointer must
// not outlive it.
const std::vector<std::string>* AttackLinkNames(const FrameSegment& segment) {
  const auto* attack = dynamic_cast<const AttackData*>(&segment);
  return attack != nullptr ? &attack->linkNames : nullptr;
}

}  // namespace

MoveState::MoveState(Skeleton& skeleton_, bool has_parent)
    : hasParent(has_parent), skeleton(&skeleton_), frames(std::make_unique<MoveFrames>()) {
  ClearSubSteps();
}

MoveState::~MoveState() = default;

// Asked afresh each time, so the divisor can change while a move runs; without a source it is 1.
int MoveState::CurrentDivisor() const { return divisor_source_ ? divisor_source_() : 1; }

void MoveState::ClearSubSteps() {
  // The point lists stay, to be sampled into again: only their live length goes.
  subStepLength = 0;
  // No live length can exceed this, so Update sees nothing pending.
  subStep = INT_MAX;
}

// ---- playing

bool MoveState::PlayMove(const MoveData* move, int facing_, bool blend, bool relative_start,
                         int start) {
  // A move other than the announced one, or its linked move, is logged but still played.
  if (move == nullptr) return false;
  if (expectedMove != nullptr && move != expectedMove &&
      move != expectedMove->GetLinkedMove().get()) {
    Log::Error("Move played is not the announced one: expected '" + expectedMove->name() +
               "' (order " + std::to_string(expectedMove->Order) + "), got '" + move->name() +
               "' (order " + std::to_string(move->Order) + ")");
  }
  // A state with a parent reports its ended segments here, since OnMoveEnded leaves them out. It
  // must happen before currentMove changes, as the events carry that move.
  if (hasParent) {
    RaiseSegments(MoveStateKey::ComponentEnded, activeComponents);
    attackLinks.clear();
  }
  // GetFrame depends on the old currentMove and startFrame, so this has to come before both are
  // replaced. With the old move at frame 12, a relative start of 0 means frame 13. An absolute
  // start below 0 means the move's first frame.
  if (relative_start) {
    // Without a move played yet there is no frame to count from: count from the move's start.
    start = start + (currentMove != nullptr ? GetFrame() : move->FirstFrame - 1) + 1;
  } else if (start < 0) {
    start = move->FirstFrame;
  }
  ClearSubSteps();
  if (facing_ == 0) Log::Error("Move '" + move->name() + "' played with facing 0");
  facing = facing_ < 0 ? -1 : 1;
  currentMove = move;
  startFrame = start;
  frameLimit = move->LastFrame;
  loops = move->Switch6;
  // Leaves at least one frame after the start: with a LastFrame of 20, a start of 25 becomes 19.
  if (frameLimit - 1 < startFrame) startFrame = frameLimit - 1;
  // On this failure currentMove is already the new move, but no MoveStarted is raised and
  // expectedMove stays.
  const StoredFrames* stored = move->GetFrames();
  if (stored == nullptr || stored->empty()) {
    Log::Error("Move '" + move->name() + "' has no frames");
    isPlaying = false;
    return false;
  }
  frames->Reset();
  if (blend) {
    BuildBlendFrames();
    move->ApplyFrame(*frames, startFrame, false);
  } else {
    move->ApplyFrame(*frames, startFrame, true);
  }
  // The order matters: SelectAnchor sets the anchor, ApplyMirroring may swap it for its partner,
  // and PlaceFrames uses the result. ComputeStartX further down needs the placementX that
  // PlaceFrames leaves.
  PrepareNodes();
  SelectAnchor();
  ApplyMirroring();
  PlaceFrames();
  const size_t points = static_cast<size_t>(std::max(0, move->PointsPerFrame));
  subStepPositions.resize(points);
  isPlaying = true;
  advancePending = false;
  frameIndex = 0;
  // No real frame number equals this, so the first frame step counts as a change and collects the
  // segments.
  lastFrame = INT_MAX;
  subStep = INT_MAX;
  appliedSubSteps = 0;
  origin = Point3();
  // With SkipOffsetA the velocity of the previous move carries on; acceleration is replaced either
  // way.
  if (!move->SkipOffsetA) velocity = Point3(move->OffsetA.x * facing, move->OffsetA.y, move->OffsetA.z);
  acceleration = Point3(move->OffsetB.x * facing, move->OffsetB.y, move->OffsetB.z);
  ComputeStartX();
  MoveStateEvent event;
  event.key = MoveStateKey::MoveStarted;
  event.move = move;
  Raise(event);
  // Cleared after the event, so handlers of MoveStarted can still see what was announced.
  expectedMove = nullptr;
  return true;
}

// Keeps the announcement if the replacing move fulfils it, directly or as the linked move. A null
// replacing drops it; the null test below matters because two null pointers would otherwise
// compare equal.
void MoveState::WithdrawExpectedMove(const MoveData* replacing) {
  if (expectedMove == nullptr || replacing == expectedMove) return;
  if (replacing != nullptr && replacing == expectedMove->GetLinkedMove().get()) return;
  expectedMove = nullptr;
}

// Gives every node back to physics before taking the animated ones, so that nodes only the last
// move animated are released. A move of 15 points on 20 nodes drives 0 to 14 and leaves 15 to 19
// to physics.
void MoveState::PrepareNodes() {
  const auto& nodes = skeleton->GetNodes();
  const size_t count = NodeCount(nodes);
  for (size_t i = 0; i < count; ++i) MoveStateNodeAt(nodes, i)->RestorePhysicsDriven();
  const int wanted = currentMove->PointsPerFrame;
  if (static_cast<size_t>(std::max(0, wanted)) > count) {
    Log::Error("Move '" + currentMove->name() + "' animates " + std::to_string(wanted) +
               " nodes, the skeleton has " + std::to_string(count));
  }
  const size_t animated = std::min(count, static_cast<size_t>(std::max(0, wanted)));
  for (size_t i = 0; i < animated; ++i) MoveStateNodeAt(nodes, i)->ClearPhysicsDriven();
}

// A move without a source node clears anchorNode but keeps the old anchorIndex, which source kind
// 4 in PlaceFrames can still use.
void MoveState::SelectAnchor() {
  const int index = currentMove->Components.Pose.sourceNode;
  if (index < 0) {
    anchorNode = nullptr;
    return;
  }
  anchorIndex = index;
  const auto& nodes = skeleton->GetNodes();
  anchorNode = static_cast<size_t>(index) < NodeCount(nodes)
                   ? MoveStateNodeAt(nodes, static_cast<size_t>(index))
                   : nullptr;
}

// Each tick uses one sub-step, or samples the next frame step and uses its first. With 3 ticks per
// frame and divisor 1, one tick samples three sub-steps and applies the first, and the next two
// ticks apply the others.
void MoveState::Update() {
  ++ticksSinceFirstMove;
  if (!isPlaying) {
    if (advancePending && currentMove != nullptr) {
      // Carries the frame number past the end for one last round of segments and effects. PlayMove
      // clears advancePending, so a new move cancels this step.
      frameIndex += 3;
      OnFrameStep();
      advancePending = false;
    }
    return;
  }
  // Must run before InterpolateFrames, whose third curve point is the frame corrected here.
  ApplyBoundsCorrection();
  const int n = frames->GetCount();
  auto pending = [this] {
    return !subStepPositions.empty() && subStep < subStepLength;
  };
  if (pending()) {
    ApplySubStep();
    ++appliedSubSteps;
    RaiseFrameEvents();
    // Without a parent, the end of the move is looked for only on the tick after the last
    // sub-step; a child goes on to check it now.
    if (!hasParent) return;
    if (pending() || frameIndex + 2 < n) return;
    if (loops) {
      InterpolateFrames(frameIndex, startFrame + 1);
      frameIndex = startFrame;
      return;
    }
  } else if (hasParent || frameIndex + 2 < n) {
    if (frameIndex + 2 < n) InterpolateFrames(frameIndex, frameIndex + 1);
    if (pending()) ApplySubStep();
    ++appliedSubSteps;
    ++frameIndex;
    OnFrameStep();
    // A frame step of a single sub-step is used up at once; a child would otherwise never
    // see its move end, so it notices the end on this tick as it does after a longer step.
    if (!hasParent || pending() || frameIndex + 2 < n) return;
    if (loops) {
      InterpolateFrames(frameIndex, startFrame + 1);
      frameIndex = startFrame;
      return;
    }
  } else if (loops) {
    InterpolateFrames(frameIndex, startFrame + 1);
    frameIndex = startFrame + 1;
    ApplySubStep();
    ++appliedSubSteps;
    return;
  }
  // The move is at its end, unless it is held there.
  if (end_hold_ && currentMove != nullptr && end_hold_(*currentMove)) return;
  // Falls before MoveEnded is raised, so a handler that calls PlayMove leaves its new move
  // running.
  isPlaying = false;
  ClearSubSteps();
  OnMoveEnded(currentMove);
  advancePending = true;
}

void MoveState::OnMoveEnded(const MoveData* move) {
  if (!hasParent) {
    RaiseSegments(MoveStateKey::ComponentEnded, activeComponents);
    attackLinks.clear();
  }
  MoveStateEvent event;
  event.key = MoveStateKey::MoveEnded;
  event.move = move;
  Raise(event);
}

void MoveState::AdvanceFrame() {
  ++frameIndex;
  OnFrameStep();
}

// Ends playback without raising MoveEnded; the closing frame step follows on the next Update.
void MoveState::StopAndAdvance() {
  isPlaying = false;
  advancePending = true;
}

// Raises no events and leaves the record of the first move, such as firstStartX, as it is.
void MoveState::Reset() {
  isPlaying = false;
  advancePending = false;
  facing = 1;
  anchorIndex = 0;
  anchorNode = nullptr;
  startFrame = 0;
  frameIndex = 0;
  lastFrame = INT_MAX;
  currentMove = nullptr;
  ClearSubSteps();
}

void MoveState::SetBounds(int margin_left, int margin_right, float left, float right) {
  marginLeft = margin_left;
  marginRight = margin_right;
  boundLeft = left;
  boundRight = right;
}

void MoveState::ShiftFrames(float dx, float dy, float dz) { frames->Offset(dx, dy, dz); }

// Sampled sub-steps hold their own positions, so ShiftFrames does not reach them; this moves the
// ones already sampled.
void MoveState::ShiftSubSteps(const Point3& shift) {
  for (auto& list : subStepPositions) {
    for (auto& point : list) {
      if (!point) continue;
      point->x += shift.x;
      point->y += shift.y;
      point->z += shift.z;
    }
  }
}

// The node's motion is the gap between its two positions, so earlier motion is dropped and the
// impulse takes its place: 7 to 10 with an impulse of 2 becomes 10 to 12.
void MoveState::ApplyImpulse(const Point3& impulse) {
  const auto& nodes = skeleton->GetNodes();
  for (size_t i = 0; i < NodeCount(nodes); ++i) {
    BodyNode* node = MoveStateNodeAt(nodes, i);
    node->SetPreviousPosition(node->GetPosition());
    node->SetPosition(node->GetPosition() + impulse);
  }
}

// ---- sub-steps

void MoveState::InterpolateFrames(int a, int b) {
  if (a == -1 || b == -1) {
    a = frameIndex;
    b = frameIndex + 1;
  }
  int d = CurrentDivisor();
  // A divisor below 1 would give no sub-steps and an infinite step scale.
  if (d < 1) d = 1;
  // Remembered because ApplySubStep compares the divisor used for sampling with the one in force
  // later.
  subStepDivisor = d;
  stepScale = 1.0f / static_cast<float>(d);
  const MoveFrame* fa = frames->GetFrame(a);
  const MoveFrame* fb = frames->GetFrame(b);
  const MoveFrame* fc = frames->GetFrame(b + 1);
  if (fa == nullptr || fb == nullptr || fc == nullptr) {
    ClearSubSteps();
    return;
  }
  // With divisor 2 and 3 ticks per frame there are 6 sub-steps, and stepScale 0.5 halves the
  // movement added at each.
  const int steps = d * currentMove->TicksPerFrame();
  // The curve's weights depend only on the step count, which rarely changes.
  if (!curve_) {
    curve_ = std::make_unique<CornerCurve>(steps);
  } else if (curve_->segments != steps) {
    curve_->SetSegments(steps);
  }
  CornerCurve& curve = *curve_;
  const size_t nodes = subStepPositions.size();
  for (size_t i = 0; i < nodes; ++i) {
    const auto at = [i](const MoveFrame* f) -> Point3 {
      return i < static_cast<size_t>(f->pointCount) ? f->points[i] : Point3();
    };
    curve.SampleInto(at(fa), at(fb), at(fc), subStepPositions[i]);
  }
  // The kept lists may be longer than this sampling, so the live length is stored apart from their
  // size.
  subStepLength = nodes > 0 ? std::max(steps, 0) : 0;
  subStep = 0;
}

// Writes the current sub-step to the nodes, displaced by the origin that velocity builds up, then
// chooses the next sub-step.
void MoveState::ApplySubStep() {
  if (stepScale == 1.0f) {
    origin = origin + velocity;
  } else {
    origin = origin + velocity * stepScale;
  }
  const bool limp = skeleton->IsLimp();
  const auto& nodes = skeleton->GetNodes();
  const size_t count = std::min(subStepPositions.size(), NodeCount(nodes));
  for (size_t i = 0; i < count; ++i) {
    BodyNode* node = MoveStateNodeAt(nodes, i);
    // On a limp skeleton, detachable nodes are left where they are instead of being pulled back
    // into the animation.
    if (limp && node->IsDetachable()) continue;
    const auto& list = subStepPositions[i];
    if (subStep < 0 || subStep >= subStepLength || static_cast<size_t>(subStep) >= list.size()) continue;
    node->SetPreviousPosition(node->GetPosition());
    node->SetPosition(*list[static_cast<size_t>(subStep)] + origin);
  }
  const int length = subStepPositions.empty() ? 0 : subStepLength;
  int j = subStep;
  // From the last sub-step the index moves one past the end, which marks the list as used up.
  // Otherwise it is held to length - 1, so the last pose is not jumped over: with 12 sub-steps,
  // index 10 and step 4 give 11.
  if (length == j + 1) {
    ++j;
  } else {
    int step = 1;
    // The step makes up for a divisor changed since sampling: sampled at 4 and now 2, it moves two
    // at a time. A current divisor of 0 stays on the same sub-step, and -1 goes back by the whole
    // sampled divisor.
    if (subStepDivisor >= 2) {
      const int current = CurrentDivisor();
      if (current == 0) step = 0;
      else if (current == -1) step = -subStepDivisor;
      else step = subStepDivisor / current;
    }
    j = std::min(length - 1, j + step);
    // Stepping back past the first sub-step would read before the list.
    if (j < 0) j = 0;
  }
  subStep = j;
  // Holds effects back until subStepDivisor sub-steps have passed: with divisor 4 and step 1, that
  // is after the fourth.
  frameReached = j >= subStepDivisor;
  velocity = velocity + acceleration * stepScale;
}

// ---- frames and segments

void MoveState::OnFrameStep() {
  if (currentMove != nullptr) {
    const int frame = GetFrame();
    if (frame != lastFrame) {
      lastFrame = frame;
      UpdateComponents();
      frameChanged = true;
    }
  }
  RaiseFrameEvents();
}

// Collects the segments for the current frame, leaving out suppressed kinds, and rebuilds the
// attack links. When the move is mirrored, the links of the other side are looked up.
void MoveState::UpdateComponents() {
  const int frame = GetFrame();
  attackLinks.clear();
  auto excludedList = excludedKinds_.Take();
  std::vector<int>& excluded = excludedList.list();
  if (suppressedKinds) excluded.assign(suppressedKinds->begin(), suppressedKinds->end());
  currentMove->CollectSegmentsAt(frame, activeComponents, endingComponents,
                                 suppressedKinds ? &excluded : nullptr);
  auto startedList = segmentLists_.Take();
  std::vector<const FrameSegment*>& started = startedList.list();
  for (const FrameSegment* segment : activeComponents) {
    if (segment->GetCode() == 4) {
      if (const std::vector<std::string>* names = AttackLinkNames(*segment)) {
        for (const std::string& link_name : *names) {
          BodyLink* link = skeleton->FindLink(mirrored ? SwapPairSuffix(link_name) : link_name);
          if (link != nullptr) attackLinks.push_back(link);
        }
      }
    }
    // A segment that begins before a late start still has to be reported as started: one from
    // frame 5 in a move started at 8 counts at frame 8.
    if (frame == std::max(segment->GetFirstFrame(), startFrame)) started.push_back(segment);
  }
  RaiseSegments(MoveStateKey::ComponentStarted, started);
  RaiseSegments(MoveStateKey::ComponentEnded, endingComponents);
}

void MoveState::RaiseSegments(MoveStateKey key, const std::vector<const FrameSegment*>& segments) {
  if (segments.empty()) return;
  // Handlers may change the lists (a hit removes block segments); raise from a copy.
  const auto copy = segmentLists_.Take(segments);
  for (const FrameSegment* segment : copy) RaiseSegment(key, segment);
}

// frameChanged stays set until frameReached allows the raise, so the effects of a frame may come
// some ticks after its segments. Clearing it first makes them fire once per change.
void MoveState::RaiseFrameEvents() {
  if (!frameChanged || !frameReached) return;
  frameChanged = false;
  if (currentMove == nullptr) return;
  const int frame = GetFrame();
  RaiseEffectsWhere([frame](const MoveEvent& effect) { return effect.IsAtFrame(frame); });
}

void MoveState::RaiseTriggeredEvents(int value) {
  if (currentMove == nullptr) return;
  RaiseEffectsWhere([value](const MoveEvent& effect) { return effect.IsOnTrigger(value); });
}

void MoveState::RaiseEffectsWhere(const std::function<bool(const MoveEvent&)>& picked) {
  auto firedList = eventLists_.Take();
  std::vector<const MoveEvent*>& fired = firedList.list();
  for (const auto& effect : currentMove->Components.Effects) {
    if (picked(*effect)) fired.push_back(effect.get());
  }
  if (fired.empty()) return;
  MoveStateEvent event;
  event.key = MoveStateKey::FrameEvents;
  event.move = currentMove;
  // The list is only borrowed for the Raise; a handler that needs it later must copy it.
  event.effects = &fired;
  Raise(event);
}

void MoveState::RaiseAllEvents(const MoveData& move) {
  if (move.Components.Effects.empty()) return;
  std::vector<const MoveEvent*> all;
  for (const auto& effect : move.Components.Effects) all.push_back(effect.get());
  MoveStateEvent event;
  event.key = MoveStateKey::FrameEvents;
  event.move = &move;
  event.effects = &all;
  Raise(event);
}

void MoveState::RaiseSegment(MoveStateKey key, const FrameSegment* segment) {
  MoveStateEvent event;
  event.key = key;
  event.move = currentMove;
  event.segment = segment;
  Raise(event);
}

int MoveState::GetFrame() const {
  if (currentMove != nullptr && currentMove->RawFrameCount) return frameIndex;
  return GetAttackFrame();
}

// The two lead frames don't count: with startFrame 10, frameIndex 0 to 2 gives 10 and 3 gives 11.
int MoveState::GetAttackFrame() const { return (frameIndex < 3 ? 0 : frameIndex - 2) + startFrame; }

const FrameSegment* MoveState::GetComponent(int kind) const {
  for (const FrameSegment* segment : activeComponents) {
    if (segment->GetCode() == kind) return segment;
  }
  return nullptr;
}

const FrameSegment* MoveState::GetComponentByName(std::string_view name) const {
  for (const FrameSegment* segment : activeComponents) {
    if (segment->GetName() == name) return segment;
  }
  return nullptr;
}

// Runs from the back because erasing moves later entries down. No ComponentEnded is raised for
// what is removed.
void MoveState::RemoveComponentsOfKind(int kind) {
  for (size_t i = activeComponents.size(); i-- > 0;) {
    if (activeComponents[i]->GetCode() == kind) activeComponents.erase(activeComponents.begin() + static_cast<long>(i));
  }
}

void MoveState::RemoveComponentsNamed(std::string_view name) {
  for (size_t i = activeComponents.size(); i-- > 0;) {
    if (activeComponents[i]->GetName() == name) activeComponents.erase(activeComponents.begin() + static_cast<long>(i));
  }
}

void MoveState::RemoveComponentsNamedAny(const std::vector<std::string>& names) {
  for (const std::string& name : names) RemoveComponentsNamed(name);
}

bool MoveState::HasComponentNamedAny(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    if (GetComponentByName(name) != nullptr) return true;
  }
  return false;
}

// Returns true only the first time a kind is added. Segments already active stay until the next
// UpdateComponents.
bool MoveState::SuppressComponentKind(int kind) {
  if (!suppressedKinds) suppressedKinds = std::make_unique<std::set<int>>();
  return suppressedKinds->insert(kind).second;
}

}  // namespace riposte
