/*
 * Keeps the loaded moves, their groups, hints and handlers in one store and answers questions
 * about them: which frames a move plays, which segments cover a frame or tick, and whether its
 * conditions hold for a fighter. A reload empties the store, lets the loader fill the lists, then
 * builds the name index and the superseder lists that depend on them. Frame data is shared through
 * a cache keyed by file name. During a fight the moves' points are bound to a skeleton, and the
 * reset between fights takes the bindings off again.
 */
#include "content/moves/move_data.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <map>
#include <span>
#include <tuple>

#include "content/content_hosts.h"
#include "content/fight/definition_names.h"
#include "content/internal/fight/fight_definitions_loader.h"
#include "base/file_paths.h"
#include "core/sound/sound_facade.h"
#include "data/config_error.h"
#include "data/config_loader.h"
#include "data/game_constants.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "foundation/text/string_utils.h"

namespace riposte {

namespace {

// Keyed by the bare file name, without the data folder. A null value is a real entry: it says that
// the loader was asked for this file and gave no frames.
struct FrameCache {
  std::map<std::string, std::shared_ptr<const StoredFrames>, std::less<>> loaded;
};

FrameCache& FramesCache() {
  static FrameCache cache;
  return cache;
}

// The list, the groups and the name index share ownership of the moves, so a move goes away only
// once all of them have let go. The list's order matters: it decides which of two moves with one
// name is found and the order in which the filters give their results.
struct Store {
  std::vector<std::shared_ptr<MoveData>> moves;
  std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>> groups;
  std::map<std::string, std::shared_ptr<MoveData>, std::less<>> byName;
  std::vector<MoveOrderEntry> hints;
  std::vector<std::shared_ptr<FightHandlerDef>> handlers;
  std::vector<std::string> tags;
};

Store& S() {
  static Store store;
  return store;
}

// Runs after each load, also after a failed one, since name lookups read the index and not the
// list. The superseder step appends to the moves' lists, so this belongs after a Clear and a fresh
// load; a second run over the same moves would enter each superseder twice.
void BuildIndex() {
  // In the order of the names, each insertion at the end: the first move of each name, as one
  // insertion after the other in list order keeps it.
  const auto& moves = S().moves;
  const std::vector<std::size_t> order = FightStatics::OrderByName(moves);
  auto& byName = S().byName;
  for (const std::size_t i : order) {
    // Equal names stand next to each other in the sorted order, the lowest list place first, so
    // comparing with the last key is enough to drop the later ones.
    if (!byName.empty() && std::prev(byName.end())->first == moves[i]->name()) continue;
    byName.emplace_hint(byName.end(), moves[i]->name(), moves[i]);
  }
  FightStatics::BuildAllSuperseders(S().moves);
  // The AI data readers below find moves through the store.
  MoveLookup::SetFinder([](std::string_view name) -> std::shared_ptr<MoveAiTarget> {
    return FightStatics::FindMoveByName(name);
  });
  auto& reset = MoveLookup::GetResetList();
  reset.clear();
  for (const auto& move : S().moves) reset.push_back(move);
}

}  // namespace

void MoveData::ClearFrameCache() { FramesCache().loaded.clear(); }

int MoveData::GetFrameCacheCount() { return static_cast<int>(FramesCache().loaded.size()); }

// Takes the move's frames from the cache, or reads them once and caches them. On a refused name, a
// missing loader or a file known to be absent the move keeps the frames it had.
void MoveData::LoadFrames() {
  if (FramesFile.empty()) return;
  // The name comes from the data and is joined to the data folder below, so it is checked before
  // it can become part of a path.
  if (!FileUtils::IsPlainDataFileName(FramesFile)) {
    Log::Error("Frames file name not allowed: '" + FramesFile + "'");
    return;
  }
  auto& cache = FramesCache();
  if (auto it = cache.loaded.find(FramesFile); it != cache.loaded.end()) {
    if (!it->second) {
      Log::Error("Frames of '" + FramesFile + "' could not be read before");
      return;
    }
    Frames = it->second;
  } else {
    const auto& loader = ContentHosts::Current().moveFrames;
    // Nothing is cached without a loader, so a later call can still read the file once one is set.
    if (!loader) return;
    try {
      Frames = loader(FilePaths::GetDataFile1() + FramesFile);
    } catch (const ConfigError&) {
      throw;
    } catch (const std::exception& e) {
      // A damaged frames file is a damaged data set, reported as the document's error.
      throw ConfigError("Frames file '" + FramesFile + "' is damaged: " + e.what());
    }
    // A missing file is kept as an empty entry, so it is reported once.
    cache.loaded.emplace(FramesFile, Frames);
  }
  // A last frame of 0 counts as not set: a file of 30 frames makes it 29. This also runs for
  // frames from the cache, because the last frame belongs to the move and not to the file.
  if (Frames && LastFrame == 0) LastFrame = static_cast<int>(Frames->size()) - 1;
}

// A negative start means the move's own first frame. Without loaded frames the buffer is left as
// it is.
void MoveData::ApplyFrame(MoveFrames& buffer, int start, bool lead) const {
  if (!Frames) return;
  buffer.AppendRange(start < 0 ? FirstFrame : start, LastFrame, lead, *Frames);
}

// Swaps the paired points, such as left and right, in every buffered frame from the start on.
// Running it twice over the same frames brings the points back, so frames that are already
// mirrored must lie before the start.
void MoveData::MirrorFrames(const std::vector<std::pair<int, int>>& pairs, MoveFrames& buffer,
                            int start) const {
  if (pairs.empty() || start < 0 || start >= buffer.GetCount()) return;
  // The start frame's point count bounds the pairs for the whole run; the second check below
  // covers a later frame that has fewer points.
  const int points = buffer.GetFrame(start)->pointCount;
  for (int f = start; f < buffer.GetCount(); ++f) {
    MoveFrame* frame = buffer.GetFrame(f);
    for (const auto& [a, b] : pairs) {
      if (a < 0 || b < 0 || a >= points || b >= points) continue;
      if (a >= frame->pointCount || b >= frame->pointCount) continue;
      std::swap(frame->points[static_cast<size_t>(a)], frame->points[static_cast<size_t>(b)]);
    }
  }
}

// Replaces the old tags, and null leaves the move with none. The text "a|b" gives the two tags "a"
// and "b".
void MoveData::SetTags(const std::string* text) {
  Tags.clear();
  if (text == nullptr) return;
  StringUtils::ForEachPart(*text, '|', [this](std::string_view tag) { Tags.emplace_back(tag); });
}

void MoveData::SetLinkedMove(const std::shared_ptr<MoveData>& other) {
  if (other.get() == this) Log::Error("Move '" + name() + "' is linked to itself");
  LinkedMove = other;
}

// Adds another set of components to the move and empties the source as it goes. Lists grow at the
// end, so earlier components are still tested first; for the label, the pose and the facing rule
// the first one present stays and later ones are ignored.
void MoveData::MergeComponents(MoveComponents&& data) {
  auto append = [](auto& to, auto& from) {
    // A move's first components are taken over whole, without a copy of the list.
    if (to.empty()) {
      to = std::move(from);
      return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  MoveComponents& own = Components;
  append(own.KeyedEntries, data.KeyedEntries);
  append(own.ConditionList, data.ConditionList);
  append(own.MainComponents, data.MainComponents);
  append(own.Segments, data.Segments);
  append(own.Requirements, data.Requirements);
  append(own.Branches, data.Branches);
  append(own.Effects, data.Effects);
  if (!own.Label.present && data.Label.present) own.Label = std::move(data.Label);
  if (!own.Pose.present && data.Pose.present) own.Pose = std::move(data.Pose);
  if (!own.FacingRule.Enabled && data.FacingRule.Enabled) {
    own.FacingRule = std::move(data.FacingRule);
  }
}

// Needs the segments merged and the frames loaded, as it hands the move's length to each segment
// before completing it and reads the point count from the frames.
void MoveData::FinishLoad() {
  const int length = Length();
  for (const auto& segment : Components.Segments) {
    segment->SetMoveLength(length);
    segment->Complete();
  }
  MovePose& pose = Components.Pose;
  const std::string& side = pose.sourceSide;
  // The pose variant is read from the end of the side's name: "arm_2" gives 2, while "arm_3"
  // leaves the variant as it was. The length check asks for at least one character before the
  // underscore, so "_1" alone does not count.
  if (side.size() >= 3 && side[side.size() - 2] == '_') {
    if (side.back() == '1') pose.variant = 1;
    else if (side.back() == '2') pose.variant = 2;
  }
  // The first frame alone decides the count; the other frames are not compared with it.
  if (Frames && !Frames->empty()) PointsPerFrame = static_cast<int>((*Frames)[0].size());
}

bool MoveData::HasAlias(std::string_view text) const {
  for (const std::string& alias : Aliases) {
    if (alias == text) return true;
  }
  return false;
}

bool MoveData::MatchesName(std::string_view text) const { return name() == text || HasAlias(text); }

bool MoveData::SharesAlias(const std::vector<std::string>& names) const {
  for (const std::string& alias : Aliases) {
    for (const std::string& text : names) {
      if (alias == text) return true;
    }
  }
  return false;
}

std::string MoveData::ToString() const { return "Move " + name(); }

// Needs loaded frames. A first frame outside them makes at() throw std::out_of_range.
const StoredFrame& MoveData::GetFirstFramePoints() const { return Frames->at(static_cast<size_t>(FirstFrame)); }

int MoveData::GetFrameCount() const {
  // Both ends count: frames 10 to 19 are 10 frames. The difference is taken in 64 bits because
  // extreme frame numbers would overflow an int, and the result is then clamped to the int range.
  const long long count = static_cast<long long>(LastFrame) - FirstFrame + 1;
  return count > INT_MAX ? INT_MAX : count < INT_MIN ? INT_MIN : static_cast<int>(count);
}

int MoveData::GetDurationTicks() const { return TicksPerFrame() * GetFrameCount(); }

// Ticks count from 1, and the first frame's worth of ticks lies before the first frame. With first
// frame 10 and 3 ticks per frame, ticks 1 to 3 give frame 9 and ticks 4 to 6 give frame 10.
int MoveData::GetFrameAtTick(int tick) const { return FirstFrame + (tick - 1) / TicksPerFrame() - 1; }

// The first tick on which GetFrameAtTick gives this frame. With first frame 10 and 3 ticks per
// frame, frame 10 starts at tick 3 * 1 + 1 = 4. The two formulas must change together.
int MoveData::GetTickOfFrame(int frame) const { return TicksPerFrame() * (frame - FirstFrame + 1) + 1; }

// The highest last frame among the segments of code 4, or the last tick of that frame. With first
// frame 10, 3 ticks per frame and a segment ending at 15, the tick is (15 - 10 + 2) * 3 = 21, and
// tick 22 already shows frame 16. Without such a segment the frame is 0.
int MoveData::GetStrikeEnd(bool as_ticks) const {
  int m = 0;
  for (const auto& segment : Components.Segments) {
    if (segment->GetCode() == 4 && segment->GetLastFrame() > m) m = segment->GetLastFrame();
  }
  return as_ticks ? (m - FirstFrame + 2) * TicksPerFrame() : m;
}

// The tick just after the last of the named segments: one more than GetStrikeEnd's tick for the
// same frame, so 22 where that gives 21. The result is 0 when no named segment ends past frame 0.
int MoveData::GetEndOfNamedSegments(const std::vector<std::string>& names) const {
  int m = 0;
  for (const auto& segment : Components.Segments) {
    // A segment that cannot raise the maximum is skipped before its name is compared with the
    // list.
    if (segment->GetLastFrame() <= m) continue;
    for (const std::string& name_text : names) {
      if (segment->GetName() == name_text) {
        m = segment->GetLastFrame();
        break;
      }
    }
  }
  return m <= 0 ? 0 : (m - FirstFrame + 2) * TicksPerFrame() + 1;
}

int MoveData::GetSegmentEnd(bool as_ticks) const {
  const std::string_view kind2 = fight_names::kSpecialIntervalNames[1];
  int m = 0;
  for (const auto& segment : Components.Segments) {
    if (segment->GetName() == kind2 && segment->GetLastFrame() > m) m = segment->GetLastFrame();
  }
  // A segment may run past the move's end, so its end is cut to the last frame before it is turned
  // into ticks.
  const int e = std::min(LastFrame, m);
  return as_ticks ? (e - FirstFrame + 2) * TicksPerFrame() : e;
}

// Both ends of a segment belong to it. Several segments may carry one name, and one that covers
// the frame is enough.
bool MoveData::HasSegmentAtFrame(std::string_view text, int frame) const {
  for (const auto& segment : Components.Segments) {
    if (segment->GetName() == text && segment->GetFirstFrame() <= frame &&
        frame <= segment->GetLastFrame()) {
      return true;
    }
  }
  return false;
}

bool MoveData::HasSegmentAtTick(std::string_view text, int tick) const {
  return HasSegmentAtFrame(text, GetFrameAtTick(tick));
}

// The names may be covered by different segments. An empty list of names gives false when one
// match is enough and true when all are asked for.
bool MoveData::HasSegmentsAtFrame(const std::vector<std::string>& names, int frame,
                                  bool all) const {
  if (!all) {
    for (const std::string& text : names) {
      if (HasSegmentAtFrame(text, frame)) return true;
    }
    return false;
  }
  for (const std::string& text : names) {
    if (!HasSegmentAtFrame(text, frame)) return false;
  }
  return true;
}

bool MoveData::HasSegmentsAtTick(const std::vector<std::string>& names, int tick,
                                 bool all) const {
  return HasSegmentsAtFrame(names, GetFrameAtTick(tick), all);
}

// Sorts the segments into those that cover the frame and those that ended on the frame before it.
// A segment is first cut to the move's own range: one from 12 to 20 in a move from 10 to 18 is
// active on 12 to 18 and counts as ended on 19 alone. The pointers belong to the move, and both
// output lists start empty.
void MoveData::CollectSegmentsAt(int frame, std::vector<const AttackInterval*>& active,
                                 std::vector<const AttackInterval*>& ended,
                                 const std::vector<int>* excluded) const {
  active.clear();
  ended.clear();
  for (const auto& segment : Components.Segments) {
    if (excluded != nullptr &&
        std::find(excluded->begin(), excluded->end(), segment->GetCode()) != excluded->end()) {
      continue;
    }
    const int lo = std::max(segment->GetFirstFrame(), FirstFrame);
    const int hi = std::min(segment->GetLastFrame(), LastFrame);
    if (lo <= frame && frame <= hi) {
      active.push_back(segment.get());
    } else if (hi != INT_MAX && frame == hi + 1) {
      ended.push_back(segment.get());
    }
  }
}

// The first entry with the key wins, and null means that there is none.
const TriggerEntry* MoveData::GetKeyedEntry(int key) const {
  for (const auto& entry : Components.KeyedEntries) {
    if (entry->GetCode() == key) return entry.get();
  }
  return nullptr;
}

// The codes are compared before the full comparison. All entries with the same code are tried, not
// just the one GetKeyedEntry would give.
bool MoveData::HasKeyedEntryEqualTo(const TriggerEntry& other) const {
  for (const auto& entry : Components.KeyedEntries) {
    if (entry->GetCode() == other.GetCode() && entry->Equals(other)) return true;
  }
  return false;
}

int MoveData::GetFacing(const FighterState& state, int fallback) const {
  const MoveFacingRule& rule = Components.FacingRule;
  return rule.Enabled ? rule.Sign(state) : fallback;
}

// The segment's code is checked first and its type second, and both must fit. The move keeps
// ownership, so the pointers last only as long as its segments.
std::vector<const AttackData*> MoveData::CollectAttacks() const {
  std::vector<const AttackData*> attacks;
  for (const auto& segment : Components.Segments) {
    if (segment->GetCode() != 4) continue;
    if (const auto* attack = dynamic_cast<const AttackData*>(segment.get())) {
      attacks.push_back(attack);
    }
  }
  return attacks;
}

const AttackData* MoveData::FindFirstAttack() const {
  for (const auto& segment : Components.Segments) {
    if (segment->GetCode() != 4) continue;
    if (const auto* attack = dynamic_cast<const AttackData*>(segment.get())) return attack;
  }
  return nullptr;
}

// A null list stands for the move's own requirements, and an empty list holds. Testing stops at
// the first component that fails. The link stays tied to the state after the call, and a null link
// leaves an earlier one in place.
bool MoveData::ConditionsHold(FighterState& state, const MoveComponent::List* list,
                              const TriggerEntry* link) const {
  const MoveComponent::List& components = list != nullptr ? *list : Components.Requirements;
  if (link != nullptr) state.TieLink(link);
  for (const auto& component : components) {
    if (!component->Test(state)) return false;
  }
  return true;
}

// Like ConditionsHold, but each component is tested on the fighter its role points to, and a null
// list stands for the main components. A role with no fighter behind it fails the whole list
// before the component is asked, even a negated one.
bool MoveData::ConditionsHoldFor(ConditionFighter& fighter, const MoveComponent::List* list,
                                 const TriggerEntry* link) const {
  const MoveComponent::List& components = list != nullptr ? *list : Components.MainComponents;
  for (const auto& component : components) {
    const int role = component->GetRole();
    ConditionFighter* resolved = component->Resolve(fighter, role);
    if (resolved == nullptr) return false;
    if (link != nullptr) resolved->GetState().TieLink(link);
    // The fighter is already resolved, so the component must see it as self during the test; with
    // its old role it could resolve a second time, to the opponent's opponent. This writes to a
    // shared component although the method is const, so one component must not be tested on two
    // threads at once.
    component->SetRole(1);
    bool result = false;
    // The role goes back also when a test throws.
    try {
      // A group gets the original fighter and its state, not the resolved one, so that its
      // children can resolve their own roles from there.
      if (component->GetKind() == 8) {
        const auto* group = dynamic_cast<const ComponentGroup*>(component.get());
        result = group != nullptr && group->EvaluateFor(fighter.GetState(), &fighter, link);
      } else {
        result = component->TestFighter(*resolved, *this);
      }
    } catch (...) {
      component->SetRolePlain(role);
      throw;
    }
    component->SetRolePlain(role);
    if (!result) return false;
  }
  return true;
}

// Tells whether the requirements ask for an entry with these two texts, without testing a state.
// It looks at the list itself and one level into groups of mode 1. Negated conditions and negated
// groups do not count, as they ask for the opposite.
bool MoveData::RequiresEntry(std::string_view text_a, std::string_view text_b) const {
  auto matches = [&](const MoveComponent& component) {
    const auto* entry = dynamic_cast<const EntryCondition*>(&component);
    return entry != nullptr && !entry->GetNegate() && entry->textA == text_a &&
           entry->textB == text_b;
  };
  for (const auto& component : Components.Requirements) {
    if (component->GetNegate()) continue;
    if (matches(*component)) return true;
    if (component->GetKind() != 8) continue;
    const auto* group = dynamic_cast<const ComponentGroup*>(component.get());
    if (group == nullptr) continue;
    if (group->GetMode() != 1) {
      Log::Error("");
      continue;
    }
    for (const auto& child : group->GetChildren()) {
      if (!child->GetNegate() && matches(*child)) return true;
    }
  }
  return false;
}

namespace {

// Depth-first over a list and its groups: the point tests (kinds 2 and 22).
template <class F>
void VisitPointComponents(const MoveComponent::List& list, F&& visit) {
  // A group's children are visited whatever the group's own kind is, so point tests nested at any
  // depth are reached.
  for (const auto& component : list) {
    const int kind = component->GetKind();
    if (kind == 2 || kind == 22) visit(*component);
    if (const MoveComponent::List* children = component->Children()) {
      VisitPointComponents(*children, visit);
    }
  }
}

}  // namespace

// Gives the move's point references the skeleton they read from. Only the components get the
// anchor; the facing rule, the extra point and the sprites are bound with none. The move is shared
// through the store, so what is bound here stays on it until ResetForFight.
void MoveData::BindToFighter(const AnchorSkeleton* skeleton, const AnchorNode* anchor,
                             bool side_switch, bool per_opponent, const void* opponent) {
  auto bind = [&](BodyAnchor& ref) {
    ref.Bind(skeleton, side_switch, nullptr, per_opponent, opponent);
  };
  auto bind_component = [&](MoveComponent& component) {
    component.BindPoints(skeleton, side_switch, anchor, per_opponent, opponent);
  };
  VisitPointComponents(Components.MainComponents, bind_component);
  VisitPointComponents(Components.ConditionList, bind_component);
  bind(Components.FacingRule.From);
  bind(Components.FacingRule.To);
  // An extra point without weight is left unbound.
  if (ExtraPointWeight != 0.0f) bind(ExtraPoint);
  for (const auto& effect : Components.Effects) {
    if (auto* sprite = dynamic_cast<SpriteEvent*>(effect.get())) {
      sprite->Bind(skeleton, side_switch, nullptr, per_opponent, opponent);
    }
  }
}

// The counterpart of BindToFighter, which walks the same two component lists, the sprites and the
// facing rule. A new kind of bound part has to be added to both, or it would keep its bindings
// from one fight to the next.
void MoveData::ResetForFight() {
  auto reset_component = [](MoveComponent& component) { component.ResetPoints(); };
  VisitPointComponents(Components.MainComponents, reset_component);
  VisitPointComponents(Components.ConditionList, reset_component);
  for (const auto& effect : Components.Effects) {
    if (auto* sprite = dynamic_cast<SpriteEvent*>(effect.get())) sprite->ResetBindings();
  }
  Components.FacingRule.From.ResetBindings();
  Components.FacingRule.To.ResetBindings();
  if (HasExtraPoint) ExtraPoint.ResetBindings();
}

void MoveData::ClearScratchLists() {
  for (int kind = 0; kind < kKindCount; ++kind) AiList(kind).clear();
}

// The handler's form of ConditionsHold: a null list stands for its own nodes, an empty list holds,
// and the first failure ends the test. The last argument is not read.
bool FightHandlerDef::Test(FighterState& state, const MoveComponent::List* list, int) const {
  const MoveComponent::List& components = list != nullptr ? *list : data_.nodesA;
  for (const auto& component : components) {
    if (!component->Test(state)) return false;
  }
  return true;
}

// The group takes its name from its first move. That move gets no alias here, while those added
// later do, so the first one answers to the group's name through its own name and the others
// through their alias.
MoveGroup::MoveGroup(const std::shared_ptr<MoveData>& move) : name_(move->name()) {
  moves_.push_back(move);
}

void MoveGroup::AddMove(const std::shared_ptr<MoveData>& move) {
  moves_.push_back(move);
  move->AddAlias(name_);
}

std::vector<std::shared_ptr<MoveData>>& FightStatics::Moves() { return S().moves; }
std::map<std::string, std::shared_ptr<MoveGroup>, std::less<>>& FightStatics::Groups() {
  return S().groups;
}
std::map<std::string, std::shared_ptr<MoveData>, std::less<>>& FightStatics::MovesByName() {
  return S().byName;
}
std::vector<MoveOrderEntry>& FightStatics::Hints() { return S().hints; }
std::vector<std::shared_ptr<FightHandlerDef>>& FightStatics::Definitions() {
  return S().handlers;
}

// The old set is dropped before the new one is read, so a failed load does not bring it back. The
// index is then built over whatever the loader had stored, to keep lookups in step with the list,
// and the error goes on to the caller.
void FightStatics::Reload() {
  Clear();
  try {
    FightDefinitionsLoader::Load(S().moves, S().groups, S().hints, S().handlers);
  } catch (...) {
    BuildIndex();
    throw;
  }
  BuildIndex();
  Log::Info("Fight definitions loaded: " + std::to_string(S().moves.size()) + " moves, " +
            std::to_string(S().groups.size()) + " groups, " + std::to_string(S().handlers.size()) +
            " handlers");
}

// Does the same from a document that is already parsed.
void FightStatics::ReloadFrom(const pugi::xml_document& document) {
  Clear();
  try {
    FightDefinitionsLoader::LoadDocument(document, S().moves, S().groups, S().hints, S().handlers);
  } catch (...) {
    BuildIndex();
    throw;
  }
  BuildIndex();
}

// Empties everything that refers to the moves. The hints name their moves by plain pointers, so
// they must not outlive them. References and pointers handed out earlier into these lists are
// invalid afterwards.
void FightStatics::Clear() {
  S().moves.clear();
  S().byName.clear();
  MoveData::ClearFrameCache();
  S().hints.clear();
  S().groups.clear();
  S().handlers.clear();
  // A restart reads the document again; tags of the old moves must not linger.
  S().tags.clear();
  MoveLookup::Clear();
  // Nothing outside the store may keep its moves alive.
  GameConstants::ForgetMoves();
  FightDefinitionsLoader::ReleaseNameMaps();
}

// Stops the build when the two names drift apart.
static_assert(std::string_view(ConfigLoader::kFightDefinitionsFile) == fight_names::kFileName,
              "the start-up names the document the loader reads");


std::shared_ptr<MoveData> FightStatics::FindMoveByName(std::string_view name) {
  auto it = S().byName.find(name);
  return it == S().byName.end() ? nullptr : it->second;
}

// The strict flag changes only how a missing move is logged, as an error or as information; the
// result is null either way.
std::shared_ptr<MoveData> FightStatics::FindMove(std::string_view name, bool strict) {
  std::shared_ptr<MoveData> move = FindMoveByName(name);
  if (!move) {
    const std::string line = "Move not found: '" + std::string(name) + "' in the fight definitions";
    if (strict) Log::Error(line);
    else Log::Info(line);
  }
  return move;
}

std::shared_ptr<MoveGroup> FightStatics::FindGroup(std::string_view name) {
  auto it = S().groups.find(name);
  return it == S().groups.end() ? nullptr : it->second;
}

// Built on the first call and kept until Clear, so tags changed in between do not show. A move
// adds its tags only when none of them is listed yet: after "a|b", a move with "b|c" adds nothing.
const std::vector<std::string>& FightStatics::GetTagList() {
  std::vector<std::string>& list = S().tags;
  if (!list.empty()) return list;
  for (const auto& move : S().moves) {
    bool known = false;
    for (const std::string& tag : move->Tags) {
      known = known || std::find(list.begin(), list.end(), tag) != list.end();
    }
    if (known) continue;
    for (const std::string& tag : move->Tags) {
      // The loader gives an untagged move one empty tag; that is no tag.
      if (!tag.empty()) list.push_back(tag);
    }
  }
  return list;
}

void FightStatics::ResetForFight() {
  for (const auto& move : S().moves) move->ResetForFight();
  for (const auto& definition : S().handlers) definition->ResetForFight();
}

namespace {

// Values are compared exactly, and one that is not a number makes the record differ even from
// itself.
bool SameAttackRecord(const AttackData& a, const AttackData& b) {
  return a.GetId() == b.GetId() && a.GetName() == b.GetName() && a.baseValue == b.baseValue;
}

}  // namespace

// Appends the moves of strictly higher order that share at least one attack record with this one,
// in list order. BuildAllSuperseders reaches the same result for a whole list, so a change to the
// rule belongs in both.
void FightStatics::BuildSuperseders(MoveData& move, const MoveList& all) {
  const std::vector<const AttackData*> own = move.CollectAttacks();
  if (own.empty()) return;
  for (const auto& other : all) {
    if (!(move.Order < other->Order)) continue;
    const std::vector<const AttackData*> theirs = other->CollectAttacks();
    bool shared = false;
    for (const AttackData* a : own) {
      for (const AttackData* b : theirs) shared = shared || SameAttackRecord(*a, *b);
    }
    if (shared) move.Superseders.moves.push_back(other);
  }
}

// Gives list places sorted by name, starting from a given place; the places still count from the
// start of the list. Most comparisons need only the integer made of the first eight bytes, and the
// names are read again when those are equal.
std::vector<std::size_t> FightStatics::OrderByName(const MoveList& moves, std::size_t first) {
  struct Key {
    std::uint64_t prefix;  // the first eight bytes, the first the highest, zeros after the end
    std::size_t place;
  };
  std::vector<Key> keys;
  // Without this test a start past the end would wrap round to a huge size.
  keys.reserve(moves.size() > first ? moves.size() - first : 0);
  for (std::size_t i = first; i < moves.size(); ++i) {
    const std::string& name = moves[i]->name();
    std::uint64_t prefix = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      // The cast keeps a byte above 127 from being sign-extended over the bytes already shifted
      // in, and gives the same order as the string comparison below.
      prefix = prefix << 8 | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0u);
    }
    keys.push_back({prefix, i});
  }
  std::sort(keys.begin(), keys.end(), [&moves](const Key& a, const Key& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int by_name = moves[a.place]->name().compare(moves[b.place]->name());
    // The place settles equal names, which keeps them in list order although std::sort is not
    // stable.
    return by_name != 0 ? by_name < 0 : a.place < b.place;
  });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const Key& key : keys) order.push_back(key.place);
  return order;
}

// Groups the moves by attack record instead of comparing each pair of moves. Three moves with
// orders 5, 9 and 7 that share a record are held as places 1, 2, 0: the first move reads 1 and 2
// and stops at itself, the third reads 1, and the second reads none. The keys view the names
// inside the records, so the segments must not change while this runs.
void FightStatics::BuildAllSuperseders(const MoveList& all) {
  // Records are the same by id, name and value; a value that is not a number equals nothing.
  using Key = std::tuple<int, std::string_view, float>;
  // Every move's attack records in one list, move after move: attacks[starts[i]..starts[i+1]).
  std::vector<const AttackData*> attacks;
  // The extra last element closes the final move's range, so own() needs no special case.
  std::vector<std::size_t> starts(all.size() + 1, 0);
  for (std::size_t i = 0; i < all.size(); ++i) {
    starts[i] = attacks.size();
    for (const auto& segment : all[i]->GetSegments()) {
      if (segment->GetCode() != 4) continue;
      if (const auto* attack = dynamic_cast<const AttackData*>(segment.get())) attacks.push_back(attack);
    }
  }
  starts[all.size()] = attacks.size();
  auto own = [&](std::size_t i) {
    return std::span<const AttackData* const>(attacks.data() + starts[i], starts[i + 1] - starts[i]);
  };
  std::map<Key, std::vector<std::size_t>> holders;
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (const AttackData* a : own(i)) {
      // Such a value would also break the ordering the map's keys rely on.
      if (std::isnan(a->baseValue)) continue;
      std::vector<std::size_t>& at = holders[Key{a->GetId(), a->GetName(), a->baseValue}];
      // The places arrive in rising order, so looking at the last one is enough to list a move
      // once when it holds the same record twice.
      if (at.empty() || at.back() != i) at.push_back(i);
    }
  }
  // Each record's holders by rank, highest first: a move reads only those ranked above it.
  for (auto& [key, at] : holders) {
    std::stable_sort(at.begin(), at.end(), [&all](std::size_t a, std::size_t b) { return all[b]->Order < all[a]->Order; });
  }
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < all.size(); ++i) {
    found.clear();
    for (const AttackData* a : own(i)) {
      if (std::isnan(a->baseValue)) continue;
      // The first pass made an entry for each of these keys, so the lookup adds none.
      for (const std::size_t j : holders[Key{a->GetId(), a->GetName(), a->baseValue}]) {
        // Stopping here relies on the highest-first order. Equal orders stop it too, so neither of
        // two equal moves supersedes the other.
        if (!(all[i]->Order < all[j]->Order)) break;
        found.push_back(j);
      }
    }
    // In list order, each once, as a walk over the list finds them.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const std::size_t j : found) all[i]->Superseders.moves.push_back(all[j]);
  }
}

// An unknown group adds nothing and is not logged. Into an empty list the group is copied whole;
// otherwise a move already there is skipped and keeps its earlier place.
void FightStatics::AppendNamed(std::string_view group_name, MoveList& list) {
  std::shared_ptr<MoveGroup> group = FindGroup(group_name);
  if (!group) return;
  if (list.empty()) {
    list.insert(list.end(), group->Moves().begin(), group->Moves().end());
    return;
  }
  for (const auto& move : group->Moves()) {
    if (std::find(list.begin(), list.end(), move) == list.end()) list.push_back(move);
  }
}

void FightStatics::AppendAll(const std::vector<std::string>& groups, MoveList& list) {
  for (const std::string& name_text : groups) AppendNamed(name_text, list);
}

// Adds to the result without clearing it, unlike AvailableDefinitions. Each move is tested on its
// own requirements against one state built from the arguments. Exclusion goes by alias alone, so a
// move's own name in the excluded list does not remove it.
void FightStatics::AvailableMoves(MoveList& result, const std::vector<StateEntry>* entries,
                                  bool flag, const std::vector<std::string>* excluded,
                                  int number1, const void* reference1, const void* reference2,
                                  int number2) {
  FighterState state(entries, flag, number1, reference1, reference2, number2);
  for (const auto& move : S().moves) {
    if (!move->ConditionsHold(state, nullptr, nullptr)) continue;
    if (excluded != nullptr && move->SharesAlias(*excluded)) continue;
    result.push_back(move);
  }
}

void FightStatics::AvailableDefinitions(std::vector<std::shared_ptr<FightHandlerDef>>& result,
                                        const std::vector<StateEntry>* entries, bool flag,
                                        int number1, const void* reference1,
                                        const void* reference2, int number2) {
  result.clear();
  FighterState state(entries, flag, number1, reference1, reference2, number2);
  for (const auto& definition : S().handlers) {
    if (definition->Test(state, nullptr, 0)) result.push_back(definition);
  }
}

// Gives the hints whose move is available, in the hints' own order and each at most once. The
// pointers lead into the store's list, so they end with the next reload.
void FightStatics::AvailableHints(std::vector<const MoveOrderEntry*>& result,
                                  const std::vector<StateEntry>* entries, bool flag,
                                  const std::vector<std::string>* excluded, int number1,
                                  const void* reference1) {
  MoveList usable;
  AvailableMoves(usable, entries, flag, excluded, number1, reference1, nullptr, 0);
  for (const MoveOrderEntry& hint : S().hints) {
    for (const auto& move : usable) {
      if (move.get() == hint.move) {
        result.push_back(&hint);
        break;
      }
    }
  }
}

// Takes the first move that carries the hint alias and has the group's name among its tags. When
// none fits, the fallback move is looked up strictly, so the result is null, with an error logged,
// only if that one is missing too.
std::shared_ptr<MoveData> FightStatics::FindMoveFor(const MoveGroup& group) {
  const std::string& tag = group.Name();
  for (const auto& move : S().moves) {
    if (!move->HasAlias(fight_names::kHintAliasWord)) continue;
    // No tags and one empty tag both count as untagged, and such a move fits only a group with an
    // empty name.
    const bool untagged = move->Tags.empty() || (move->Tags.size() == 1 && move->Tags[0].empty());
    if (std::find(move->Tags.begin(), move->Tags.end(), tag) != move->Tags.end() ||
        (untagged && tag.empty())) {
      return move;
    }
  }
  return FindMove(fight_names::kFallbackMoveName, true);
}

// A null list stands for all moves of the store. Names already in the result stay and are not
// added again, so several calls can collect into one list; new names follow in the order they are
// first met.
void FightStatics::CollectPoseNames(std::vector<std::string>& result, const MoveList* moves) {
  for (const auto& move : moves != nullptr ? *moves : S().moves) {
    const MovePose& pose = move->Components.Pose;
    if (pose.sourceKind != 1 || pose.targetRef != 1 || pose.targetKind != 4) continue;
    if (pose.sourceSide.empty()) continue;
    if (std::find(result.begin(), result.end(), pose.sourceSide) == result.end()) {
      result.push_back(pose.sourceSide);
    }
  }
}

}  // namespace riposte
