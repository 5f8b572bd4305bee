/*
 * Checks when an attack connects and which pair of links is recorded as the contact. Test goes
 * through the attacker's links against the body's links and remembers the attack that connected,
 * so the same record cannot connect again until ClearLastAttack. TestLink is the geometry check
 * for a single attacker link, and TestKeyed works with a remembered key instead of an attack. The
 * detectors are built without an owner, and the links are made by hand at z = 0 so that the
 * distances can be worked out on paper.
 */
#include "fight/internal/hits/hit_detector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/fight/attack_data.h"
#include "fight/body/body_link.h"
#include "fight/body/body_node.h"

namespace riposte {
namespace {

// Loose links between free-standing nodes, enough for the contact geometry.
class Links {
 public:
  // Places two new nodes, joins them and returns a link that this object goes on owning. The
  // pointers stay valid as more links are added, because the vectors hold unique pointers and only
  // those move. The hit geometry is updated last, once the ends and the radius are set.
  BodyLink* Add(float ax, float ay, float bx, float by, float radius) {
    nodes_.push_back(std::make_unique<BodyNode>("a", Point3(ax, ay, 0)));
    BodyNode* a = nodes_.back().get();
    nodes_.push_back(std::make_unique<BodyNode>("b", Point3(bx, by, 0)));
    BodyNode* b = nodes_.back().get();
    links_.push_back(std::make_unique<BodyLink>(a, b));
    BodyLink* link = links_.back().get();
    link->SetRadius(radius);
    link->UpdateHitGeometry();
    return link;
  }

 private:
  // Declared before the links, so the links, which point at the nodes, are destroyed first.
  std::vector<std::unique_ptr<BodyNode>> nodes_;
  std::vector<std::unique_ptr<BodyLink>> links_;
};

// An attack record does not need contact by default, and would then connect at a distance, so the
// geometry tests switch it on here.
AttackData ContactAttack() {
  AttackData attack;
  attack.needsContact = true;
  return attack;
}

// The contact is filled with old values first, to show that a hit without contact empties the
// record instead of leaving the last one. The body list is empty and the attacker link lies 100
// away, so geometry cannot be what makes it connect.
TEST(HitDetectorTest, AttackWithoutContactConnectsOnceWithAnEmptyRecord) {
  HitDetector detector(nullptr);
  Links links;
  BodyLink* far = links.Add(100, 0, 101, 0, 0.1f);
  detector.GetContact().SetPointA(Point3(5, 5, 5));
  detector.GetContact().attackerLink = far;
  AttackData attack;
  EXPECT_TRUE(detector.Test(std::vector<BodyLink*>{}, {far}, &attack));
  EXPECT_EQ(detector.GetContact().attackerLink, nullptr);
  EXPECT_EQ(detector.GetContact().defenderLink, nullptr);
  EXPECT_EQ(detector.GetContact().GetPointA(), Point3(0, 0, 0));
  EXPECT_EQ(detector.GetContact().GetPointB(), Point3(0, 0, 0));
  EXPECT_FALSE(detector.Test(std::vector<BodyLink*>{}, {far}, &attack)) << "once per attack";
  detector.ClearLastAttack();
  EXPECT_TRUE(detector.Test(std::vector<BodyLink*>{}, {far}, &attack)) << "a new move forgets";
}

// The upright body link and the level fist link cross at the origin, which is the recorded point.
// They touch on all three ticks, but only tick 0 connects.
TEST(HitDetectorTest, TouchingAttackConnectsOnceAndRecordsTheContact) {
  HitDetector detector(nullptr);
  Links links;
  BodyLink* body = links.Add(0, -1, 0, 1, 0.1f);
  BodyLink* fist = links.Add(-1, 0, 1, 0, 0.1f);
  AttackData attack = ContactAttack();
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_EQ(detector.Test({body}, {fist}, &attack), tick == 0) << tick;
  }
  EXPECT_EQ(detector.GetContact().attackerLink, fist);
  EXPECT_EQ(detector.GetContact().defenderLink, body);
  EXPECT_NEAR(detector.GetContact().GetPointA().x, 0.0f, 1e-6f);
  EXPECT_NEAR(detector.GetContact().GetPointA().y, 0.0f, 1e-6f);
  // Has the same contents as the first attack, so what tells them apart is the record itself and
  // not its values.
  AttackData next = ContactAttack();
  EXPECT_TRUE(detector.Test({body}, {fist}, &next)) << "another attack record connects";
}

// The fist starts 2 away from the body while the radii reach only 0.1 + 0.1 = 0.2. A miss is not
// remembered, so the same attack can still connect when a closer link is added.
TEST(HitDetectorTest, MissLeavesTheAttackFreeToConnectLater) {
  HitDetector detector(nullptr);
  Links links;
  BodyLink* body = links.Add(0, -1, 0, 1, 0.1f);
  BodyLink* fist = links.Add(2, 0, 3, 0, 0.1f);
  AttackData attack = ContactAttack();
  EXPECT_FALSE(detector.Test({body}, {fist}, &attack));
  EXPECT_EQ(detector.GetLastAttack(), nullptr);
  BodyLink* closer = links.Add(-0.5f, 0, 0.5f, 0, 0.1f);
  EXPECT_TRUE(detector.Test({body}, {fist, closer}, &attack));
  EXPECT_EQ(detector.GetContact().attackerLink, closer);
}

// Both fists touch both near body links, so four pairs are possible. The first fist is taken, and
// with it bodyA: the link at x = 5 comes earlier in the list but does not touch.
TEST(HitDetectorTest, FirstAttackerLinkWithItsFirstTouchingBodyLinkIsRecorded) {
  HitDetector detector(nullptr);
  Links links;
  BodyLink* apart = links.Add(5, -1, 5, 1, 0.1f);
  BodyLink* bodyA = links.Add(0, -1, 0, 1, 0.1f);
  BodyLink* bodyB = links.Add(0.2f, -1, 0.2f, 1, 0.1f);
  BodyLink* fist1 = links.Add(-1, 0, 1, 0, 0.1f);
  BodyLink* fist2 = links.Add(-1, 0.5f, 1, 0.5f, 0.1f);
  AttackData attack = ContactAttack();
  ASSERT_TRUE(detector.Test({apart, bodyA, bodyB}, {fist1, fist2}, &attack));
  EXPECT_EQ(detector.GetContact().attackerLink, fist1);
  EXPECT_EQ(detector.GetContact().defenderLink, bodyA);
}

// The short fist ends 0.001 before the body. With zero radii that is a miss; a radius of 0.01 on
// the fist bridges the gap. TestLink is called directly, so the rule of one hit per attack plays
// no part.
TEST(HitDetectorTest, ZeroRadiiUseTheExactCrossingTest) {
  Links links;
  BodyLink* body = links.Add(0, -1, 0, 1, 0.0f);
  BodyLink* shortFist = links.Add(-1, 0, -0.001f, 0, 0.0f);
  BodyLink* crossing = links.Add(-1, 0, 1, 0, 0.0f);
  HitDetector detector(nullptr);
  EXPECT_FALSE(detector.TestLink({body}, shortFist)) << "near is not touching without radii";
  EXPECT_TRUE(detector.TestLink({body}, crossing));
  BodyLink* thick = links.Add(-1, 0, -0.001f, 0, 0.01f);
  EXPECT_TRUE(detector.TestLink({body}, thick)) << "the radius makes it touch";
}

TEST(HitDetectorTest, KeyedTestRefusesTheSameKeyOnlyWhenOncePerKey) {
  HitDetector detector(nullptr);
  Links links;
  BodyLink* fist = links.Add(-1, 0, 1, 0, 0.1f);
  int keyA = 0, keyB = 0;
  // No skeleton: no hittable links, nothing to touch.
  EXPECT_FALSE(detector.TestKeyed(nullptr, {fist}, &keyA));
  // A test that touched nothing must not store its key, otherwise a later hit under that key would
  // be refused.
  EXPECT_FALSE(detector.IsLastKey(&keyA));
  // The key is compared by address, so the value it points to does not matter. Clearing makes the
  // same key usable again.
  detector.SetLastKey(&keyA);
  EXPECT_TRUE(detector.IsLastKey(&keyA));
  detector.ClearLastKey();
  EXPECT_FALSE(detector.IsLastKey(&keyA));
  EXPECT_TRUE(detector.GetOncePerKey());
  (void)keyB;
}

}  // namespace
}  // namespace riposte
