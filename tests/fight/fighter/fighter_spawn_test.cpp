/*
 * Covers the life of spawned children: a parent builds a child or takes one back from its pool,
 * hands its own state down, and announces the spawn. A released child with a name waits in the
 * pool under that name and is reused before a new one is built. The counting builder makes the
 * difference visible, since a reused child leaves the count unchanged. The remaining tests check
 * skeletons looked up by role and the announcement of a chosen target.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "fight/fighter/fighter.h"
#include "fight/fighter/fighter_tracker.h"
#include "fight/loadout/fighter_loadout.h"
#include "fight/runtime/fighter_pool.h"
#include "fighter_test_support.h"

namespace {

using riposte::Fighter;
using riposte::FighterLoadout;
using riposte::testing::MakeBareFighter;

class FighterSpawnTest : public ::testing::Test {
 protected:
  Fighter::ChildLoadoutBuilder Builder() {
    return [this](Fighter&) {
      ++built;
      return std::make_shared<FighterLoadout>();
    };
  }
  // Takes the child out of the parent's list as the controller does, and releases it.
  Fighter* Drop(Fighter::Ptr child, bool destroyNow = false) {
    Fighter* raw = child.get();
    EXPECT_TRUE(parent->RemoveChild(raw));
    child->Release(destroyNow);
    return raw;
  }
  Fighter* SpawnAndRelease(const std::string& name, bool destroyNow = false) {
    return Drop(parent->SpawnChild(Builder(), std::any(), name), destroyNow);
  }

  Fighter::Ptr parent = MakeBareFighter();
  Fighter::Ptr rival = MakeBareFighter();
  int built = 0;
};

// With a released before b, the pool holds two bats and the next spawn must return b. The reused
// child keeps its loadout but gets the new spawn data, here 7, and is again linked to the parent
// and the parent's opponent.
TEST_F(FighterSpawnTest, TheChildReleasedLastIsReusedWithItsLoadout) {
  parent->LinkOpponent(rival);
  Fighter::Ptr a = parent->SpawnChild(Builder(), std::any(), "bat");
  Fighter::Ptr b = parent->SpawnChild(Builder(), std::any(), "bat");
  Fighter* first = Drop(std::move(a));
  Fighter* second = Drop(std::move(b));
  EXPECT_NE(first, second);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(parent->GetOrMakeChildPool().CountOf("bat"), 2u);
  Fighter::Ptr again = parent->SpawnChild(Builder(), std::any(7), "bat");
  EXPECT_EQ(again.get(), second);
  EXPECT_EQ(built, 2);  // reused: no new loadout from the request
  EXPECT_TRUE(again->IsSpawned());
  EXPECT_EQ(again->GetParent().get(), parent.get());
  EXPECT_EQ(again->GetOpponent(), rival);
  ASSERT_NE(again->GetTracker(), nullptr);
  EXPECT_EQ(std::any_cast<int>(again->GetSpawnData()), 7);
  EXPECT_EQ(parent->GetChildren().back(), again);
}

TEST_F(FighterSpawnTest, UnnamedOrForcedReleasesAreNeverPooled) {
  SpawnAndRelease("");
  SpawnAndRelease("bat", true);
  EXPECT_EQ(parent->GetOrMakeChildPool().CountOf(""), 0u);
  EXPECT_EQ(parent->GetOrMakeChildPool().CountOf("bat"), 0u);
  parent->SpawnChild(Builder(), std::any(), "bat");
  // Two builds come from the releases above and the third from this last spawn, which found no
  // pooled bat to reuse.
  EXPECT_EQ(built, 3);
}

TEST_F(FighterSpawnTest, ChildrenTakeTheParentsSideAndFactors) {
  auto loadout = std::make_shared<FighterLoadout>();
  loadout->isPlayer = true;
  auto player = std::make_shared<Fighter>(loadout);
  player->AttachTo(nullptr);
  player->SetInvulnerable(true);
  player->SetDamageFactor(0.5f);
  std::vector<Fighter*> announced;
  player->ChildSpawned.Add(player.get(), [&](Fighter* c) { announced.push_back(c); });
  // A null builder is accepted, and the child still ends up with a loadout that carries the player
  // side.
  Fighter::Ptr child = player->SpawnChild(nullptr, std::any(), "");
  EXPECT_TRUE(child->GetLoadout()->isPlayer);
  EXPECT_TRUE(child->IsInvulnerable());
  EXPECT_EQ(child->GetDamageFactor(), 0.5f);
  EXPECT_EQ(announced, std::vector<Fighter*>{child.get()});
  // Removing a fighter that is not a child reports false.
  EXPECT_FALSE(player->RemoveChild(rival.get()));
}

TEST_F(FighterSpawnTest, SkeletonRolesWithoutRelatives) {
  EXPECT_EQ(parent->GetSkeletonOf(2), nullptr);  // no opponent: logged, none
  EXPECT_EQ(parent->GetSkeletonOf(3), nullptr);  // no parent
  EXPECT_EQ(parent->GetSkeletonOf(9), nullptr);
  // Role 0 stands for the fighter's own skeleton here, although GetRelated treats 0 as an error.
  EXPECT_EQ(parent->GetSkeletonOf(0), parent->GetSkeleton());
}

// Every ChooseTarget call announces once, even when the role has no fighter, so listeners must
// accept null.
TEST_F(FighterSpawnTest, ChoosingATargetAnnouncesTheRelatedFighter) {
  std::vector<Fighter*> chosen;
  parent->TargetChosen.Add(parent.get(), [&](Fighter* f) { chosen.push_back(f); });
  parent->ChooseTarget(2);  // no opponent yet: announced as none
  parent->LinkOpponent(rival);
  parent->ChooseTarget(2);
  parent->ChooseTarget(1);
  EXPECT_EQ(chosen, (std::vector<Fighter*>{nullptr, rival.get(), parent.get()}));
}

}  // namespace
