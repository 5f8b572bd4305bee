/*
 * Builds ListScreenLayout objects from short XML sections and checks their grids, cell lookup,
 * shop entries and refusals, then checks the list filters that TypedFilter creates from single
 * elements. The layout tests share a fixture that loads a one-product catalog before each test,
 * because shop entries are resolved by name against the ShopCatalog singleton while the layout is
 * being constructed. The filter tests need no catalog: they parse an element, construct the filter
 * and pass it a FilterRecordArgs. The last test swaps the small catalog for the shipped products
 * and builds the shipped section.
 */
#include "content/config/list_screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "content/internal/config/list_filters.h"
#include "content/items/shop_catalog.h"
#include "content/items/shop_item.h"
#include "data/config_error.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// The catalog is shared by the whole process, so it is reset both before and after each test;
// otherwise products loaded here would leak into later tests. The parsed section lives in a
// member, which keeps its nodes valid while the test uses the layout built from them.
class ListScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShopCatalog::ResetForTests();
    // Being static, the tree outlives SetUp. Each run parses into the same document again, which
    // discards the former nodes, so the catalog reset has to come first.
    static pugi::xml_document products;
    ASSERT_TRUE(products.load_string(
        R"(<products><product id="blade" category="weapon" title="Blade" /></products>)"));
    ASSERT_TRUE(ShopCatalog::Instance().Load(products.document_element()));
  }
  void TearDown() override { ShopCatalog::ResetForTests(); }

  // Wraps the section in a root element, since the constructor takes the configuration root and
  // looks for the section below it. A second call parses into the same document and invalidates
  // nodes handed out by the first. The parse check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  ListScreenLayout Build(const std::string& section) {
    EXPECT_TRUE(document_.load_string(("<configuration>" + section + "</configuration>").c_str()))
        << section;
    return ListScreenLayout(document_.document_element());
  }
  pugi::xml_document document_;
};

// Gives cells named c0, c1 and so on, of which only the first two carry the item. Cells(3,
// "blade") therefore has blade in c0 and c1 and an empty item in c2.
std::string Cells(int count, const char* items = "") {
  std::string text = "<list>";
  for (int i = 0; i < count; ++i) {
    // The parentheses around the conditional matter: + binds tighter than ?:, so without them the
    // whole concatenation would become part of the condition.
    text += "<cell name='c" + std::to_string(i) + "' item='" + (i < 2 ? items : "") + "'/>";
  }
  return text + "</list>";
}

TEST_F(ListScreenLayoutTest, GridsTakeTheirSizesOrTheDefaultsAndFillSlotsInOrder) {
  ListScreenLayout layout = Build(
      "<listScreenLayout><mainGrid><size/>" + Cells(5) +
      "</mainGrid><sideGrid><size columns='2' rows='3' option='4'/><list>"
      "<cell name='s0' icon='i' title='t'/><cell name='s1'/><cell name='s2'/><cell name='s3'/>"
      "<cell name='s4'/></list></sideGrid><shop/></listScreenLayout>");
  // The option starts at -1 so that the expected 0 can only come from the getter writing it.
  int columns = 0, rows = 0, option = -1;
  layout.GetMainGrid(columns, rows, option);
  // An empty size element gives 11 columns, 3 rows and option 0. The cell vector has a place for
  // each slot, 11 * 3 = 33, although only five cells were listed.
  EXPECT_EQ(std::make_tuple(columns, rows, option), std::make_tuple(11, 3, 0));
  EXPECT_EQ(layout.GetMainCells().size(), 33u);
  layout.GetSideGrid(columns, rows, option);
  EXPECT_EQ(std::make_tuple(columns, rows, option), std::make_tuple(2, 3, 4));
  const auto& side = layout.GetSideCells();
  ASSERT_EQ(side.size(), 6u);
  // The side grid has 2 * 3 = 6 slots and five cells, so s0 to s4 take slots 0 to 4 in document
  // order and slot 5 stays empty.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(side[i].has_value()) << i;
    EXPECT_EQ(side[i]->Name, "s" + std::to_string(i));
  }
  EXPECT_FALSE(side[5].has_value());
  EXPECT_EQ(side[0]->SecondText, "i");
  EXPECT_EQ(side[0]->ThirdText, "t");
}

TEST_F(ListScreenLayoutTest, MainCellsFlagFailedChecksAndSkipEmptySlots) {
  ListScreenLayout layout = Build(
      "<listScreenLayout><mainGrid><size columns='2' rows='2'/><list>"
      "<cell name='free'/><cell name='gated' condition='level 5'/></list></mainGrid>"
      "<sideGrid><size/></sideGrid><shop/></listScreenLayout>");
  auto& cells = layout.GetMainCells();
  // The vector is sized by the grid, 2 * 2 = 4, not by the two cells listed. Slots 2 and 3 hold no
  // value, so a slot must be tested before it is dereferenced.
  ASSERT_EQ(cells.size(), 4u);
  // The flag marks a cell whose condition is not met. A cell without a condition has nothing to
  // fail and stays unflagged.
  EXPECT_FALSE(cells[0]->Flag());
  EXPECT_TRUE(cells[1]->Flag());
  EXPECT_FALSE(cells[2].has_value());
  // A side grid needs no list element; with a bare size it still gets the default 33 slots.
  EXPECT_TRUE(layout.GetSideCells().size() == 33u);
}

TEST_F(ListScreenLayoutTest, FindMainCellGivesTheEarlierOfTwoAndNoneForAnUnknownItem) {
  ListScreenLayout layout = Build(
      "<listScreenLayout><mainGrid><size columns='1' rows='3'/>" + Cells(3, "blade") +
      "</mainGrid><sideGrid><size/></sideGrid><shop/></listScreenLayout>");
  // Both c0 and c1 hold blade, so the result shows that the search runs in slot order and stops at
  // the first match.
  const GridCellRecord* found = layout.FindMainCell("blade");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "c0");
  EXPECT_EQ(layout.FindMainCell("shield"), nullptr);
}

TEST_F(ListScreenLayoutTest, ShopEntriesAreLoadedCopiesAndANamelessEntryLeavesItsSlotEmpty) {
  ListScreenLayout layout = Build(
      "<listScreenLayout><mainGrid><size/></mainGrid><sideGrid><size/></sideGrid>"
      "<shop><entry name='blade'><values title='Sharp blade'/></entry><entry/>"
      "<entry name='blade'/></shop></listScreenLayout>");
  const auto& entries = layout.GetShopEntries();
  // The nameless entry keeps its place as a null pointer instead of being dropped, so the indexes
  // of later entries still match their positions in the XML. Callers must check each entry for
  // null.
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_NE(entries[0], nullptr);
  EXPECT_EQ(entries[0]->Id, "blade");
  EXPECT_EQ(entries[0]->Title, "Sharp blade");
  EXPECT_EQ(entries[1], nullptr);
  ASSERT_NE(entries[2], nullptr);
  // The third entry names the same product without overriding values and still reads Blade, so the
  // title set by the first entry went into that entry's own copy.
  EXPECT_EQ(entries[2]->Title, "Blade");
  // The pointer differs from the catalog's product and the catalog's title is unchanged. If
  // entries shared the product, one shop override would show up wherever that product is used.
  EXPECT_NE(entries[0].get(), ShopCatalog::Instance().FindById("blade").get());
  EXPECT_EQ(ShopCatalog::Instance().FindById("blade")->Title, "Blade");
}

TEST_F(ListScreenLayoutTest, ConfigurationFaultsStopTheBuild) {
  const std::string side = "<sideGrid><size/></sideGrid>";
  // In order: no section, no main grid, a grid without size, no shop, five cells for 2 * 2 slots,
  // an unknown product, an oversized grid and a negative column count. In the oversized case
  // 100000 * 100000 is 10,000,000,000, which does not fit a 32-bit int, so a limit tested on a
  // wrapped product could miss it.
  const std::string cases[] = {
      "",
      "<listScreenLayout><sideGrid><size/></sideGrid><shop/></listScreenLayout>",
      "<listScreenLayout><mainGrid/>" + side + "<shop/></listScreenLayout>",
      "<listScreenLayout><mainGrid><size/></mainGrid>" + side + "</listScreenLayout>",
      "<listScreenLayout><mainGrid><size columns='2' rows='2'/>" + Cells(5) + "</mainGrid>" +
          side + "<shop/></listScreenLayout>",
      "<listScreenLayout><mainGrid><size/></mainGrid>" + side +
          "<shop><entry name='nothing'/></shop></listScreenLayout>",
      "<listScreenLayout><mainGrid><size columns='100000' rows='100000'/></mainGrid>" + side +
          "<shop/></listScreenLayout>",
      "<listScreenLayout><mainGrid><size columns='-2' rows='3'/></mainGrid>" + side +
          "<shop/></listScreenLayout>",
  };
  for (const std::string& section : cases) {
    // The constructor itself throws, so no partly built layout reaches a caller. The parse check
    // in Build makes sure that a case fails for its content and not for malformed XML.
    EXPECT_THROW(Build(section), ConfigError) << section;
  }
}

TEST_F(ListScreenLayoutTest, InventorySlotsNameEightCategories) {
  // Slots run from 0 to 7. The numbers just outside, 8 and -1, give an empty result instead of
  // reading past the table.
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(InventorySlots::GetCategoryName(slot)) << slot;
  EXPECT_EQ(InventorySlots::GetCategoryName(0), "weapon");
  EXPECT_FALSE(InventorySlots::GetCategoryName(8));
  EXPECT_FALSE(InventorySlots::GetCategoryName(-1));
}

TEST(NameListFilterTest, MatchesWholeNamesAndNegateInverts) {
  // The name must equal one of the record's names in full and in the same case, and negate then
  // inverts that answer. With no names, blade is not found, so the plain filter gives false and
  // the negated one true.
  const struct {
    const char* element;
    std::vector<std::string> names;
    bool expected;
  } cases[] = {
      {"<f name='blade'/>", {}, false},
      {"<f name='blade' negate='true'/>", {}, true},
      {"<f name='blade'/>", {"shield", "blade"}, true},
      {"<f name='blade' negate='1'/>", {"shield", "blade"}, false},
      {"<f name='blade'/>", {"Blade", "blades"}, false},
  };
  for (const auto& c : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.element));
    const NameListFilter filter(document.document_element());
    EXPECT_EQ(filter.Member(), 14);
    // The fields are the record's names, id and kind, in that order. This filter looks only at the
    // names.
    FilterRecordArgs args{c.names, 0, ""};
    EXPECT_EQ(filter.Test(&args), c.expected) << c.element;
  }
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<f name='x' negate='true' id='3' value='7'/>"));
  const NameListFilter filter(document.document_element());
  EXPECT_EQ(filter.SelectorId(), 3);
  EXPECT_EQ(filter.Value(), 7);
  // A missing record gives false even though this filter is negated, so the null check has to come
  // before the inversion; otherwise nothing at all would count as a match.
  EXPECT_FALSE(filter.Test(nullptr));
}

TEST(ListFilterFamilyTest, BuildsEachMemberByItsElementName) {
  // The position in kElements fixes the member number: index 0 is member 1, and nameList, which is
  // member 14, sits at index 13. Inserting a name in the middle would renumber those after it.
  for (size_t i = 0; i < list_filter_names::kElements.size(); ++i) {
    const std::string xml = "<" + std::string(list_filter_names::kElements[i]) +
                            " kind='weapon' name='x' value='-2' negate='true'/>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    const auto filter = TypedFilter::Create(document.document_element());
    ASSERT_TRUE(filter) << xml;
    EXPECT_EQ(filter->Member(), static_cast<int>(i) + 1) << xml;
    EXPECT_EQ(filter->SelectorKind(), "weapon") << xml;
    EXPECT_EQ(filter->Name(), "x") << xml;
    EXPECT_EQ(filter->Value(), -2) << xml;
  }
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<nameList name='blade' negate='true'/>"));
  const auto names = TypedFilter::Create(document.document_element());
  // The dynamic_cast proves the concrete type, and the ASSERT ends the test if it fails, which
  // makes the static_cast on the next line valid.
  ASSERT_NE(dynamic_cast<const NameListFilter*>(names.get()), nullptr);
  EXPECT_TRUE(static_cast<const NameListFilter&>(*names).Negate());
  FilterRecordArgs holdsBlade{{"blade"}, 0, ""};
  EXPECT_FALSE(names->Test(&holdsBlade));

  ASSERT_TRUE(document.load_string("<selector id='4'/>"));
  const auto selector = TypedFilter::Create(document.document_element());
  EXPECT_NE(dynamic_cast<const SelectorFilter*>(selector.get()), nullptr);

  // The capture starts here so that only the refusals below are counted: one error for each of the
  // four elements.
  engine::LogCapture log;
  // Near misses: a longer name, another letter case, and the numbers 0 and 16. Names are compared
  // whole, so none of them may fall back to a similar member.
  for (const char* xml : {"<nameLists name='x'/>", "<NameList/>", "<filter0/>", "<filter16/>"}) {
    ASSERT_TRUE(document.load_string(xml));
    EXPECT_FALSE(TypedFilter::Create(document.document_element())) << xml;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 4u);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "nameLists"));
  // Member numbers start at 1, which leaves 0 free to mean that no member has this name.
  EXPECT_EQ(TypedFilter::MemberOfElement(""), 0);
}

// Member 13 has no test of its own: the family's selector test answers for it.
TEST(ListFilterFamilyTest, SelectorMemberTestsTheRecordsIdOrKind) {
  // An id, when given, decides alone; otherwise the kind decides, compared with its case; with
  // neither, any record passes. For id='3' kind='weapon', a record with id 4 and kind weapon fails
  // because the kind is no longer consulted. A record id of 0 is not a wildcard.
  const struct {
    const char* element;
    FilterRecordArgs record;
    bool expected;
  } cases[] = {
      {"<selector/>", {{}, 0, ""}, true},
      {"<selector/>", {{"blade"}, 9, "armour"}, true},
      {"<selector id='3'/>", {{}, 3, "weapon"}, true},
      {"<selector id='3'/>", {{}, 4, "weapon"}, false},
      {"<selector id='3'/>", {{}, 0, ""}, false},
      // The id wins over the kind when both are given.
      {"<selector id='3' kind='weapon'/>", {{}, 3, "armour"}, true},
      {"<selector id='3' kind='weapon'/>", {{}, 4, "weapon"}, false},
      {"<selector kind='weapon'/>", {{}, 7, "weapon"}, true},
      {"<selector kind='weapon'/>", {{}, 7, "Weapon"}, false},
      {"<selector kind='weapon'/>", {{"weapon"}, 7, ""}, false},
      // The name and value are the family's fields, not part of its test.
      {"<selector kind='weapon' name='blade' value='5'/>", {{}, 1, "weapon"}, true},
  };
  for (const auto& c : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.element));
    const SelectorFilter filter(document.document_element());
    EXPECT_EQ(filter.Member(), 13);
    EXPECT_EQ(filter.Test(&c.record), c.expected)
        << c.element << " on id " << c.record.id << " kind '" << c.record.kind << "'";
  }
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<selector/>"));
  engine::LogCapture log;
  // A bare selector accepts any record, so false here can only come from the check for a missing
  // record, which also logs one error.
  EXPECT_FALSE(SelectorFilter(document.document_element()).Test(nullptr));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

// The shipped configuration's section builds against the shipped products.
TEST_F(ListScreenLayoutTest, TheShippedSectionBuilds) {
  // The fixture has already loaded its single product, so the catalog is emptied before the
  // shipped products go in. They must be loaded before the layout is built, since an entry with an
  // unknown product name throws.
  ShopCatalog::ResetForTests();
  pugi::xml_document products, master;
  ASSERT_TRUE(products.load_file(RIPOSTE_TEST_ASSETS "/data/products.xml"));
  ASSERT_TRUE(ShopCatalog::Instance().Load(products.document_element()));
  ASSERT_TRUE(master.load_file(RIPOSTE_TEST_ASSETS "/data/master.xml"));
  ListScreenLayout layout(master.document_element());
  EXPECT_NE(layout.FindMainCell("blade"), nullptr);
  // These expectations are tied to the shipped data: three entries with a nameless one in the
  // middle. Editing that section means updating them.
  ASSERT_EQ(layout.GetShopEntries().size(), 3u);
  EXPECT_EQ(layout.GetShopEntries()[1], nullptr);
  EXPECT_EQ(layout.GetShopEntries()[0]->Title, "list_shop_blade");
  int columns = 0, rows = 0, option = 0;
  layout.GetSideGrid(columns, rows, option);
  // Only the product is checked, so the shipped side grid may change its shape as long as it keeps
  // 33 slots.
  EXPECT_EQ(columns * rows, 33);
}

}  // namespace
}  // namespace riposte
