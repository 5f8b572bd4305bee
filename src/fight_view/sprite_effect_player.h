#pragma once
// The fight view's sprite effects: one short frame animation per sprite event of a fighter's
// move or effect package, placed at the event's anchor on the fighter's side, optionally
// following it, advanced once per fight tick (slower in slow motion) and removed when it has
// played out. One player per fight; every effect object lives under the player's root.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/vector2.h"
#include "platform/engine/vector3.h"

namespace riposte {

class FrameAnimator;
class SpriteEvent;

// What the player needs of the fighter an effect belongs to; the fight view implements it
// over its fighter display. The same object is the effect's owner and its fighter.
class SpriteEffectOwner {
 public:
  virtual ~SpriteEffectOwner() = default;
  // +1 or -1: the facing of the owner's side.
  virtual float Facing() const = 0;
  // Copies the facing onto the owner's view before the anchor is read.
  virtual void SetViewFacing(float facing) { (void)facing; }
  // The record's anchor point relative to the owner's view, now.
  virtual engine::Vector3 AnchorPoint(const SpriteEvent& record) const = 0;
  // The record's anchor pair on the owner, now: the second anchor's point less the first's, in
  // x and y; (0, 0) for a pair that is not loaded.
  virtual engine::Vector2 PairDirection(const SpriteEvent& record) const {
    (void)record;
    return {0.0f, 0.0f};
  }
  // The owner hears of its effect objects coming and going.
  virtual void OnEffectAdded(const engine::Ref<engine::GameObject>& effect) { (void)effect; }
  virtual void OnEffectRemoved(const engine::Ref<engine::GameObject>& effect) { (void)effect; }
};

class SpriteEffectPlayer {
 public:
  static constexpr const char* kRootName = "SpriteEffects";
  // The animation of a sprite event is looked up under this prefix and its sprite name.
  static constexpr const char* kAnimationPrefix = "effects/";
  // The frame animator's kind for scene frames scaled by quality.
  static constexpr int kAnimatorKind = 1;
  static constexpr float kTickSeconds = 1.0f / 60.0f;

  struct Entry {
    const SpriteEvent* record = nullptr;
    engine::Ref<engine::GameObject> object;
    SpriteEffectOwner* owner = nullptr;
    engine::Ref<FrameAnimator> animator;
    bool finished = false;
  };

  // The fight's time divisor (1 normally, the slow-motion divisor in slow motion): the game
  // rules' (RuleState::GetTimeDivisor) unless `divisor` is set. Values below 1 count as 1.
  using DivisorSource = std::function<int()>;
  DivisorSource divisor;
  int TimeDivisor() const;

  SpriteEffectPlayer();
  // Destroys the root with every effect object; the owners are not called (Clear first to
  // tell them).
  ~SpriteEffectPlayer();
  SpriteEffectPlayer(const SpriteEffectPlayer&) = delete;
  SpriteEffectPlayer& operator=(const SpriteEffectPlayer&) = delete;

  engine::Ref<engine::GameObject> Root() const { return root_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  size_t Count() const { return entries_.size(); }

  // Starts the record's effect for the owner. The record must outlive the effect (records
  // belong to the loaded definitions).
  void Spawn(SpriteEffectOwner& owner, const SpriteEvent& record);
  // Moves following effects to their anchors (facing, scale and the anchor pair's angle too)
  // and advances every animator by one tick; effects whose animator has stopped are removed.
  void Tick();
  // The first effect of the owner whose record has the name (the empty name: any of the
  // owner's): destroyed, unregistered from the owner and dropped. False when none matched.
  bool Remove(const std::string& name, const SpriteEffectOwner* owner);
  // The first matching effect stops following its fighter; it plays on to its end.
  bool MarkFinished(const std::string& name, const SpriteEffectOwner* owner);
  // One frame's placement of a following effect: mirrored by the facing, at the anchor, turned
  // along the anchor pair (a pair without direction keeps the rotation).
  static void Follow(const Entry& entry);
  // Every effect removed, front first.
  void Clear();
  // The record's name.
  bool Remove(const SpriteEvent& record, const SpriteEffectOwner* owner);
  bool MarkFinished(const SpriteEvent& record, const SpriteEffectOwner* owner);

  // Other names callers use for the same operations.
  bool Stop(const SpriteEvent& record, const SpriteEffectOwner* owner) {
    return MarkFinished(record, owner);
  }
  bool Release(const SpriteEvent& record, const SpriteEffectOwner* owner) {
    return Remove(record, owner);
  }
  void StopAll() { Clear(); }

 private:
  void RemoveAt(size_t index);

  engine::Ref<engine::GameObject> root_;
  std::vector<Entry> entries_;
};

}  // namespace riposte
