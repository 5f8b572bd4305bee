#include "core/util/markup_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace riposte {
namespace {

std::vector<CharRange> Ranges(std::string_view text) {
  std::vector<CharRange> out;
  MarkupParser::CollectTagRanges(text, out);
  return out;
}

TEST(MarkupParser, TagRangesInVertices) {
  EXPECT_TRUE(Ranges("b> color= </i no opening").empty());
  // Grouped by marker: the value tags first, then each fixed tag in its table order.
  const auto ranges = Ranges("<I>x</i><B>y</b><i>z</i>");
  const std::vector<CharRange> want = {
      CharRange::Vertices(8, 3), CharRange::Vertices(12, 4),  // <b>, </b>
      CharRange::Vertices(0, 3), CharRange::Vertices(16, 3),  // <i> twice
      CharRange::Vertices(4, 4), CharRange::Vertices(20, 4)};  // </i> twice
  EXPECT_EQ(ranges, want);
  // A value tag with no closing marker runs to the end; characters, not bytes, are counted.
  EXPECT_EQ(Ranges("é<size=40"), std::vector<CharRange>{CharRange::Vertices(1, 8)});
  EXPECT_EQ(Ranges("<color=red>a</color>"),
            (std::vector<CharRange>{CharRange::Vertices(0, 11), CharRange::Vertices(12, 8)}));
  EXPECT_EQ(CharRange::Vertices(2, 3).start, 8);
  EXPECT_EQ(CharRange::Vertices(2, 3).end, 19);
}

TEST(MarkupParser, FindToken) {
  const std::u32string text = U"  ab cd>";
  const auto t = MarkupParser::FindToken(text, 0, 100, true, U">", false);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->start, 2);
  EXPECT_EQ(t->end, 3);
  const auto inc = MarkupParser::FindToken(text, 5, 100, true, U">", true);
  ASSERT_TRUE(inc);
  EXPECT_EQ(inc->start, 5);
  EXPECT_EQ(inc->end, 7);
  EXPECT_FALSE(MarkupParser::FindToken(U">>>", 0, 2, false, U">", true));
  EXPECT_FALSE(MarkupParser::FindToken(text, -1, 3, true, U">", true));
  EXPECT_FALSE(MarkupParser::FindToken(text, 3, 2, true, U">", true));
}

TEST(MarkupParser, Attributes) {
  const auto tags = MarkupParser::ParseStandaloneTags(
      "a <icon NAME=Sword a=b=c name=dup src=\"x y\"> b <icon>");
  ASSERT_EQ(tags.size(), 2u);
  const MarkupStandaloneTag& tag = tags[0];
  EXPECT_EQ(tag.start(), 2);
  EXPECT_EQ(tag.end(), 43);
  EXPECT_EQ(tag.kind(), MarkupNames::kStandaloneKind);
  const MarkupAttribute* name = tag.GetAttribute("Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->name(), "name");
  EXPECT_EQ(name->value(), "Sword");
  // Two '=': kept with an error and no name; a second word of a name already held (also the
  // empty name of `y"`) is dropped; quotes stay, white space splits.
  ASSERT_EQ(tag.attributes().size(), 3u);
  EXPECT_EQ(tag.attributes()[1].source(), "a=b=c");
  EXPECT_TRUE(tag.attributes()[1].name().empty());
  EXPECT_FALSE(tag.attributes()[1].error().empty());
  EXPECT_EQ(tag.attributes()[2].value(), "\"x");
  EXPECT_TRUE(tags[1].attributes().empty());
}

// Tags are found by code point: after a letter of two bytes the place counts it once, and an
// overlong '<' is read as the '<' it encodes; a plain text holds none.
TEST(MarkupParser, StandaloneTagsAfterWideLettersAndInPlainTexts) {
  EXPECT_TRUE(MarkupParser::ParseStandaloneTags("0:59").empty());
  EXPECT_TRUE(MarkupParser::ParseStandaloneTags("").empty());
  const auto wide = MarkupParser::ParseStandaloneTags("\xC3\xBC <icon>");
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].start(), 2);
  const auto overlong = MarkupParser::ParseStandaloneTags("\xC0\xBCicon>");
  ASSERT_EQ(overlong.size(), 1u);
  EXPECT_EQ(overlong[0].start(), 0);
}

TEST(MarkupParser, ContentElements) {
  std::string text = "A<line c=1>bc</line>D<line></line>E<line c=2>f</line>";
  const auto elements = MarkupParser::ParseContentElements(text);
  EXPECT_EQ(text, "AbcDEf");
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].content_start(), 1);
  EXPECT_EQ(elements[0].content_end(), 2);
  EXPECT_EQ(elements[0].Length(), 10);  // the opening tag text
  EXPECT_EQ(elements[0].GetAttribute("c")->value(), "1");
  EXPECT_EQ(elements[1].content_start(), 5);
  EXPECT_EQ(elements[1].content_end(), 5);

  std::string broken = "x<line a=1 y";
  EXPECT_TRUE(MarkupParser::ParseContentElements(broken).empty());
  std::string plain = "no elements";
  EXPECT_TRUE(MarkupParser::ParseContentElements(plain).empty());
  EXPECT_EQ(plain, "no elements");
}

TEST(MarkupParser, NormalizeStandaloneTags) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"no tags/>", "no tags/>"},
      {"<icon n=a/>", "<icon n=a scale=1 align=middle>"},
      {"<icon scale=2 n=a> <icon align=top>", "<icon scale=1 n=a align=middle> <icon align=middle scale=1>"},
      {"<icon scale=1 align=middle>", "<icon scale=1 align=middle>"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkupParser::NormalizeStandaloneTags(c.in), c.out) << c.in;
}

TEST(MarkupParser, CapitalsCovered) {
  const std::u32string latin = U"ABC";
  const std::u32string cyrillic = U"Ж";
  const std::vector<const std::u32string*> sets = {nullptr, &latin, &cyrillic};
  EXPECT_TRUE(MarkupParser::CapitalsCovered(0, 99, "aBcЖ", sets));
  EXPECT_FALSE(MarkupParser::CapitalsCovered(0, 99, "aBD", sets));
  EXPECT_FALSE(MarkupParser::CapitalsCovered(0, 99, "lower only", sets));
  EXPECT_TRUE(MarkupParser::CapitalsCovered(0, 1, "aBD", sets));  // D is outside the range
  EXPECT_FALSE(MarkupParser::CapitalsCovered(0, 99, "ABC", {nullptr}));
  EXPECT_FALSE(MarkupParser::CapitalsCovered(0, 99, "", sets));
}

}  // namespace
}  // namespace riposte
