/*
 * Checks a lenient JSON reader and a strict writer. Reading reports failure through a flag beside
 * the value, which is usually null then, while writing returns an empty optional when a value
 * cannot be written. Both sides refuse nesting beyond a fixed depth. The tables pair an input with
 * its exact result, and a round trip joins the two halves.
 */
#include "foundation/json/compact_json.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace riposte {
namespace {

CompactValue Decode(std::string_view text, bool& success) {
  return CompactJson::TryDecode(text, success);
}

CompactList Numbers(std::initializer_list<double> values) {
  CompactList list;
  for (double v : values) list.emplace_back(v);
  return list;
}

TEST(CompactJsonRead, ValuesAndTolerance) {
  struct Case {
    const char* text;
    CompactValue expected;
  };
  CompactDict ab;
  // Set with integers, yet equal to what the reader makes of 1 and 2: numbers compare by value.
  ab.Set("a", 1);
  ab.Set("b", 2);
  CompactDict a2;
  a2.Set("a", 2);
  CompactDict key2;
  key2.Set("2", 3);
  const Case cases[] = {
      {"true x", true},  // text after the first value is ignored
      {" false", false},
      {"null", nullptr},
      {"-5", -5.0},
      {"1e3", 1000.0},
      {"0.25", 0.25},
      {"[1,,2,]", Numbers({1, 2})},
      {"[1 2]", Numbers({1, 2})},
      {"[]", CompactList{}},
      {R"({,"a":1,,"b":2,})", ab},
      {R"({"a":1 "b":2})", ab},
      {R"({"a":1,"a":2})", a2},
      {R"({12":3})", key2},  // the first character stands in for the quote
      {R"("a\qb")", "ab"},   // unknown escapes vanish
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u00e9\u0041")",
       "\xC3\xA9"
       "A"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\u 41 ")", "A"},  // white space around the digits
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    // Starts as false, so a decoder that left the flag alone would not pass.
    bool success = false;
    CompactValue v = Decode(c.text, success);
    EXPECT_TRUE(success) << c.text;
    EXPECT_EQ(v, c.expected) << c.text;
  }
  // Keys keep the order of the text; a sorted container would give a, m, z.
  const CompactValue order = CompactJson::Decode(R"({"z":1,"a":2,"m":3})");
  std::vector<std::string> keys;
  for (const auto& [k, v] : order.AsDict()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
}

TEST(CompactJsonRead, Failures) {
  bool success = true;
  EXPECT_TRUE(CompactJson::TryDecode(std::nullopt, success).IsNull());
  EXPECT_TRUE(success);

  for (const char* text :
       {"", "   ", R"({"a" 1})", "{a:1}", "[1,", "{", R"(["abc)", "+1", ".5", R"("\u12)", "]", ":",
        "[true,fals]", R"(["\ud83d"])", R"(["\ude00"])", R"(["\ud83d\u0041"])", "[\"a\\"}) {
    CompactValue v = Decode(text, success);
    EXPECT_FALSE(success) << text;
    EXPECT_TRUE(v.IsNull()) << text;
  }
  // At the top level a malformed number gives 0 and a bad hex escape an empty text.
  CompactValue bad_number = Decode("1-2", success);
  EXPECT_FALSE(success);
  EXPECT_EQ(bad_number, CompactValue(0.0));
  CompactValue bad_hex = Decode(R"("\uZZZZ")", success);
  EXPECT_FALSE(success);
  EXPECT_EQ(bad_hex, CompactValue(""));
  // Inside a container the same bad escape discards everything, not just the one string.
  EXPECT_TRUE(Decode(R"(["\uZZZZ"])", success).IsNull());
}

TEST(CompactJsonRead, NestingDepthLimit) {
  bool success = true;
  const int limit = CompactJson::kMaxDepth;
  // The limit itself is still allowed; one more bracket fails.
  Decode(std::string(limit, '[') + std::string(limit, ']'), success);
  EXPECT_TRUE(success);
  EXPECT_TRUE(Decode(std::string(limit + 1, '[') + std::string(limit + 1, ']'), success).IsNull());
  EXPECT_FALSE(success);
  std::string deep;
  // Far deeper than a recursive reader's stack could be expected to bear, so the read has to give
  // up early.
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  EXPECT_TRUE(Decode(deep, success).IsNull());
  EXPECT_FALSE(success);
}

TEST(CompactJsonWrite, Values) {
  struct Case {
    CompactValue value;
    const char* text;
  };
  CompactDict d;
  d.Set("k", CompactList{1, "two", true, nullptr});
  d.Set("e", CompactDict{});
  // Numbers keep at most 15 significant digits. A character beyond U+FFFF becomes a surrogate
  // pair: for U+1F600, 0x1F600 - 0x10000 = 0xF600, whose upper bits 0x3D and lower ten bits 0x200
  // give d83d and de00. A slash stays bare, though the reader accepts it escaped.
  const Case cases[] = {
      {42, "42"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.333333333333333"},
      {1e20, "1E+20"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {"a/b\t\"\\\x01\x7F", R"("a/b\t\"\\\u0001\u007f")"},
      {"\xC3\xA9\xF0\x9F\x98\x80", R"("\u00e9\ud83d\ude00")"},
      // Damaged UTF-8: an encoded surrogate and a value beyond Unicode read back as U+FFFD.
      {"\xED\xA0\x80|\xF5\x82\x82\x82", R"("\ufffd|\ufffd")"},
      {"\xFF", R"("\u00ff")"},
      {d, R"({"k":[1,"two",true,null],"e":{}})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompactJson::Serialize(c.value), std::optional<std::string>(c.text)) << c.text;
  }
}

TEST(CompactJsonWrite, PlainContainersAndUnsupportedKinds) {
  std::map<int, double> by_int = {{1, 0.5}, {2, 2}};
  EXPECT_EQ(CompactJson::Serialize(by_int), R"({"1":0.5,"2":2})");
  std::vector<std::vector<int>> nested = {{1}, {}};
  EXPECT_EQ(CompactJson::Serialize(nested), "[[1],[]]");
  // An enum is written as its number.
  enum class Colour { Red = 3 };
  EXPECT_EQ(CompactJson::Serialize(std::vector<Colour>{Colour::Red}), "[3]");

  std::map<std::string, std::any> dynamic = {{"n", 7}, {"s", std::string("x")}};
  EXPECT_EQ(CompactJson::Serialize(dynamic), R"({"n":7,"s":"x"})");
  struct Unknown {};
  // One value of an unsupported type voids the whole result; no partial text comes back.
  dynamic["bad"] = Unknown{};
  EXPECT_EQ(CompactJson::Serialize(dynamic), std::nullopt);
  // A char is refused too, not written as a number or a one-letter string.
  EXPECT_EQ(CompactJson::Serialize(std::vector<std::any>{1, 'c'}), std::nullopt);
  EXPECT_EQ(CompactJson::Serialize(std::vector<std::any>{std::any()}), "[null]");

  // Round trip through the reader.
  CompactValue back = CompactJson::Decode(*CompactJson::Serialize(nested));
  EXPECT_EQ(back, CompactValue(CompactList{CompactList{1}, CompactList{}}));
}

TEST(CompactJsonWrite, DepthLimit) {
  CompactValue v = CompactList{};
  // Starting from one list and wrapping it kMaxDepth + 1 times gives kMaxDepth + 2 levels, past
  // the limit.
  for (int i = 0; i < CompactJson::kMaxDepth + 1; ++i) v = CompactList{v};
  EXPECT_EQ(CompactJson::Serialize(v), std::nullopt);
}

}  // namespace
}  // namespace riposte
