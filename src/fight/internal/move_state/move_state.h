#pragma once
// The player of a fighter's current move: buffers the move's frames, places and mirrors them
// for the fighter's facing and stance, keeps the body inside the arena two frames ahead and
// moves every skeleton node one sub-step per tick along a smooth curve through the key frames.
// It reports the frame segments active at the current frame and the live attack links, and
// raises five events the owning fighter listens to.
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/points.h"
#include "core/util/corner_curve.h"
#include "content/moves/move_data.h"
#include "generic/event_map.h"
#include "generic/snapshot_pool.h"

namespace riposte {

class BodyLink;
class BodyNode;
class MoveFrames;
class Skeleton;

// The event keys of a move state (its own numbering, apart from the fighter's events).
enum class MoveStateKey : int {
  MoveStarted = 0,
  MoveEnded = 1,
  ComponentStarted = 2,
  ComponentEnded = 3,
  FrameEvents = 4,
};

// What an event carries: the move (MoveStarted, MoveEnded), the segment (ComponentStarted,
// ComponentEnded) or the effects that fire (FrameEvents).
struct MoveStateEvent {
  MoveStateKey key = MoveStateKey::MoveStarted;
  const MoveData* move = nullptr;
  const FrameSegment* segment = nullptr;
  const std::vector<const MoveEvent*>* effects = nullptr;
};

class MoveState : public EventMap<const MoveStateEvent&> {
 public:
  // The time divisor in force (1 in normal play, larger in slow motion).
  using DivisorSource = std::function<int()>;

  // The skeleton outlives the move state (both belong to the fighter). has_parent: the owning
  // fighter was spawned by another fighter.
  MoveState(Skeleton& skeleton, bool has_parent);
  ~MoveState() override;

  // Where InterpolateFrames reads the time divisor; without one it is 1.
  void SetDivisorSource(DivisorSource source) { divisor_source_ = std::move(source); }
  // Asked when a move reaches its end: true keeps it on its last frame for this tick (a guard
  // held while its button is).
  using EndHold = std::function<bool(const MoveData&)>;
  void SetEndHold(EndHold hold) { end_hold_ = std::move(hold); }
  int CurrentDivisor() const;
  // Raises through the event map with the key's number.
  void Raise(const MoveStateEvent& event) { EventMap::Raise(static_cast<int>(event.key), event); }
  int AddHandler(MoveStateKey key, Callback callback) {
    return EventMap::AddHandler(static_cast<int>(key), std::move(callback));
  }
  int RemoveHandler(MoveStateKey key, const Callback& callback) {
    return EventMap::RemoveHandler(static_cast<int>(key), callback);
  }
  using EventMap::AddHandler;
  using EventMap::RemoveHandler;

  // ---- playing and stepping
  // Starts the move. facing: negative -1, else +1 (0 logs). blend: start from the body's
  // current pose and motion. relative_start: start counts from the current frame. start: a
  // move frame, negative for the move's first frame. False for a null move or one without
  // frames.
  bool PlayMove(const MoveData* move, int facing, bool blend, bool relative_start, int start);
  // One tick.
  void Update();
  // The timeline of the current move runs on while physics holds the body.
  void AdvanceFrame();
  void StopAndAdvance();
  void Reset();
  void SetCurrentMove(const MoveData* move) { currentMove = move; }
  void SetBounds(int margin_left, int margin_right, float left, float right);
  // Moves the rest of the move with a pushed body (lead frames built from the body excepted).
  void ShiftFrames(float dx, float dy, float dz);
  void ShiftSubSteps(const Point3& shift);
  // Every node gains that velocity.
  void ApplyImpulse(const Point3& impulse);

  // ---- frames and segments
  int GetFrame() const;
  int GetAttackFrame() const;
  const FrameSegment* GetComponent(int kind) const;
  const FrameSegment* GetComponentByName(std::string_view name) const;
  void RemoveComponentsOfKind(int kind);
  void RemoveComponentsNamed(std::string_view name);
  void RemoveComponentsNamedAny(const std::vector<std::string>& names);
  bool HasComponentNamedAny(const std::vector<std::string>& names) const;
  bool SuppressComponentKind(int kind);
  void ClearSuppressedKinds() { suppressedKinds.reset(); }
  void RaiseTriggeredEvents(int value);
  void RaiseAllEvents(const MoveData& move);

  // ---- queries
  bool IsPlaying() const { return isPlaying; }
  int GetFacing() const { return facing; }
  const MoveData* GetCurrentMove() const { return currentMove; }
  const MoveData* GetFirstMove() const { return firstMove; }
  int GetAnchorIndex() const { return anchorIndex; }
  BodyNode* GetAnchorNode() const { return anchorNode; }
  BodyNode* GetPlayingAnchorNode() const { return isPlaying ? anchorNode : nullptr; }
  int GetStartFrame() const { return startFrame; }
  int GetFrameLimit() const { return frameLimit; }
  bool IsMirrored() const { return mirrored; }
  float GetStartX() const { return isPlaying ? startX : 0.0f; }
  float GetFirstStartX() const { return firstStartX; }
  int GetTicksSinceFirstMove() const { return ticksSinceFirstMove; }
  int GetSkippedTicks() const { return skippedTicks; }
  float GetBoundsShift() const { return boundsShift; }
  void SetBoundsShift(float shift) { boundsShift = shift; }
  const Point3& GetPlacementOffset() const { return placementOffset; }
  void SetPlacementOffset(const Point3& offset) { placementOffset = offset; }
  int GetFrontMargin() const { return facing > 0 ? marginRight : marginLeft; }
  int GetBackMargin() const { return facing > 0 ? marginLeft : marginRight; }
  Skeleton& GetSkeleton() const { return *skeleton; }
  float GetBoundLeft() const { return boundLeft; }
  float GetBoundRight() const { return boundRight; }
  int GetMarginLeft() const { return marginLeft; }
  int GetMarginRight() const { return marginRight; }
  const std::vector<const FrameSegment*>& GetActiveComponents() const { return activeComponents; }
  const std::vector<const FrameSegment*>& GetEndingComponents() const { return endingComponents; }
  const std::vector<BodyLink*>& GetAttackLinks() const { return attackLinks; }
  int GetSubStepsApplied() const { return isPlaying ? appliedSubSteps : 0; }
  const std::vector<std::string>* GetCurrentMoveTags() const {
    return currentMove != nullptr ? &currentMove->Tags : nullptr;
  }
  const MoveFrames& GetFrames() const { return *frames; }
  int GetFrameIndex() const { return frameIndex; }
  bool HasParent() const { return hasParent; }
  const Point3& GetOrigin() const { return origin; }
  const Point3& GetVelocity() const { return velocity; }
  // The fighter links and unlinks these; a gone state reads as null.
  std::shared_ptr<MoveState> GetParentState() const { return parentState.lock(); }
  void SetParentState(std::weak_ptr<MoveState> state) { parentState = std::move(state); }
  std::shared_ptr<MoveState> GetOpponentState() const { return opponentState.lock(); }
  void SetOpponentState(std::weak_ptr<MoveState> state) { opponentState = std::move(state); }
  // The move the fighter's AI announced as its next; PlayMove checks and clears it.
  void SetExpectedMove(const MoveData* move) { expectedMove = move; }
  const MoveData* GetExpectedMove() const { return expectedMove; }
  // A request for another move (a hit reaction, a knock-down, a pick of the move selector) or
  // the body given to physics replaces the announced move: what then plays is no fault.
  // Null withdraws it whatever it was.
  void WithdrawExpectedMove(const MoveData* replacing);

  // ---- placement, mirroring and arena correction
  // The node of the named pair on that side (1 the larger x for a name ending in 1, -1 the
  // smaller; the opposite for a name ending in 2).
  BodyNode* FindSideNode(const std::string& name, int side) const;
  // Whether the left-right order of the named node and its twin in the frame differs from the
  // body's current order. flipped_frame: the frame's x is already flipped for the facing.
  static bool IsStanceCrossed(const Skeleton& skeleton, const std::string& reference_name,
                              int facing, const std::vector<Point3>& frame_points,
                              bool flipped_frame);

 private:
  // Steps of PlayMove and Update.
  void ClearSubSteps();
  void PrepareNodes();
  void SelectAnchor();
  void BuildBlendFrames();
  void ApplyMirroring();
  void PlaceFrames();
  void ComputeStartX();
  void ApplyBoundsCorrection();
  void InterpolateFrames(int a, int b);
  void ApplySubStep();
  void OnFrameStep();
  void UpdateComponents();
  void RaiseFrameEvents();
  // Raises the current move's effects that the test picks, as one frame-events notice.
  void RaiseEffectsWhere(const std::function<bool(const MoveEvent&)>& picked);
  void OnMoveEnded(const MoveData* move);
  MoveState* SelectState(int ref) const;
  void RaiseSegment(MoveStateKey key, const FrameSegment* segment);
  void RaiseSegments(MoveStateKey key, const std::vector<const FrameSegment*>& segments);

  std::weak_ptr<MoveState> parentState;
  std::weak_ptr<MoveState> opponentState;
  std::unique_ptr<std::set<int>> suppressedKinds;
  bool isPlaying = false;
  bool advancePending = false;
  bool frameChanged = false;
  bool frameReached = false;
  int facing = 1;
  int anchorIndex = 0;
  BodyNode* anchorNode = nullptr;
  int startFrame = 0;
  int frameLimit = 0;
  int frameIndex = 0;
  int appliedSubSteps = 0;
  int lastFrame = INT_MAX;
  bool mirrored = false;
  bool loops = false;
  bool hasParent = false;
  float placementX = 0.0f;
  float startX = 0.0f;
  float firstStartX = 0.0f;
  int ticksSinceFirstMove = 0;
  bool firstMoveSeen = false;
  float boundsShift = 0.0f;
  Point3 placementOffset;
  Point3 origin;
  Point3 velocity;
  Point3 acceleration;
  float stepScale = 1.0f;
  int skippedTicks = 0;
  int marginLeft = 0;
  int marginRight = 0;
  Skeleton* skeleton;
  float boundLeft = 0.0f;
  float boundRight = 0.0f;
  std::unique_ptr<MoveFrames> frames;
  // A node's sub-step points; only the first subStepLength of each list are live.
  std::vector<CornerCurve::PointList> subStepPositions;
  int subStepLength = 0;
  int subStep = INT_MAX;
  int subStepDivisor = 0;
  std::vector<const FrameSegment*> activeComponents;
  std::vector<const FrameSegment*> endingComponents;
  const MoveData* currentMove = nullptr;
  const MoveData* firstMove = nullptr;
  std::vector<BodyLink*> attackLinks;
  // Lists of one frame step, kept between steps (handlers may step again inside a step).
  SnapshotPool<int> excludedKinds_;
  SnapshotPool<const FrameSegment*> segmentLists_;
  SnapshotPool<const MoveEvent*> eventLists_;
  const MoveData* expectedMove = nullptr;

  DivisorSource divisor_source_;
  EndHold end_hold_;
  std::unique_ptr<CornerCurve> curve_;
};

}  // namespace riposte
