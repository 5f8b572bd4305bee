// Move records: timing, frames, names, segments, components and the move library.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_hosts.h"
#include "content/fight/attack_data.h"
#include "content/fight/behaviour_nodes.h"
#include "content/moves/fighter_state.h"
#include "content/moves/move_data.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::Xml;

// FightStatics and ContentHosts are shared by the whole test program, so whatever a test loads or
// installs there has to be undone before the next one. The log capture belongs to the fixture
// object, which gtest builds anew for each test.
class MovesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Drops the loaded moves and the frame cache; otherwise a later test could find moves or
    // frames that it never loaded.
    FightStatics::Clear();
    // A test's frame reader may capture its local variables by reference, so nothing may call it
    // once the test body has returned.
    ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = nullptr; });
  }
  // Wraps the fragments in a complete document. The Xml object ends with this call, so tests look
  // at the move records afterwards and not at XML nodes.
  static void Load(const std::string& moves, const std::string& templates = "") {
    const std::string text = "<fight_definitions><templates>" + templates + "</templates><moves>" +
                             moves + "</moves><handlers/></fight_definitions>";
    Xml xml(text.c_str());
    FightStatics::ReloadFrom(xml.doc);
  }
  // The result of FindMove is dereferenced without a check, so ask only for names that the test
  // has loaded.
  static MoveData& Move(const std::string& name) { return *FightStatics::FindMove(name); }
  // A frames file of n frames of two points each; point 0 of frame f is (f, 0, 0).
  static std::shared_ptr<const StoredFrames> Frames(int n) {
    // With n = 0 this gives an empty list, not a null pointer. The frame test relies on that
    // difference between a file without frames and a file that cannot be read.
    auto frames = std::make_shared<StoredFrames>();
    for (int f = 0; f < n; ++f) frames->push_back({engine::Vector3(float(f), 0, 0), engine::Vector3(0, -1, 0)});
    return frames;
  }
  engine::LogCapture log;
};

TEST_F(MovesTest, FrameAndTickConversions) {
  struct Case {
    int first, last, delay;
    const char* query;
    int argument, expected;
  };
  // With delay 2 a frame lasts three ticks, so the 11 frames from 10 to 20 take 33. Ticks count
  // from 1 and tick 1 still lies one frame before the first: tick 1 gives 9, tick 4 gives 10, tick
  // 7 gives 11. A last frame just before the first, 5 to 4, counts as no frames.
  const Case cases[] = {
      {10, 20, 2, "tick_of_frame", 10, 4},  {10, 20, 2, "frame_at_tick", 4, 10},
      {10, 20, 2, "frame_at_tick", 1, 9},   {10, 20, 2, "frame_at_tick", 7, 11},
      {0, 9, 0, "duration", 0, 10},         {10, 20, 2, "duration", 0, 33},
      {0, 9, 3, "two_frames", 0, 8},        {5, 4, 0, "frame_count", 0, 0},
      // A negative delay counts as none: one tick per frame.
      {0, 9, -3, "duration", 0, 10},        {0, 9, -1, "frame_at_tick", 3, 1},
  };
  for (const Case& c : cases) {
    // The fields are set by hand because loading turns a negative delay into 0. This way the
    // getters themselves have to cope with -3 and -1.
    MoveData move;
    move.FirstFrame = c.first;
    move.LastFrame = c.last;
    move.FrameDelay = c.delay;
    const std::string q = c.query;
    int got = 0;
    if (q == "tick_of_frame") got = move.GetTickOfFrame(c.argument);
    else if (q == "frame_at_tick") got = move.GetFrameAtTick(c.argument);
    else if (q == "duration") got = move.GetDurationTicks();
    else if (q == "two_frames") got = move.GetTwoFrameTicks();
    else got = move.GetFrameCount();
    EXPECT_EQ(got, c.expected) << q << " " << c.first << ".." << c.last << " delay " << c.delay
                               << " arg " << c.argument;
  }
}

TEST_F(MovesTest, ANegativeFrameDelayReadsAsZero) {
  // The hold attribute fills FrameDelay. The negative value is logged and replaced, and the move
  // still loads.
  Load("<move name='m' hold='-2'/><move name='n' hold='3'/>");
  EXPECT_EQ(Move("m").FrameDelay, 0);
  EXPECT_EQ(Move("n").FrameDelay, 3);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "negative frame delay"));
}

TEST_F(MovesTest, FramesAreReadOncePerFileAndFillTheLastFrame) {
  int reads = 0;
  // Has to be installed before Load, since the frames are read while the moves load. The three
  // answers are null for an unreadable file, an empty list, and twelve frames.
  ContentHosts::Modify([&](ContentHosts& hosts) { hosts.moveFrames = [&](const std::string& path) -> std::shared_ptr<const StoredFrames> {
    ++reads;
    if (path.find("gone") != std::string::npos) return nullptr;
    return path.find("empty") != std::string::npos ? Frames(0) : Frames(12);
  }; });
  Load("<move name='a' frames='f'/><move name='b' frames='f' last='5'/>"
       "<move name='c' frames='empty'/><move name='d'/>"
       "<move name='e' frames='gone' last='4'/><move name='g' frames='gone'/>"
       "<move name='h' frames='../f'/>");
  EXPECT_EQ(reads, 3);  // f, empty and gone once each; the bad name is never read
  // Compares the pointers, not the contents: both moves share one stored copy.
  EXPECT_EQ(Move("a").Frames, Move("b").Frames);
  // Move a names no last frame and takes it from the file, 12 - 1 = 11. Move b gives its own, and
  // the file does not override it.
  EXPECT_EQ(Move("a").LastFrame, 11);
  EXPECT_EQ(Move("b").LastFrame, 5);
  EXPECT_EQ(Move("a").PointsPerFrame, 2);
  EXPECT_EQ(Move("a").GetFirstFramePoints()[1].y, -1.0f);
  // The same sum on an empty file: 0 - 1 = -1, while a move without a frames attribute stays at 0.
  EXPECT_EQ(Move("c").LastFrame, -1);
  EXPECT_EQ(Move("c").PointsPerFrame, 0);
  EXPECT_FALSE(Move("d").Frames);
  EXPECT_EQ(Move("d").LastFrame, 0);
  EXPECT_EQ(Move("e").LastFrame, 4);  // a missing file keeps the document's value
  EXPECT_FALSE(Move("g").Frames);
  // The second move to ask for the unreadable file gets this message in place of another attempt.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "could not be read before"));
  EXPECT_FALSE(Move("h").Frames);
  // The failed file takes a cache entry too, which is what stops the second read; the rejected
  // name takes none.
  EXPECT_EQ(MoveData::GetFrameCacheCount(), 3);
  FightStatics::Clear();
  EXPECT_EQ(MoveData::GetFrameCacheCount(), 0);
}

TEST_F(MovesTest, NamesTagsAndLinks) {
  // Both use and tags are split at the bar, and an empty part between two bars is kept, so a||b
  // gives three tags.
  Load("<move name='jab' use='light|strikes' tags='a||b' next='jab'/><move name='x'/>",
       "<template name='light'/><template name='strikes'/>");
  MoveData& jab = Move("jab");
  EXPECT_TRUE(jab.MatchesName("jab"));
  // A move answers to the template names in its use list as well as to its own name.
  EXPECT_TRUE(jab.MatchesName("strikes"));
  EXPECT_FALSE(jab.MatchesName("x"));
  EXPECT_TRUE(jab.SharesAlias({"none", "light"}));
  // An empty list has nothing to share, so it matches no move.
  EXPECT_FALSE(jab.SharesAlias({}));
  EXPECT_EQ(jab.Tags, (std::vector<std::string>{"a", "", "b"}));
  // A move linked to itself is logged, the link kept.
  EXPECT_EQ(jab.GetLinkedMove().get(), &jab);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "linked to itself"));
  // Without a tag attribute a move has one empty tag; no text at all gives none.
  EXPECT_EQ(Move("x").Tags, std::vector<std::string>{""});
  Move("x").SetTags(nullptr);
  EXPECT_TRUE(Move("x").Tags.empty());
  EXPECT_EQ(Move("x").FloatValue, 1.0f);
}

TEST_F(MovesTest, PoseVariantFromTheSourceSideSuffix) {
  const std::pair<const char*, int> cases[] = {
      {"k_2", 2}, {"hand_1", 1}, {"_2", 0}, {"hand_3", 0}, {"hand2", 0}, {"", 0}};
  for (const auto& [side, variant] : cases) {
    MoveData move;
    move.Components.Pose.sourceSide = side;
    // The variant is worked out here, not when the side is assigned. It needs some text, an
    // underscore and then 1 or 2: k_2 gives 2, while _2 has nothing in front, hand_3 has another
    // digit and hand2 lacks the underscore, so these give 0. The side text itself stays whole as
    // the pose name.
    move.FinishLoad();
    EXPECT_EQ(move.Components.Pose.variant, variant) << side;
    EXPECT_EQ(move.GetPoseName(), side);
  }
}

// A move with segments of the given (name, type, from, to).
constexpr const char* kSegmentMove =
    "<move name='m' first='2' last='12'><intervals>"
    "<interval type='attack' name='hit' from='3' to='6'/>"
    "<interval type='attack' name='late' from='8' to='9'/>"
    "<interval type='guard' name='grab' from='0' to='20'/>"
    "<interval type='dodge' name='step' from='1' to='4'/>"
    "</intervals></move>";

TEST_F(MovesTest, SegmentEndsAndQueries) {
  Load(kSegmentMove);
  MoveData& m = Move("m");
  // The latest end among the attack segments: hit ends on 6 and late on 9.
  EXPECT_EQ(m.GetStrikeEnd(false), 9);
  // The same end in ticks, counted from the move's first frame 2. Without a delay a frame is one
  // tick, so frame 9 gives 9.
  EXPECT_EQ(m.GetStrikeEnd(true), (9 - 2 + 2) * 1);
  EXPECT_EQ(m.GetSegmentEnd(false), 12);  // the kind-2 name, cut at LastFrame
  // The later end of the two counts: hit on 6 beats step on 4. That makes 6 ticks, and one more is
  // added, giving 7.
  EXPECT_EQ(m.GetEndOfNamedSegments({"hit", "step"}), (6 - 2 + 2) + 1);
  EXPECT_EQ(m.GetEndOfNamedSegments({"none"}), 0);
  EXPECT_TRUE(m.HasSegmentAtFrame("hit", 3));
  EXPECT_FALSE(m.HasSegmentAtFrame("hit", 7));
  // The last argument chooses between all names and any name. For an empty list, all holds and any
  // fails. On frame 5 hit (3 to 6) is running but step (1 to 4) is over, so the pair passes as any
  // and fails as all.
  EXPECT_TRUE(m.HasSegmentsAtFrame({}, 5, true));
  EXPECT_FALSE(m.HasSegmentsAtFrame({}, 5, false));
  EXPECT_TRUE(m.HasSegmentsAtFrame({"hit", "step"}, 4, true));
  EXPECT_FALSE(m.HasSegmentsAtFrame({"hit", "step"}, 5, true));
  EXPECT_TRUE(m.HasSegmentsAtFrame({"hit", "step"}, 5, false));
  // Goes through both conversions: the tick of frame 4 must lead back to a frame within hit's 3 to
  // 6.
  EXPECT_TRUE(m.HasSegmentAtTick("hit", m.GetTickOfFrame(4)));
}

TEST_F(MovesTest, CollectSegmentsSortsActiveAndJustEnded) {
  Load(kSegmentMove);
  MoveData& m = Move("m");
  std::vector<const AttackInterval*> active, ended;
  // Joins the names in list order, so the comparisons below check the order as well as the
  // members.
  auto names = [](const std::vector<const AttackInterval*>& list) {
    std::string text;
    for (const auto* s : list) text += s->GetName() + " ";
    return text;
  };
  // A segment counts as just ended on the single frame after its last one. The two vectors are
  // reused for the later calls, and their old contents do not carry over: step is gone from the
  // ended list on frame 6.
  m.CollectSegmentsAt(5, active, ended, nullptr);
  EXPECT_EQ(names(active), "hit grab ");
  EXPECT_EQ(names(ended), "step ");  // ended on frame 4
  m.CollectSegmentsAt(6, active, ended, nullptr);
  EXPECT_EQ(names(ended), "");  // two frames after its end: in neither list
  m.CollectSegmentsAt(7, active, ended, nullptr);
  EXPECT_EQ(names(ended), "hit ");
  const std::vector<int> no_attacks = {4};
  // The optional list filters both results. On the same frame 7 hit no longer appears among the
  // ended segments, while grab stays active.
  m.CollectSegmentsAt(7, active, ended, &no_attacks);
  EXPECT_EQ(names(active), "grab ");
  EXPECT_EQ(names(ended), "");
  // Segments start no earlier than the move's first frame.
  m.CollectSegmentsAt(2, active, ended, nullptr);
  EXPECT_EQ(names(active), "grab step ");
}

TEST_F(MovesTest, FacingFollowsTheRule) {
  MoveData move;
  FighterState state;
  state.facing = -1;
  // 7 is a value that no facing rule produces, so getting it back shows that the default was used.
  EXPECT_EQ(move.GetFacing(state, 7), 7);  // disabled rule: the default
  move.Components.FacingRule.Enabled = true;
  move.Components.FacingRule.Mode = 1;
  EXPECT_EQ(move.GetFacing(state, 7), -1);
  // Mode 1 passes on the fighter's own facing and mode 2 reverses it: -1 becomes 1.
  move.Components.FacingRule.Mode = 2;
  EXPECT_EQ(move.GetFacing(state, 7), 1);
  move.Components.FacingRule.Mode = 0;  // difference of two points, both 0 without a fighter
  // A difference of zero counts as facing 1 and does not fall back to the default 7.
  EXPECT_EQ(move.GetFacing(state, 7), 1);
}

// ---- components

// A component whose test answers a fixed value, records the role it saw and may throw.
class Probe : public MoveComponent {
 public:
  explicit Probe(bool answer, int kind = 30) : MoveComponent(kind), answer_(answer) {}
  // The call is counted before the throw, so a test that throws is counted as well.
  bool Test(const AiContext&) const override {
    ++calls;
    if (throws) throw std::runtime_error("probe");
    return answer_;
  }
  // Notes the role in force at this moment, then hands over to the base class, so the normal
  // evaluation still runs and reaches Test.
  bool TestFighter(ConditionFighter& fighter, const MoveData& move) const override {
    seenRole = GetRole();
    return MoveComponent::TestFighter(fighter, move);
  }
  // Mutable because the test methods that write these two are const.
  mutable int calls = 0;
  mutable int seenRole = -1;
  bool throws = false;

 private:
  bool answer_;
};

class Fighter : public ConditionFighter {
 public:
  // Role 1 is the fighter itself and role 2 its opponent, which is not owned and may be null.
  // Other roles resolve to nobody.
  ConditionFighter* GetRelated(int role) override {
    if (role == 1) return this;
    if (role == 2) return opponent;
    return nullptr;
  }
  FighterState& GetState() override { return state; }
  FighterState state;
  ConditionFighter* opponent = nullptr;
};

TEST_F(MovesTest, GroupModesAndShortCircuit) {
  struct Case {
    int mode;
    bool negate;
    std::vector<bool> children;
    bool expected;
    int evaluated;  // children tested before the result was known
  };
  // Mode 0 needs every child and mode 1 needs one. An empty group therefore holds in mode 0 and
  // fails in mode 1, and negate flips the finished result. Children are tested in order until the
  // result is settled: true, false, true in mode 0 stops at the second child, so two are tested.
  const Case cases[] = {
      {0, false, {}, true, 0},           {1, false, {}, false, 0},
      {0, true, {}, false, 0},           {1, true, {}, true, 0},
      {1, false, {true, false}, true, 1}, {0, false, {true, false, true}, false, 2},
      {0, false, {true, true}, true, 2},  {1, false, {false, false}, false, 2},
  };
  for (const Case& c : cases) {
    MoveComponent::List children;
    // Plain pointers used to read the counters afterwards; the children list keeps the probes
    // alive until the end of the loop body.
    std::vector<Probe*> probes;
    for (bool answer : c.children) {
      auto probe = std::make_shared<Probe>(answer);
      probes.push_back(probe.get());
      children.push_back(probe);
    }
    ComponentGroup group(children, c.mode);
    group.SetNegate(c.negate);
    FighterState state;
    EXPECT_EQ(group.Test(state), c.expected) << "mode " << c.mode << " negate " << c.negate;
    int evaluated = 0;
    for (Probe* p : probes) evaluated += p->calls;
    EXPECT_EQ(evaluated, c.evaluated);
  }
}

TEST_F(MovesTest, GroupModeWordAndRoleWordsFromTheDocument) {
  Load("<move name='m'><nodes><all mode='any' invert='true'><state_code name='attack'/></all>"
       "<all/><state_code name='attack' side='wobbly'/></nodes></move>");
  const MoveComponent::List& main = Move("m").Components.MainComponents;
  // All three nodes must be there, the one with the unknown side word included: a bad role does
  // not drop the component. The checks below index into the list, so a wrong size has to stop the
  // test here.
  ASSERT_EQ(main.size(), 3u);
  auto* any = dynamic_cast<ComponentGroup*>(main[0].get());
  ASSERT_NE(any, nullptr);
  // The mode attribute decides, not the element name: an all element with mode any becomes an any
  // group. Without the attribute the mode is 0.
  EXPECT_EQ(any->GetMode(), 1);
  EXPECT_TRUE(any->GetNegate());
  EXPECT_EQ(dynamic_cast<ComponentGroup*>(main[1].get())->GetMode(), 0);
  EXPECT_EQ(main[2]->GetRole(), 0);  // an unknown role word logs and gives 0
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "wobbly"));
  MoveComponent::List out;
  // Both state_code nodes are found, the one nested in the group and the one at the top level.
  EXPECT_EQ(MoveComponent::CollectKind(main, 18, out), 2);
  EXPECT_EQ(out[0].get(), any->GetChildren()[0].get());  // depth-first: inside the group first
}

TEST_F(MovesTest, EntryConditionMatchesTheStateEntries) {
  // Mind the order: an entry lists its c value first, then a and b, while EntryCondition takes a,
  // b, c.
  const std::vector<StateEntry> entries = {{"c1", "a1", "b1"}, {"c2", "a2", "b2"}};
  struct Case {
    const char *a, *b, *c;
    bool negate;
    const std::vector<StateEntry>* list;
    bool expected;
  };
  const std::vector<StateEntry> none;
  // An empty part matches anything, but some entry must exist: with three empty parts the
  // condition still fails on an empty or a null list. The given parts must meet in one entry, so
  // a1 with b2 fails although each occurs somewhere. Negate turns the match on a2 into a failure.
  const Case cases[] = {
      {"", "", "", false, &entries, true}, {"", "", "", false, &none, false},
      {"", "", "", false, nullptr, false}, {"a2", "b2", "", false, &entries, true},
      {"a1", "b2", "", false, &entries, false}, {"", "", "c2", false, &entries, true},
      {"a2", "", "c1", false, &entries, false}, {"a2", "", "", true, &entries, false},
  };
  for (const Case& c : cases) {
    EntryCondition condition(c.a, c.b, c.c);
    condition.SetNegate(c.negate);
    FighterState state(c.list, false, 0, nullptr, nullptr, 0);
    EXPECT_EQ(condition.Test(state), c.expected) << c.a << "/" << c.b << "/" << c.c;
  }
}

// A move that starts on an input holds only while the player's inputs contain its combination
// for the facing tested (the mirror for a fighter facing left, never for a fighter nobody plays)
// and one of its presses has started no move yet: an old press does not start it again.
TEST_F(MovesTest, AnInputConditionFollowsTheLiveInputAndTheFacing) {
  Xml xml("<input><i name='right' type='press'/><i name='punch' type='hold'/></input>");
  // Create has to pick the input type from the element name; the cast gives null for any other
  // component.
  auto node = std::dynamic_pointer_cast<MoveInputDefinition>(MoveComponent::Create(xml.root()));
  ASSERT_NE(node, nullptr);
  struct Case {
    std::vector<int> pressed, held, fresh;
    int facing;
    bool live;
    bool expected;
  };
  // In these rows 3 is right, 7 is left and 9 is punch. Facing -1 swaps 3 for 7 and leaves 9 as it
  // is. Fresh holds the presses that have started no move yet, and one of the combination's own
  // presses must be among them, so a fresh 10 does not help.
  const Case cases[] = {
      {{3}, {9}, {3}, 1, true, true},          // right pressed, punch held, facing right
      {{9, 3, 3}, {3, 9}, {3}, 1, true, true},  // more than asked for
      {{3}, {}, {3}, 1, true, false},           // the held part missing
      {{3}, {9}, {3}, -1, true, false},         // facing left: the combination asks for left
      {{7}, {9}, {7}, -1, true, true},
      {{7}, {9}, {7}, 1, true, false},
      {{3}, {9}, {3}, 1, false, false},         // nobody plays the fighter
      {{3, 10}, {9}, {10}, 1, true, false},     // right pressed earlier started its move: a kick's press now
      {{3}, {9}, {}, 1, true, false},           // nothing pressed since
  };
  for (const Case& c : cases) {
    InputCombo live;
    live.pressed = c.pressed;
    live.held = c.held;
    live.fresh = c.fresh;
    FighterState state;
    state.facing = c.facing;
    // A null pointer stands for a fighter without a player. The state refers to the local combo
    // without owning it, so the combo has to outlive the test call.
    state.liveInput = c.live ? &live : nullptr;
    EXPECT_EQ(node->Test(state), c.expected) << "facing " << c.facing << ", " << c.pressed.size() << " pressed";
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "an input condition is a test of its own";
}

TEST_F(MovesTest, ConditionsHoldForTestsEachRoleAndRestoresIt) {
  MoveData move;
  Fighter self, other;
  self.opponent = &other;
  auto mine = std::make_shared<Probe>(true);
  auto theirs = std::make_shared<Probe>(true);
  // Role 2 sends this probe to the opponent, while the other one keeps its default role.
  theirs->SetRole(2);
  move.Components.MainComponents = {mine, theirs};
  EXPECT_TRUE(move.ConditionsHoldFor(self));
  EXPECT_EQ(theirs->seenRole, 1);  // role 1 while tested
  EXPECT_EQ(theirs->GetRole(), 2);  // its own role afterwards

  // No opponent: the component cannot resolve its fighter and fails.
  self.opponent = nullptr;
  // The first probe would still pass; the missing fighter alone makes the whole check fail.
  EXPECT_FALSE(move.ConditionsHoldFor(self));

  // A test that throws still gets its role back.
  self.opponent = &other;
  theirs->throws = true;
  // The role has to be restored on the way out of an exception too. The component belongs to the
  // move and is used again, so a leftover role 1 would make the next check test the wrong fighter.
  EXPECT_THROW(move.ConditionsHoldFor(self), std::runtime_error);
  EXPECT_EQ(theirs->GetRole(), 2);
  EXPECT_TRUE(MoveData().ConditionsHoldFor(self));  // an empty list holds
}

TEST_F(MovesTest, ConditionsHoldTiesTheLinkAndStopsAtTheFirstFailure) {
  MoveData move;
  FighterState state;
  EXPECT_TRUE(move.ConditionsHold(state));
  auto pass = std::make_shared<Probe>(true);
  auto fail = std::make_shared<Probe>(false);
  auto after = std::make_shared<Probe>(true);
  move.Components.Requirements = {pass, fail, after};
  FirstTrigger link;
  // The link is stored in the state even though the check fails, and the component behind the
  // failing one is not tested.
  EXPECT_FALSE(move.ConditionsHold(state, nullptr, &link));
  EXPECT_EQ(state.CurrentTrigger(), &link);
  EXPECT_EQ(after->calls, 0);
  const MoveComponent::List only_pass = {pass};
  // A list passed in takes the place of the move's own requirements, which would fail here.
  EXPECT_TRUE(move.ConditionsHold(state, &only_pass));
}

TEST_F(MovesTest, RequiresEntryLooksIntoAnyGroupsOnly) {
  auto entry = [](bool negate) {
    auto e = std::make_shared<EntryCondition>("a", "b", "");
    e->SetNegate(negate);
    return e;
  };
  struct Case {
    MoveComponent::List requirements;
    bool expected;
  };
  auto group = [](MoveComponent::List children, int mode, bool negate) {
    auto g = std::make_shared<ComponentGroup>(std::move(children), mode);
    g->SetNegate(negate);
    return g;
  };
  // An entry counts when it is not negated and stands directly in the requirements or directly
  // inside an any group that is not negated. Mode 1 is any and mode 0 is all, so wrapping the same
  // entry in mode 0, negating it or its group, or nesting it a second level deep gives false.
  const Case cases[] = {
      {{entry(false)}, true},
      {{entry(true)}, false},
      {{group({entry(false)}, 1, false)}, true},
      {{group({entry(false)}, 0, false)}, false},
      {{group({entry(false)}, 1, true)}, false},
      {{group({entry(true)}, 1, false)}, false},
      {{group({group({entry(false)}, 1, false)}, 1, false)}, false},  // one level deep
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    MoveData move;
    move.Components.Requirements = cases[i].requirements;
    EXPECT_EQ(move.RequiresEntry("a", "b"), cases[i].expected) << "case " << i;
    // Both parts must match: the right a with another b is not enough.
    EXPECT_FALSE(move.RequiresEntry("a", "x"));
  }
}

// ---- library

constexpr const char* kAttack =
    "<intervals><interval id='3' type='attack' name='jab' from='1' to='2'>"
    "<damage value='5'/></interval></intervals>";

TEST_F(MovesTest, HigherRanksWithTheSameAttackSupersede) {
  // A superseder needs a strictly higher order and an attack in common. For low at order 1 that is
  // high and same, both at 2. The move other carries a different attack, and plain has order 9 but
  // no attack at all.
  Load(std::string("<move name='low' order='1'>") + kAttack + "</move>" +
       "<move name='high' order='2'>" + kAttack + "</move>" +
       "<move name='same' order='2'>" + kAttack + "</move>" +
       "<move name='other' order='5'><intervals><interval id='4' type='attack' name='hook'/>"
       "</intervals></move><move name='plain' order='9'/>");
  auto names = [](const MoveData& move) {
    // The links are weak, so lock gives a move only while something else, here the library, keeps
    // it alive.
    std::string text;
    for (const auto& weak : move.Superseders.moves) text += weak.lock()->name() + " ";
    return text;
  };
  EXPECT_EQ(names(Move("low")), "high same ");
  EXPECT_EQ(names(Move("high")), "");  // equal ranks supersede neither
  EXPECT_EQ(names(Move("other")), "");
  EXPECT_EQ(names(Move("plain")), "");
}

TEST_F(MovesTest, TheIndexedSupersederBuildAgreesWithComparingEveryPair) {
  // Records shared under one key or two, differing only by value, a value that is not a
  // number (equal to nothing), tied ranks, and higher ranks listed before lower ones.
  auto attack = [](int id, const char* name, const char* value) {
    return std::string("<interval id='") + std::to_string(id) + "' type='attack' name='" + name +
           "'><damage value='" + value + "'/></interval>";
  };
  std::string moves;
  // The positions matter, since low and nan are looked up below as 1 and 5. For low, the moves
  // top, mid and tie share jab with value 5, and value differs by its 6. Both mid and top carry
  // jab and hook, so top must not be listed twice for mid.
  const struct { const char* name; int order; std::string attacks; } list[] = {
      {"top", 9, attack(1, "jab", "5") + attack(2, "hook", "3")},
      {"low", 1, attack(1, "jab", "5")},
      {"mid", 4, attack(2, "hook", "3") + attack(1, "jab", "5")},
      {"tie", 4, attack(1, "jab", "5")},
      {"value", 7, attack(1, "jab", "6")},
      {"nan", 2, attack(3, "odd", "NaN")},
      {"nan2", 8, attack(3, "odd", "NaN")},
      {"hook", 3, attack(2, "hook", "3")},
      {"none", 5, ""},
  };
  for (const auto& m : list) {
    moves += std::string("<move name='") + m.name + "' order='" + std::to_string(m.order) + "'><intervals>" +
             m.attacks + "</intervals></move>";
  }
  Load(moves);
  auto names = [](const MoveData& move) {
    std::string text;
    for (const auto& weak : move.Superseders.moves) text += weak.lock()->name() + " ";
    return text;
  };
  std::vector<std::string> indexed;
  // Saves what Load built before the lists are emptied and made again.
  for (const auto& move : FightStatics::Moves()) indexed.push_back(names(*move));
  EXPECT_EQ(indexed[1], "top mid tie ");  // low: in list order, each once
  EXPECT_EQ(indexed[5], "");              // a value that is not a number shares nothing
  // Emptied first, so that the comparison sees nothing but the result of the second build.
  for (const auto& move : FightStatics::Moves()) move->Superseders.moves.clear();
  // Builds the lists again one move at a time against the whole library. Order and membership must
  // both agree with the saved texts.
  for (const auto& move : FightStatics::Moves()) FightStatics::BuildSuperseders(*move, FightStatics::Moves());
  for (std::size_t i = 0; i < FightStatics::Moves().size(); ++i) {
    EXPECT_EQ(names(*FightStatics::Moves()[i]), indexed[i]) << FightStatics::Moves()[i]->name();
  }
}

TEST_F(MovesTest, TagListSkipsMovesSharingATagAndClearEmptiesIt) {
  Load("<move name='a' tags='a|b'/><move name='b' tags='b|x'/><move name='c' tags='x'/>"
       "<move name='d'/>");
  // Move a adds its two tags. Move b shares tag b with them and is passed over whole, so its x
  // does not count; x arrives with move c. The single empty tag of move d is not listed.
  EXPECT_EQ(FightStatics::GetTagList(), (std::vector<std::string>{"a", "b", "x"}));
  FightStatics::Clear();
  Load("<move name='e' tags='new'/>");
  // The list of the earlier document does not survive a restart.
  EXPECT_EQ(FightStatics::GetTagList(), std::vector<std::string>{"new"});
}

TEST_F(MovesTest, AvailableMovesFilterByRequirementsAndExcludedAliases) {
  Load("<move name='free' use='guard'/><move name='locked'><nested><nodes><texts type='x'/>"
       "</nodes></nested></move><move name='open'/>",
       "<template name='guard'/>");
  FightStatics::MoveList result;
  const std::vector<std::string> excluded = {"guard"};
  // The move free drops out through its template name, which is on the excluded list, and locked
  // through a nested requirement that these empty arguments do not meet.
  FightStatics::AvailableMoves(result, nullptr, false, &excluded, 0, nullptr, nullptr, 0);
  std::string names;
  for (const auto& move : result) names += move->name() + " ";
  EXPECT_EQ(names, "open ");
}

TEST_F(MovesTest, FindMoveLogsByTheStrictFlagAndTheIndexKeepsTheFirstName) {
  Load("<move name='twin' first='1'/><move name='twin' first='2'/>");
  // Looking up a shared name finds the move listed first, yet both stay in the library.
  EXPECT_EQ(FightStatics::FindMove("twin")->FirstFrame, 1);
  EXPECT_EQ(FightStatics::Moves().size(), 2u);
  // Starts the counts from zero, whatever loading two moves of one name has logged.
  log.Clear();
  EXPECT_FALSE(FightStatics::FindMove("none", true));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  EXPECT_FALSE(FightStatics::FindMove("none", false));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
  // The lookup without the strict flag is logged too, but not as an error. FindMoveByName then
  // adds no record.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(FightStatics::FindMoveByName("none"));
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MovesTest, AppendNamedAddsOnlyMissingMovesToAListInUse) {
  Load("<move name='a' use='g'/><move name='b' use='g'/>", "<template name='g'/>");
  FightStatics::MoveList list;
  // The name can be a template's, which brings in every move that uses it.
  FightStatics::AppendNamed("g", list);
  ASSERT_EQ(list.size(), 2u);
  // The list is extended, not rebuilt: moves already in it are skipped and an unknown name adds
  // nothing, so the size stays at 2.
  FightStatics::AppendAll({"g", "missing", "a"}, list);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(MovesTest, AFightsDecayStaysInItsOwnCopyOfTheSideFactors) {
  Load(std::string("<move name='m'>") + kAttack + "</move>");
  // The lookup hands out a const record. The cast is needed to give it a starting factor, which
  // the test document does not set.
  auto* attack = const_cast<AttackData*>(Move("m").FindFirstAttack());
  ASSERT_NE(attack, nullptr);
  attack->sideFactor1 = {true, true, 1.0f, 0.5f};
  const SideFactor loaded = attack->sideFactor1;
  AttackSideFactors first;
  first.ApplySideDecay(*attack, 1);
  first.ApplySideDecay(*attack, 1);
  // Two decays by 0.5 take the factor from 1.0 to 0.5 and then to 0.25. These are exact in a
  // float, so comparing with EXPECT_EQ works.
  EXPECT_EQ(first.Read(*attack, 1).value, 0.25f);
  FightStatics::ResetForFight();
  // The shared record and a second fight see the loaded strength.
  EXPECT_EQ(attack->sideFactor1.value, loaded.value);
  AttackSideFactors second;
  // Without a decay of its own yet, the second copy reads the record's 1.0 and not the 0.25 of the
  // first fight.
  EXPECT_EQ(second.Read(*attack, 1).value, 1.0f);
  second.ApplySideDecay(*attack, 1);
  EXPECT_EQ(second.Read(*attack, 1).value, 0.5f);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST_F(MovesTest, BindingsMadeForAFightAreUndoneByItsReset) {
  Load("<move name='m'><extra><near side='self' kind='node' node='hand'/>"
       "<far side='opponent' kind='fixed'/><counted count='2'/></extra>"
       "<timed value='0.5'><anchor kind='fixed'/></timed>"
       "<events><sprite on='hit' name='flash'><anchor kind='node' node='hand' side='self'/></sprite>"
       "</events><nodes><all><data><near side='self' kind='node' node='hand'/>"
       "<far side='self' kind='fixed'/></data></all></nodes></move>");
  MoveData& m = Move("m");
  int opponent_a = 0;
  int opponent_b = 0;
  // Two different addresses stand for two opponents. Each call adds one binding to every point
  // checked below, which makes two apiece.
  m.BindToFighter(nullptr, nullptr, false, true, &opponent_a);
  m.BindToFighter(nullptr, nullptr, false, true, &opponent_b);
  EXPECT_EQ(m.Components.FacingRule.From.bindingsA.size(), 2u);
  EXPECT_EQ(m.Components.FacingRule.To.bindingsA.size(), 2u);
  EXPECT_EQ(m.ExtraPoint.bindingsA.size(), 2u);
  auto* sprite = dynamic_cast<SpriteEvent*>(m.Components.Effects.at(0).get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->anchor.bindingsA.size(), 2u);
  const auto& group = m.Components.MainComponents.at(0);
  // This point sits inside a group, so both binding and reset have to go down into the children
  // and not stop at the top-level components.
  auto* point_test = dynamic_cast<LoaderDataNode*>(group->Children()->at(0).get());
  ASSERT_NE(point_test, nullptr);  // inside its group
  EXPECT_EQ(point_test->extra->From.bindingsA.size(), 2u);
  // Moves outlive a fight, so bindings left behind would still refer to its fighters and pile up
  // with the next ones. The reset empties the bindings but keeps the moves, which is why m, sprite
  // and point_test can still be used after it.
  FightStatics::ResetForFight();
  EXPECT_TRUE(point_test->extra->From.bindingsA.empty());
  EXPECT_TRUE(m.Components.FacingRule.From.bindingsA.empty());
  EXPECT_TRUE(m.Components.FacingRule.To.bindingsA.empty());
  EXPECT_TRUE(m.ExtraPoint.bindingsA.empty());
  EXPECT_TRUE(sprite->anchor.bindingsA.empty());
}

}  // namespace
}  // namespace riposte
