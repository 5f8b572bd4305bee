/*
 * Reads two lists of mixed records from one XML tree and checks how they are searched. The element
 * name picks the record class, each list keeps document order, and a key is looked up only within
 * its own list.
 */
#include "content/internal/config/list_screen_records.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "tests/support/engine_fixture.h"

namespace riposte {
namespace {

class ListScreenRecordsTest : public engine::testing::EngineTest {};

TEST_F(ListScreenRecordsTest, RecordsArePickedByNameAndSearchedInTheirListInOrder) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<lists>
      <first>
        <page key='1' name='weapons' title='Weapons'/>
        <filter key='2' value='7'/>
        <page key='1' name='twin'/>
        <unknown key='9'/>
      </first>
      <second>
        <tab key='3' screen='4'/>
        <tab key='5' default='true'/>
        <filter key='1' default='true'/>
      </second>
    </lists>)"));
  engine::LogCapture log;
  const TwoListRegistry registry = TwoListRegistry::Read(doc.first_child());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "unknown")) << "an element of no kind is skipped, said";
  // Four elements were given, but the unknown one leaves no gap, so three records remain.
  ASSERT_EQ(registry.GetA().size(), 3u);
  ASSERT_EQ(registry.GetB().size(), 3u);

  const ListScreenRecord* twin = registry.FindInA(1);
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->GetName(), "weapons") << "the earlier of two keys";
  EXPECT_EQ(twin->GetKind(), ListScreenPageRecord::kKind);
  // The kind checked just before is what justifies this static_cast.
  EXPECT_EQ(static_cast<const ListScreenPageRecord*>(twin)->GetTitle(), "Weapons");
  EXPECT_EQ(static_cast<const ListScreenFilterRecord*>(registry.FindInA(2))->GetValue(), 7);
  EXPECT_EQ(registry.FindInA(3), nullptr) << "list B's keys are not list A's";
  EXPECT_EQ(registry.FindInB(9), nullptr);

  const auto* tab = static_cast<const ListScreenTabRecord*>(registry.FindInB(3));
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->GetScreen(), 4);
  EXPECT_EQ(tab->GetCounter(), 0);
  // The auxiliary part exists even when the XML says nothing about it, so a tab's reader finds
  // empty texts, not null.
  ASSERT_TRUE(tab->GetAuxiliary());
  EXPECT_TRUE(tab->GetAuxiliary()->texts.empty());
  // A tab without a screen attribute reads -1, which keeps it distinct from screen 0.
  EXPECT_EQ(static_cast<const ListScreenTabRecord*>(registry.FindInB(5))->GetScreen(), -1);

  // Tab 3 is not marked, while tab 5 and filter 1 are. List order decides, so key 5 wins over the
  // smaller key 1.
  const ListScreenRecord* first = registry.FindFirstInB();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetKey(), 5) << "the first marked default";
  EXPECT_EQ(TwoListRegistry().FindFirstInB(), nullptr);
}

}  // namespace
}  // namespace riposte
