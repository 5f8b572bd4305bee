/*
 * Feeds small XML elements to three records that read themselves from an element, and sets a
 * fourth record through its constructor and setters. The XML tests walk a table in which each row
 * parses into its own document, builds one record from the root and compares the fields, printing
 * the row's text on a mismatch. Missing or malformed attributes are part of the tables, so the
 * fallback values are fixed here too.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/config/definition_entries.h"

namespace riposte {
namespace {

// The node returned is a handle into doc, so the caller keeps doc alive while a record reads from
// it. A parse failure is recorded with the text but does not end the test.
pugi::xml_node DefinitionEntriesParse(pugi::xml_document& doc, const char* text) {
  EXPECT_TRUE(doc.load_string(text)) << text;
  return doc.document_element();
}

TEST(IconRecordTest, OnlyTheTwoStyleWordsGiveAMode) {
  struct Case {
    const char* xml;
    int mode;
    const char* name;
    const char* icon;
  };
  const Case cases[] = {
      {"<i name='gem' icon='ui/gem' style='large'/>", 1, "gem", "ui/gem"},
      {"<i icon='coin' style='small'/>", 2, "", "icons.coin"},  // through the name map
      {"<i style='small'/>", 2, "", ""},
      {"<i style='Large'/>", 0, "", ""},  // compared exactly
      {"<i style='large '/>", 0, "", ""},
      {"<i style=''/>", 0, "", ""},
      {"<i name='coin'/>", 0, "coin", ""},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    const IconRecord record(DefinitionEntriesParse(doc, c.xml));
    EXPECT_EQ(record.Mode, c.mode) << c.xml;
    EXPECT_EQ(record.Name, c.name) << c.xml;
    EXPECT_EQ(record.Icon, c.icon) << c.xml;
  }
}

// An icon with a short name such as 'coin' is translated to "icons.coin", while 'ui/star' comes
// back unchanged. A number that does not parse, such as 'two', reads as 0.
TEST(NamedIconEntryTest, ReadsItsFourFieldsWithTheIconThroughTheNameMap) {
  struct Case {
    const char* xml;
    const char* name;
    int number;
    const char* icon;
    const char* caption;
  };
  const Case cases[] = {
      {"<e name='daily' number='3' icon='coin' text='Come back tomorrow'/>", "daily", 3,
       "icons.coin", "Come back tomorrow"},
      {"<e icon='ui/star'/>", "", 0, "ui/star", ""},
      {"<e number='two'/>", "", 0, "", ""},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    const NamedIconEntry entry(DefinitionEntriesParse(doc, c.xml));
    EXPECT_EQ(entry.GetName(), c.name) << c.xml;
    EXPECT_EQ(entry.GetNumber(), c.number) << c.xml;
    EXPECT_EQ(entry.GetIcon(), c.icon) << c.xml;
    EXPECT_EQ(entry.GetIconName(), c.icon) << c.xml;
    EXPECT_EQ(entry.GetCaption(), c.caption) << c.xml;
  }
}

TEST(IdValueRecordTest, ReadsItsIdAndValueWithZeroForAMissingOrBadNumber) {
  struct Case {
    const char* xml;
    const char* id;
    int value;
  };
  const Case cases[] = {
      {"<v name='wins' value='12'/>", "wins", 12},
      {"<v name='debt' value='-3'/>", "debt", -3},
      {"<v name='x'/>", "x", 0},
      {"<v value='many'/>", "", 0},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    const IdValueRecord record(DefinitionEntriesParse(doc, c.xml));
    EXPECT_EQ(record.GetKindCode(), 4) << c.xml;
    EXPECT_EQ(record.Id, c.id) << c.xml;
    EXPECT_EQ(record.Value, c.value) << c.xml;
  }
}

// Asking is not enough: one of the two amounts must be above zero. So -2 and 4 become available
// through the 4, -5 and 0 do not, and 7 and 7 stay unavailable when not asked.
TEST(ListEntryRecordTest, OnlyAnEntryWithSomethingToGiveBecomesAvailable) {
  struct Case {
    int a, b;
    bool asked, available;
  };
  const Case cases[] = {
      {0, 0, true, false}, {-5, 0, true, false}, {0, -1, true, false},
      {1, 0, true, true},  {0, 3, true, true},   {-2, 4, true, true},
      {7, 7, false, false},
  };
  for (const Case& c : cases) {
    ListEntryRecord entry(c.a, c.b);
    entry.SetAvailable(c.asked);
    EXPECT_EQ(entry.GetAvailable(), c.available) << c.a << "," << c.b << " " << c.asked;
  }
  // Amounts of 1 let SetAvailable(true) take effect, so all three flags are up before the reset.
  ListEntryRecord marked(1, 1);
  marked.SetPresent(true);
  marked.SetTaken(true);
  marked.SetAvailable(true);
  marked.ResetFlags();
  EXPECT_FALSE(marked.GetPresent() || marked.GetTaken() || marked.GetAvailable());
}

}  // namespace
}  // namespace riposte
