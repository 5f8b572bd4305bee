// The pattern factory makes the kind-9 pattern over a text list and none for a kind without a
// class.
#include "quests/event_patterns.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(EventPatternsTest, OnlyKindNineHasAClassAndItCarriesItsKind) {
  const auto pattern = EventPattern::Create(9);
  ASSERT_NE(dynamic_cast<const TextListEventPattern*>(pattern.get()), nullptr);
  EXPECT_EQ(pattern->GetKind(), 9);
  for (int kind : {0, 1, 8, 10, -9}) EXPECT_EQ(EventPattern::Create(kind), nullptr) << kind;
}

}  // namespace
}  // namespace riposte
