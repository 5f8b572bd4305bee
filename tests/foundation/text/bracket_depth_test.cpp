/*
 * Feeds characters to a nesting counter and checks the list splitter that cuts a text at its
 * top-level commas. A stray closing bracket raises the same error type from both.
 */
#include "foundation/text/bracket_depth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/internal/text/list_splitter.h"

namespace riposte {
namespace {

TEST(BracketDepthTest, TracksNesting) {
  BracketDepth d;
  std::vector<bool> top_at_commas;
  for (char c : std::string("a,(b,c),[d]")) {
    d.Feed(c);
    if (c == ',') top_at_commas.push_back(d.AtTopLevel());
  }
  // Only the middle comma stands inside brackets, so only it is below top level.
  EXPECT_EQ(top_at_commas, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(d.AtTopLevel());
  EXPECT_TRUE(d.SawRound());
  EXPECT_TRUE(d.SawSquare());
  EXPECT_TRUE(d.LastIsSquare());
  d.Feed('x');
  EXPECT_FALSE(d.LastIsSquare());

  BracketDepth crossed;
  // The bracket kinds are counted apart: ']' closes the square one although '(' is still open,
  // which leaves a round depth of 1.
  for (char c : std::string("[(]")) crossed.Feed(c);
  EXPECT_TRUE(crossed.OutsideSquare());
  EXPECT_FALSE(crossed.AtTopLevel());
  EXPECT_EQ(crossed.round(), 1);
}

TEST(BracketDepthTest, StrayClosingBracketThrows) {
  BracketDepth d;
  EXPECT_THROW(d.Feed('}'), BracketError);
  EXPECT_EQ(d.curly(), -1);  // nothing is reset
}

TEST(ListSplitterTest, TopLevelPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // A text without a top-level comma yields an empty list, not itself as one piece; so does ",a".
  // A trailing comma does add an empty piece.
  const Case cases[] = {
      {"a,b", {"a", "b"}},         {"a , b", {"a", "b"}},
      {"(a,b),c", {"(a,b)", "c"}}, {"[a,b]", {}},
      {"{x,y},z", {"{x,y}", "z"}}, {"a,,b", {"a", "b"}},
      {"a,", {"a", ""}},           {",a", {}},
      {"x y,z", {"xy", "z"}},      {"single", {}},
  };
  for (const Case& c : cases) {
    // The old entry shows that the list is replaced, not extended.
    std::vector<std::string> list = {"stale"};
    ListSplitter::SplitTopLevel(list, c.text);
    EXPECT_EQ(list, c.pieces) << c.text;
  }
  std::vector<std::string> list;
  EXPECT_THROW(ListSplitter::SplitTopLevel(list, "a),b"), BracketError);
}

}  // namespace
}  // namespace riposte
