// Fighter kind names and the fighter-kind condition.
#include <gtest/gtest.h>

#include "content/internal/fight/kind_names.h"
#include "content/fight/rule_conditions.h"
#include "fight_fakes.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

using testing::FakeFighter;
using testing::Xml;

// Parse answers the table index plus one, so 1 to 7 are kinds and 0 is left for a failed parse.
// The unmatched word and the absent value each log one error, which gives the final count of 2.
TEST(KindNamesTest, SevenNamesAndNothingElse) {
  engine::LogCapture log;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(KindNames::Parse(KindNames::kNames[i]), i + 1);
  EXPECT_EQ(KindNames::Parse("Light"), 0);
  EXPECT_EQ(KindNames::Parse(std::nullopt), 0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST(FighterKindConditionTest, KindOfTheSubject) {
  FakeFighter me;
  FakeFighter them;
  me.opponent = &them;
  // The medium element accepts category 2 and heavy accepts 3, so a row's answer shows which
  // fighter its side attribute picked.
  me.category = 2;
  them.category = 3;
  struct Case {
    const char* element;
    bool holds;
  };
  const Case cases[] = {
      {"<c name='medium'/>", true},
      {"<c name='heavy'/>", false},
      {"<c name='heavy' side='opponent'/>", true},
      {"<c name='giant'/>", true},  // only the first three kinds are told apart
      {"<c/>", true},
      // No subject: nothing to read a kind from.
      {"<c side='nobody'/>", false},
  };
  for (const Case& c : cases) {
    Xml xml(c.element);
    FighterKindCondition condition;
    condition.Load(xml.root());
    EXPECT_EQ(condition.Check(&me, nullptr), c.holds) << c.element;
    // Even the element without a name fails when there is no subject.
    EXPECT_FALSE(condition.Check(nullptr, nullptr)) << c.element;
  }
}

}  // namespace
}  // namespace riposte
