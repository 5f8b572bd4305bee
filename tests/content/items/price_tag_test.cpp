/*
 * Checks how a price tag is filled by its long positional constructor, where neighbouring
 * arguments share a type and a swap would still compile. The first two tests follow the arguments
 * into the fields, and the last one shows that a copy is independent of later changes to the tag
 * it came from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/items/shop_item.h"

namespace riposte {
namespace {

TEST(PriceTagTest, TheArgumentsLandInTheirFields) {
  auto source = std::make_shared<const std::string>("offer");
  const PriceTag tag("gems_pack", "Gems", 0, 250, "A", "B", source, true, false, true);
  EXPECT_EQ(tag.StoreProductId, "gems_pack");
  EXPECT_EQ(tag.Label, "Gems");
  // The sixth argument comes first in the price text.
  EXPECT_EQ(tag.PriceText, "BA");
  // Number and text start out equal; they part when a builder rewrites PriceText, as the copy test
  // does.
  EXPECT_EQ(tag.PriceNumber, "BA");
  EXPECT_EQ(tag.EndTime, 0);
  EXPECT_EQ(tag.Amount, 250);
  EXPECT_EQ(tag.Source, source);
  EXPECT_TRUE(tag.Flag1);
  EXPECT_FALSE(tag.ShowFlag);
  EXPECT_TRUE(tag.Flag3);
  // Ends even without an end time, until a builder says otherwise.
  EXPECT_TRUE(tag.Timed);
  EXPECT_EQ(tag.StartTime, 0);
  EXPECT_TRUE(tag.SpareText.empty());
  EXPECT_TRUE(tag.DiscountText.empty());
}

TEST(PriceTagTest, TheFlagsAreNotShiftedAlong) {
  const struct {
    bool first, second, third;
  } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& c : cases) {
    // One flag is true per row, so a flag that lands in its neighbour's field fails two checks.
    const PriceTag tag("", "", 5, 1, "", "", nullptr, c.first, c.second, c.third);
    EXPECT_EQ(tag.Flag1, c.first);
    EXPECT_EQ(tag.ShowFlag, c.second);
    EXPECT_EQ(tag.Flag3, c.third);
  }
}

TEST(PriceTagTest, ACopyKeepsEveryFieldAndOutlivesItsBuilderChanges) {
  PriceTag tag("id", "name", 99, 3, "0", "10", std::make_shared<const int>(1), false, true, false);
  tag.PriceText = "8";
  tag.DiscountText = "20";
  tag.Timed = false;
  const PriceTag copy(tag);
  tag.PriceText = "changed";
  EXPECT_EQ(copy.PriceText, "8");
  // Joined from "10" and "0" at construction, and untouched by the new PriceText.
  EXPECT_EQ(copy.PriceNumber, "100");
  EXPECT_EQ(copy.DiscountText, "20");
  EXPECT_FALSE(copy.Timed);
  EXPECT_EQ(copy.EndTime, 99);
  EXPECT_EQ(copy.Source, tag.Source);
  EXPECT_TRUE(copy.ShowFlag);
}

}  // namespace
}  // namespace riposte
