/*
 * Checks the helpers that turn a JSON node into an integer, float, flag, text or child and fall
 * back on the caller's default when the node doesn't yield one. Most inputs pass through Member,
 * which parses a one-member object and returns its value, so the helpers see nodes as the reader
 * makes them. The Get and Read forms are held to the same rules, and falling back must leave the
 * log empty.
 */
#include "foundation/json/json_utils.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "foundation/json/json.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

// {"v": <text>} parsed, and its member v.
JsonNode::Ptr Member(const std::string& valueText) { return Json::Parse("{\"v\":" + valueText + "}")->Get("v"); }

TEST(JsonUtilsTest, IntegersReadTheTextBeforeTheSeparatorOrTheDefault) {
  struct Case {
    const char* json;
    int32_t asInt;
    int64_t asLong;
    uint32_t asUInt;
  };
  // 4294967296 is 2^32, one past the largest uint32_t, so it fits just the 64-bit reading. "-3" is
  // refused as unsigned and doesn't wrap. The defaults -1 and 9 are no row's own value, so a
  // fallback can't pass for a reading.
  const Case cases[] = {
      {"42", 42, 42, 42u},
      {"\"42\"", 42, 42, 42u},
      {"\"12.9\"", 12, 12, 12u},
      {"\"7,5\"", 7, 7, 7u},
      {"\".5\"", -1, -1, 9u},  // a leading separator reads as empty
      {"\"abc\"", -1, -1, 9u},
      {"\"\"", -1, -1, 9u},
      {"\"-3\"", -3, -3, 9u},
      {"\"4294967296\"", -1, 4294967296LL, 9u},
      {"null", -1, -1, 9u},
      {"true", -1, -1, 9u},
  };
  for (const Case& c : cases) {
    const auto node = Member(c.json);
    EXPECT_EQ(JsonUtils::GetInt(node, -1), c.asInt) << c.json;
    EXPECT_EQ(JsonUtils::ReadInt(node, -1), c.asInt) << c.json;
    EXPECT_EQ(JsonUtils::GetLong(node, -1), c.asLong) << c.json;
    EXPECT_EQ(JsonUtils::GetUInt(node, 9u), c.asUInt) << c.json;
  }
  const auto object = Json::Parse("{\"a\":1}");
  EXPECT_EQ(JsonUtils::GetInt(object->Get("missing"), 5), 5);
  // A null pointer is accepted and counts as a missing node.
  EXPECT_EQ(JsonUtils::GetInt(nullptr, 5), 5);
}

TEST(JsonUtilsTest, FloatsReadTheWholeTextInvariantlyUnderADecimalCommaLocale) {
  // Swaps the roles of point and comma, so a conversion that follows the global locale would take
  // the point in 1.5 for a thousands separator.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale owns the facet and frees it, so there is no delete. The call returns the former
  // global locale, kept for the way back.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const float fromNumber = JsonUtils::GetFloat(Member("1.5"), -1.0f);
  const float fromText = JsonUtils::GetFloat(Member("\"1.5\""), -1.0f);
  // Set back before the expectations, so that they and later tests run under the former locale.
  std::locale::global(previous);
  EXPECT_EQ(fromNumber, 1.5f);
  EXPECT_EQ(fromText, 1.5f);
  EXPECT_EQ(JsonUtils::ReadFloat(Member("\"x1\""), -1.0f), -1.0f);
  EXPECT_EQ(JsonUtils::GetFloat(Member("null"), -1.0f), -1.0f);
}

TEST(JsonUtilsTest, FlagsReadTheirWordsInAnyCaseElseTheDefault) {
  struct Case {
    const char* json;
    bool withTrue;  // default true
    bool withFalse;
  };
  const Case cases[] = {
      {"true", true, true},      {"\"TRUE\"", true, true},   {"\"1\"", true, true},  {"1", true, true},
      {"false", false, false},   {"\"False\"", false, false}, {"0", false, false},   {"\"yes\"", true, false},
      {"\"\"", true, false},     {"null", true, false},       {"\"2\"", true, false},
  };
  // Trying both defaults separates a reading from a fallback: "False" gives false twice, while
  // "yes" and "2" follow whichever default is passed.
  for (const Case& c : cases) {
    EXPECT_EQ(JsonUtils::GetBool(Member(c.json), true), c.withTrue) << c.json;
    EXPECT_EQ(JsonUtils::ReadBool(Member(c.json), false), c.withFalse) << c.json;
  }
}

TEST(JsonUtilsTest, TextsAndChildrenTakeTheDefaultOnlyForAMissingNode) {
  const auto root = Json::Parse(R"({"name":"","list":[1],"":{"hidden":1},"sub":{"k":"v"}})");
  // An empty text is a value, so the default stays unused.
  EXPECT_EQ(JsonUtils::GetString(root->Get("name"), "dflt"), "");
  EXPECT_EQ(JsonUtils::GetString(root->Get("missing"), "dflt"), "dflt");
  EXPECT_EQ(JsonUtils::ReadString(nullptr, "dflt"), "dflt");
  EXPECT_EQ(JsonUtils::GetString(JsonUtils::GetChild(root->Get("sub"), "k"), ""), "v");
  // An empty key gives nullptr without a lookup result, whereas a missing key or a parent that is
  // an array gives something null-like.
  EXPECT_EQ(JsonUtils::GetChild(root, ""), nullptr) << "an empty key, though the object has one";
  EXPECT_EQ(JsonUtils::GetChild(nullptr, "sub"), nullptr);
  EXPECT_TRUE(JsonNode::IsNullLike(JsonUtils::GetChild(root, "missing")));
  EXPECT_TRUE(JsonNode::IsNullLike(JsonUtils::GetChild(root->Get("list"), "k")));
  EXPECT_EQ(JsonUtils::AsNode(root), root);
  EXPECT_EQ(JsonUtils::AsText("t"), "t");
}

TEST(JsonUtilsTest, NothingIsLogged) {
  engine::LogCapture log;
  // Neither a number nor a flag word, so each of the three calls takes its fallback while the
  // capture is listening.
  const auto node = Member("\"not a number\"");
  (void)JsonUtils::GetInt(node, 0);
  (void)JsonUtils::GetFloat(node, 0.0f);
  (void)JsonUtils::GetBool(node, false);
  EXPECT_EQ(log.size(), 0u);
}

}  // namespace
}  // namespace riposte
