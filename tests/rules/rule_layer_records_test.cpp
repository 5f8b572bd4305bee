#include "rules/rule_layer_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

namespace riposte {
namespace {

TEST(RuleLayerRecordsTest, ASettingEntryStartsAsOneOfSixWithoutAThirdUntilItsReaderFillsIt) {
  CountedSettingRecord entry;
  EXPECT_TRUE(entry.Text1.empty());
  EXPECT_TRUE(entry.Text2.empty());
  EXPECT_EQ(entry.Count, 1);
  EXPECT_EQ(entry.Second, 6);
  EXPECT_FALSE(entry.HasThird());
  // Zero is a third like any other; only -1 means none.
  for (const int32_t third : {0, 1, -2, std::numeric_limits<int32_t>::min()}) {
    entry.Third = third;
    EXPECT_TRUE(entry.HasThird()) << third;
  }
}

TEST(RuleLayerRecordsTest, ThreeFloatsAndAHeldValueKeepExactlyWhatTheyWereGiven) {
  struct Case {
    float a, b, c;
  };
  const Case cases[] = {{0.1f, -0.0f, 3.0e38f}, {1.0f / 3.0f, std::numeric_limits<float>::denorm_min(), -7.5f}};
  for (const Case& c : cases) {
    const FloatTriple triple(c.a, c.b, c.c);
    EXPECT_EQ(triple, FloatTriple(c.a, c.b, c.c));
    EXPECT_EQ(std::signbit(triple.B), std::signbit(c.b));
    EXPECT_EQ(triple.C, c.c);
  }
  EXPECT_EQ(FloatTriple(), FloatTriple(0.0f, 0.0f, 0.0f));
  // A held value is moved in, so a held owner is the very object handed over.
  auto owned = std::make_unique<std::string>("kept");
  const std::string* given = owned.get();
  const ValueRecord<std::unique_ptr<std::string>> record(std::move(owned));
  EXPECT_EQ(record.Get().get(), given);
  EXPECT_TRUE(std::is_empty_v<RuleLayerMarker>);
}

}  // namespace
}  // namespace riposte
