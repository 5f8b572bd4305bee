/*
 * Checks which shop targets a news entry answers to, and that copying an entry gives it buttons of
 * its own. Both tests start from the same entry, which has no target itself and whose second
 * button alone leads to the shop, so a match can be traced either to the entry or to its buttons.
 */
#include "data/news_entry.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

NewsEntry WithButtons() {
  NewsEntry entry;
  entry.text1 = "sale";
  entry.buttons = {NewsButton{"news_more", 1, "https://riposte.example/more", "", 6, false, -1},
                   NewsButton{"news_shop", 1, "", "shield", 6, false, 4},
                   NewsButton{"news_gems", 1, "", "", 6, true, -1}};
  return entry;
}

TEST(NewsEntryTest, TargetsMatchesTheEntryOrAButtonAndNeverAnEmptyTarget) {
  NewsEntry entry = WithButtons();
  EXPECT_FALSE(entry.HasShopTarget());
  EXPECT_TRUE(entry.Targets("shield"));
  EXPECT_FALSE(entry.Targets("blade"));
  EXPECT_FALSE(entry.Targets(""));
  // A set but empty target differs from no target. HasShopTarget stays false for it, while Targets
  // with an empty text turns true, because the entry's own value is compared without the emptiness
  // check that the buttons get.
  entry.shopTarget = "";
  EXPECT_FALSE(entry.HasShopTarget());
  EXPECT_TRUE(entry.Targets(""));  // the entry's own target is compared as it stands
  entry.shopTarget = "blade";
  EXPECT_TRUE(entry.HasShopTarget());
  EXPECT_TRUE(entry.Targets("blade"));
}

TEST(NewsEntryTest, ACopyHasItsOwnButtons) {
  NewsEntry source = WithButtons();
  source.shopTab = NewsEntry::kArgumentTab;
  source.id = 5;
  source.expiry = 99;
  source.condition = "veterans";
  NewsEntry copy(source);
  EXPECT_EQ(copy.id, 5);
  EXPECT_EQ(copy.expiry, 99);
  EXPECT_EQ(copy.condition, "veterans");
  EXPECT_EQ(copy.shopTab, NewsEntry::kArgumentTab);
  // The edits go to the copy. Shared buttons would show here as a source with two buttons and a
  // changed caption.
  copy.buttons.pop_back();
  copy.buttons[0].captionAlias = "changed";
  ASSERT_EQ(source.buttons.size(), 3u);
  EXPECT_EQ(source.buttons[0].captionAlias, "news_more");
}

}  // namespace
}  // namespace riposte
