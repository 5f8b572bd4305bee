// The clan lists' small items: the content table's row colours (selected over even and odd), a
// row's three figures, the colour and icon swatches' names, colours and scale, and the bonus
// cell's percentage (0.15 gives 15; kind 7 keeps the icon; other data changes nothing).
#include "online/clans/bonus_percent_item.h"
#include "online/clans/content_table_row.h"
#include "online/clans/icon_picker_items.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/localized_fixture.h"

namespace riposte {
namespace {

// Builds the items by hand. Make creates an object with the component under test, Child hangs a
// part below it, and the tests wire those parts into the item's fields themselves.
class SmallListItemsTest : public testing::LocalizedEngineTest {
 protected:
  template <class T>
  engine::Ref<T> Make(const char* name) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name)->AddComponent<T>();
  }
  template <class T>
  engine::Ref<T> Child(const engine::Ref<engine::Transform>& parent, const char* name) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->AddComponent<T>();
  }
};

// The selected id is 11. Index 1 is odd and index 4 is even, and both carry that id, so the
// selection is seen to win over either parity. The remaining rows follow their index alone.
TEST_F(SmallListItemsTest, TheSelectedRowKeepsItsColourAndTheOthersAlternate) {
  struct Case {
    int index;
    int32_t id;
    engine::Color colour;
  } cases[] = {{0, 10, ContentTableList::Even()}, {1, 11, ContentTableList::Selected()},
               {2, 12, ContentTableList::Even()}, {3, 13, ContentTableList::Odd()},
               {4, 11, ContentTableList::Selected()}};
  for (const Case& c : cases) EXPECT_EQ(ContentTableList::RowColour(c.index, c.id, 11), c.colour) << c.index;
  EXPECT_EQ(ContentTableList::Odd(), engine::Color(163.0f / 255.0f, 128.0f / 255.0f, 84.0f / 255.0f, 1.0f));

  auto row = Make<ContentTableRow>("Row");
  row->firstLabel = Child<LabelAlias>(row->transform(), "First");
  row->secondLabel = Child<LabelAlias>(row->transform(), "Second");
  row->thirdLabel = Child<LabelAlias>(row->transform(), "Third");
  row->background = Child<engine::Image>(row->transform(), "Back");
  // The first figure is shown plain, the second behind an x and the third behind a plus sign.
  row->Set(ContentTableEntry{7, 25, -3});
  EXPECT_EQ(row->firstLabel->GetText(), "7");
  EXPECT_EQ(row->secondLabel->GetText(), "x25");
  EXPECT_EQ(row->thirdLabel->GetText(), "+-3");
  row->SetColour(ContentTableList::Selected());
  EXPECT_EQ(row->background->color(), ContentTableList::Selected());
}

// The swatch's name is built from both colours with channels scaled to 255, so pure red and pure
// blue give 255.0.0 and 0.0.255. Objects can then be told apart by name.
TEST_F(SmallListItemsTest, SwatchesTakeTheirColoursNameAndScale) {
  auto colours = Make<IconColorItem>("Swatch");
  colours->frame = Child<ResolutionImage>(colours->transform(), "Frame");
  colours->firstColour = Child<ResolutionImage>(colours->transform(), "First");
  colours->secondColour = Child<ResolutionImage>(colours->transform(), "Second");
  const ColourPair pair{engine::Color(1.0f, 0.0f, 0.0f, 1.0f), engine::Color(0.0f, 0.0f, 1.0f, 1.0f)};
  // The null container is allowed: the item sets itself up without a row around it.
  colours->SetData(pair, nullptr);
  EXPECT_EQ(colours->gameObject()->name(), "Colour_255.0.0_0.0.255");
  EXPECT_EQ(colours->firstColour->color(), pair.first);
  EXPECT_EQ(colours->secondColour->color(), pair.second);
  EXPECT_TRUE(colours->frame->sprite());
  colours->SetScale(0.5f);
  EXPECT_FLOAT_EQ(colours->secondColour->transform()->localScale().x, 0.5f);
  colours->onClick().Invoke();  // no container: nothing moves, nothing breaks

  auto icon = Make<IconImageItem>("Icon");
  icon->image = Child<ResolutionImage>(icon->transform(), "Image");
  icon->SetData(std::any(IconEntry{"ui/bonus/gems"}), nullptr);
  EXPECT_EQ(icon->gameObject()->name(), "Icon_ui/bonus/gems");
  EXPECT_TRUE(icon->image->sprite());
  // The data arrives as std::any, so the item has to check the type first. An int is no icon
  // entry, and the earlier name must stay.
  icon->SetData(std::any(42), nullptr);  // not an icon entry: unchanged
  EXPECT_EQ(icon->gameObject()->name(), "Icon_ui/bonus/gems");
}

TEST_F(SmallListItemsTest, TheBonusCellShowsTheFactorAsAPercentage) {
  auto item = Make<BonusPercentItem>("Bonus");
  item->valueLabel = Child<LabelAlias>(item->transform(), "Value");
  item->icon = Child<ResolutionImage>(item->transform(), "Icon");
  // 0.15f has no exact binary form, so the conversion must still land on the whole number 15 and
  // not on a neighbour.
  EXPECT_EQ(BonusPercentItem::Percent(0.15f), 15);
  item->Set(std::any(BonusRecord{1, 0.15f}));
  EXPECT_EQ(item->valueLabel->GetText(), "+15 %");
  ASSERT_TRUE(item->icon->sprite());
  // Kept for comparison: the next record must change the text to +50 % and leave this sprite in
  // place.
  const std::string icon = item->icon->sprite()->name();
  item->Set(std::any(BonusRecord{7, 0.5f}));
  EXPECT_EQ(item->valueLabel->GetText(), "+50 %");
  EXPECT_EQ(item->icon->sprite()->name(), icon);
  // A string is no bonus record, so the cell goes on showing the last good value.
  item->Set(std::any(std::string("no bonus")));
  EXPECT_EQ(item->valueLabel->GetText(), "+50 %");
}

}  // namespace
}  // namespace riposte
