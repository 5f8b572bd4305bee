// The move player: frame-exact timing, slow motion, segments and events, mirroring and the
// arena correction, on a three-node body: root, hand_1 and hand_2.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fight/body/body_node.h"
#include "fight/body/skeleton.h"
#include "fight/internal/move_state/move_state.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::Xml;

constexpr const char* kBody =
    "<skeleton><nodes>"
    "<root type='point' x='0' y='0'/><hand_1 type='point' x='1' y='0'/>"
    "<hand_2 type='point' x='-1' y='0'/>"
    "</nodes><links>"
    "<arm_1 type='bone' from='root' to='hand_1'/><arm_2 type='bone' from='root' to='hand_2'/>"
    "</links></skeleton>";

// Stored frames: in frame f the root stands at x0 + f, hand_1 one unit right of it and hand_2
// one unit left.
std::shared_ptr<const StoredFrames> MakeFrames(int count, float x0 = 0.0f) {
  auto frames = std::make_shared<StoredFrames>();
  for (int f = 0; f < count; ++f) {
    const float x = x0 + static_cast<float>(f);
    frames->push_back({engine::Vector3(x, 0, 0), engine::Vector3(x + 1, 0, 0),
                       engine::Vector3(x - 1, 0, 0)});
  }
  return frames;
}

struct Record {
  MoveStateKey key;
  std::string what;
  int tick;
};

class MoveStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Xml body(kBody);
    skeleton.ReadDocument(body.doc, "test");
    skeleton.Finish();
    MoveData::SetFrameLoader([this](const std::string& path) -> std::shared_ptr<const StoredFrames> {
      for (const auto& [name, frames] : files) {
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0) {
          return frames;
        }
      }
      return nullptr;
    });
  }
  void TearDown() override {
    FightStatics::Clear();
    MoveData::SetFrameLoader(nullptr);
  }

  void Load(const std::string& moves) {
    const std::string text = "<fight_definitions><templates/><moves>" + moves +
                             "</moves><handlers/></fight_definitions>";
    Xml xml(text.c_str());
    FightStatics::ReloadFrom(xml.doc);
  }
  static const MoveData* Move(const std::string& name) { return FightStatics::FindMove(name).get(); }

  std::shared_ptr<MoveState> MakeState(bool has_parent = false) {
    auto state = std::make_shared<MoveState>(skeleton, has_parent);
    state->SetBounds(0, 0, -1000.0f, 1000.0f);
    state->SetDivisorSource([this] { return divisor; });
    for (int k = 0; k <= 4; ++k) {
      state->AddHandler(static_cast<MoveStateKey>(k), MoveState::Callback([this](const MoveStateEvent& e) {
        std::string what;
        if (e.segment != nullptr) what = e.segment->GetName();
        else if (e.effects != nullptr) what = std::to_string(e.effects->size());
        else if (e.move != nullptr) what = e.move->name();
        records.push_back({e.key, what, tick});
      }));
    }
    return state;
  }
  // Runs ticks until the state raises MoveEnded; the tick it came on, or -1.
  int TicksToEnd(MoveState& state, int limit = 500) {
    for (tick = 1; tick <= limit; ++tick) {
      state.Update();
      for (const Record& r : records) {
        if (r.key == MoveStateKey::MoveEnded) return tick;
      }
    }
    return -1;
  }
  int Count(MoveStateKey key) const {
    int n = 0;
    for (const Record& r : records) n += r.key == key ? 1 : 0;
    return n;
  }
  BodyNode* Node(const std::string& name) { return skeleton.FindNodeByName(name); }

  Skeleton skeleton;
  std::map<std::string, std::shared_ptr<const StoredFrames>> files = {{"six", MakeFrames(6)},
                                                                      {"ten", MakeFrames(10)}};
  std::vector<Record> records;
  int divisor = 1;
  int tick = 0;
  engine::LogCapture log;
};

TEST_F(MoveStateTest, AMoveOfFFramesEndsOnTheTickAfterItsLastStep) {
  struct Case {
    int delay, divisor;
    bool parent;
    int ended;
  };
  // Six stored frames from frame 1: five frame steps.
  const Case cases[] = {
      {0, 1, false, 6}, {0, 1, true, 5},   {2, 1, false, 16},
      {2, 1, true, 15}, {2, 4, false, 61}, {2, 4, true, 60},
  };
  for (const Case& c : cases) {
    Load("<move name='m' frames='six' first='1' hold='" + std::to_string(c.delay) + "'/>");
    divisor = c.divisor;
    records.clear();
    auto state = MakeState(c.parent);
    ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
    EXPECT_EQ(TicksToEnd(*state), c.ended)
        << "delay " << c.delay << " divisor " << c.divisor << " parent " << c.parent;
    EXPECT_FALSE(state->IsPlaying());
    EXPECT_EQ(state->GetCurrentMove(), Move("m"));
    FightStatics::Clear();
  }
}

TEST_F(MoveStateTest, ReportedFramesLagTheBufferByTwo) {
  Load("<move name='m' frames='ten' first='3'/><move name='raw' frames='ten' first='3' numbering='true'/>");
  auto state = MakeState();
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
  std::vector<int> seen = {state->GetFrame()};
  for (int k = 0; k < 5; ++k) {
    state->Update();
    seen.push_back(state->GetFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 3, 3, 4, 5, 6}));
  ASSERT_TRUE(state->PlayMove(Move("raw"), 1, false, false, -1));
  for (int k = 0; k < 4; ++k) state->Update();
  EXPECT_EQ(state->GetFrame(), 4);  // the buffer index itself
  EXPECT_EQ(state->GetAttackFrame(), 5);
}

TEST_F(MoveStateTest, StartFramesRelativeAndClamped) {
  Load("<move name='a' frames='ten'/><move name='b' frames='ten'/>");
  auto state = MakeState();
  // Relative start before any move counts from the move's own start.
  ASSERT_TRUE(state->PlayMove(Move("a"), 1, false, true, 0));
  EXPECT_EQ(state->GetStartFrame(), 0);
  for (int k = 0; k < 5; ++k) state->Update();
  ASSERT_EQ(state->GetFrame(), 3);
  ASSERT_TRUE(state->PlayMove(Move("b"), 1, false, true, 0));
  EXPECT_EQ(state->GetStartFrame(), 4);
  ASSERT_TRUE(state->PlayMove(Move("b"), 1, false, false, 50));
  EXPECT_EQ(state->GetStartFrame(), 8);  // LastFrame 9 - 1
  EXPECT_EQ(state->GetSkippedTicks(), 8);
}

TEST_F(MoveStateTest, SlowMotionLengthensStepsAndCatchesUpWhenItEnds) {
  Load("<move name='m' frames='six' hold='2'/>");
  divisor = 4;
  auto state = MakeState();
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
  state->Update();
  state->Update();
  EXPECT_EQ(state->GetFrameIndex(), 1);
  divisor = 1;
  // Ten sub-steps of the twelve are left; four per tick now.
  int ticks = 0;
  while (state->GetFrameIndex() == 1 && ticks < 20) {
    state->Update();
    ++ticks;
  }
  EXPECT_EQ(ticks, 5);  // 3 catching up, the last sub-step, then the next frame step starts
}

TEST_F(MoveStateTest, DivisorsBelowOneNeitherDivideNorStall) {
  Load("<move name='m' frames='six'/><move name='slow' frames='six' hold='2'/>");
  // A divisor of 0 or -1 when a step is laid out plays as normal speed.
  for (int d : {0, -1}) {
    divisor = d;
    records.clear();
    auto state = MakeState();
    ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
    EXPECT_EQ(TicksToEnd(*state), 7) << "divisor " << d;
  }
  // Mid-step, 0 holds the step where it is and -1 steps back, never before its first point.
  divisor = 4;
  auto state = MakeState();
  ASSERT_TRUE(state->PlayMove(Move("slow"), 1, false, false, -1));
  state->Update();
  const Point3 first_point = Node("root")->GetPosition();
  state->Update();
  divisor = 0;
  for (int k = 0; k < 10; ++k) state->Update();
  EXPECT_EQ(state->GetFrameIndex(), 1);
  const Point3 held = Node("root")->GetPosition();
  state->Update();
  EXPECT_EQ(Node("root")->GetPosition(), held);
  divisor = -1;
  for (int k = 0; k < 3; ++k) state->Update();
  EXPECT_EQ(state->GetFrameIndex(), 1);
  EXPECT_EQ(Node("root")->GetPosition(), first_point);
  divisor = 1;
  records.clear();
  EXPECT_GT(TicksToEnd(*state), 0);
}

TEST_F(MoveStateTest, SegmentsStartEndAndCanBeSuppressed) {
  Load("<move name='m' frames='ten' first='2'><intervals>"
       "<interval type='guard' name='early' from='0' to='3'/>"
       "<interval type='dodge' name='mid' from='4' to='5'/>"
       "<interval type='attack' name='late' from='6' to='9'/>"
       "</intervals></move>");
  auto state = MakeState();
  ASSERT_TRUE(state->SuppressComponentKind(6));
  EXPECT_FALSE(state->SuppressComponentKind(6));
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
  std::string trace;
  for (tick = 1; tick <= 12; ++tick) {
    const size_t before = records.size();
    state->Update();
    for (size_t i = before; i < records.size(); ++i) {
      const Record& r = records[i];
      if (r.key == MoveStateKey::ComponentStarted) trace += "+" + r.what + "@" + std::to_string(state->GetFrame()) + " ";
      if (r.key == MoveStateKey::ComponentEnded) trace += "-" + r.what + "@" + std::to_string(state->GetFrame()) + " ";
      if (r.key == MoveStateKey::MoveEnded) trace += "end ";
    }
    if (tick == 7) EXPECT_EQ(state->GetComponent(6), nullptr);
  }
  // early begins before the play's start and is reported at it; mid is suppressed; late
  // reaches past the highest reported frame (8) and ends with the move.
  EXPECT_EQ(trace, "+early@2 -early@4 +late@6 -late@8 end ");
  EXPECT_EQ(state->GetComponent(4), nullptr);
  // The tick after the end jumps past the segments: nothing more is raised.
  const size_t before = records.size();
  state->Update();
  state->Update();
  EXPECT_EQ(records.size(), before);
}

TEST_F(MoveStateTest, AnInterruptedMoveEndsItsSegmentsOnlyForAChild) {
  Load("<move name='m' frames='ten'><intervals><interval type='guard' name='g' from='0' to='9'/>"
       "</intervals></move><move name='n' frames='six'/>");
  for (bool parent : {false, true}) {
    records.clear();
    auto state = MakeState(parent);
    ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
    for (int k = 0; k < 4; ++k) state->Update();
    ASSERT_NE(state->GetComponent(5), nullptr);
    ASSERT_TRUE(state->PlayMove(Move("n"), 1, false, false, -1));
    EXPECT_EQ(Count(MoveStateKey::MoveEnded), 0);
    EXPECT_EQ(Count(MoveStateKey::ComponentEnded), parent ? 1 : 0) << parent;
    EXPECT_EQ(Count(MoveStateKey::MoveStarted), 2);
  }
}

TEST_F(MoveStateTest, FrameEventsFireOnceTheirFrameIsReached) {
  Load("<move name='m' frames='ten' hold='1'><events><signal frame='2' name='go'/></events></move>");
  divisor = 2;
  auto state = MakeState();
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
  int fired_at = -1;
  for (tick = 1; tick <= 30 && fired_at < 0; ++tick) {
    state->Update();
    if (Count(MoveStateKey::FrameEvents) > 0) fired_at = tick;
  }
  // Frame 2 is reported from the frame step that starts on tick 3 * 4 + 1; its events wait
  // until two sub-steps (the divisor) of that step are applied.
  EXPECT_EQ(fired_at, 14);
  EXPECT_EQ(Count(MoveStateKey::FrameEvents), 1);
}

TEST_F(MoveStateTest, FacingLeftFlipsTheFramesAndACrossedStanceSwapsThePairs) {
  Load("<move name='m' frames='ten' pair='hand_1'><intervals><interval type='attack' name='hit' "
       "from='0' to='9'><detection><link name='arm_1'/></detection></interval></intervals></move>");
  auto state = MakeState();
  ASSERT_EQ(Node("hand_1")->GetTwin(), Node("hand_2"));
  ASSERT_TRUE(state->PlayMove(Move("m"), -1, false, false, 2));
  const MoveFrame* lead = state->GetFrames().GetFrame(0);
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(lead->points[0].x, -4.0f);  // stored frame 4 (start + 2), mirrored
  // Facing left, the frame has hand_1 on the left while the body still has it on the right.
  EXPECT_TRUE(state->IsMirrored());

  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, 2));
  EXPECT_FALSE(state->IsMirrored());
  state->Update();
  ASSERT_EQ(state->GetAttackLinks().size(), 1u);
  EXPECT_EQ(state->GetAttackLinks()[0], skeleton.FindLink("arm_1"));

  // The body stands with its hands the other way round: the move is played mirrored.
  Node("hand_1")->SetPosition(Point3(-1, 0, 0));
  Node("hand_2")->SetPosition(Point3(1, 0, 0));
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, 2));
  EXPECT_TRUE(state->IsMirrored());
  const MoveFrame* frame2 = state->GetFrames().GetFrame(2);
  EXPECT_EQ(frame2->points[1].x, 1.0f);  // hand_1 takes hand_2's place: 2 - 1
  EXPECT_EQ(frame2->points[2].x, 3.0f);
  for (int k = 0; k < 3; ++k) state->Update();
  ASSERT_EQ(state->GetAttackLinks().size(), 1u);
  EXPECT_EQ(state->GetAttackLinks()[0], skeleton.FindLink("arm_2"));
}

TEST_F(MoveStateTest, TheArenaCorrectionPullsTheBodyInTwoFramesAhead) {
  files["left"] = MakeFrames(6, -10.0f);
  Load("<move name='m' frames='left'/><move name='free' frames='left' enabled='true'/>");
  auto state = MakeState();
  state->SetBounds(10, 0, 0.0f, 1000.0f);
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, 0));
  // Frame 2 of the buffer holds stored frame 0 (root at -10), 20 left of 0 + 10.
  state->Update();
  EXPECT_EQ(state->GetBoundsShift(), -20.0f);
  EXPECT_EQ(state->GetFrames().GetFrame(2)->points[0].x, 10.0f);
  EXPECT_EQ(state->GetFrames().GetFrame(3)->points[0].x, 11.0f);
  EXPECT_EQ(state->GetFrames().GetFrame(4)->points[0].x, -8.0f);  // not yet

  // A move that makes no arena correction keeps its frames.
  ASSERT_TRUE(state->PlayMove(Move("free"), 1, false, false, 0));
  state->SetBoundsShift(0.0f);
  state->Update();
  EXPECT_EQ(state->GetFrames().GetFrame(2)->points[0].x, -10.0f);
  EXPECT_EQ(state->GetBoundsShift(), 0.0f);

  // A child's move that follows its parent takes the parent's shift and makes no test of its
  // own.
  Load("<move name='follow' frames='six' flag4='true'/>");
  auto child = MakeState(true);
  child->SetBounds(10, 0, 0.0f, 1000.0f);
  state->SetBoundsShift(5.0f);
  child->SetParentState(state);
  ASSERT_TRUE(child->PlayMove(Move("follow"), 1, false, false, 0));
  child->Update();
  EXPECT_EQ(child->GetFrames().GetFrame(2)->points[0].x, -5.0f);  // stored frame 0, less 5
  EXPECT_EQ(child->GetFrames().GetFrame(3)->points[0].x, -4.0f);
  EXPECT_EQ(child->GetBoundsShift(), 0.0f);
}

TEST_F(MoveStateTest, SideNodesOfAPair) {
  auto state = MakeState();
  struct Case {
    const char* name;
    int side;
    const char* expected;  // null: none
  };
  // hand_1 stands right (x 1) of hand_2 (x -1).
  const Case cases[] = {
      {"hand_1", 1, "hand_1"}, {"hand_1", -1, "hand_2"}, {"hand_2", 1, "hand_2"},
      {"hand_2", -1, "hand_1"}, {"root", 1, "root"},     {"hand_1", 0, "hand_1"},
      {"", 1, nullptr},         {"foot_1", 1, nullptr},
  };
  for (const Case& c : cases) {
    BodyNode* node = state->FindSideNode(c.name, c.side);
    if (c.expected == nullptr) {
      EXPECT_EQ(node, nullptr) << c.name;
    } else {
      EXPECT_EQ(node, Node(c.expected)) << c.name << " " << c.side;
    }
  }
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Side not known"));
  // On equal x the larger is the named node, the smaller its twin.
  Node("hand_2")->SetPosition(Point3(1, 0, 0));
  EXPECT_EQ(state->FindSideNode("hand_1", 1), Node("hand_1"));
  EXPECT_EQ(state->FindSideNode("hand_1", -1), Node("hand_2"));
}

TEST_F(MoveStateTest, PlayingWithoutFramesFailsAndAFacingOfZeroIsLogged) {
  Load("<move name='none'/><move name='m' frames='six'/>");
  auto state = MakeState();
  EXPECT_FALSE(state->PlayMove(nullptr, 1, false, false, -1));
  EXPECT_FALSE(state->PlayMove(Move("none"), 1, false, false, -1));
  EXPECT_FALSE(state->IsPlaying());
  EXPECT_EQ(state->GetCurrentMove(), Move("none"));
  EXPECT_EQ(Count(MoveStateKey::MoveStarted), 0);
  EXPECT_TRUE(state->PlayMove(Move("m"), 0, false, false, -1));
  EXPECT_EQ(state->GetFacing(), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "facing 0"));
}

// The move the AI announced is checked when the next move plays, unless a request for another
// move (a reaction or knock-down cutting in) took the announcement back first.
TEST_F(MoveStateTest, APlayedMoveOtherThanTheAnnouncedOneIsAnErrorUnlessItReplacedTheAnnouncement) {
  Load("<move name='a' frames='six'/><move name='b' frames='six'/>");
  auto state = MakeState();
  const char* kFault = "not the announced one";

  state->SetExpectedMove(Move("a"));
  state->WithdrawExpectedMove(Move("a"));  // the announced move's own request keeps it
  EXPECT_TRUE(state->PlayMove(Move("a"), 1, false, false, -1));
  EXPECT_FALSE(log.Contains(engine::LogType::Error, kFault));

  state->SetExpectedMove(Move("a"));
  state->WithdrawExpectedMove(Move("b"));
  EXPECT_TRUE(state->PlayMove(Move("b"), 1, false, false, -1));
  state->SetExpectedMove(Move("a"));
  state->WithdrawExpectedMove(nullptr);  // the body given to physics
  EXPECT_TRUE(state->PlayMove(Move("b"), 1, false, false, -1));
  EXPECT_FALSE(log.Contains(engine::LogType::Error, kFault));

  state->SetExpectedMove(Move("a"));
  state->WithdrawExpectedMove(Move("a"));
  EXPECT_TRUE(state->PlayMove(Move("b"), 1, false, false, -1));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "expected 'a' (order 0), got 'b' (order 0)"));
}

TEST_F(MoveStateTest, BlendingStartsFromTheBodysMotion) {
  Load("<move name='m' frames='six' hold='2'/>");
  auto state = MakeState();
  Node("root")->SetPreviousPosition(Point3(1, 0, 0));
  Node("root")->SetPosition(Point3(2, 0, 0));
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, true, false, -1));
  // C = (2 + 1) / 2 = 1: the lead frames lie one velocity behind and ahead of the node.
  EXPECT_EQ(state->GetFrames().GetFrame(0)->points[0].x, 1.0f);
  EXPECT_EQ(state->GetFrames().GetFrame(1)->points[0].x, 3.0f);
  EXPECT_TRUE(state->GetFrames().HasLead());
}

TEST_F(MoveStateTest, PlacementPutsTheFramesWhereTheBodyStands) {
  Load("<move name='m' frames='six'><binding axes='x' name='root'><from kind='node' index='0'/>"
       "<to kind='node' index='0' x='2' y='9'/></binding></move>");
  struct Case {
    int facing, start;
    float frame2_root, frame3_root, start_x;
  };
  // The body's root stands at x 5; the target is 2 in front of it; only x is applied.
  const Case cases[] = {
      {1, 0, 7.0f, 8.0f, 7.0f},
      {-1, 0, 3.0f, 2.0f, 3.0f},
      {1, 2, 7.0f, 8.0f, 9.0f},  // two frames skipped: the anchor's x gain of 2 is added
  };
  for (const Case& c : cases) {
    Node("root")->SetPosition(Point3(5, 0, 0));
    Node("root")->SetPreviousPosition(Point3(4, 0, 0));
    Node("hand_1")->SetPosition(Point3(6, 0, 0));
    auto state = MakeState();
    ASSERT_TRUE(state->PlayMove(Move("m"), c.facing, false, false, c.start));
    const MoveFrame* frame2 = state->GetFrames().GetFrame(2);
    EXPECT_EQ(frame2->points[0].x, c.frame2_root) << c.facing << " " << c.start;
    EXPECT_EQ(frame2->points[0].y, 0.0f);  // y not applied
    EXPECT_EQ(state->GetFrames().GetFrame(3)->points[0].x, c.frame3_root);
    EXPECT_EQ(state->GetStartX(), c.start_x);
    // The snap node sits on its first-frame point without velocity; the rest keep their pose.
    EXPECT_EQ(Node("root")->GetPosition().x, c.frame2_root);
    EXPECT_EQ(Node("root")->GetPreviousPosition().x, c.frame2_root);
    EXPECT_EQ(Node("hand_1")->GetPosition().x, 6.0f + (c.frame2_root - 5.0f));
  }
}

TEST_F(MoveStateTest, HandlersMayChangeTheSegmentListsWhileTheyAreRaised) {
  Load("<move name='m' frames='six'><intervals><interval type='guard' name='a' from='0' to='9'/>"
       "<interval type='guard' name='b' from='0' to='9'/><interval type='dodge' name='c' from='0' to='9'/>"
       "</intervals></move>");
  auto state = MakeState();
  MoveState* raw = state.get();
  int started = 0;
  int ended = 0;
  state->AddHandler(MoveStateKey::ComponentStarted, MoveState::Callback([&](const MoveStateEvent&) {
    ++started;
    raw->RemoveComponentsOfKind(5);  // a guard break
  }));
  state->AddHandler(MoveStateKey::ComponentEnded, MoveState::Callback([&](const MoveStateEvent&) {
    ++ended;
    raw->RemoveComponentsNamed("c");
  }));
  ASSERT_TRUE(state->PlayMove(Move("m"), 1, false, false, -1));
  state->Update();
  EXPECT_EQ(started, 3);  // all three were started before the first handler ran
  EXPECT_EQ(state->GetComponent(5), nullptr);
  ASSERT_NE(state->GetComponent(6), nullptr);
  EXPECT_GT(TicksToEnd(*state), 0);
  // Frame changes rebuild the active list, so all three end with the move, each once, though
  // the handler removes one meanwhile.
  EXPECT_EQ(ended, 3);
}

}  // namespace
}  // namespace riposte
