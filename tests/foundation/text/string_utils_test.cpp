/*
 * Exercises string helpers for ranges, splitting, scanning, padding, case and markup, together
 * with local time text and file listing. Positions are character indexes into UTF-8 text, and
 * several helpers take an inclusive end, which the tables pin down at their edges. The time test
 * changes the process time zone and the file test writes a temporary directory; both put things
 * back before they end.
 */
#include "foundation/text/string_utils.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "foundation/text/expression_engine.h"

namespace riposte {
namespace {

TEST(StringUtilsTest, NullOrEmpty) {
  EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::nullopt));
  EXPECT_TRUE(StringUtils::IsNullOrEmpty(""));
  EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::optional<std::string>()));
  EXPECT_FALSE(StringUtils::IsNullOrEmpty(" "));
  EXPECT_EQ(StringUtils::CountCharOrZero(std::nullopt, 'a'), 0);
  EXPECT_EQ(StringUtils::CountChar("banana", 'a'), 3);
}

TEST(StringUtilsTest, RemoveRange) {
  struct Case {
    int from, to;
    const char* result;
  };
  // Both ends are inclusive: 1 to 3 takes out "bcd" and leaves "aef". An end equal to the length
  // still removes up to the last character, but one further leaves the text alone. Equal bounds
  // remove nothing, not one character.
  const Case cases[] = {{1, 3, "aef"},    {0, 5, ""},       {2, 6, "ab"},
                        {2, 7, "abcdef"}, {3, 3, "abcdef"}, {4, 2, "abcdef"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::RemoveRange("abcdef", c.from, c.to), c.result) << c.from << c.to;
  }
  // Characters, not bytes.
  EXPECT_EQ(StringUtils::RemoveRange("\u00E9\u00E8\u00EA\u00EB", 1, 2), "\u00E9\u00EB");
}

TEST(StringUtilsTest, SplitKeepDelimiters) {
  auto split = [](const char* text, const char* delims) {
    std::vector<std::string> out;
    for (const std::string& piece : StringUtils::SplitKeepDelimiters(text, delims)) {
      out.push_back(piece);
    }
    return out;
  };
  // Neighbouring delimiters come out as separate pieces, with no empty piece between them.
  EXPECT_EQ(split("a,b,,c", ","), (std::vector<std::string>{"a", ",", "b", ",", ",", "c"}));
  EXPECT_EQ(split(",x,", ","), (std::vector<std::string>{",", "x", ","}));
  EXPECT_EQ(split("", ","), std::vector<std::string>{});
  EXPECT_EQ(split("a+b-c", "+-"), (std::vector<std::string>{"a", "+", "b", "-", "c"}));
  // The middle dot takes two bytes in UTF-8, so a delimiter has to be matched as a character, not
  // byte by byte.
  EXPECT_EQ(split("x\u00B7y", "\u00B7"), (std::vector<std::string>{"x", "\u00B7", "y"}));
  int pieces = 0;
  for (const auto& p : StringUtils::Tokenize("ab", ",")) pieces += p == "ab";
  EXPECT_EQ(pieces, 1);
}

TEST(StringUtilsTest, ClearBuilderEmptiesAndFreesTheBuffer) {
  std::string builder(1000, 'x');
  ClearBuilder(builder);
  EXPECT_TRUE(builder.empty());
  // Clearing a std::string usually keeps its buffer, so the capacity is checked as well as the
  // length.
  EXPECT_LT(builder.capacity(), 1000u);
  builder += "again";  // reusable
  EXPECT_EQ(builder, "again");
  // The sequence is held in a variable so that begin() and end() come from the same object.
  const TokenSequence pieces = StringUtils::Tokenize(",,a", ",");
  std::vector<std::string> out(pieces.begin(), pieces.end());
  EXPECT_EQ(out, (std::vector<std::string>{",", ",", "a"}));
}

TEST(StringUtilsTest, ScansAndSearches) {
  EXPECT_EQ(StringUtils::LongestDigitRun("ab12c345"), 3);
  EXPECT_EQ(StringUtils::LongestDigitRun("x1y22"), 2);
  EXPECT_EQ(StringUtils::LongestDigitRun(""), 0);
  EXPECT_EQ(StringUtils::LongestDigitRun("\u0661\u0662\u0663x"), 3);  // any decimal digits
  EXPECT_EQ(StringUtils::PadRight("ab", 5, '.'), "ab...");
  // Padding never shortens: a text longer than the width is returned whole.
  EXPECT_EQ(StringUtils::PadRight("abcdef", 3, '.'), "abcdef");
  // A start past the end is moved back to the last character; from there the scan passes two
  // spaces and stops at 'b'.
  EXPECT_EQ(StringUtils::SkipWhiteSpaceBack("ab  ", 10), 1);
  EXPECT_EQ(StringUtils::SkipWhiteSpace("   ", 0), -1);
  // A start equal to the length is allowed and finds nothing, while the negative one below throws.
  EXPECT_EQ(StringUtils::SkipWhiteSpace("ab", 2), -1);
  // The ideographic space is white space too, and it counts as one position although it takes
  // three bytes.
  EXPECT_EQ(StringUtils::SkipWhiteSpace(" \u3000x", 0), 2);
  EXPECT_EQ(StringUtils::FindWhiteSpace("ab c", 0), 2);
  EXPECT_THROW(StringUtils::SkipWhiteSpace("ab", -1), std::out_of_range);
  EXPECT_TRUE(StringUtils::MatchesAt("Hello", 1, "ELL", true));
  EXPECT_FALSE(StringUtils::MatchesAt("Hello", 1, "ELL", false));
  // The pattern runs past the end of the text, which is a mismatch and not an error.
  EXPECT_FALSE(StringUtils::MatchesAt("Hi", 1, "ix", true));
  EXPECT_TRUE(StringUtils::MatchesAt("Hi", 2, "", false));
  // The end is exclusive here: the dash at 3 is found with end 4 but not with end 3.
  EXPECT_EQ(StringUtils::IndexOfBefore("a-b-c", "-", 2, 4), 3);
  EXPECT_EQ(StringUtils::IndexOfBefore("a-b-c", "-", 2, 3), -1);
  EXPECT_EQ(StringUtils::IndexOfBefore("abc", "", 1, 3), 1);
  EXPECT_EQ(StringUtils::IndexesOfAny("a,b;c", U",;"), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(StringUtils::SubstringBetween("hello", 1, 3), "ell");
  // The length is last - first + 1: bounds 2 and 1 give 0, an empty text, while 3 and 1 below give
  // -1 and throw.
  EXPECT_EQ(StringUtils::SubstringBetween("hello", 2, 1), "");
  EXPECT_THROW(StringUtils::SubstringBetween("hello", 3, 1), std::out_of_range);
  EXPECT_EQ(StringUtils::LastChar("ab\u00E9"), U'\u00E9');
  EXPECT_THROW(StringUtils::LastChar(""), std::out_of_range);
}

TEST(StringUtilsTest, EditsAndConversions) {
  EXPECT_EQ(StringUtils::KeepChars("a1b2", "0123456789"), "12");
  EXPECT_EQ(StringUtils::RemoveChars("a1b2", "0123456789"), "ab");
  EXPECT_EQ(StringUtils::ToForwardSlashes("a\\b\\c"), "a/b/c");
  EXPECT_TRUE(StringUtils::HasSlash("a\\b"));
  EXPECT_FALSE(StringUtils::ContainsAnyChar("", "abc"));
  EXPECT_TRUE(StringUtils::ContainsChar("x\u00E9", U'\u00E9'));
  const std::vector<char32_t> chars = StringUtils::ToCharList("a\u00E9");
  EXPECT_EQ(chars, (std::vector<char32_t>{U'a', U'\u00E9'}));
  EXPECT_EQ(StringUtils::FromCharList(chars), "a\u00E9");
  EXPECT_TRUE(StringUtils::ToCharList(std::nullopt).empty());
  // A missing colour still writes the tag, with nothing after the equals sign.
  EXPECT_EQ(StringUtils::Decorate("x", std::nullopt), "<color=>x</color>");
  // The float prints in short form, without the digits that widening 0.1f to double would show.
  EXPECT_EQ(StringUtils::DecorateFloat(0.1f, "red"), "<color=red>0.1</color>");
  EXPECT_EQ(StringUtils::DecorateInt(-3, "red"), "<color=red>-3</color>");
}

TEST(StringUtilsTest, EvaluateExpression) {
  EXPECT_EQ(StringUtils::EvaluateExpression("2+3*4"), "14");
  EXPECT_EQ(StringUtils::EvaluateExpression("abc"), "abc");
  EXPECT_THROW(StringUtils::EvaluateExpression("abc+1"), ExpressionError);
}

TEST(StringUtilsTest, UnixMillisToLocalText) {
  const char* old = getenv("TZ");
  // The value is copied because the pointer from getenv may no longer hold once setenv has changed
  // the variable.
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC", 1);
  // The C library rereads TZ here; without the call the previous zone could stay in force.
  tzset();
  EXPECT_EQ(StringUtils::UnixMillisToLocalText(0), "01/01/1970 00:00:00");
  // One millisecond before the epoch rounds down to the second before it. Cutting toward zero
  // would give 00:00:00.
  EXPECT_EQ(StringUtils::UnixMillisToLocalText(-1), "12/31/1969 23:59:59");
  // In POSIX notation this is five hours behind UTC with no daylight saving, so midnight becomes
  // 19:00 of the day before.
  setenv("TZ", "EST5", 1);
  tzset();
  EXPECT_EQ(StringUtils::UnixMillisToLocalText(0), "12/31/1969 19:00:00");
  // An unset TZ is not the same as an empty one, so it has to be unset again.
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(PathUtilsTest, GetFilesMatchesPattern) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "riposte_path_utils_test";
  // Removes what an interrupted run may have left, since the directory name is fixed.
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  for (const char* name : {"a.txt", "b.log", "sub/c.txt"}) std::ofstream(dir / name) << "x";
  // Directory order is unspecified, so the names are sorted before they are compared.
  auto names = [](std::vector<std::string> files) {
    for (auto& f : files) f = fs::path(f).filename().string();
    std::sort(files.begin(), files.end());
    return files;
  };
  // The last argument decides whether subdirectories are searched, which is how "c.txt" comes in
  // below.
  EXPECT_EQ(names(PathUtils::GetFiles(dir.string(), "*.txt", false)),
            std::vector<std::string>{"a.txt"});
  EXPECT_EQ(names(PathUtils::GetFiles(dir.string(), "*.txt", true)),
            (std::vector<std::string>{"a.txt", "c.txt"}));
  EXPECT_EQ(names(PathUtils::GetFiles(dir.string(), "?.*", false)),
            (std::vector<std::string>{"a.txt", "b.log"}));
  EXPECT_EQ(PathUtils::CurrentDirectory().find('\\'), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace riposte

namespace riposte {
namespace {

TEST(StringUtilsTest, UpperTextIsInvariantAndKeepsMalformedBytes) {
  // The literals are split because a hex escape takes in following hex digits, and the 'b' of
  // "ber" is one. The byte 0xff cannot occur in UTF-8; it passes through unchanged while the
  // letter after it is still converted.
  const struct {
    const char* text;
    const char* upper;
  } cases[] = {
      {"Log", "LOG"},
      {"\xc3\xa4" "ber", "\xc3\x84" "BER"},  // ä
      {"\xff" "a", "\xff" "A"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::ToUpperText(c.text), c.upper) << c.text;
    EXPECT_EQ(StringUtils::ToLowerText(c.upper), StringUtils::ToLowerText(c.text)) << c.text;
  }
}

}  // namespace
}  // namespace riposte
