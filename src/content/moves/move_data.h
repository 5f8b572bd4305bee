#pragma once
// The move records of the fight definitions store: moves with their AI data, groups by name,
// ordering entries and fight handlers, filled by the fight definitions loader.
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "content/fight/mirrored_name_pair.h"
#include "content/fight/move_events.h"
#include "content/fight/move_order_entry.h"
#include "content/fight/trigger_entry.h"
#include "base/points.h"
#include "data/float_table.h"
#include "data/move_lookup.h"
#include "content/moves/fighter_state.h"
#include "content/moves/move_frames.h"
#include "content/moves/move_parts.h"

namespace riposte {

// A move's components: keyed entries, the main components, the condition list, the frame
// segments, the requirements, the branches and the effects, and three sub-records.
struct MoveComponents {
  std::vector<std::shared_ptr<TriggerEntry>> KeyedEntries;
  MoveComponent::List MainComponents;
  MoveComponent::List ConditionList;
  std::vector<std::shared_ptr<AttackInterval>> Segments;
  MoveComponent::List Requirements;
  std::vector<MoveSegment> Branches;
  std::vector<std::shared_ptr<MoveEvent>> Effects;
  MoveLabel Label;
  MovePose Pose;
  MoveFacingRule FacingRule;
};
using MoveAiData = MoveComponents;
using FrameSegment = AttackInterval;

// A move's node and the partner the move player reads for its stance test.
using MoveKeyPair = MirroredNamePair;

class MoveData;
class MoveFrames;

// Moves of higher rank that share an attack with a move.
struct MoveSuperseders {
  std::vector<std::weak_ptr<MoveData>> moves;
};

// One move of the fight: a frame range of a frames file with its timing, frame segments,
// components and switches. Shared by every fight; only the bindings of its point references
// belong to one fight (ResetForFight). A fight's side factors of its attacks are the fight's own
// (AttackSideFactors).
class MoveData : public MoveAiTarget {
 public:
  using FrameLoader = std::function<std::shared_ptr<const StoredFrames>(const std::string& path)>;

  MoveData() = default;

  // ---- loading
  // The frames file of the move, read once per distinct name; the name must be a plain file
  // name in the frames folder, else an error and no frames. Empty: nothing. LastFrame 0 becomes
  // the last frame of the list.
  void LoadFrames();
  void AddAlias(const std::string& name) { Aliases.push_back(name); }
  // Empties the tags; a present text is split at every '|', empty parts kept.
  void SetTags(const std::string* text);
  // Logs when the move links to itself; sets the link in every case.
  void SetLinkedMove(const std::shared_ptr<MoveData>& other);
  // Appends the other's lists; takes each sub-record the move lacks.
  void MergeComponents(MoveComponents&& data);
  // Sets the move length into the segments and completes them, reads the pose variant and
  // counts the points per frame.
  void FinishLoad();

  // (the frames files are read through ContentHosts::moveFrames)
  static void ClearFrameCache();
  static int GetFrameCacheCount();

  // ---- names
  bool MatchesName(std::string_view name) const;
  bool HasAlias(std::string_view name) const;
  bool SharesAlias(const std::vector<std::string>& names) const;
  const std::vector<std::string>& GetAliases() const { return Aliases; }
  const std::vector<std::string>& GetTags() const { return Tags; }
  std::shared_ptr<MoveData> GetLinkedMove() const { return LinkedMove.lock(); }
  std::string ToString() const;
  // True when the first move's rank is lower.
  static bool CompareOrder(const MoveData& a, const MoveData& b) { return a.Order < b.Order; }

  // ---- frames and timing (a negative FrameDelay counts as 0)
  const StoredFrames* GetFrames() const { return Frames.get(); }
  int GetPointsPerFrame() const { return PointsPerFrame; }
  const StoredFrame& GetFirstFramePoints() const;
  int TicksPerFrame() const { return (FrameDelay < 0 ? 0 : FrameDelay) + 1; }
  int GetFrameCount() const;
  int Length() const { return GetFrameCount() < 0 ? 0 : GetFrameCount(); }
  int GetDurationTicks() const;
  int GetTwoFrameTicks() const { return 2 * TicksPerFrame(); }
  int GetFrameAtTick(int tick) const;
  int GetTickOfFrame(int frame) const;
  // Appends frames start..LastFrame to the frame buffer (negative start: FirstFrame).
  void ApplyFrame(MoveFrames& frames, int start, bool lead) const;
  // Swaps the points of every index pair in every frame of the buffer from start on.
  void MirrorFrames(const std::vector<std::pair<int, int>>& pairs, MoveFrames& frames,
                    int start) const;

  // ---- segments
  const std::vector<std::shared_ptr<AttackInterval>>& GetSegments() const {
    return Components.Segments;
  }
  int GetStrikeEnd(bool as_ticks) const;
  int GetSegmentEnd(bool as_ticks) const;
  int GetEndOfNamedSegments(const std::vector<std::string>& names) const;
  bool HasSegmentAtFrame(std::string_view name, int frame) const;
  bool HasSegmentAtTick(std::string_view name, int tick) const;
  bool HasSegmentsAtFrame(const std::vector<std::string>& names, int frame, bool all) const;
  bool HasSegmentsAtTick(const std::vector<std::string>& names, int tick, bool all) const;
  // Empties both lists, then the segments covering the frame go to active and those that
  // ended on the frame before to ended; kinds in excluded (when given) go to neither.
  void CollectSegmentsAt(int frame, std::vector<const AttackInterval*>& active,
                         std::vector<const AttackInterval*>& ended,
                         const std::vector<int>* excluded) const;

  // ---- components
  const std::string& GetPoseName() const { return Components.Pose.sourceSide; }
  const TriggerEntry* GetKeyedEntry(int key) const;
  bool HasKeyedEntryEqualTo(const TriggerEntry& entry) const;
  // +1 or -1 from the facing rule; the default while the rule is disabled.
  int GetFacing(const FighterState& state, int fallback) const;
  const AttackData* FindFirstAttack() const;
  std::vector<const AttackData*> CollectAttacks() const;
  // The list (Requirements when null) holds for the state; the link is tied to it first.
  bool ConditionsHold(FighterState& state, const MoveComponent::List* list = nullptr,
                      const TriggerEntry* link = nullptr) const;
  // Each component (MainComponents when null) holds for the fighter its role resolves to.
  bool ConditionsHoldFor(ConditionFighter& fighter, const MoveComponent::List* list = nullptr,
                         const TriggerEntry* link = nullptr) const;
  bool RequiresEntry(std::string_view text_a, std::string_view text_b) const;

  // ---- preloading (when a fighter prepares its moves)
  // Every sound an effect of the move names is loaded.
  void PreloadSounds() const;

  // ---- per fight
  // Binds the move's body point references to a fighter for this fight; anchor is the
  // fighter's node at the pose's sourceNode index (null when out of range).
  void BindToFighter(const AnchorSkeleton* skeleton, const AnchorNode* anchor, bool side_switch,
                     bool per_opponent, const void* opponent);
  void ResetForFight() override;
  // The AI's working lists, and the reset of the game constants.
  std::vector<AiLink>& GetScratchList(int kind) { return AiList(kind); }
  void ClearScratchLists();

  // ---- fields, in the order the move element gives them
  int SideKind = 0;
  int FrameDelay = 0;
  int Order = 0;
  int HintValue = 0;
  int Value = 0;
  int FirstFrame = 0;
  int LastFrame = 0;
  std::string FramesFile;
  MoveComponents Components;
  bool Switch1 = false;  // no arena correction
  bool RawFrameCount = false;
  bool Switch2 = true;
  bool Switch3 = false;
  bool NoTransition = false;
  bool Switch4 = false;  // the selector's secondary reaction slot
  float FloatValue = 1.0f;
  bool Switch5 = false;  // a child shifts it by its parent's arena correction
  std::vector<std::string> Aliases;
  // Per tick (row) and body node (column): the node's x offset, read by the fight AI; from the
  // binary data file's table section, empty when the data has none.
  FloatTable NodeOffsets;
  int PointsPerFrame = 0;
  std::vector<std::string> Tags;
  Point3 OffsetA;
  Point3 OffsetB;
  bool SkipOffsetA = false;
  bool Switch6 = false;  // loops
  // A player's press may cut the move short; during any other move the press waits for its end.
  bool Interruptible = false;
  // The move stays on its last frame while the player holds the buttons it was pressed with.
  bool KeptWhileHeld = false;
  BodyAnchor ExtraPoint;
  bool HasExtraPoint = false;
  float ExtraPointWeight = 0.0f;
  bool HitSwitch = false;
  int AlignState = 0;
  MoveKeyPair KeyPair;
  std::shared_ptr<const StoredFrames> Frames;
  MoveSuperseders Superseders;
  std::weak_ptr<MoveData> LinkedMove;
  std::vector<int> listValues;

  // name matching of the AI and the rule filters
  bool AnswersTo(std::string_view name) const override;

  // fighter: the shift a move request gives the body at once (x times the direction)
  Point3 StartOffset;
};

class MoveGroup {
 public:
  MoveGroup(std::string name, bool has_name) : name_(std::move(name)), has_name_(has_name) {}
  explicit MoveGroup(const std::shared_ptr<MoveData>& move);
  void AddMove(const std::shared_ptr<MoveData>& move);
  const std::string& Name() const { return name_; }
  bool HasName() const { return has_name_; }
  const std::vector<std::shared_ptr<MoveData>>& Moves() const { return moves_; }
  bool IsNamed(std::string_view name) const { return has_name_ && name_ == name; }

 private:
  std::string name_;
  bool has_name_ = true;
  std::vector<std::shared_ptr<MoveData>> moves_;
};

struct FightHandlerData {
  std::vector<std::shared_ptr<TriggerEntry>> triggers;
  MoveComponent::List nodesA;
  MoveComponent::List nodesB;
  std::vector<std::shared_ptr<MoveEvent>> events;
};

class FightHandlerDef {
 public:
  virtual ~FightHandlerDef() = default;
  void SetData(FightHandlerData data) { data_ = std::move(data); }
  virtual void AfterLoad() {}
  // Every component of the list (its first node list when null) holds for the state.
  virtual bool Test(FighterState& state, const MoveComponent::List* list, int number) const;
  // Undoes what a fight left on the definition.
  virtual void ResetForFight() {}
  const FightHandlerData& Data() const { return data_; }
  std::string name;

 private:
  FightHandlerData data_;
};

using MoveHint = MoveOrderEntry;

// The fight definitions store: every move, group, hint and fight definition of the document,
// shared read-only by all fights.
class FightStatics {
 public:
  using MoveList = std::vector<std::shared_ptr<MoveData>>;

  static MoveList& Moves();
  static std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>>& Groups();
  static std::map<std::string, std::shared_ptr<MoveData>, std::less<>>& MovesByName();
  static std::vector<MoveOrderEntry>& Hints();
  static std::vector<std::shared_ptr<FightHandlerDef>>& Definitions();

  // Reads the document into the store (after emptying it), builds the name index and the
  // superseders; the configuration error of an invalid document goes to the caller.
  static void Reload();
  // Reads from a document already in memory (tests, tools).
  static void ReloadFrom(const pugi::xml_document& document);
  // Empties every collection, the tag list included, and the frames cache.
  static void Clear();
  // The move of that name; a miss logs, as an error when strict.
  static std::shared_ptr<MoveData> FindMove(std::string_view name, bool strict = true);
  // The same without a log.
  static std::shared_ptr<MoveData> FindMoveByName(std::string_view name);
  static std::shared_ptr<MoveGroup> FindGroup(std::string_view name);

  static MoveList& GetResetList() { return Moves(); }
  static int GetMoveCount() { return static_cast<int>(Moves().size()); }
  static std::vector<MoveOrderEntry>& GetHints() { return Hints(); }
  static std::vector<std::shared_ptr<FightHandlerDef>>& GetExitListeners() { return Definitions(); }
  // Built on the first call that finds it empty.
  static const std::vector<std::string>& GetTagList();
  // Resets every move and every fight definition (fight start and exit).
  static void ResetForFight();

  // The places of the moves from `first` on in the order of their names, equal names in list
  // order (as a stable sort by name gives them, without reading a move's name per comparison
  // when the first eight letters differ).
  static std::vector<std::size_t> OrderByName(const MoveList& moves, std::size_t first = 0);
  // Moves of higher rank sharing an attack record with the move.
  static void BuildSuperseders(MoveData& move, const MoveList& all);
  // The same for every move of the list, finding the moves that share a record through an
  // index of the records instead of comparing every pair of moves.
  static void BuildAllSuperseders(const MoveList& all);
  // Appends the group's members (those the list lacks, when it is not empty).
  static void AppendNamed(std::string_view group, MoveList& list);
  static void AppendAll(const std::vector<std::string>& groups, MoveList& list);
  static void AvailableMoves(MoveList& result, const std::vector<StateEntry>* entries, bool flag,
                             const std::vector<std::string>* excluded, int number1,
                             const void* reference1, const void* reference2, int number2);
  static void AvailableDefinitions(std::vector<std::shared_ptr<FightHandlerDef>>& result,
                                   const std::vector<StateEntry>* entries, bool flag, int number1,
                                   const void* reference1, const void* reference2, int number2);
  static void AvailableHints(std::vector<const MoveOrderEntry*>& result,
                             const std::vector<StateEntry>* entries, bool flag,
                             const std::vector<std::string>* excluded, int number1,
                             const void* reference1);
  static std::shared_ptr<MoveData> FindMoveFor(const MoveGroup& group);
  // Appends the pose names of the moves (all when null) that a placement names, once each.
  static void CollectPoseNames(std::vector<std::string>& result, const MoveList* moves);
};

}  // namespace riposte
