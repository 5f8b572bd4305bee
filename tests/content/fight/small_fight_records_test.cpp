#include <gtest/gtest.h>

#include <string>

#include "content/fight/mirrored_name_pair.h"
#include "content/fight/rule_conditions.h"
#include "platform/engine/debug.h"
#include "tests/content/fight/fight_fakes.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::Xml;

TEST(MirroredNamePairTest, PairsEndingsOneAndTwo) {
  struct Case {
    const char* name;
    const char* partner;
    bool empty;
  };
  const Case cases[] = {{"arm1", "arm2", false}, {"arm2", "arm1", false}, {"leg", "le1", false}, {"", "", true}};
  for (const Case& c : cases) {
    const MirroredNamePair pair(c.name);
    EXPECT_EQ(pair.GetName(), c.name);
    EXPECT_EQ(pair.GetPartner(), c.partner) << c.name;
    EXPECT_EQ(pair.IsEmpty(), c.empty) << c.name;
  }
}

TEST(StaggerRangeConditionTest, BoundsAreInclusiveAndAbsentBoundsOpen) {
  struct Case {
    const char* xml;
    float stagger;
    bool holds;
  };
  const Case cases[] = {
      {"<stagger/>", -1000.0f, true},       {"<stagger/>", 1e9f, true},
      {"<stagger min='10'/>", 10.0f, true}, {"<stagger min='10'/>", 9.99f, false},
      {"<stagger max='10'/>", 10.0f, true}, {"<stagger max='10'/>", 10.01f, false},
  };
  for (const Case& c : cases) {
    auto condition = RuleCondition::Create("stagger");
    ASSERT_TRUE(condition);
    Xml xml(c.xml);
    condition->Load(xml.root());
    FakeFighter fighter;
    fighter.stagger = c.stagger;
    EXPECT_EQ(condition->Check(&fighter, nullptr), c.holds) << c.xml << " at " << c.stagger;
  }
}

TEST(StaggerRangeConditionTest, TheOpponentsMeterAndNoSubjectLoggedOnce) {
  auto condition = RuleCondition::Create("stagger");
  Xml xml("<stagger min='5'/>");
  condition->Load(xml.root());
  FakeFighter fighter, opponent;
  fighter.opponent = &opponent;
  opponent.stagger = 6.0f;
  condition->targetSide = 2;
  EXPECT_TRUE(condition->Check(&fighter, nullptr));
  engine::LogCapture log;
  condition->targetSide = 3;
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
  EXPECT_FALSE(condition->Check(&fighter, nullptr));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace riposte
