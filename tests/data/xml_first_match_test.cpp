#include "data/xml_first_match.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <pugixml.hpp>

namespace riposte {
namespace {

// Repeated names, names that are missing, and nodes without element names (text, comments,
// instructions) around them: every answer must be what a lookup by name gives.
constexpr const char* kDocument = R"(<root a="1" b="2" a="3" c="">
  text
  <!-- a comment -->
  <?b instruction?>
  <x id="first"/>
  <y/>
  <x id="second"/>
  <z>inner<x id="nested"/></z>
</root>)";

constexpr std::array<const char*, 6> kNames = {"a", "b", "c", "x", "missing", "z"};

pugi::xml_node Root(pugi::xml_document& document) {
  EXPECT_TRUE(document.load_string(kDocument, pugi::parse_default | pugi::parse_pi |
                                                  pugi::parse_comments));
  return document.child("root");
}

TEST(XmlFirstMatchTest, AttributesAndChildrenAnswerAsLookupsByName) {
  pugi::xml_document document;
  const pugi::xml_node root = Root(document);
  constexpr xml_first_match::Names<kNames.size()> names(kNames);
  const auto attributes = xml_first_match::Attributes(root, names);
  const auto children = xml_first_match::Children(root, names);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_EQ(attributes[i], root.attribute(kNames[i]));
    EXPECT_EQ(children[i], root.child(kNames[i]));
  }
  EXPECT_STREQ(attributes[0].value(), "1");
  EXPECT_STREQ(children[3].attribute("id").value(), "first");
}

// Names that share their first eight bytes, differ only in length or in their tail, or are
// the head of another: each text finds exactly the name it spells.
TEST(XmlFirstMatchTest, NamesSharingTheirHeadAreToldApart) {
  constexpr std::array<const char*, 6> kClose = {"memory_a", "memory_ab", "memory_a_long_name_1",
                                                 "memory_a_long_name_2", "mem", ""};
  constexpr xml_first_match::Names<kClose.size()> names(kClose);
  struct Case {
    const char* text;
    std::size_t index;
  };
  const Case cases[] = {
      {"memory_a", 0},      {"memory_ab", 1},          {"memory_a_long_name_1", 2},
      {"memory_a_long_name_2", 3}, {"mem", 4},         {"", 5},
      {"memory_", 6},       {"memory_b", 6},           {"memory_a_long_name_", 6},
      {"memory_a_long_name_3", 6}, {"memory_a_long_name_11", 6}, {"me", 6},
      {"Memory_a", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(names.Find(c.text), c.index);
  }
}

// n0 to n89.
constexpr const char* kManyNames[90] = {
    "n0",  "n1",  "n2",  "n3",  "n4",  "n5",  "n6",  "n7",  "n8",  "n9",  "n10", "n11", "n12",
    "n13", "n14", "n15", "n16", "n17", "n18", "n19", "n20", "n21", "n22", "n23", "n24", "n25",
    "n26", "n27", "n28", "n29", "n30", "n31", "n32", "n33", "n34", "n35", "n36", "n37", "n38",
    "n39", "n40", "n41", "n42", "n43", "n44", "n45", "n46", "n47", "n48", "n49", "n50", "n51",
    "n52", "n53", "n54", "n55", "n56", "n57", "n58", "n59", "n60", "n61", "n62", "n63", "n64",
    "n65", "n66", "n67", "n68", "n69", "n70", "n71", "n72", "n73", "n74", "n75", "n76", "n77",
    "n78", "n79", "n80", "n81", "n82", "n83", "n84", "n85", "n86", "n87", "n88", "n89"};

// The fixed table finds what a lookup by name finds, around repeated names, missing ones and
// nodes without element names; names that share their length and their first and last letters
// (the table's key) are told apart.
TEST(XmlFirstMatchTest, TheNameTableAnswersAsLookupsByName) {
  pugi::xml_document document;
  const pugi::xml_node root = Root(document);
  static constexpr std::array<const char*, 8> kTable = {"x",       "y",    "z",   "b",
                                                        "missing", "root", "xax", "xbx"};
  constexpr xml_first_match::NameTable<kTable.size()> table(kTable);
  const auto children = xml_first_match::Children(root, table);
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    SCOPED_TRACE(kTable[i]);
    EXPECT_EQ(children[i], root.child(kTable[i]));
  }
  EXPECT_STREQ(children[table.Place("x")].attribute("id").value(), "first");
  static_assert(table.Place("xbx") == 7);
  struct Case {
    const char* text;
    std::size_t place;
  };
  const Case cases[] = {{"xax", 6}, {"xbx", 7}, {"xcx", 8}, {"xa", 8}, {"", 8}, {"X", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(table.Find(c.text), c.place);
  }
  EXPECT_FALSE(xml_first_match::Children(pugi::xml_node(), table)[0]);
}

// Names of every length up to 20 bytes (the compare goes by words): a text that differs from a
// name in any one byte, keeping its length and its first and last letters, is no name of the
// table, also where the place tried first is that name's.
TEST(XmlFirstMatchTest, TheNameTableComparesEveryByteOfAName) {
  static constexpr std::array<const char*, 20> kLengths = {
      "a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdefg", "abcdefgh", "abcdefghi",
      "abcdefghij", "abcdefghijk", "abcdefghijkl", "abcdefghijklm", "abcdefghijklmn",
      "abcdefghijklmno", "abcdefghijklmnop", "abcdefghijklmnopq", "abcdefghijklmnopqr",
      "abcdefghijklmnopqrs", "abcdefghijklmnopqrst"};
  constexpr xml_first_match::NameTable<kLengths.size()> table(kLengths);
  for (std::size_t i = 0; i < kLengths.size(); ++i) {
    const std::string name = kLengths[i];
    SCOPED_TRACE(name);
    // The place tried first (right, wrong or none) changes no answer.
    for (std::size_t expected = 0; expected <= kLengths.size(); ++expected) {
      EXPECT_EQ(table.Find(name.c_str(), expected), i) << expected;
    }
    for (std::size_t k = 1; k + 1 < name.size(); ++k) {
      std::string other = name;
      other[k] = 'Z';
      EXPECT_EQ(table.Find(other.c_str()), kLengths.size()) << other;
      EXPECT_EQ(table.Find(other.c_str(), i), kLengths.size()) << other;
    }
  }
}

// More names than one word of flags holds, each child twice: the first of each is kept.
TEST(XmlFirstMatchTest, TheNameTableOfManyNamesKeepsTheFirstOfEachName) {
  constexpr xml_first_match::NameTable<90> table(std::to_array(kManyNames));
  std::string text = "<root>";
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 80; ++i) {
      text += "<n" + std::to_string(i) + " pass=\"" + std::to_string(pass) + "\"/>";
    }
  }
  text += "</root>";
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node root = document.child("root");
  const auto children = xml_first_match::Children(root, table);
  for (std::size_t i = 0; i < 90; ++i) {
    SCOPED_TRACE(kManyNames[i]);
    EXPECT_EQ(children[i], root.child(kManyNames[i]));
    if (i < 80) {
      EXPECT_STREQ(children[i].attribute("pass").value(), "0");
    }
  }
}

}  // namespace
}  // namespace riposte
