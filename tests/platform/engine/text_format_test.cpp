/*
 * Checks how Format fills numbered items such as {0,5} or {0:F2} from its arguments, turning each
 * supported type into text, and how it refuses malformed text with an exception.
 */
#include "platform/engine/text_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Named {
  std::string ToString() const { return "named"; }
};

TEST(TextFormatTest, Items) {
  EXPECT_EQ(Format("{0} + {1} = {2}", 1, 2.5, 3.5f), "1 + 2.5 = 3.5");
  EXPECT_EQ(Format("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]");
  // F2 rounds the decimal value as written: 1.005 becomes 1.01 although its nearest double lies
  // just below that tie.
  EXPECT_EQ(Format("{0:F2} {1:X4} {2:N0}", 1.005, 255, 1234567), "1.01 00FF 1,234,567");
  EXPECT_EQ(Format("{{{0}}}", "x"), "{x}");
  EXPECT_EQ(Format("{0} {1} {2}", true, false, nullptr), "True False ");
  EXPECT_EQ(Format("{1}{0}{1}", 'a', std::string("b")), "bab");
  EXPECT_EQ(Format("{0} {1}", Named{}, static_cast<const Named*>(nullptr)), "named ");
  EXPECT_EQ(Format("{0}", 0.1 + 0.2), "0.3");
  EXPECT_EQ(Format("{0}", std::optional<std::string>()), "");
  EXPECT_EQ(Format("{0,3}", "\u00E9"), "  \u00E9");  // width counts characters
  EXPECT_EQ(Format("no items"), "no items");
  const std::vector<FormatArg> list = {FormatArg(7), FormatArg("seven")};
  EXPECT_EQ(Format("{1}={0}", list), "seven=7");
}

TEST(TextFormatTest, MalformedTextsThrow) {
  // With one argument {1} points past the end; the other texts break the item syntax.
  const char* bad[] = {"{", "}", "{0", "{a}", "{1}", "{0,}", "{0,x}", "{0:F2", "a}b", "{ 0}"};
  for (const char* text : bad) EXPECT_THROW(Format(text, 1), FormatException) << text;
}

}  // namespace
}  // namespace engine
