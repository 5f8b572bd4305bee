#pragma once
// One combatant of a running duel: the two main fighters the fight controller makes, and every
// fighter one of them spawns. It owns its body (skeleton, body physics, move state, hit
// detector), its control (input buffer or AI), its per-fight counters and meters, and 21 events
// through which the controller, the move selector, scripted steps and the presentation follow
// what it does.
//
// Ownership: the controller owns its main fighters and a parent its children (shared_ptr);
// opponents and the parent are weak links that read as null once the fighter is gone.
// Requests (a move, a reaction, frame actions, a push-back) are stored and consumed by the next
// Update; a refused move request stays and is retried every tick.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "content/fight/fight_subject.h"
#include "content/fight/move_events.h"
#include "base/points.h"
#include "fight/fighter/combo_tracker.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter_records.h"
#include "fight/fighter/move_builder.h"
#include "content/moves/fighter_state.h"
#include "fight/runtime/fighter_pool.h"
#include "fight/runtime/move_history.h"
#include "fight/runtime/spawned_object.h"
#include "generic/damage_ledger.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace riposte {

struct DecaySettings;

class BodyImpulse;
class BodyMesh;
class BodyPhysics;
class FightAi;
class FighterLoadout;
class Fighter;
class FighterTracker;
class FighterTally;
class FighterView;
class AttackData;
class AttackInterval;
class BodyLink;
class HitDetector;
struct HitInfo;
class IndicatorState;
class InputBuffer;
class InputCombo;
class MoveComponent;
class MoveData;
class MoveHistory;
class MoveHistoryOwner;
class MoveState;
struct CollapseEventArgs;
struct MoveStateEvent;
struct ControlProfile;
struct InputState;
class ItemDefinition;
class ShopItem;
using BodyHelper = BodyImpulse;
using ControlDefinition = ControlProfile;
using FrameActionList = std::vector<std::shared_ptr<MoveEvent>>;
using FrameSegment = AttackInterval;

// What the body reader asks of the fighter it builds a body for.
class FighterBody : public BodyOwner {
 public:
  explicit FighterBody(Fighter& fighter) : fighter_(fighter) {}
  Skeleton* GetParentSkeleton() const override;
  engine::Ref<engine::Transform> GetViewRoot() const override;
  BodyMeshBuilder* GetBodyMeshBuilder() const override;

 private:
  Fighter& fighter_;
};

// The fighter as the rule parts see it. Each fighter has one; it answers from its fighter.
class FighterSubject : public RuleSubject {
 public:
  explicit FighterSubject(Fighter& fighter) : fighter_(fighter) {}
  Fighter& GetFighter() const { return fighter_; }

  RuleSubject* GetOpponent() const override;
  bool HasLoadout() const override;
  float GetHealth() const override;
  float GetMeter() const override;
  int GetTierIndex() const override;
  int GetCategory() const override;
  int GetRuleValue(int kind) const override;
  int GetMeterCharges() const override;
  int GetMeterCounter() const override;
  float GetStagger() const override;
  bool GetRuleFlag() const override;
  const std::string* GetCurrentMove() const override;
  int GetCurrentFrame() const override;
  const std::vector<const AttackInterval*>* CurrentIntervals() const override;
  std::vector<EquippedEntry> EquippedEntries() const override;

 private:
  Fighter& fighter_;
};

// The fighter's 21 events, in declaration order.
enum class FighterEvent {
  ComponentStarted,
  ComponentEnded,
  MoveStarted,
  MoveEnded,
  Ticked,
  TargetChosen,
  ChildSpawned,
  PresentationA,
  PresentationB,
  PresentationC,
  InputPressed,
  InputReleased,
  IndicatorChanged,
  IndicatorCountChanged,
  ComboReached,
  ArenaSignal,
  ActionSignalA,
  Collapsed,
  ActionSignalB,
  ActionSignalC,
  ActionSignalD,
};
inline constexpr int kFighterEventCount = 21;
const char* FighterEventName(FighterEvent event);

class Fighter : public std::enable_shared_from_this<Fighter>,
                public EventTarget,
                public MoveHistoryOwner {
 public:
  using Ptr = std::shared_ptr<Fighter>;
  using Link = std::weak_ptr<Fighter>;
  using MoveList = std::vector<std::shared_ptr<MoveData>>;
  using ReactionList = std::vector<std::shared_ptr<ReactionEntry>>;

  // Make fighters through make_shared: the relations use weak links to them. `moveBuilder`
  // gives the fighter and the children it spawns their moves and reactions.
  explicit Fighter(std::shared_ptr<FighterLoadout> loadout, MoveBuilder moveBuilder = {});
  ~Fighter() override;
  Fighter(const Fighter&) = delete;
  Fighter& operator=(const Fighter&) = delete;

  // ---- overridable operations, in slot order
  virtual bool IsSpawned() const { return false; }
  virtual bool PlayMove(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                        int startFrame);
  // A main fighter (parent null) or a child of `parent`; then Init.
  virtual void AttachTo(Fighter* parent);
  // Re-initialises a pooled child under its existing parent, then RebuildBody.
  virtual void Reattach();
  virtual void CollectMoves();
  virtual void CollectReactions();

  // ---- construction and lifecycle
  void Init();
  void Init(Fighter* parent) { AttachTo(parent); }
  void BuildBody(const std::vector<std::string>& skeletonFiles);
  void RebuildBody();
  void ClearBody(bool dropSkeleton);
  void PlaceBody(const Point3& point);
  void ResolveEffectNodes();
  void Destroy();
  void ResetForNewRound();
  void ResetState();
  void ClearChildren();
  void ApplyItem(const std::shared_ptr<ShopItem>& item, bool keep, bool rebuild,
                 bool ownValue);
  void RebuildMoves(const std::vector<std::shared_ptr<ShopItem>>& items,
                    const std::vector<std::shared_ptr<ItemDefinition>>& effects,
                    const std::vector<std::shared_ptr<ItemDefinition>>& opponentEffects);
  void CollectMovesFromLoadout(FighterLoadout& loadout);

  // ---- events
  engine::Event<FighterEventArgs&> ComponentStarted;
  engine::Event<FighterEventArgs&> ComponentEnded;
  engine::Event<FighterEventArgs&> MoveStarted;
  engine::Event<FighterEventArgs&> MoveEnded;
  engine::Event<FighterEventArgs&> Ticked;
  engine::Event<Fighter*> TargetChosen;
  engine::Event<Fighter*> ChildSpawned;
  engine::Event<MoveEvent*> PresentationA;
  engine::Event<MoveEvent*> PresentationB;
  engine::Event<MoveEvent*> PresentationC;
  engine::Event<FighterEventArgs&> InputPressed;
  engine::Event<FighterEventArgs&> InputReleased;
  engine::Event<const IndicatorInfo&> IndicatorChanged;
  engine::Event<const IndicatorInfo&> IndicatorCountChanged;
  engine::Event<Fighter*> ComboReached;
  engine::Event<> ArenaSignal;
  engine::Event<MoveEvent*> ActionSignalA;
  engine::Event<const CollapseEventArgs&> Collapsed;
  engine::Event<MoveEvent*> ActionSignalB;
  engine::Event<MoveEvent*> ActionSignalC;
  engine::Event<MoveEvent*> ActionSignalD;
  // Beside the 21: an attack interval of the running move reached its start frame. Only the
  // presentation and the tutorial's hints listen, so nothing the fight computes hangs on it.
  engine::Event<const AttackData&> AttackStarted;
  std::size_t ListenerCount(FighterEvent event) const;
  // Every event back to no listener.
  void ResetEvents();

  // ---- relations
  // Null once the fighter is gone.
  Ptr GetOpponent() const { return opponent.lock(); }
  Ptr GetParent() const { return parent.lock(); }
  // The fighter as rule parts see it, and back.
  const RuleSubject* AsSubject() const { return &subject_; }
  RuleSubject* AsSubject() { return &subject_; }
  static Fighter* FromSubject(const RuleSubject* subject);
  // Follows parent until it is null: the fighter itself for a main fighter.
  Fighter* GetRoot();
  const Fighter* GetRoot() const;
  // 1 itself, 2 opponent, 3 parent, 4 the last child; others log an error and give null.
  Fighter* GetRelated(int role);
  // -1 without a fight; 0 the fight's player fighter, 1 its opponent fighter, else -1.
  int GetSideIndex() const;
  bool IsPlayerSide() const;
  // -1 without a team record; 1 when the team is kTeamName; else -1.
  int GetTeamSign() const;
  int GetSideSign() const { return GetTeamSign(); }
  bool IsSpecialKind() const;
  void ChooseOpponent();
  void RemoveOpponent(const Fighter* f);
  bool HasOpponents() const;
  void LinkOpponent(const Ptr& f);
  std::vector<Ptr> GetOpponents() const;
  bool IsSecondary() const { return IsSpawned(); }

  static constexpr const char* kTeamName = "home";
  static constexpr const char* kSpecialKindName = "special";
  static constexpr const char* kViewRootName = "fighter";
  static constexpr const char* kTintName = "tint";

  // ---- accessors
  FighterPool* GetChildPool() const { return childPool.get(); }
  const std::string& GetPoolName() const { return poolName; }
  void SetPoolName(std::string name) { poolName = std::move(name); }
  float GetOpponentDistance() const { return opponentDistance; }
  float GetEdgeDistance() const { return edgeDistance; }
  float GetFrontLimit() const;
  float GetBackLimit() const;
  float GetMinX() const { return arenaLimits.minX; }
  float GetMaxX() const { return arenaLimits.maxX; }
  bool IsInputEnabled() const { return inputEnabled; }
  // Enabling also clears the input buffer's pressed state and sets the input delay to 0.
  void SetInputEnabled(bool enabled);
  void SetInputDelay(int ticks) { inputDelay = ticks; }
  int GetInputDelay() const { return inputDelay; }
  const std::vector<Ptr>& GetChildren() const { return children; }
  const std::any& GetSpawnData() const { return spawnData; }
  void SetSpawnData(std::any data);
  // Made with the fighter, cleared with its state, dropped when it is destroyed or pooled.
  FighterTracker* GetTracker() const { return tracker.get(); }
  Skeleton* GetSkeleton() const { return skeleton.get(); }
  InputBuffer* GetInputBuffer() const { return inputBuffer.get(); }
  FighterTally* GetTally() const { return tally.get(); }
  int GetChildState() const { return childState; }
  BodyPhysics* GetBodyPhysics() const { return bodyPhysics.get(); }
  HitDetector* GetHitDetector() const { return hitDetector.get(); }
  MoveState* GetMoveState() const { return moveState.get(); }
  const MoveData* GetCurrentMove() const;
  std::vector<const FrameSegment*> GetActiveComponents() const;
  int GetFacing() const;
  FightAi* GetAi() const { return ai.get(); }
  MoveHistory* GetMoveHistory() const { return moveHistory.get(); }
  FighterLoadout* GetLoadout() const { return loadout.get(); }
  HitInfo* GetHitInfo() const { return hitInfo.get(); }
  bool IsKnockedDown() const { return knockedDown; }
  void SetKnockedDown(bool b) { knockedDown = b; }
  bool IsStaggered() const { return staggered; }
  void SetStaggered(bool b) { staggered = b; }
  bool IsInZone() const { return inZone; }
  void SetInZone(bool b) { inZone = b; }
  float GetStagger() const { return stagger; }
  bool IsInputRetryDue() const { return inputRetry; }
  bool IsInvulnerable() const { return invulnerable; }
  float GetDamageScale() const { return damageScale; }
  bool GetRootFlag() const;
  void SetRootFlag(bool b);
  int GetRoundNumber() const { return roundNumber; }
  void SetRoundNumber(int n) { roundNumber = n; }
  int GetMeterSpends() const { return meterSpends; }
  int GetSpecialSpends() const { return specialSpends; }
  float GetDamageFactor() const { return damageFactor; }
  float GetDamageOffset() const { return damageOffset; }
  const MoveList& GetMoves() const { return moves; }
  const ReactionList& GetReactions() const { return reactions; }
  const MoveBuckets& GetMovesByTrigger() const { return movesByTrigger; }
  const ReactionBuckets& GetReactionsByTrigger() const { return reactionsByTrigger; }
  DamageLedger& GetDamageLedger() { return damageLedger; }
  // What the fighter's side record takes over when a round ends: the damage ledger.
  const DamageLedger& GetNamedValues() const { return damageLedger; }
  int32_t GetHitsReceived() const override { return hitsReceived; }
  // The move history's decay settings from the AI's parameters; 0 without AI.
  float GetHalfLife() const override;
  float GetRoundFactor() const override;
  // The decay settings of the fighter's AI parameters; none: the fighter has none.
  const DecaySettings* historyDecay = nullptr;
  float GetDamageMultiplier() const { return damageMultiplier; }
  void SetDamageMultiplier(float x) { damageMultiplier = x; }
  float GetDamageBonus() const { return damageBonus; }
  void SetDamageBonus(float x) { damageBonus = x; }
  bool IsViewShown() const { return viewShown; }
  void SetViewShown(bool b) { viewShown = b; }
  void SetShown(bool b) { SetViewShown(b); }
  engine::Ref<engine::GameObject> GetViewRoot() const { return viewRoot; }
  int GetHeldControl() const { return heldControl; }
  void SetHeldControl(int control) { heldControl = control; }
  FighterEventArgs* GetEventArgs() const { return eventArgs.get(); }
  const Point3& GetScale() const { return scale; }

  // Store the value, then the same on every child, depth first in list order.
  void SetInvulnerable(bool b);
  void SetDamageScale(float x);
  void SetDamageFactor(float x);
  void SetDamageOffset(float x);

  // ---- geometry over the skeleton
  Point3 GetCentre() const;
  float DistanceTo(const Fighter& f) const;
  Point3 OffsetTo(const Fighter& f) const;
  void SetPose(const std::vector<Point3>& points, bool mirrored);
  void SetPoseAt(const std::vector<Point3>& points, int direction, int node);
  // Hit geometry of the active attack links and of the hittable links.
  void UpdateLinks();
  void RefreshLinks() { UpdateLinks(); }
  void ResetBodyPhysics();
  void SetTint(float r, float g, float b, float a);

  // ---- per-tick update, controls and move requests
  void Update();
  void UpdateControl();
  void UpdateInputControl(bool withDelay);
  void UpdateAiControl();
  bool FeedInput(const InputState& state);
  bool PlayMoveByName(const std::string& name, int direction);
  void RequestMove(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart,
                   int startFrame);
  bool HasPendingMove() const { return !moveRequest.IsEmpty(); }
  std::shared_ptr<MoveData> GetRequestedMove() const { return moveRequest.move; }
  void QueueReaction(const std::shared_ptr<MoveData>& move, int useHit);
  bool HasPendingReaction() const { return pendingReaction.move != nullptr; }
  void ClearPendingReaction() { pendingReaction.Clear(); }
  void SetQueuedActions(const std::shared_ptr<MoveData>& move) { queuedActions = move; }
  void FallWithReaction(const std::vector<std::string>& names, int useHit);
  void QueueCommand(const MoveData& move);
  void Push(const Point3& vector, bool withMove);
  // Moves the body and the rest of its move by the vector, each node keeping its velocity.
  void Slide(const Point3& vector);
  // Movement range (minX, maxX); the two limit values go to the move state.
  void SetArenaLimits(int limitA, int limitB, float minX, float maxX);
  void SetPosition(int limitA, int limitB);
  void ApplyPassiveHealth();
  void SetController(const std::shared_ptr<ControlDefinition>& control);
  void SetControllerByName(const std::string& name);
  void SetAiControl(const std::shared_ptr<ControlDefinition>& control);
  std::shared_ptr<ControlDefinition> SetAiControlByName(const std::string& name);
  // The loadout's control kind: 1 input, 2 AI; 0 without loadout.
  int GetControlKind() const;
  bool IsAnimated() const;
  bool UsesInputBuffer() const;
  bool IsControlled() const;
  bool IsBodyFree() const;
  // A control press or release from a device or the HUD, while input is enabled.
  void PressControl(int control);
  void ReleaseControl(int control);
  // Whether a player's press may start its move now: the fighter plays no move or one that lets
  // a press cut it, no reaction or other move waits, and no move ended this tick (the press then
  // waits a tick for the rest to start). Otherwise the press waits in the input buffer for the
  // move's end.
  bool TakesPressNow() const;
  void UpdateFacing();
  void UpdateOpponentDistance();
  void UpdateEdgeDistance();
  Fighter* FindNearestOpponent() const;
  void SetForcedFacing(bool flag, int value) { forcedFacing = flag ? value : 0; }
  // Run on the opponent O of the mover M.
  void NotifyOpponentAi(const MoveData* move);
  void RecordMoveInHistories();

  // Handlers of the input buffer's and move state's notifications.
  void OnInputPressed();
  void OnInputReleased();
  void OnMoveStarted(const MoveData* move);
  void OnMoveEnded(const MoveData* move);
  void OnComponentStarted(const FrameSegment* component);
  void OnComponentEnded(const FrameSegment* component);
  void OnFrameActions(const std::vector<const MoveEvent*>& actions);

  // ---- moves, actions and small services
  void RebuildReactions();
  void LinkMovesWith(const std::vector<Fighter*>& fighters);
  void ResolveMovesAgainst(Fighter& other);
  static void RunActions(Fighter& fighter, const FrameActionList& actions);
  static void RunActions(Fighter& fighter, const std::vector<const MoveEvent*>& actions);
  void RaisePresentationA(MoveEvent& action);
  void RaisePresentationB(MoveEvent& action);
  void RaisePresentationC(MoveEvent& action);
  void RaiseArenaSignal();
  void RaiseActionSignalA(MoveEvent& action);
  void RaiseActionSignalB(MoveEvent& action);
  void RaiseActionSignalC(MoveEvent& action);
  void RaiseActionSignalD(MoveEvent& action);
  void OnCombo(int count);
  void SetPushBack(const Point3& position, const Point3& direction, float frameSeconds);
  void CancelPushBack() { pushBack.pending = false; }
  void PlayHitEffect(const std::string& effectName);
  // Sound actions: plays when the action is for every fighter or its filter is the loadout's
  // tag text; the facade's result, or false (0) when it does not apply.
  int PlaySoundAction(const FilteredEvent& action);
  int PlayOnceAction(const FilteredEvent& action);
  void StopSoundAction(const FilteredEvent& action);
  void StartReaction(const std::vector<std::string>& pose, int hitFlag);
  void ApplyHitToBody(int hitFlag);
  bool IsReady() const;
  bool IsSequenceDone() const { return IsReady(); }
  Fighter& SetMeterLevel(int level, const std::string& levelName, bool measure, float fill);
  bool HasReplacedItem() const { return replacedItem != nullptr; }
  int GetComboLength() const;
  int GetLastComboLength() const;
  bool ShowSidePanelItem(int item, bool show);
  void UpdateSidePanelItem(int item, const std::string& data);
  void SetScale(float x, float y, float z) { scale = Point3(x, y, z); }
  void SetScaleFrom(const Point3& point) { scale = Point3(point.x, point.y, point.z); }
  void ResetScale() { scale = Point3(1.0f, 1.0f, 1.0f); }
  void ResetDamageMultiplier() { damageMultiplier = 1.0f; }
  void ClearDamageBonus() { damageBonus = 0.0f; }
  // Highest (stat + bonus) over the entries whose stat the fighter has; 0 when none is higher.
  float GetBestStat(const std::vector<std::pair<std::string, float>>& entries) const;
  bool IsAllowed(int id) const;
  std::pair<float, float> GetGuardWeights() const;
  const InputState* GetInputSnapshot();
  const InputState* GetInputState() const;
  int GetMoveStateFlag() const;
  int GetPoseMatch() const;
  bool HasMoveKey(int key) const;
  void ClearMoveKeys();
  std::vector<std::string> GetBodyNames() const;

  // ---- what the move events ask of the fighter
  void OnUnhandledEvent(MoveEvent& event) override;
  void OnNamedSignal(MoveEvent& event) override;
  void OnFlagSignal(MoveEvent& event) override;
  void OnSprite(MoveEvent& event) override;
  void OnNamedEvent(MoveEvent& event) override;
  void OnCallback() override;
  void OnFiltered(MoveEvent& event) override;
  void OnFourValues(MoveEvent& event) override;
  std::string DefinitionText() const override;
  void PlaySound(const std::string& name) override;
  // Mode 0 changes the meter's charges, mode 1 the special charges, by the amount.
  void OnCounterAction(CounterAction& action) override;
  // The gauge the name gives is started for the value (a gauge request).
  void OnIndicatorAction(IndicatorAction& action) override;

  // ---- fields, in declaration order
  std::shared_ptr<FighterPool> childPool;
  MoveBuckets movesByTrigger;
  ReactionBuckets reactionsByTrigger;
  std::shared_ptr<FighterEventArgs> eventArgs;
  std::shared_ptr<HitInfo> hitInfo;
  ReactionRequest pendingReaction;
  ArenaLimits arenaLimits;
  PushBackRequest pushBack;
  MoveRequest moveRequest;
  std::shared_ptr<MoveData> queuedActions;
  std::shared_ptr<IndicatorState> indicators;
  int viewId = 0;
  std::string poolName;
  Link opponent;
  int facing = 0;
  float opponentDistance = 0.0f;
  float edgeDistance = 0.0f;
  std::shared_ptr<FighterLoadout> loadout;
  int lastAttackValue = 0;
  std::uint8_t spareFlag = 0;
  std::vector<Link> opponents;
  bool inputEnabled = false;
  bool effectsApplied = false;
  int fightState = -1;
  std::uint8_t attached = 0;
  bool ready = false;
  int selectorStamp = 0;
  int roundHitsReceived = 0;
  std::uint8_t awake = 1;
  bool lastHitBlocked = false;
  bool lastHitCritical = false;
  int spareCount = 0;
  int meterLevel = 0;
  std::string meterLevelName;
  float meterFill = 0.0f;
  float meterGain = 0.0f;
  int heldControl = -1;
  std::vector<Ptr> children;
  std::vector<std::shared_ptr<FighterView>> views;
  std::any spawnData;
  std::shared_ptr<FighterTracker> tracker;
  std::shared_ptr<Skeleton> skeleton;
  std::shared_ptr<InputBuffer> inputBuffer;
  std::shared_ptr<FighterTally> tally;
  int childState = 0;
  std::shared_ptr<ShopItem> replacedItem;
  Link parent;
  std::shared_ptr<BodyHelper> bodyHelper;
  std::shared_ptr<BodyPhysics> bodyPhysics;
  std::shared_ptr<HitDetector> hitDetector;
  std::shared_ptr<MoveState> moveState;
  std::shared_ptr<FightAi> ai;
  std::shared_ptr<MoveHistory> moveHistory;
  int knockdownTimer = -1;
  bool knockedDown = false;
  bool staggered = false;
  bool inZone = false;
  int inputDelay = -1;
  // A move of a fighter under input ended: at the next update a waiting press is offered again,
  // else a held direction is pressed again, so the fighter walks on.
  bool inputResumeDue = false;
  // The move playing has pressed its held input again at its end (a walk's next cycle).
  bool heldMoveRepeated = false;
  int spareInt = 0;
  int forcedFacing = 0;
  float stagger = 0.0f;
  bool inputRetry = false;
  bool invulnerable = false;
  float damageScale = 1.0f;
  bool rootFlag = true;
  int roundNumber = 0;
  int meterSpends = 0;
  int specialSpends = 0;
  int comboSeriesReceived = 0;
  ComboTracker comboTracker;
  float damageFactor = 1.0f;
  float damageOffset = 0.0f;
  MoveBuilder moveBuilder;
  MoveList moves;
  ReactionList reactions;
  float meter = 0.0f;
  int meterCharges = 0;
  int specialCharges = 0;
  bool hitThisTick = false;
  DamageLedger damageLedger;
  int hitsReceived = 0;
  Point3 scale{1.0f, 1.0f, 1.0f};
  float damageMultiplier = 1.0f;
  float damageBonus = 0.0f;
  bool viewShown = true;
  engine::Ref<engine::GameObject> viewRoot;
  engine::Ref<BodyMesh> tint;
  bool forceCritical = false;

 protected:
  // Steps of Update.
  void PlayPendingReaction();
  void ApplyQueuedActions();
  void ConsumeMoveRequest();
  void ResumeInput();
  // Asked at a move's end: a move marked to stay while held, with every button of its input
  // still held, stays on its last frame; a walk whose direction is held presses it again and
  // stays there until the next cycle starts.
  bool KeepsMoveHeld(const MoveData& move);
  // The move's input for the fighter's facing when every button of it is held, else null.
  const InputCombo* HeldInputOf(const MoveData& move) const;
  void HandleHitThisTick();
  void ApplyArenaLimits();
  void TickComboTracker();
  // Stagger, knockdown and collapse; indicator animation.
  void TickKnockdownAndStagger();
  void UpdateFighting();
  void UpdateReady();

 private:
  void SubscribeBody();
  void UnsubscribeBody();
  void MakeBodyParts();
  void CollectAndPlace();
  void OnMoveStateEvent(const MoveStateEvent& event);
  std::vector<std::string> BodyFiles() const;
  Point3 StartPoint() const;
  template <class Set>
  void Propagate(Set&& set);

  FighterSubject subject_{*this};
  FighterBody bodyOwner_{*this};
  engine::Delegate<void(const MoveStateEvent&)> moveStateHandler_;
  engine::Delegate<void(int)> comboHandler_;
  engine::Delegate<void(const InputState*)> pressedHandler_;
  engine::Delegate<void(const InputState*)> releasedHandler_;

  // Other branches add their members below, each block under a one-line topic comment.

 public:
  // hits
  // Whether the running attack reaches the opponent; probeOnly uses a contact up without a hit.
  bool TryAttack(bool probeOnly);
  // Null defender: the opponent.
  bool CheckHit(Fighter* defender, bool probeOnly);
  void DeliverHit(Fighter& defender, const AttackData& attack);
  // Resolves a hit on this fighter (the defender) into its hit record.
  void ReceiveHit(BodyLink* defenderLink, BodyLink* attackerLink, const Point3& contactPoint,
                  const Point3& contactPointOther, Fighter& attacker, const Point3& hitPoint);
  std::string GetDamageKind(const AttackData* attack, bool blocked,
                            const BodyLink* defenderLink) const;
  // The first active block component, or null.
  const AttackInterval* IsBlocking() const;
  bool IsBlockingNow() const { return IsBlocking() != nullptr; }
  void RemoveComponentsOfKind(int kind);
  void RemoveComponentsNamed(const std::vector<std::string>& names);
  void RemoveComponentNamed(const std::string& name);
  bool IsComboRunning();
  void RegisterComboHit();
  void RecordHitStatistics(Fighter& attacker, const MoveData* attackerMove, const HitInfo& hit,
                           float damage);
  float GetCriticalChance();
  bool IsCriticalForced() const { return forceCritical; }
  void ForceCritical(bool on) { forceCritical = on; }
  // Asked of the defender; moveTags are the tags of the attacker's current move.
  float ComputeDamage(const AttackData* attack, bool blocked, bool critical,
                      const BodyLink* defenderLink, const std::vector<std::string>* moveTags);
  float GetTableFactor(bool flag, const std::string& statKey, float exponent) const;
  float GetBlockFactor(bool blocked) const;
  float GetCriticalFactor(bool critical) const;
  bool RollKnockdown(Fighter& attacker);
  bool AddStagger(float amount);
  void StartKnockdownTimer();
  void Collapse();
  void ReleaseNodes();
  void ResetForRound(int round);
  int GetAttackFrame() const;
  int GetCurrentFrame() const;
  bool IsPastStartOffset() const;
  // The loadout's whole-number stats as the hit rules read them (missing without a loadout).
  std::optional<int> FindStat(std::string_view key) const;
  // meter
  // The hit meter (0..1), its charge, the special charges, health, the damage ledger and the
  // HUD gauges. Meter values live on the root fighter.
  float GetMeter() const { return meter; }
  void SetMeter(float x);
  int GetMeterCharges() const { return meterCharges; }
  // Out of 0..1 is logged and still stored; UpdateMeter brings a value above 1 back to 1.
  void SetMeterCharges(int n);
  // Only while no charge is held.
  void AddMeter(float x);
  void AddMeterFill(float x) { AddMeter(x); }
  void AddMeterCharges(int n);
  void UpdateMeter();
  void RefillMeter();
  int GetSpecialCharges() const { return specialCharges; }
  int GetSecondCharges() const { return GetSpecialCharges(); }
  // The second charge counter is the special charges.
  int GetChargeCounter() const { return GetSpecialCharges(); }
  void SetChargeCounter(int n) { SetSpecialCharges(n); }
  // One more step of the combo record, as a landed hit gives.
  void AdvanceCombo() { comboTracker.OnHit(); }
  void SetSpecialCharges(int n);
  void AddSpecialCharges(int n);
  void ShowSpecialCharges();
  // Special controls wait for their gauge, the meter control for a charge.
  bool RefusesControl(int kind) const;
  void AddHitMeter(Fighter* other, bool blocked, bool critical, bool given, float amount);
  // Kind 0 meter charges, 1 special charges; other kinds are logged and ignored.
  void ApplyChargeChange(int kind, int amount);
  float GetHealth() const;
  void SetHealth(float value);
  void ChangeHealth(float delta);
  bool IsAlive() const;
  // 0 without a loadout or with a maximum of 0 or less.
  float GetHealthFraction() const;
  void ApplyDamage(const std::string& sourceKey, const std::string& kind, float amount);
  IndicatorState& GetIndicators();
  void StartGauge(int kind, int steps);
  void CancelGauge(int kind, int ticks);
  void StartGaugeFromRequest(const std::string& kindName, int duration);
  void EndRound();

  // history
  // The fighter's move history, made on first use with this fighter as its clock.
  MoveHistory& GetHistory();

  // spawned
  // Builds a child's loadout when no pooled child is reused.
  using ChildLoadoutBuilder = std::function<std::shared_ptr<FighterLoadout>(Fighter& parent)>;
  // A pooled child of the name, else a new spawned fighter on this fighter's side; linked to
  // this fighter's opponent, with its invulnerability, scale and damage factor.
  Ptr SpawnChild(const ChildLoadoutBuilder& build, std::any data, const std::string& name);
  // A child from the loadout the reference names (LoadoutSources), its place as its spawn data;
  // an unknown reference is logged and spawns nothing.
  Ptr SpawnLinked(const std::string& reference, const Point3& position, const std::string& name);
  // Back to the parent's pool (a named spawned child, not destroyNow), else destroyed.
  void Release(bool destroyNow);
  bool RemoveChild(Fighter* child);
  // 0 and 1 own, 2 the opponent's (logged when none), 3 the parent's; else none.
  Skeleton* GetSkeletonOf(int role) const;
  FighterPool& GetOrMakeChildPool();
  // The fighter of the role (none allowed) becomes the target: the current move is recorded in
  // the histories, then TargetChosen carries it.
  void ChooseTarget(int role);
  // A request of a kind no fighter runs: the fighter of the role logs it.
  void HandleRequest(int role, const std::string& kindName);

  // control hook: the steps a recording or replaying ControlHook wraps
  void RunOwnControl();
  bool FeedInputNow(const InputState& state);
  void RequestMoveNow(const std::shared_ptr<MoveData>& move, int direction, bool relativeStart, int startFrame);

 private:
  void StepGauge(int kind);
  void AnnounceGauge(int kind, float value, int param);

 public:
  // fight AI
  // Makes the fighter's AI from its loadout (the control profile, found by name when the
  // loadout holds only the name); every fighter has one, its profile decides whether it acts.
  void MakeAi();
  // The state move conditions are tested on, prepared by the AI and the move selector.
  FighterState& GetConditionState() { return conditionState_; }
  ConditionFighter& AsConditionFighter() { return conditionFighter_; }
  // The loadout's profile when it names a control kind, else the loadout's own kind.
  int GetProfileControlKind() const;
  // Drops the fighter's command: no pending move request and an empty input buffer.
  void ClearCommand();
  // The fighter's own moves hold this one.
  bool KnowsMove(const MoveData* move) const;
  std::shared_ptr<MoveData> FindKnownMove(const MoveData* move) const;
  // The move selector's secondary reaction slot and the side kind and event type of the last
  // reaction it requested.
  std::shared_ptr<MoveData> secondaryReaction;
  int lastReactionSideKind = 0;
  int lastReactionEventType = 0;
  // The side kind of the move the fighter is doing (1 an attack move, 2 a defence move), taken
  // when the move starts; the tutorial's hints read it, the fight does not.
  int MoveType = 0;

 private:
  class Conditions : public ConditionFighter {
   public:
    explicit Conditions(Fighter& f) : fighter_(f) {}
    ConditionFighter* GetRelated(int role) override;
    FighterState& GetState() override { return fighter_.conditionState_; }

   private:
    Fighter& fighter_;
  };
  FighterState conditionState_;
  Conditions conditionFighter_{*this};

 public:
  // items: spawned loadouts and the developer's bare skeleton
  // One item a spawned child brings: a catalogue id, else an item of the parent's loadout
  // found by slot key (the index picks among the named slot items of that key).
  struct ChildItemEntry {
    std::string catalogId;
    std::string loadoutKey;
    int index = 0;
  };
  // A new spawned loadout (not on the player's side, no source) with the entries' items.
  std::shared_ptr<FighterLoadout> BuildChildLoadout(const std::vector<ChildItemEntry>& entries);
  void AddChildItem(const ChildItemEntry& entry, FighterLoadout& childLoadout);
  // Only in a development build: the fighter gets an empty skeleton of its own.
  void CreateBareSkeleton();

 public:
  // requirement factor: a second damage factor of the hits this fighter deals, set by the
  // event tracker at every round start from the set-up's unmet requirements (1 when none).
  void SetRequirementFactor(float x) { requirementFactor = x; }
  float GetRequirementFactor() const { return requirementFactor; }
  float requirementFactor = 1.0f;

  // push scale: multiplied component-wise into the push of every hit this fighter deals (rule
  // actions set it; it stays until set again).
  void SetPushScale(const Point3& scale) { pushScale = scale; }
  const Point3& GetPushScale() const { return pushScale; }
  Point3 pushScale{1.0f, 1.0f, 1.0f};

  // spawned objects: what the moves' spawn events made, in spawn order, found again by key.
  // The spawn listeners are told on every application, the first and each reuse.
  engine::Event<SpawnedObject*> ObjectSpawned;
  void OnSpawn(MoveEvent& event) override;
  // The object already spawned under the event's key (name refreshed, count up), else a new one
  // from the event's parts at the end of the list; then the listeners are told.
  std::shared_ptr<SpawnedObject> SpawnObject(const SpawnEvent& event);
  SpawnedObject* FindSpawnedObject(const std::string& key) const;
  const std::vector<std::shared_ptr<SpawnedObject>>& GetSpawnedObjects() const {
    return spawnedObjects;
  }
  // Empties the list and destroys the objects' views.
  void ClearSpawnedObjects();
  std::vector<std::shared_ptr<SpawnedObject>> spawnedObjects;
};

}  // namespace riposte
