// The player segment test of the store settings.
#include <gtest/gtest.h>

#include "profile/game_data.h"

namespace riposte {
namespace {

TEST(SegmentTest, ListsOfSegmentNumbers) {
  struct Case {
    const char* text;
    int segment;
    bool matches;
  };
  // A part that is no number, such as "x" or the gap in "3,,7", counts as 0. Parts compare whole,
  // so "12" does not match 1.
  for (const Case& c : {Case{"", -1, true}, Case{"3,7", 7, true}, Case{"3,7", 5, false},
                        Case{"3,7", 3, true}, Case{"x,7", 0, true}, Case{"3,,7", 0, true},
                        Case{"12", 1, false}, Case{"-1", -1, true}}) {
    GameData::Segment().values[1] = c.segment;
    EXPECT_EQ(GameData::MatchesSegment(c.text), c.matches) << c.text << " @" << c.segment;
  }
  // The segment record is static, so the last row's value would reach later tests.
  GameData::Segment() = GameData::SegmentRecord();
}

}  // namespace
}  // namespace riposte
