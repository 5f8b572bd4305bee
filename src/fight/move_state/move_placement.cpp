// Where a move's frames go: the blend lead frames, mirroring for the facing and the stance,
// placement relative to this fighter, its opponent or its parent, the start x, the arena
// correction two frames ahead and the side nodes the AI asks for.
#include <algorithm>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/fight_names.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_frames.h"
#include "foundation/log.h"

namespace riposte {

namespace {

// Does no bounds check; callers compare i with nodes.size() first.
template <class Nodes>
BodyNode* NodeAt(const Nodes& nodes, size_t i) {
  return &*nodes[i];
}

}  // namespace

// Frames 0 and 1 are built from the body's own motion rather than from the move, so playback can
// flow out of the present pose. Half a frame's ticks of movement is laid before and after the
// current position: with 4 ticks per frame, a node at x 10 that was at 9 gives 8 in frame 0 and 12
// in frame 1. The move's own frames follow from index 2.
void MoveState::BuildBlendFrames() {
  const int points = std::max(0, currentMove->PointsPerFrame);
  frames->Begin(points);
  MoveFrame* lead0 = frames->GetFrame(0);
  MoveFrame* lead1 = frames->GetFrame(1);
  const float c = static_cast<float>(currentMove->TicksPerFrame() / 2);
  const auto& nodes = skeleton->GetNodes();
  const size_t count = std::min(static_cast<size_t>(points), nodes.size());
  for (size_t i = 0; i < count; ++i) {
    const BodyNode* node = NodeAt(nodes, i);
    const Point3 p = node->GetPosition();
    const Point3 q = node->GetPreviousPosition();
    const Point3 v = p - q;
    lead0->points[i] = p - v * c;
    lead1->points[i] = p + v * c;
  }
}

// Needs the anchor from SelectAnchor and must run before PlaceFrames, which reads mirrored and
// anchorIndex. MirrorX comes first because the stance test below is told that the frame is already
// flipped.
void MoveState::ApplyMirroring() {
  if (facing == -1) frames->MirrorX();
  const MoveKeyPair& pair = currentMove->KeyPair;
  if (pair.IsEmpty()) return;
  const MoveFrame* frame = frames->GetFrame(2);
  if (frame == nullptr) return;
  mirrored = IsStanceCrossed(*skeleton, pair.GetName(), facing, frame->points, true);
  if (!mirrored) return;
  // Once left and right nodes trade places, the anchor has to follow its partner, or the move
  // would be placed by the wrong limb.
  const int partner = skeleton->GetMirrorIndex(anchorIndex);
  if (partner >= 0) {
    anchorIndex = partner;
    const auto& nodes = skeleton->GetNodes();
    if (anchorNode != nullptr && static_cast<size_t>(partner) < nodes.size()) {
      anchorNode = NodeAt(nodes, static_cast<size_t>(partner));
    }
  }
  std::vector<std::pair<int, int>> pairs;
  for (const auto& p : skeleton->GetMirrorPairs()) pairs.emplace_back(p.First, p.Second);
  // The 2 is the index of the first frame after the lead frames, which were taken from the body as
  // it stands.
  currentMove->MirrorFrames(pairs, *frames, 2);
}

// Tells whether the named node and its twin stand in opposite x order in the frame and in the
// body. Equal x counts as in order on both sides. A missing node, twin or frame point is logged
// and reads as not crossed.
bool MoveState::IsStanceCrossed(const Skeleton& skeleton, const std::string& name, int facing,
                                const std::vector<Point3>& frame_points, bool flipped_frame) {
  BodyNode* p = skeleton.FindNodeByName(name);
  BodyNode* q = p != nullptr ? p->GetTwin() : nullptr;
  if (p == nullptr || q == nullptr) {
    Log::Error("Stance node '" + name + "' missing or without a twin");
    return false;
  }
  BodyNode* a = p;
  BodyNode* b = q;
  if (facing == -1) std::swap(a, b);
  int ia = a->GetIndex();
  int ib = b->GetIndex();
  // A flip reverses the x order, so an unflipped frame is compared the other way round. For facing
  // -1, stored x of 5 for the named node and 3 for the twin tests 5 >= 3; flipped to -5 and -3 it
  // tests -3 >= -5, with the same answer.
  if (facing == -1 && !flipped_frame) std::swap(ia, ib);
  const int size = static_cast<int>(frame_points.size());
  if (ia < 0 || ib < 0 || ia >= size || ib >= size) {
    Log::Error("Stance node '" + name + "' is outside the frame");
    return false;
  }
  const bool in_frame = frame_points[static_cast<size_t>(ia)].x >= frame_points[static_cast<size_t>(ib)].x;
  const bool in_body = a->GetPosition().x >= b->GetPosition().x;
  return in_frame != in_body;
}

// Returns null for an unknown reference or when the opponent or parent is gone. The raw pointer
// owns nothing, so use it at once and don't keep it.
MoveState* MoveState::SelectState(int ref) const {
  switch (ref) {
    case 0:
    case 1: return const_cast<MoveState*>(this);
    case 2: return opponentState.lock().get();
    case 3: return parentState.lock().get();
    default:
      Log::Error("Placement reference not known: " + std::to_string(ref));
      return nullptr;
  }
}

// Finds a source point in the new frames and a target point in the arena, then moves the frames by
// target minus source. A missing target state falls back to this one; a missing source state
// leaves the source at zero for kinds 1 and 4.
void MoveState::PlaceFrames() {
  const MovePose& pose = currentMove->Components.Pose;
  MoveState* source_state = SelectState(pose.sourceRef);
  MoveState* target_state = SelectState(pose.targetRef);
  if (target_state == nullptr) target_state = this;
  const MoveFrame* frame2 = frames->GetFrame(2);

  Point3 source;
  switch (pose.sourceKind) {
    case 1: {
      if (source_state == nullptr || frame2 == nullptr) break;
      int index = -1;
      // Only the mirrored flag comes from the source state; the point itself is read from this
      // state's own frame 2.
      if (source_state->mirrored && pose.sourceNodeMirrored >= 0) index = pose.sourceNodeMirrored;
      else if (pose.sourceNode >= 0) index = pose.sourceNode;
      if (index < 0 || index >= frame2->pointCount) index = 0;
      if (frame2->pointCount > 0) source = frame2->points[static_cast<size_t>(index)];
      break;
    }
    case 2: {
      // Sides are relative to the facing: the left side means boundLeft when facing is 1 and
      // boundRight when it is -1. The bound is negated because source is subtracted later, so
      // boundLeft 100 and a target x of 50 give an offset of 150.
      const bool left = (pose.sourceSide == MovePlacementNames::kLeftSide) == (facing == 1);
      source = Point3(-(left ? boundLeft : boundRight), 0.0f, 0.0f);
      break;
    }
    case 4:
      if (source_state != nullptr && frame2 != nullptr && anchorIndex >= 0 &&
          anchorIndex < frame2->pointCount) {
        source = frame2->points[static_cast<size_t>(anchorIndex)];
      }
      break;
    default:
      break;
  }

  Point3 target;
  switch (pose.targetKind) {
    case 1: {
      int index = pose.targetNode;
      if (target_state->mirrored && pose.targetNodeMirrored >= 0) index = pose.targetNodeMirrored;
      const auto& nodes = target_state->skeleton->GetNodes();
      if (index >= 0 && static_cast<size_t>(index) < nodes.size()) {
        target = NodeAt(nodes, static_cast<size_t>(index))->GetPosition();
      }
      break;
    }
    case 2: {
      const bool left = (pose.targetSide == MovePlacementNames::kLeftSide) == (facing == 1);
      target = Point3(left ? boundLeft : boundRight, 0.0f, 0.0f);
      break;
    }
    case 3:
      // When the target is this state, this is still the previous move's offset, as the new one is
      // written further down.
      target = target_state->placementOffset;
      break;
    case 4:
      if (target_state->anchorNode != nullptr) target = target_state->anchorNode->GetPosition();
      break;
    default:
      break;
  }
  target.x += pose.offset.x * static_cast<float>(facing);
  target.y += pose.offset.y;
  // Kept before the source is subtracted, because ComputeStartX starts from the target x and not
  // from the frame shift.
  placementX = target.x;

  placementOffset = target - source;
  frames->Offset(pose.applyX ? placementOffset.x : 0.0f, pose.applyY ? placementOffset.y : 0.0f,
                 pose.applyZ ? placementOffset.z : 0.0f);

  if (!pose.snapNode.empty() && frame2 != nullptr) {
    BodyNode* snap = skeleton->FindNodeByName(pose.snapNode);
    if (snap != nullptr && snap->GetIndex() >= 0 && snap->GetIndex() < frame2->pointCount) {
      const Point3 m = frame2->points[static_cast<size_t>(snap->GetIndex())];
      // Both shifts are taken before the loop, which moves the snap node too. Its current and
      // previous positions both land on m, so it comes to rest while other nodes keep their motion
      // relative to it. With the snap node going 8 to 10 and another 19 to 20, m at 50 gives 50 to
      // 50 and 61 to 60.
      const Point3 by_current = m - snap->GetPosition();
      const Point3 by_previous = m - snap->GetPreviousPosition();
      const auto& nodes = skeleton->GetNodes();
      for (size_t i = 0; i < nodes.size(); ++i) {
        BodyNode* node = NodeAt(nodes, i);
        node->SetPosition(node->GetPosition() + by_current);
        node->SetPreviousPosition(node->GetPreviousPosition() + by_previous);
      }
    }
  }
}

// Adds the distance the anchor covers in the stored frames that a late start skips. With anchor x
// 120 at the first frame and 150 at startFrame, the gain is 30; for placementX 400 and facing -1,
// startX is 370.
void MoveState::ComputeStartX() {
  skippedTicks = currentMove->TicksPerFrame() * (startFrame - currentMove->FirstFrame);
  float gain = 0.0f;
  const StoredFrames* stored = currentMove->GetFrames();
  if (skippedTicks >= 1 && currentMove->Components.Pose.sourceKind == 1 && stored != nullptr) {
    int k = anchorIndex;
    // Stored frames are unmirrored, while ApplyMirroring has already moved the anchor to its
    // partner, so the twin leads back to the stored node.
    if (mirrored && anchorNode != nullptr && anchorNode->GetTwin() != nullptr) {
      k = anchorNode->GetTwin()->GetIndex();
    }
    const auto frame_x = [&](int frame) -> float {
      if (frame < 0 || static_cast<size_t>(frame) >= stored->size()) return 0.0f;
      const StoredFrame& points = (*stored)[static_cast<size_t>(frame)];
      return k >= 0 && static_cast<size_t>(k) < points.size() ? points[static_cast<size_t>(k)].x : 0.0f;
    };
    gain = frame_x(startFrame) - frame_x(currentMove->FirstFrame);
  }
  startX = placementX + gain * static_cast<float>(facing);
  if (!firstMoveSeen) {
    firstStartX = startX;
    firstMove = currentMove;
    // Update adds one per tick, so the count reaches 0 on the fourth Update after this.
    ticksSinceFirstMove = -4;
    firstMoveSeen = true;
  }
}

// Keeps the root inside the bounds less their margins by shifting upcoming frames. With a left
// limit of 50 and x at 30, shift is -20, and subtracting it brings x to 50. A child whose move has
// Switch5 takes the parent's last boundsShift instead of measuring its own position, so the two
// stay together.
void MoveState::ApplyBoundsCorrection() {
  float shift = 0.0f;
  const std::shared_ptr<MoveState> parent = parentState.lock();
  const bool follows_parent = parent != nullptr && currentMove != nullptr && currentMove->Switch5;
  if (follows_parent) shift = parent->boundsShift;
  MoveFrame* ahead = frames->GetFrame(frameIndex + 2);
  if (ahead == nullptr) {
    boundsShift = 0.0f;
    return;
  }
  if (!follows_parent) {
    if (currentMove != nullptr && currentMove->Switch1) return;
    BodyNode* reference = skeleton->GetRoot();
    int index = reference != nullptr ? reference->GetIndex() : 0;
    if (index < 0 || index >= ahead->pointCount) {
      if (ahead->pointCount == 0) return;
      index = 0;
    }
    const float x = ahead->points[static_cast<size_t>(index)].x;
    const float left = boundLeft + static_cast<float>(marginLeft);
    const float right = boundRight - static_cast<float>(marginRight);
    if (x < left) {
      shift = x - left;
    } else if (x > right) {
      shift = x - right;
    } else {
      boundsShift = 0.0f;
      return;
    }
    boundsShift = shift;
    if (shift == 0.0f) return;
  }
  for (int f = frameIndex + 2; f <= frameIndex + 3; ++f) {
    MoveFrame* frame = frames->GetFrame(f);
    if (frame == nullptr) continue;
    for (int i = 0; i < frame->pointCount; ++i) frame->points[static_cast<size_t>(i)].x -= shift;
  }
}

// Picks one node of a pair by where it stands now. For side 1, a name ending in 1 gives the larger
// x and one ending in 2 the smaller; side -1 reverses this. With hand_1 at 40 and its twin at 60,
// hand_1 and side 1 give the twin. A node without a twin is returned for any side, and a paired
// name with another ending gives null.
BodyNode* MoveState::FindSideNode(const std::string& name, int side) const {
  if (name.empty()) return nullptr;
  BodyNode* node = skeleton->FindNodeByName(name);
  if (node == nullptr) return nullptr;
  BodyNode* twin = node->GetTwin();
  if (twin == nullptr) return node;
  if (side != 1 && side != -1) {
    Log::Error("Side not known: " + std::to_string(side));
    return node;
  }
  bool want_larger;
  if (name.back() == '1') want_larger = side == 1;
  else if (name.back() == '2') want_larger = side == -1;
  else return nullptr;
  const float nx = node->GetPosition().x;
  const float tx = twin->GetPosition().x;
  // On equal x, "larger" gives the named node and "smaller" its twin.
  if (want_larger) return nx >= tx ? node : twin;
  return nx < tx ? node : twin;
}

}  // namespace riposte
