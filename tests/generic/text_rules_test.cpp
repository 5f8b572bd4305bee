/*
 * Checks the text rules one at a time and then as a table. Lengths count the characters of UTF-8
 * text rather than its bytes, and the two character sets can be replaced at run time. Those sets
 * are shared static state, so the fixture restores them after every test. CheckAll asks the rules
 * of a table in order and stops at the first one that refuses.
 */
#include "generic/internal/text_rules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace riposte {
namespace {

class TextRulesTest : public ::testing::Test {
 protected:
  void TearDown() override { TextRules::ResetForTests(); }
};

TEST_F(TextRulesTest, LengthBoundsCountCharacters) {
  struct Case {
    std::string_view text;
    bool longerThan2, atMost10;
  };
  const Case cases[] = {
      {"ab", false, true},
      {"abc", true, true},
      {"abcdefghij", true, true},
      {"abcdefghijk", true, false},
      {"\xc3\xa4\xc3\xb6", false, true},  // two characters, four bytes
      {"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", true, true},
  };
  // The last case holds ten characters in twenty bytes, so counting bytes would make AtMost10
  // refuse it. Likewise the two characters in four bytes would wrongly pass LongerThan2.
  for (const Case& c : cases) {
    EXPECT_EQ(TextRules::LongerThan2(c.text), c.longerThan2) << c.text;
    EXPECT_EQ(TextRules::AtMost10(c.text), c.atMost10) << c.text;
  }
}

TEST_F(TextRulesTest, OnlySpacesAreBlank) {
  EXPECT_FALSE(TextRules::HasNonSpace(""));
  EXPECT_FALSE(TextRules::HasNonSpace("   "));
  EXPECT_TRUE(TextRules::HasNonSpace(" a"));
  EXPECT_TRUE(TextRules::HasNonSpace("\t"));  // only the space character is blank
}

TEST_F(TextRulesTest, CharsetsAcceptOnlyTheirCharacters) {
  EXPECT_TRUE(TextRules::OnlyCharsetA("Name_42"));
  EXPECT_FALSE(TextRules::OnlyCharsetA("Two words"));
  EXPECT_TRUE(TextRules::OnlyCharsetB("Two words"));
  // The literal is split because the hex escape would otherwise take the following b as one more
  // hex digit.
  TextRules::SetCharsets("", "\xc3\xa4" "b");
  EXPECT_TRUE(TextRules::OnlyCharsetA(""));  // the empty text, whatever the set holds
  EXPECT_FALSE(TextRules::OnlyCharsetA("a"));
  EXPECT_TRUE(TextRules::OnlyCharsetB("b\xc3\xa4"));
  EXPECT_FALSE(TextRules::OnlyCharsetB("\xc3"));  // a broken sequence is no character of the set
}

TEST_F(TextRulesTest, TheTableStopsAtTheFirstRefusal) {
  // A table without rules accepts any text.
  EXPECT_TRUE(TextRules::CheckAll("anything", {}));
  int later = 0;
  const TextRules::RuleTable rules = {
      {TextRules::LongerThan2, "too short"},
      {[&](std::string_view) { return ++later > 0; }, "never asked"},
  };
  EXPECT_FALSE(TextRules::CheckAll("ab", rules));
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(TextRules::CheckAll("abc", rules));
  EXPECT_EQ(later, 1);
  const TextRules::RuleTable throwing = {{[](std::string_view) -> bool { throw std::runtime_error("rule"); }, ""}};
  // An exception thrown by a rule is not turned into a refusal; it reaches the caller.
  EXPECT_THROW(TextRules::CheckAll("abc", throwing), std::runtime_error);
}

}  // namespace
}  // namespace riposte
