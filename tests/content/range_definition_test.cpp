// The kind 2 range record: mode word, range pair with its wide defaults, and its two parts.
#include "content/internal/range_definition.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace riposte {
namespace {

TEST(RangeDefinitionTest, ModeAndRangeFromTheElement) {
  struct Case {
    const char* xml;
    int mode;
    float minimum;
    float maximum;
  };
  const Case cases[] = {
      {"<range/>", 2, -1000000.0f, 1000000.0f},
      {"<range mode='inside'/>", 0, -1000000.0f, 1000000.0f},
      {"<range mode='Inside'/>", 1, -1000000.0f, 1000000.0f},  // the word is matched exactly
      {"<range mode=''/>", 1, -1000000.0f, 1000000.0f},        // present, though empty
      {"<range min='2.5' max='7'/>", 2, 2.5f, 7.0f},
      {"<range min='-3'/>", 2, -3.0f, 1000000.0f},
      {"<range max='1e3' mode='outside'/>", 1, -1000000.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml)) << c.xml;
    const RangeDefinition range(doc.first_child());
    EXPECT_EQ(range.kind(), RangeDefinition::kKind) << c.xml;
    EXPECT_EQ(range.number(), 0) << c.xml;
    EXPECT_EQ(range.mode, c.mode) << c.xml;
    EXPECT_EQ(range.minimum, c.minimum) << c.xml;
    EXPECT_EQ(range.maximum, c.maximum) << c.xml;
  }
}

TEST(RangeDefinitionTest, EachPartLoadsFromItsOwnChildAndAMissingOneStaysEmpty) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<range><!-- note --><first a='1' b='two'><x/>text<y/></first></range>"));
  const RangeDefinition range(doc.first_child());
  ASSERT_TRUE(range.first.loaded());
  EXPECT_EQ(range.first.name(), "first");
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(range.first.attributes(), (Attributes{{"a", "1"}, {"b", "two"}}));
  EXPECT_EQ(range.first.children(), (std::vector<std::string>{"x", "y"}));
  EXPECT_FALSE(range.second.loaded());
  EXPECT_TRUE(range.second.attributes().empty());

  // A null element (a record made without XML) gives the defaults and two empty parts.
  const RangeDefinition none{pugi::xml_node()};
  EXPECT_EQ(none.mode, 2);
  EXPECT_FALSE(none.first.loaded());
}

}  // namespace
}  // namespace riposte
