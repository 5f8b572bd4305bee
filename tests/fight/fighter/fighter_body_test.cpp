#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "content/fight/attack_data.h"
#include "fight/body/body_physics.h"
#include "fight/body/skeleton.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_tracker.h"
#include "fight/fighter/fighter_test_support.h"
#include "fight/internal/hits/hit_detector.h"
#include "fight/loadout/fighter_loadout.h"
#include "content/moves/move_data.h"
#include "content/moves/move_frames.h"
#include "support/engine_fixture.h"

namespace riposte {
namespace {

using testing::MakeFighter;
using testing::RecordingFight;

// Two point nodes a link apart; the fighter's own body is filled in place.
void GiveBody(Fighter& f) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<skeleton><nodes>
      <root type="point" x="0" y="0" mass="1"/>
      <hand type="point" x="10" y="-20" mass="1"/>
    </nodes><links/></skeleton>)"));
  f.GetSkeleton()->ReadDocument(doc, "test.xml");
  f.GetSkeleton()->Finish();
}

class FighterBodyTest : public engine::testing::EngineTest {};

TEST_F(FighterBodyTest, PlacingPutsTheRootThereWithoutSpeed) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  f->PlaceBody(Point3(100.0f, 0.0f, 0.0f));
  const BodyNode* root = f->GetSkeleton()->GetRoot();
  ASSERT_NE(nullptr, root);
  EXPECT_FLOAT_EQ(100.0f, root->GetPosition().x);
  EXPECT_FLOAT_EQ(root->GetPosition().x, root->GetPreviousPosition().x);
}

TEST_F(FighterBodyTest, ARequestShiftsTheBodyByTheMovesStartOffsetOnly) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  f->PlaceBody(Point3(0.0f, 0.0f, 0.0f));
  const BodyNode* hand = f->GetSkeleton()->FindNodeByName("hand");
  ASSERT_NE(nullptr, hand);
  const float x0 = hand->GetPosition().x;

  auto still = std::make_shared<MoveData>();
  f->RequestMove(still, -1, false, -1);
  EXPECT_FLOAT_EQ(x0, hand->GetPosition().x);

  auto stepping = std::make_shared<MoveData>();
  stepping->StartOffset = Point3(2.0f, 0.0f, 0.0f);
  f->RequestMove(stepping, -1, false, -1);  // facing -1 mirrors the offset
  EXPECT_FLOAT_EQ(x0 - 2.0f, hand->GetPosition().x);
  EXPECT_FLOAT_EQ(hand->GetPosition().x, hand->GetPreviousPosition().x);
  EXPECT_EQ(stepping, f->GetRequestedMove());
}

// A refused request stays and is tried again on every update.
TEST_F(FighterBodyTest, ARefusedRequestStaysPending) {
  auto f = MakeFighter([](FighterLoadout& l) { l.animated = false; });
  auto move = std::make_shared<MoveData>();
  f->RequestMove(move, 1, false, -1);
  for (int i = 0; i < 3; ++i) {
    f->hitThisTick = true;
    f->Update();
    EXPECT_TRUE(f->HasPendingMove());
    EXPECT_FALSE(f->hitThisTick);
  }
}

TEST_F(FighterBodyTest, ArenaLimitsFollowTheFacingAndWidenForNodesOutside) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  f->SetArenaLimits(100, 30, -50.0f, 50.0f);
  EXPECT_EQ(50.0f, f->GetFrontLimit());  // facing +1
  EXPECT_EQ(-50.0f, f->GetBackLimit());
  f->PlaceBody(Point3(70.0f, 0.0f, 0.0f));  // the hand ends up at x = 80
  f->Update();
  EXPECT_FLOAT_EQ(-50.0f, f->GetBodyPhysics()->GetBoundLeft());
  EXPECT_FLOAT_EQ(80.0f, f->GetBodyPhysics()->GetBoundRight());
}

TEST_F(FighterBodyTest, APushMovesTheBodyWithoutSpeed) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  f->PlaceBody(Point3(0.0f, 0.0f, 0.0f));
  f->Push(Point3(5.0f, 0.0f, 0.0f), false);
  const BodyNode* root = f->GetSkeleton()->GetRoot();
  EXPECT_FLOAT_EQ(5.0f, root->GetPosition().x);
  EXPECT_FLOAT_EQ(5.0f, root->GetPreviousPosition().x);
}

// A body file that failed to read in one fight is read again in the next.
TEST_F(FighterBodyTest, LeavingAFightForgetsTheBodyFilesItRead) {
  {
    RecordingFight fight;
    auto f = MakeFighter([](FighterLoadout& l) { l.bodyFile = "no_such_body.xml"; });
    EXPECT_EQ(1u, SkeletonFileCache::Count());
  }
  EXPECT_EQ(0u, SkeletonFileCache::Count());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

std::shared_ptr<MoveData> MoveOfFrames(int count) {
  auto move = std::make_shared<MoveData>();
  move->set_name("step");
  auto frames = std::make_shared<StoredFrames>();
  for (int i = 0; i < count; ++i) {
    frames->push_back({engine::Vector3(0.0f, 0.0f, 0.0f),
                       engine::Vector3(10.0f + static_cast<float>(i), -20.0f, 0.0f)});
  }
  move->Frames = frames;
  move->FirstFrame = 0;
  move->LastFrame = count - 1;
  move->PointsPerFrame = 2;
  return move;
}

// A request is consumed by the one update that plays it; the move starts once.
TEST_F(FighterBodyTest, ARequestIsPlayedOnceByTheNextUpdate) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  f->PlaceBody(Point3(0.0f, 0.0f, 0.0f));
  std::vector<const void*> started;
  f->MoveStarted.Add(f.get(), [&](FighterEventArgs& args) { started.push_back(args.data); });
  auto move = MoveOfFrames(6);
  f->RequestMove(move, 1, false, -1);
  EXPECT_TRUE(started.empty());  // nothing before the update
  f->Update();
  ASSERT_EQ(1u, started.size());
  EXPECT_EQ(move.get(), started[0]);
  EXPECT_FALSE(f->HasPendingMove());
  EXPECT_EQ(move.get(), f->GetCurrentMove());
  f->Update();
  EXPECT_EQ(1u, started.size());
}

// The body comes with its contact test; the attack that connected last may connect again once a
// new move starts, and playing a move clears the once-per-key memory.
TEST_F(FighterBodyTest, StartingAMoveLetsTheLastAttackConnectAgain) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  HitDetector* detector = f->GetHitDetector();
  ASSERT_NE(nullptr, detector);
  EXPECT_EQ(f->GetSkeleton(), detector->GetOwner());
  AttackData attack;
  int key = 0;
  detector->SetLastKey(&key);
  ASSERT_TRUE(detector->Test(f->GetSkeleton(), {}, &attack));  // an attack needing no contact
  EXPECT_EQ(&attack, detector->GetLastAttack());
  auto move = MoveOfFrames(6);
  f->RequestMove(move, 1, false, -1);
  f->Update();
  EXPECT_EQ(nullptr, detector->GetLastAttack());
  EXPECT_EQ(nullptr, detector->GetLastKey());
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// Moves are refused while physics holds the body; a pending request stops it first.
TEST_F(FighterBodyTest, AFreeBodyIsStoppedBeforeTheRequestIsTried) {
  auto f = MakeFighter([](FighterLoadout&) {});
  GiveBody(*f);
  f->PlaceBody(Point3(0.0f, 0.0f, 0.0f));
  auto move = MoveOfFrames(4);
  f->GetBodyPhysics()->StartFree(nullptr);
  ASSERT_TRUE(f->IsBodyFree());
  EXPECT_FALSE(f->PlayMove(move, 1, false, -1));
  f->RequestMove(move, 1, false, -1);
  f->Update();
  EXPECT_FALSE(f->IsBodyFree());
  EXPECT_FALSE(f->HasPendingMove());
  EXPECT_EQ(move.get(), f->GetCurrentMove());
}

TEST_F(FighterBodyTest, ARoundResetDropsChildrenAndRoundCounters) {
  auto f = MakeFighter([](FighterLoadout&) {});
  auto child = testing::MakeBareFighter();
  child->AttachTo(f.get());
  f->children.push_back(child);
  f->knockdownTimer = 12;
  f->stagger = 0.7f;
  f->roundHitsReceived = 3;
  f->inZone = true;
  f->meterLevel = 2;
  f->meterLevelName = "two";
  FighterTracker& tracker = *f->GetTracker();
  tracker.values["seen"] = 1;
  tracker.counters[3].count = 4;
  tracker.fighterLists[0].push_back(child);
  tracker.moveLists[2].push_back(nullptr);
  f->meterCharges = 2;  // kept for the whole fight
  f->ResetForNewRound();
  EXPECT_TRUE(f->GetChildren().empty());
  EXPECT_EQ(nullptr, f->GetRelated(4));
  EXPECT_EQ(-1, f->knockdownTimer);
  EXPECT_EQ(0.0f, f->GetStagger());
  EXPECT_EQ(0, f->roundHitsReceived);
  EXPECT_FALSE(f->IsInZone());
  EXPECT_EQ(0, f->meterLevel);
  EXPECT_TRUE(f->meterLevelName.empty());
  // The round clears the tracker's table and counts; its lists are the fight's.
  ASSERT_EQ(f->GetTracker(), &tracker);
  EXPECT_TRUE(tracker.values.empty());
  EXPECT_EQ(0, tracker.counters[3].count);
  EXPECT_EQ(1u, tracker.fighterLists[0].size());
  EXPECT_EQ(1u, tracker.moveLists[2].size());
  EXPECT_EQ(2, f->meterCharges);
}

}  // namespace
}  // namespace riposte
