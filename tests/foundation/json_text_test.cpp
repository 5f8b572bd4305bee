/*
 * Feeds short texts to Json::Parse and hand-built trees to ToString and Escape, and compares
 * kinds, values and written text. Several tests run the writer's output back through the reader,
 * so each side checks the other. JsonNode::LineComments and JsonNode::EscapeNonAscii are static
 * switches shared by all callers; a test that flips one sets it back before its next expectation,
 * and no test relies on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/json/json.h"

namespace riposte {
namespace {

using Ptr = JsonNode::Ptr;

TEST(JsonParse, Scalars) {
  // No text at all gives no node, whereas the blanks in the first row below give an empty String.
  EXPECT_EQ(Json::Parse(""), nullptr);

  struct Case {
    std::string text;
    JsonNodeKind kind;
    // Value() is made from the node and not copied from the source: -1.5e3 gives -1500 and TRUE
    // gives True.
    std::string value;
  };
  // Quotes decide the kind: 12 in quotes stays a String, while bare text is tried as a word or
  // number first. A word must match whole, so nul is a String.
  const Case cases[] = {
      {"   ", JsonNodeKind::String, ""},
      {"42", JsonNodeKind::Number, "42"},
      {"\"x\"", JsonNodeKind::String, "x"},
      {"\"12\"", JsonNodeKind::String, "12"},
      {"TRUE", JsonNodeKind::Bool, "True"},
      {"False", JsonNodeKind::Bool, "False"},
      {"NULL", JsonNodeKind::Null, "null"},
      {"nul", JsonNodeKind::String, "nul"},
      {"-1.5e3", JsonNodeKind::Number, "-1500"},
      {"\xEF\xBB\xBF"
       "7",
       JsonNodeKind::Number, "7"},
      {"\"\"", JsonNodeKind::String, ""},
      {"a b", JsonNodeKind::String, "ab"},
  };
  for (const Case& c : cases) {
    Ptr node = Json::Parse(c.text);
    ASSERT_TRUE(node) << c.text;
    EXPECT_EQ(node->Kind(), c.kind) << c.text;
    EXPECT_EQ(node->Value(), c.value) << c.text;
  }
}

TEST(JsonParse, ContainersAndTolerance) {
  Ptr obj = Json::Parse("{a:1}");
  ASSERT_TRUE(obj && obj->IsObject());
  EXPECT_EQ(obj->Get("a")->GetInt(), 1);

  Ptr nested = Json::Parse(R"({"name":"n","list":[1,"two",true,null,{"k":[]}],"o":{}})");
  EXPECT_EQ(nested->ToString(), R"({"name":"n","list":[1,"two",true,null,{"k":[]}],"o":{}})");

  // Unclosed: the innermost open container is the result, the pending token is dropped.
  Ptr open = Json::Parse(R"({"a":[1,2)");
  ASSERT_TRUE(open && open->IsArray());
  // The comma put 1 into the array. Neither a comma nor a closer followed 2, so it was still
  // pending when the text ended.
  EXPECT_EQ(open->ToString(), "[1]");

  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {R"({"a":1,"a":2})", R"({"a":2})"},             // the last duplicate wins
      {R"([1,,2,])", "[1,2]"},                        // empty entries vanish
      {R"({"a":})", "{}"},                            // a missing value
      {R"([1](2))", "[1]"},                           // text after the outermost container
      {R"([1][2])", "[2]"},                           // ... nests into it, and closes last
      {R"([1}  )", "[1]"},                            // closers need not match
      {R"(["a" b])", "[\"ab\"]"},                     // quoted and bare parts join
      {"[1, // note\n 2]", "[1,2]"},                  // line comments
      {R"(["a//b"])", R"(["a//b"])"},                 // not inside strings
      {"[\"a\nb\",\"t\tx\"]", "[\"ab\",\"t\\tx\"]"},  // line breaks vanish, tabs stay
      {"[x\\yz]", "[\"xz\"]"},                        // outside strings \ and the next go
      {R"(["\x\"\\\/"])", R"(["x\"\\/"])"},
      {R"(["\u0041\u00e9"])", "[\"A\xC3\xA9\"]"},
      {R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},  // a pair joins
      {R"(["\ud83d!"])", "[\"\xEF\xBF\xBD!\"]"},          // a lone half does not
      {R"(["a,b:c{d}"])", R"(["a,b:c{d}"])"},
      {"[\"\xEF\xBB\xBF"
       "a\"]",
       R"(["a"])"},  // U+FEFF vanishes inside strings too
  };
  for (const Case& c : cases) {
    Ptr node = Json::Parse(c.text);
    ASSERT_TRUE(node) << c.text;
    EXPECT_EQ(node->ToString(), c.written) << c.text;
  }

  // With comments on, the reader would drop //b] and be left with an unclosed "[a", which gives
  // []. Switched off, the slashes are ordinary characters. The switch goes back before the
  // expectation, so a mismatch can't carry over into other tests.
  JsonNode::LineComments = false;
  Ptr no_comments = Json::Parse("[a//b]");
  JsonNode::LineComments = true;
  EXPECT_EQ(no_comments->ToString(), R"(["a//b"])");
}

TEST(JsonParse, Failures) {
  for (std::string_view text :
       {"]", "[1]]", "\"", "{\"a\":\"b}", "1,2", "[\"\\u12\"]", "[\"\\u12G4\"]", "\"abc\\"}) {
    EXPECT_THROW(Json::Parse(text), JsonParseError) << text;
  }
  // A comma with nothing pending outside a container is no error.
  EXPECT_EQ(Json::Parse(",")->Kind(), JsonNodeKind::String);
}

TEST(JsonParse, NestingDepthLimit) {
  const int limit = JsonNode::kMaxDepth;
  // Exactly at the bound, which must still be read; the next check adds one more opener.
  std::string ok = std::string(limit, '[') + std::string(limit, ']');
  EXPECT_TRUE(Json::Parse(ok));
  EXPECT_THROW(Json::Parse(std::string(limit + 1, '[')), JsonParseError);
  // With a recursive call for each level, a depth like this could exhaust the stack. The bound
  // must stop the reading long before that.
  EXPECT_THROW(Json::Parse(std::string(200000, '{')), JsonParseError);
  // Siblings after a closed root nest into it; the depth is still counted.
  std::string chain;
  // Each pair nests into the one before it, so three pairs give [[[]]] and limit + 1 pairs end one
  // past the bound, though no more than one bracket is ever open in the text itself.
  for (int i = 0; i < limit + 1; ++i) chain += "[]";
  EXPECT_THROW(Json::Parse(chain), JsonParseError);
  std::string wide = "[";
  // The counterpart: 20000 siblings never go deeper than two, so closing a container must lower
  // the depth again. The last comma has nothing pending and adds no element.
  for (int i = 0; i < 20000; ++i) wide += "[],";
  wide += "]";
  EXPECT_EQ(Json::Parse(wide)->Count(), 20000);
}

TEST(JsonWrite, Numbers) {
  struct Case {
    double value;
    const char* text;
  };
  // Numbers are written with at most 15 significant digits, so 1.23456789012345678E+17 ends in
  // 346. The rows at 0.0001 and 0.00001 lie on either side of the change to an exponent, which has
  // at least two digits.
  const Case cases[] = {
      {0.1, "0.1"},
      {1e15, "1E+15"},
      {0.00001, "1E-05"},
      {0.0001, "0.0001"},
      {1.23456789012345678E+17, "1.23456789012346E+17"},
      {5.0, "5"},
      {-0.5, "-0.5"},
      {1.0 / 3.0, "0.333333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonNode::FromDouble(c.value)->ToString(), c.text) << c.value;
  }
  // Written NaN keeps the text valid JSON.
  auto arr = JsonArray::New();
  arr->Add(JsonNode::FromDouble(std::nan("")));
  // The kind changes on the way: a NaN Number comes back as Null.
  EXPECT_EQ(Json::Parse(arr->ToString())->GetAt(0)->Kind(), JsonNodeKind::Null);
}

TEST(JsonWrite, CompactAndIndentedRoundTrip) {
  auto arr = JsonArray::New();
  arr->Add(JsonNode::FromInt(1));
  arr->Add(JsonNode::FromString("two"));
  arr->Add(JsonNode::FromBool(true));
  arr->Add(JsonNull::Obtain());
  EXPECT_EQ(arr->ToString(), R"([1,"two",true,null])");
  // Both layouts must read back to the same four kinds in the same order.
  for (const std::string& text : {arr->ToString(), arr->ToString(2)}) {
    Ptr back = Json::Parse(text);
    ASSERT_EQ(back->Count(), 4);
    EXPECT_TRUE(back->GetAt(0)->IsNumber());
    EXPECT_TRUE(back->GetAt(1)->IsString());
    EXPECT_TRUE(back->GetAt(2)->IsBool());
    EXPECT_TRUE(back->GetAt(3)->IsNull());
  }
  EXPECT_EQ(arr->ToString(2), "[\n  1,\n  \"two\",\n  true,\n  null\n]");

  auto obj = JsonObject::New();
  obj->Set("a", JsonNode::FromInt(1));
  auto inner = JsonArray::New();
  inner->Add(JsonNode::FromInt(2));
  inner->Add(JsonNode::FromInt(3));
  // The flag holds for this array alone: it stays on one line inside an indented object, while the
  // empty array under "c" still breaks its line.
  inner->SetCompact(true);
  obj->Set("b", inner);
  obj->Set("c", JsonArray::New());
  EXPECT_EQ(obj->ToString(2), "{\n  \"a\" : 1,\n  \"b\" : [2,3],\n  \"c\" : [\n  ]\n}");
  // Indentation is blank space outside strings, which the reader drops, so both layouts lead to
  // the same compact text.
  EXPECT_EQ(Json::Parse(obj->ToString(2))->ToString(), obj->ToString());
  // A missing member comes back as a node that can be called and writes as null, not as a null
  // pointer.
  EXPECT_EQ(JsonObject::New()->Get("m")->ToString(), "null");
}

TEST(JsonWrite, Escaping) {
  EXPECT_EQ(JsonNode::Escape("a\tb\"c\xC3\xA9"), "a\\tb\\\"c\xC3\xA9");
  EXPECT_EQ(JsonNode::Escape("\b\f\n\r\\/\x7F"), "\\b\\f\\n\\r\\\\/\x7F");
  EXPECT_EQ(JsonNode::Escape(std::string("\x01\x1F", 2)), "\\u0001\\u001F");
  JsonNode::EscapeNonAscii = true;
  // The second character, U+1F600, lies above U+FFFF and needs two halves: less 0x10000 it is
  // 0xF600, whose upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
  std::string escaped = JsonNode::Escape("\xC3\xA9\xF0\x9F\x98\x80");
  std::string damaged = JsonNode::Escape("\xED\xA0\x80");
  JsonNode::EscapeNonAscii = false;
  EXPECT_EQ(escaped, "\\u00E9\\uD83D\\uDE00");
  EXPECT_EQ(damaged, "\\uFFFD");
  // The reader joins the halves again and returns the original UTF-8.
  EXPECT_EQ(Json::Parse("\"" + escaped + "\"")->Value(), "\xC3\xA9\xF0\x9F\x98\x80");

  auto obj = JsonObject::New();
  // Keys are escaped like values, so a quotation mark in one can't end it early.
  obj->Set("k\"ey", JsonNode::FromString("line\nbreak"));
  EXPECT_EQ(obj->ToString(), R"({"k\"ey":"line\nbreak"})");
  EXPECT_EQ(Json::Parse(obj->ToString())->Get("k\"ey")->Value(), "line\nbreak");
}

TEST(JsonWrite, DamagedUtf8BecomesReplacementCharacter) {
  // Non-ASCII escaping off: well-formed sequences stay as they are, anything else is U+FFFD.
  const struct {
    // A damaged sequence becomes one U+FFFD as a whole, not one for each byte: the four bytes F5
    // 82 82 82 give a single character.
    std::string in, out;
  } cases[] = {
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},                // a stray byte
      {"a\xC3", "a\xEF\xBF\xBD"},                       // cut short at the end
      {"\xC3(", "\xEF\xBF\xBD("},                       // a lead byte without its tail
      {"\xED\xA0\x80", "\xEF\xBF\xBD"},                 // an encoded surrogate
      {"\xC0\x80", "\xEF\xBF\xBD"},                     // an overlong form
      {"\xF5\x82\x82\x82", "\xEF\xBF\xBD"},             // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonNode::Escape(c.in), c.out);
    const std::string text = JsonNode::FromString(c.in)->ToString();
    EXPECT_EQ(text, "\"" + c.out + "\"");
    // Reading returns the repaired text; the damaged bytes don't come back.
    EXPECT_EQ(Json::Parse("[" + text + "]")->GetAt(0)->Value(), c.out);
  }
}

TEST(JsonWrite, DepthLimit) {
  Ptr root = JsonArray::New();
  Ptr at = root;
  // Building past the bound is allowed, since Add doesn't refuse it here. With the root, the chain
  // is kMaxDepth + 6 arrays deep.
  for (int i = 0; i < JsonNode::kMaxDepth + 5; ++i) {
    Ptr next = JsonArray::New();
    at->Add(next);
    at = next;
  }
  // The writer enforces the bound itself, with JsonError, because a built tree never passed the
  // reader's check.
  EXPECT_THROW(root->ToString(), JsonError);
}

}  // namespace
}  // namespace riposte
