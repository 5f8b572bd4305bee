// The kind-1 content node and the node reader: ids, texts, numbers and entries as written, the
// defaults for what is missing, the kinds by element name, and the caps on outside counts.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "content/internal/config/content_records.h"

namespace riposte {
namespace {

// Uses a non-fatal check because the fatal form cannot be used in a function that returns a value.
pugi::xml_document ContentNodeParse(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  return doc;
}

TEST(ContentNodeTest, AnItemNodeKeepsItsEntriesInOrder) {
  const auto doc = ContentNodeParse(R"(<item id="chest" text="Gold" number="12">
      <entry id="a" values="x|y||z"><gems>5</gems><rating>3</rating></entry>
      <other id="skipped"/>
      <entry id="b"/>
    </item>)");
  const auto record = ContentNodeReader::Read(doc.document_element());
  ASSERT_NE(record, nullptr);
  // The kind has to be confirmed before the static cast below, which does no check of its own.
  ASSERT_EQ(record->GetKind(), 1);
  const auto& item = static_cast<const ItemContentRecord&>(*record);
  EXPECT_EQ(item.GetId(), "chest");
  EXPECT_EQ(item.GetSecondText(), "Gold");
  EXPECT_EQ(item.GetNumber(), 12u);
  // Three children are written, but the one with another element name is skipped without ending
  // the list.
  ASSERT_EQ(item.GetEntries().size(), 2u);
  // The text is split at every bar and empty parts are kept: x|y||z has three bars and so gives
  // four values, the third one empty.
  EXPECT_EQ(item.GetEntries()[0].values, (std::vector<std::string>{"x", "y", "", "z"}));
  // Each child element becomes a pair of its name and its text, in file order.
  EXPECT_EQ(item.GetEntries()[0].parameters,
            (std::vector<std::pair<std::string, std::string>>{{"gems", "5"}, {"rating", "3"}}));
  EXPECT_EQ(item.GetEntries()[1].values, (std::vector<std::string>{""})) << "a missing attribute is one empty value";
  EXPECT_TRUE(item.GetEntries()[1].parameters.empty());

  const auto bare = ContentNodeParse(R"(<item number="-4"/>)");
  const ItemContentRecord empty(bare.document_element());
  // A missing id reads as empty text.
  EXPECT_EQ(empty.GetId(), "");
  EXPECT_EQ(empty.GetNumber(), 0u) << "a number that is no unsigned one takes the default";
}

TEST(ContentNodeTest, TheReaderPicksTheKindByNameAndCapsCounts) {
  struct Case {
    const char* xml;
    int kind;  // -1: none
  };
  // The element name alone decides the kind; a name the reader does not know gives a null record,
  // shown as -1 here.
  for (const Case c : {Case{"<list><a/><b/></list>", 0}, Case{"<item/>", 1}, Case{"<element/>", 2},
                       Case{"<unknown/>", -1}}) {
    const auto doc = ContentNodeParse(c.xml);
    const auto record = ContentNodeReader::Read(doc.document_element());
    EXPECT_EQ(record ? record->GetKind() : -1, c.kind) << c.xml;
  }
  std::string many = "<item>";
  // Five entries more than the cap; the surplus is dropped and the record is still built.
  for (std::size_t i = 0; i < ItemContentRecord::kMaxEntries + 5; ++i) many += "<entry/>";
  many += "</item>";
  const auto doc = ContentNodeParse(many);
  EXPECT_EQ(ItemContentRecord(doc.document_element()).GetEntries().size(), ItemContentRecord::kMaxEntries);
  // Twice the cap in bars would split into 2 * kMaxValues + 1 empty values, so the result below
  // shows the split stopping at the cap.
  std::string bars(ItemContentRecord::kMaxValues * 2, '|');
  const auto wide = ContentNodeParse("<entry values=\"" + bars + "\"/>");
  EXPECT_EQ(ItemContentRecord::ReadEntry(wide.document_element()).values.size(), ItemContentRecord::kMaxValues);
}

}  // namespace
}  // namespace riposte
