/*
 * Pins down the edge cases of the text helpers with literal inputs and expected results, then
 * checks three small device helpers: flag tests, the frame rate reset and the defaults of a
 * marker. Many text helpers take optional texts, so a missing text and an empty one are tested as
 * separate inputs, and their results can differ. Non-ASCII inputs are spelled as UTF-8 bytes to
 * show that the helpers work on characters. The cases stand alone, but the frame rate one changes
 * static state and has to tidy up before it ends.
 */
#include "device/string_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "device/internal/flag_utils.h"
#include "device/internal/frame_rate_reset.h"
#include "device/internal/marker_attribute.h"
#include "platform/engine/application.h"

namespace riposte {
namespace {

using Text = StringHelpers::Text;
using Texts = StringHelpers::Texts;

TEST(StringHelpersTest, SplitsLinesAndWords) {
  // A "\r\n" pair is one break, and the empty line between two breaks is kept.
  EXPECT_EQ(StringHelpers::SplitLines("a\r\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  // A final newline ends the last line; it does not start an empty one.
  EXPECT_EQ(StringHelpers::SplitLines("a\n"), (std::vector<std::string>{"a"}));
  // A carriage return inside a line is dropped, not a break; one alone is no line.
  EXPECT_EQ(StringHelpers::SplitLines("x\ry\r\rz\n\r"), (std::vector<std::string>{"xyz"}));
  EXPECT_EQ(StringHelpers::SplitLines(""), (std::vector<std::string>{}));
  // A tab does not separate words. Runs of spaces and line breaks, and the space at the end, give
  // no empty words.
  EXPECT_EQ(StringHelpers::SplitWords("one\ttwo  three\r\nfour "),
            (std::vector<std::string>{"one\ttwo", "three", "four"}));
}

TEST(StringHelpersTest, SplitsAtTheFirstOrLastSeparator) {
  EXPECT_EQ(StringHelpers::SplitAtFirst("key=value=x", U'='), (std::vector<Text>{"key", "value=x"}));
  EXPECT_EQ(StringHelpers::SplitAtLast("key=value=x", U'='), (std::vector<Text>{"key=value", "x"}));
  EXPECT_EQ(StringHelpers::SplitAtFirst("plain", U'='), (std::vector<Text>{"plain", std::nullopt}));
  // An empty text gives no list at all, while a text without the separator gives a pair whose
  // second half is missing.
  EXPECT_EQ(StringHelpers::SplitAtFirst("", U'='), std::nullopt);
  EXPECT_EQ(StringHelpers::SplitAtLast(std::nullopt, U'='), std::nullopt);
  // The separator is one character but two bytes in UTF-8. The literal is cut in two because the b
  // would otherwise be read as a further hex digit of the escape.
  EXPECT_EQ(StringHelpers::SplitAtFirst("a\xc2\xa7" "b", U'\u00a7'), (std::vector<Text>{"a", "b"}));
}

TEST(StringHelpersTest, TakesTheTextBetweenTwoCharacters) {
  struct Case {
    std::optional<std::string_view> text;
    Text first, last;
  };
  const Case cases[] = {
      {"(a)", "a", "a"},
      {")a(", "", ""},  // the closing one is looked for from the start
      {"(a)(bc)", "a", "bc"},
      {"no brackets", "", ""},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringHelpers::Between(c.text, U'(', U')'), c.first) << c.text.value_or("none");
    EXPECT_EQ(StringHelpers::BetweenLast(c.text, U'(', U')'), c.last) << c.text.value_or("none");
  }
}

TEST(StringHelpersTest, CountsWordsInOrderOfAppearance) {
  // The empty piece between the two commas is not counted.
  EXPECT_EQ(StringHelpers::CountWords("a,b,,a", ","),
            (std::vector<std::pair<std::string, int>>{{"a", 2}, {"b", 1}}));
  // Each character of the second argument separates on its own, and words that differ in case are
  // counted apart.
  EXPECT_EQ(StringHelpers::CountWords("A a;a", " ;"), (std::vector<std::pair<std::string, int>>{{"A", 1}, {"a", 2}}));
  EXPECT_THROW(StringHelpers::CountWords(std::nullopt, ","), std::invalid_argument);
  EXPECT_THROW(StringHelpers::CountWords("a", std::nullopt), std::invalid_argument);
}

TEST(StringHelpersTest, JoinsLeavingOutTheSkippedTexts) {
  const Texts texts = {"a", "", std::nullopt, "b"};
  // The first two joins agree for different reasons: one drops the empty text and keeps the
  // missing one as empty, the other does the reverse. The two joins after them have no missing
  // text and so tell the helpers apart.
  EXPECT_EQ(StringHelpers::JoinSkippingEmpty(texts, ","), "a,,b");  // the missing one is kept as empty
  EXPECT_EQ(StringHelpers::JoinSkippingMissing(texts, ","), "a,,b");
  EXPECT_EQ(StringHelpers::JoinSkippingEmpty({"a", "", "b"}, ","), "a,b");
  EXPECT_EQ(StringHelpers::JoinSkippingMissing({"a", "", "b"}, ","), "a,,b");
  // The third argument is the text to leave out; a dropped text takes its separator with it.
  EXPECT_EQ(StringHelpers::Join({"x", "a", "x"}, "-", "x"), "a");
  EXPECT_EQ(StringHelpers::Join({}, "-", "x"), "");
  EXPECT_EQ(StringHelpers::JoinWrapped({"a", std::nullopt, "b"}, ", ", "[", "]"), "[a, , b]");
  EXPECT_EQ(StringHelpers::JoinWrapped({"a"}, ","), "a");
  // Only an empty first text drops the separator here, so an empty second one still gives "a/".
  // JoinNonEmpty drops it when either side is missing.
  EXPECT_EQ(StringHelpers::JoinOptional("", "/", "b"), "b");
  EXPECT_EQ(StringHelpers::JoinOptional("a", "/", ""), "a/");
  EXPECT_EQ(StringHelpers::JoinNonEmpty("a", "/", std::nullopt), "a");
  EXPECT_EQ(StringHelpers::JoinNonEmpty(std::nullopt, "/", "b"), "b");
  EXPECT_EQ(StringHelpers::JoinNonEmpty("a", "/", "b"), "a/b");
}

TEST(StringHelpersTest, CaseAndLengthCountCharacters) {
  // Each of these letters takes two bytes, so a limit of 2 keeps four bytes.
  EXPECT_EQ(StringHelpers::Truncate("\xc3\xa4\xc3\xb6\xc3\xbc", 2), "\xc3\xa4\xc3\xb6");
  EXPECT_EQ(StringHelpers::Truncate("ab", 5), "ab");
  EXPECT_EQ(StringHelpers::Capitalize("\xc3\xa4pfel"), "\xc3\x84pfel");
  EXPECT_EQ(StringHelpers::Capitalize("1st"), "1st");
  EXPECT_EQ(StringHelpers::Uncapitalize("\xd0\x94\xd0\xb0"), "\xd0\xb4\xd0\xb0");
  EXPECT_TRUE(StringHelpers::StartsWithUpper("\xc3\x84"));
  EXPECT_FALSE(StringHelpers::StartsWithUpper("\xc3\xa4"));
  EXPECT_FALSE(StringHelpers::StartsWithUpper(""));
}

TEST(StringHelpersTest, FindsAbsoluteWebAddresses) {
  // A match runs up to the next white space, so the comma after the first address stays in it.
  EXPECT_EQ(StringHelpers::Matches("see https://example.org/a?b=1, or http://host:8080 and ftp://x"),
            (std::vector<std::string>{"https://example.org/a?b=1,", "http://host:8080"}));
  EXPECT_TRUE(StringHelpers::Matches("http:// nothing").empty());
}

enum class Flags : uint8_t { None = 0, A = 1, B = 2, AB = 3, High = 0x80 };

TEST(FlagUtilsTest, AnySharedBitCounts) {
  EXPECT_TRUE(FlagUtils::HasAnyFlag(Flags::AB, Flags::B));
  EXPECT_FALSE(FlagUtils::HasAnyFlag(Flags::A, Flags::B));
  EXPECT_TRUE(FlagUtils::HasAnyFlag(Flags::High, Flags::High));
  // No value shares a bit with None, so asking for None is false even for None itself.
  for (Flags value : {Flags::None, Flags::A, Flags::AB, Flags::High}) {
    EXPECT_FALSE(FlagUtils::HasAnyFlag(value, Flags::None));
  }
  // The type is named because it cannot be deduced from nullopt.
  EXPECT_FALSE(FlagUtils::HasAnyFlag<Flags>(std::nullopt, Flags::A));
  EXPECT_TRUE(FlagUtils::HasAnyFlag<Flags>(Flags::A, Flags::AB));
}

TEST(FrameRateResetTest, RestoresSixtyAndTellsSubscribersInOrder) {
  std::vector<int> heard;
  FrameRateReset::Raise();  // none subscribed
  // The callbacks hold heard by reference, so they must not be raised after this test.
  FrameRateReset::Subscribe({[&] { heard.push_back(1); }, [&] { heard.push_back(2); }});
  // Starts from a rate other than 60, so that the 60 below can only come from Restore.
  engine::Application::set_targetFrameRate(30);
  FrameRateReset::Restore();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  FrameRateReset::ResetForTests();
  engine::Application::set_targetFrameRate(-1);
}

TEST(MarkerAttributeTest, StartsEnabledWithoutANumber) {
  const MarkerAttribute marker;
  EXPECT_TRUE(marker.enabled);
  EXPECT_EQ(marker.number, -1);
}

}  // namespace
}  // namespace riposte
