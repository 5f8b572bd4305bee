/*
 * Checks two small records behind the lists: cell sizes with their running ends, and link targets
 * with the test for links that may be opened.
 */
#include "ui/lists/cell_size_list.h"
#include "ui/lists/link_action_record.h"

#include <gtest/gtest.h>

namespace riposte {
namespace {

TEST(CellSizeListTest, RunningEndsAndRanges) {
  CellSizeList list;
  list.Init(3);
  list.SetSpacing(5);
  list.SetSize(0, 10);
  list.SetSize(1, 20);
  list.SetSize(2, 30);
  list.SetSize(1, 0);  // kept
  list.SetSize(7, 99);  // outside
  EXPECT_EQ(list.GetEnd(-1), 0.0f);
  EXPECT_EQ(list.lastKnownIndex(), -1);
  // Spacing lies between cells: 10, then 10 + 5 + 20 = 35, then 35 + 5 + 30 = 70. The range 1 to 2
  // is 70 - 10 = 60, so it includes the gap before cell 1.
  EXPECT_EQ(list.GetEnd(0), 10.0f);
  EXPECT_EQ(list.GetEnd(1), 35.0f);
  EXPECT_EQ(list.GetEnd(2), 70.0f);
  EXPECT_EQ(list.GetRangeSize(1, 2), 60.0f);
  EXPECT_EQ(list.GetRangeSize(0, 0), 0.0f);
}

TEST(LinkActionRecordTest, TargetsCopiesAndTheLinkCheck) {
  LinkActionRecord r;
  r.SetTarget(std::string_view("shop"), std::string_view(""));
  EXPECT_EQ(r.target, "shop");
  EXPECT_EQ(r.targetKind, 6);
  r.SetTarget(std::string_view("shop"), std::string_view("clan"));
  EXPECT_EQ(r.targetKind, 8);
  // The copy keeps the target but has kind 6, although its source has 8.
  EXPECT_EQ(LinkActionRecord::CopyOf(r).targetKind, 6);
  EXPECT_EQ(LinkActionRecord::CopyOf(r).target, "clan");
  const std::vector<std::string> hosts{"riposte.example"};
  struct {
    const char* link;
    bool allowed;
  } cases[] = {
      {"https://riposte.example/news", true},
      {"https://news.riposte.example", true},
      {"http://riposte.example/", false},
      {"https://evilriposte.example/", false},
      {"https://riposte.example.evil.org/", false},
      {"https://user@riposte.example/", false},
      {"https://riposte.example:8443/", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkActionRecord::IsAllowedLink(c.link, hosts), c.allowed) << c.link;
}

}  // namespace
}  // namespace riposte
