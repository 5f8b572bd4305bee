/*
 * Checks four small configuration helpers at their edges: names for diagnostic codes, a descending
 * comparator, a condition on a ratio, and a record that gathers its children's values. Each test
 * stands alone and uses no shared state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "content/internal/config/diagnostic_names.h"
#include "content/internal/config/larger_first.h"
#include "content/internal/config/ratio_range_condition.h"
#include "content/config/kind_coded_record.h"

#include <pugixml.hpp>

namespace riposte {
namespace {

TEST(DiagnosticNamesTest, SevenCodesHaveNamesAndEveryOtherCodeOneMore) {
  std::vector<std::string_view> names;
  for (int code = 1; code <= 7; ++code) names.push_back(DiagnosticNames::NameOfCode(code));
  // Sorting comes first because std::unique only detects equal neighbours.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  for (int code : {0, 8, -1, INT_MIN}) {
    EXPECT_EQ(DiagnosticNames::NameOfCode(code), "unknown") << code;
    EXPECT_EQ(std::count(names.begin(), names.end(), DiagnosticNames::NameOfCode(code)), 0);
  }
}

TEST(LargerFirstTest, OrdersByTheFieldWithoutOverflowAtTheEnds) {
  struct Record {
    int value;
  };
  // The extremes are here because comparing by subtraction would overflow: INT_MAX - (-1) does not
  // fit an int.
  std::vector<Record> records = {{3}, {INT_MIN}, {INT_MAX}, {-1}};
  std::sort(records.begin(), records.end(), LargerFirst<&Record::value>{});
  EXPECT_EQ(records.front().value, INT_MAX);
  EXPECT_EQ(records[1].value, 3);
  EXPECT_EQ(records.back().value, INT_MIN);
}

TEST(RatioRangeConditionTest, TheDefaultRangeHoldsOnlyForNoneAndInvertingFlipsIt) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<r/><r min='0.25' max='0.5'/>"));
  RatioRangeCondition plain(doc.first_child());
  RatioRangeCondition inverted(doc.first_child());
  inverted.invert = true;
  const RatioRangeCondition half(doc.last_child());
  struct Case {
    // The ratio is first / second and both bounds are inclusive: 1/2 = 0.5 and 1/4 = 0.25 pass the
    // range 0.25 to 0.5, while 1/5 = 0.2 does not. Without attributes only a ratio of zero passes,
    // negative zero included. 0/0 is in no range, so the inverted condition accepts it.
    float first, second;
    bool plain, half;
  } cases[] = {{0, 5, true, false}, {1, 2, false, true}, {1, 4, false, true}, {1, 5, false, false},
               {-0.0f, 3, true, false}, {0, 0, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(plain.Test(c.first, c.second), c.plain) << c.first << "/" << c.second;
    EXPECT_EQ(inverted.Test(c.first, c.second), !c.plain) << c.first << "/" << c.second;
    EXPECT_EQ(half.Test(c.first, c.second), c.half) << c.first << "/" << c.second;
  }
}

TEST(ListedRecordTest, TheListExistsBeforeTheLoadAppendsTheChildrensValues) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<r><v value='4'/><!-- n --><v/><v value='x9'/><v value='-2'/></r>"));
  const ListedRecord record(doc.first_child());
  EXPECT_EQ(record.GetKindCode(), ListedRecord::kKind);
  EXPECT_EQ(record.GetSecond(), 2);
  // A missing value and the unreadable x9 each give 0 and keep their place, while the XML comment
  // adds nothing.
  EXPECT_EQ(record.GetValues(), (std::vector<std::int32_t>{4, 0, 0, -2}));
  EXPECT_TRUE(ListedRecord().GetValues().empty());
}

}  // namespace
}  // namespace riposte
