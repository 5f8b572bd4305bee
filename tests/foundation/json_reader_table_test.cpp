// The reader's results pinned on texts that take each of its paths: escapes and surrogate
// halves, keys and values built from pieces, duplicate keys on either side of the member index,
// text after the outermost container, numbers at the edges of a double, and nesting at and past
// the bound. Rewrites of the reader must give the same trees and the same errors.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "foundation/json/json.h"

namespace riposte {
namespace {

using Ptr = JsonNode::Ptr;

// Compares unequal to any real kind, so a single comparison of optionals tells an error from a
// tree.
constexpr std::optional<JsonNodeKind> kFails = std::nullopt;

struct TextCase {
  const char* text;
  std::optional<JsonNodeKind> kind;  // kFails: the error text instead of the written tree
  const char* result;
};

// Folds both endings of a reading into one string, the written tree or the error text, with kind
// telling them apart. Another exception type passes through and fails the test. The node is used
// without a null check, so a row may not hold the empty text, for which Parse gives nullptr.
std::string Outcome(std::string_view text, std::optional<JsonNodeKind>& kind) {
  try {
    Ptr node = Json::Parse(text);
    kind = node->Kind();
    return node->ToString();
  } catch (const JsonParseError& e) {
    kind = kFails;
    return e.what();
  }
}

// Most rows follow from two habits of the reader: text gathers as a pending token until a comma,
// colon or closer settles it, and text after the outermost container still belongs to it. So "[1]
// 2," gives [1,2], because the comma settles 2 into the closed array, while in {"a":"b":"c"} the
// second colon turns "b" into the key and "a" is lost.
TEST(JsonReaderTable, TreesAndErrors) {
  // Bytes are written as split literals because a hex escape takes every hex digit that follows:
  // "\xBF" directly before a 2 would read as one escape, \xBF2. Keep the pieces apart when adding
  // rows.
  const TextCase cases[] = {
      {"{\"a\":\"\\u00e9\\n\\t\\\"\\\\\\/\\b\\f\\r\"}", JsonNodeKind::Object, "{\"a\":\"\xC3""\xA9""\\n\\t\\\"\\\\/\\b\\f\\r\"}"},
      {"[\"\\uD83D\\uDE00\",\"\\uDE00\",\"\\uD83D\",\"\\uD83D\\uD83D\\uDE00\",\"\\uD83Dx\",\"\\u0000\",\"\\uDBFF\\uDFFF\"]", JsonNodeKind::Array, "[\"\xF0""\x9F""\x98""\x80""\",\"\xEF""\xBF""\xBD""\",\"\xEF""\xBF""\xBD""\",\"\xEF""\xBF""\xBD""\xF0""\x9F""\x98""\x80""\",\"\xEF""\xBF""\xBD""x\",\"\\u0000\",\"\xF4""\x8F""\xBF""\xBF""\"]"},
      {"[\"\\u00\"]", kFails, "JSON parse: bad \\u escape"},
      {"[\"\\uZZZZ\"]", kFails, "JSON parse: bad \\u escape"},
      {"\"\\u12", kFails, "JSON parse: bad \\u escape"},
      {"\"\\", kFails, "JSON parse: quotation marks seem to be messed up"},
      {"{\"a\":1,\"b\":2,\"a\":3}", JsonNodeKind::Object, "{\"a\":3,\"b\":2}"},
      {"{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":3,\"k4\":4,\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8,\"k9\":9,\"k10\":10,\"k11\":11,\"k12\":12,\"k13\":13,\"k3\":\"again\",\"k13\":[]}", JsonNodeKind::Object, "{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":\"again\",\"k4\":4,\"k5\":5,\"k6\":6,\"k7\":7,\"k8\":8,\"k9\":9,\"k10\":10,\"k11\":11,\"k12\":12,\"k13\":[]}"},
      {"{\"a\":1}x", JsonNodeKind::Object, "{\"a\":1}"},
      {"{\"a\":1}]", kFails, "JSON parse: too many closing brackets"},
      {"[1] 2,", JsonNodeKind::Array, "[1,2]"},
      {"{\"a\":1} {\"b\":2}", JsonNodeKind::Object, "{\"b\":2}"},
      {"\"s\" t", JsonNodeKind::String, "\"st\""},
      {"12 34", JsonNodeKind::Number, "1234"},
      {"[1,2]3]", kFails, "JSON parse: too many closing brackets"},
      {"{\"a\\\"b\":1, \"x\" \"y\":2, \"\\u0041\":3}", JsonNodeKind::Object, "{\"a\\\"b\":1,\"xy\":2,\"A\":3}"},
      {"{key: value, flag: TRUE, n: NuLL, f: fAlSe}", JsonNodeKind::Object, "{\"key\":\"value\",\"flag\":true,\"n\":null,\"f\":false}"},
      {"{\"\":1}", JsonNodeKind::Object, "{\"\":1}"},
      {"{:1}", JsonNodeKind::Object, "{\"\":1}"},
      {"{\"a\"}", JsonNodeKind::Object, "{\"\":\"a\"}"},
      {"[a:1]", JsonNodeKind::Array, "[1]"},
      {"[1]\\", JsonNodeKind::Array, "[1]"},
      {"{\"a\":\"b\":\"c\"}", JsonNodeKind::Object, "{\"b\":\"c\"}"},
      {"[\"\xFF""\", \"\xC3""\xA9""\", \"\xE2""\x82""\"]", JsonNodeKind::Array, "[\"\xEF""\xBF""\xBD""\",\"\xC3""\xA9""\",\"\xEF""\xBF""\xBD""\xEF""\xBF""\xBD""\"]"},
      {"[1,\r\n2]", JsonNodeKind::Array, "[1,2]"},
      {"[1]//x", JsonNodeKind::Array, "[1]"},
      {"[a/b, /]", JsonNodeKind::Array, "[\"a/b\",\"/\"]"},
      {"[1 2, 3  4]", JsonNodeKind::Array, "[12,34]"},
      {"[true false]", JsonNodeKind::Array, "[\"truefalse\"]"},
      {"[nulls]", JsonNodeKind::Array, "[\"nulls\"]"},
      {"[\"a\" \"b\"]", JsonNodeKind::Array, "[\"ab\"]"},
      {"[\t-1 ]", JsonNodeKind::Array, "[-1]"},
      {"{\"a\":{\"b\":{\"c\":[]}}", JsonNodeKind::Object, "{\"a\":{\"b\":{\"c\":[]}}}"},
      {"[[[1", JsonNodeKind::Array, "[]"},
      {"{\"a\":[", JsonNodeKind::Array, "[]"},
      {"}", kFails, "JSON parse: too many closing brackets"},
      {"{\"a\":1}}", kFails, "JSON parse: too many closing brackets"},
      {"\"x\"y\"", kFails, "JSON parse: quotation marks seem to be messed up"},
      {"[\"\"]", JsonNodeKind::Array, "[\"\"]"},
      {"[\"\",\"\"]", JsonNodeKind::Array, "[\"\",\"\"]"},
      {"[,]", JsonNodeKind::Array, "[]"},
      {"{,}", JsonNodeKind::Object, "{}"},
      {"{\"a\":1,}", JsonNodeKind::Object, "{\"a\":1}"},
      {"[1,[2,[3]],4]", JsonNodeKind::Array, "[1,[2,[3]],4]"},
      {"{\"o\":{\"p\":1},\"q\":2}", JsonNodeKind::Object, "{\"o\":{\"p\":1},\"q\":2}"},
      {"[{}]", JsonNodeKind::Array, "[{}]"},
      {"{\"x\":[1,2,3],\"x\":{}}", JsonNodeKind::Object, "{\"x\":{}}"},
      {"  ", JsonNodeKind::String, "\"\""},
      {"\xEF""\xBB""\xBF""{\"a\":1}", JsonNodeKind::Object, "{\"a\":1}"},
      {"[1\xEF""\xBB""\xBF""2]", JsonNodeKind::Array, "[12]"},
      {"[\"a\xEF""\xBB""\xBF""\\u0042\"]", JsonNodeKind::Array, "[\"aB\"]"},
      {"{\"k\\ud83d\":1}", JsonNodeKind::Object, "{\"k\xEF""\xBF""\xBD""\":1}"},
      {"[1e400]", JsonNodeKind::Array, "[\"1e400\"]"},
      {"[-]", JsonNodeKind::Array, "[\"-\"]"},
      {"[.]", JsonNodeKind::Array, "[\".\"]"},
      {"[1.5.5]", JsonNodeKind::Array, "[\"1.5.5\"]"},
      {"[\"\\q\\ud83d\\ude00x\"]", JsonNodeKind::Array, "[\"q\xF0""\x9F""\x98""\x80""x\"]"},
      {"{\"a\" : 1 , \"b\" : [ true , null ] }", JsonNodeKind::Object, "{\"a\":1,\"b\":[true,null]}"},
      {"[\\\"a\"]", kFails, "JSON parse: quotation marks seem to be messed up"},
      {"[\"x\"\\y]", JsonNodeKind::Array, "[\"x\"]"},
      {"abc,", kFails, "JSON parse: a list of values outside a container"},
      {"[1]]", kFails, "JSON parse: too many closing brackets"},
  };
  // The checks in the loop don't stop it, so one run shows every row that differs, each with its
  // source text.
  for (const TextCase& c : cases) {
    std::optional<JsonNodeKind> kind;
    const std::string result = Outcome(c.text, kind);
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(result, c.result) << c.text;
  }
}

// Pins rounding, range and spelling. 9007199254740993 is 2^53 + 1, halfway between two doubles,
// and goes to the even one, 2^53. Too large and too small differ: 1e309 stays a string, while
// 1e-400 is a number equal to zero.
TEST(JsonReaderTable, NumbersToTheBit) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* text;
    JsonNodeKind kind;  // a text the number reading refuses stays a string
    double value;       // GetDouble of the element
  };
  // Expected values are hex floats, which state the bits directly and don't lean on a decimal
  // conversion like the one being tested. The string rows expect 0 because GetDouble gives 0 for
  // these texts.
  const Case cases[] = {
      {"0", JsonNodeKind::Number, 0x0p+0},
      {"-0", JsonNodeKind::Number, 0x0p+0},
      {"-0.0", JsonNodeKind::Number, -0x0p+0},
      {"1e308", JsonNodeKind::Number, 0x1.1ccf385ebc8ap+1023},
      {"1e309", JsonNodeKind::String, 0x0p+0},
      {"-1e309", JsonNodeKind::String, 0x0p+0},
      {"1e-400", JsonNodeKind::Number, 0x0p+0},
      {"123456789012345678901234567890", JsonNodeKind::Number, 0x1.8ee90ff6c373ep+96},
      {"0.1", JsonNodeKind::Number, 0x1.999999999999ap-4},
      {"1.7976931348623157e308", JsonNodeKind::Number, 0x1.fffffffffffffp+1023},
      {"4.9e-324", JsonNodeKind::Number, 0x0.0000000000001p-1022},
      {"2.2250738585072014e-308", JsonNodeKind::Number, 0x1p-1022},
      {"9007199254740993", JsonNodeKind::Number, 0x1p+53},
      {"1.", JsonNodeKind::Number, 0x1p+0},
      {".5", JsonNodeKind::Number, 0x1p-1},
      {"+1", JsonNodeKind::Number, 0x1p+0},
      {"0x10", JsonNodeKind::String, 0x0p+0},
      {"1e", JsonNodeKind::String, 0x0p+0},
      {"--1", JsonNodeKind::String, 0x0p+0},
      {"1_000", JsonNodeKind::String, 0x0p+0},
      {"Infinity", JsonNodeKind::Number, kInf},
      {"-Infinity", JsonNodeKind::Number, -kInf},
      {"NaN", JsonNodeKind::Number, kNaN},
      {"nan", JsonNodeKind::String, 0x0p+0},
      {" 12 ", JsonNodeKind::Number, 0x1.8p+3},
      {"1E5", JsonNodeKind::Number, 0x1.86ap+16},
      {"1e+2", JsonNodeKind::Number, 0x1.9p+6},
      {"-1.5E-3", JsonNodeKind::Number, -0x1.89374bc6a7efap-10},
      {"00012", JsonNodeKind::Number, 0x1.8p+3},
      {"1.000000000000000000001", JsonNodeKind::Number, 0x1p+0},
      {"3.14159265358979323846", JsonNodeKind::Number, 0x1.921fb54442d18p+1},
      {"0.30000000000000004", JsonNodeKind::Number, 0x1.3333333333334p-2},
      {"18446744073709551616", JsonNodeKind::Number, 0x1p+64},
      {"-9223372036854775808", JsonNodeKind::Number, -0x1p+63},
  };
  for (const Case& c : cases) {
    // The brackets make the text an array element, settled by the closer. The array is a temporary
    // that goes at the end of this statement; the copied Ptr keeps the element.
    Ptr element = Json::Parse(std::string("[") + c.text + "]")->GetAt(0);
    // Stops the test on a wrong kind, since the number compared below would then say little.
    ASSERT_EQ(element->Kind(), c.kind) << c.text;
    const double value = element->GetDouble();
    // NaN equals nothing, itself included, and its bits may vary in sign and payload, so here it
    // is enough that the value is some NaN.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(value)) << c.text;
    } else {
      // Bits rather than ==, because == takes 0.0 and -0.0 as equal, and the table tells them
      // apart: "-0" reads as plus zero and "-0.0" as minus zero.
      EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(c.value)) << c.text;
    }
  }
}

// Objects and arrays mixed, at the bound and one past it, closed and left open.
TEST(JsonReaderTable, NestingAtAndPastTheBound) {
  // Taken from the class, so the test follows a changed bound. It must stay even, though: the
  // innermost level has index limit - 1, and the unclosed case below expects an array there, which
  // is what odd indexes open.
  const int limit = JsonNode::kMaxDepth;
  // Even levels open an object under the key k, odd levels an array. nested(3, true) gives
  // {"k":[{"k":1}]}.
  auto nested = [](int depth, bool closed) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"k\":";
    text += "1";
    if (closed) {
      // Runs from depth - 1 down to 0, so closers come in the reverse order of the openers, and
      // the same parity test picks the matching one.
      for (int i = depth; i-- > 0;) text += i % 2 ? "]" : "}";
    }
    return text;
  };
  const std::string at_bound = nested(limit, true);
  Ptr node = Json::Parse(at_bound);
  ASSERT_TRUE(node && node->IsObject());
  // The input has no blanks and no number the writer would spell differently, so it must come back
  // unchanged. This also shows that the writer accepts a tree exactly at the bound.
  EXPECT_EQ(node->ToString(), at_bound);

  // Left open, the innermost container is the result; the pending 1 never went in.
  Ptr open = Json::Parse(nested(limit, false));
  ASSERT_TRUE(open && open->IsArray());
  EXPECT_EQ(open->Count(), 0);

  // The same error is wanted with and without closers, so the depth check may not wait for a
  // container to close.
  for (bool closed : {true, false}) {
    try {
      Json::Parse(nested(limit + 1, closed));
      ADD_FAILURE() << "one past the bound was read";
    } catch (const JsonParseError& e) {
      EXPECT_STREQ(e.what(), "JSON parse: nesting too deep");
    }
  }
}

// A read tree is an ordinary tree: parts of it outlive the root, move into other trees, and
// change with the containers' own rules.
TEST(JsonReaderTable, ReadTreesBehaveAsBuiltOnes) {
  // Handles to two depths of one tree, declared outside the block so that they outlive the root.
  Ptr rows;
  Ptr first_name;
  {
    Ptr root = Json::Parse(R"({"rows":[{"name":"a long enough name to leave small storage"},2]})");
    rows = root->Get("rows");
    first_name = rows->GetAt(0)->Get("name");
  }
  EXPECT_EQ(rows->ToString(), R"([{"name":"a long enough name to leave small storage"},2])");
  EXPECT_EQ(first_name->Value(), "a long enough name to leave small storage");

  // Moved into another read tree, then the tree it came from and the moved node's old parent go.
  Ptr other = Json::Parse(R"({"keep":true})");
  // Add comes before the reset because rows is the test's only way to this object; first_name
  // reaches just the string inside it.
  other->Add("moved", rows->GetAt(0));
  rows.reset();
  EXPECT_EQ(other->ToString(), R"({"keep":true,"moved":{"name":"a long enough name to leave small storage"}})");

  // Twenty members: lookups go through the index, duplicates replace in place, removal reindexes.
  std::string text = "{";
  // The first round leaves out the comma, giving {"m0":0,"m1":1 and so on.
  for (int i = 0; i < 20; ++i) text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
  // A second m7 of another kind. It takes the place of the number 7, so the count below is 20 and
  // not 21.
  text += ",\"m7\":\"seven\"}";
  Ptr wide = Json::Parse(text);
  ASSERT_EQ(wide->Count(), 20);
  EXPECT_EQ(wide->Get("m7")->Value(), "seven");
  EXPECT_EQ(wide->Get("m19")->GetInt(), 19);
  // Members behind m3 move up by one, so m4 goes from position 3 + 1 to 3. An index left with the
  // old positions would answer m4 with the member now at 4, which is m5 with the value 5.
  EXPECT_TRUE(wide->Remove("m3"));
  EXPECT_FALSE(wide->HasKey("m3"));
  EXPECT_EQ(wide->Get("m4")->GetInt(), 4);
  EXPECT_EQ(static_cast<JsonObject&>(*wide).KeyAt(3), "m4");
  // Setting an existing key keeps its position, which is why the new value is looked up by index
  // 0.
  wide->Set("m0", JsonNode::FromString("zero"));
  EXPECT_EQ(wide->GetAt(0)->Value(), "zero");

  // Containment of itself is refused, enumeration is checked, scalars take new values.
  Ptr read = Json::Parse(R"({"a":[1,"s",true]})");
  // A node holding itself through a shared pointer would never be freed. Both refusals must also
  // leave the tree as it was: the text at the end of the test has no "self" and no nested "a".
  EXPECT_THROW(read->Add("self", read), JsonError);
  EXPECT_THROW(read->Get("a")->Add(read->Get("a")), JsonError);
  JsonEnumerator e = read->GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  // Adding a member while e is under way makes its next step throw, even though the first step had
  // succeeded.
  read->Add("b", JsonNode::FromInt(1));
  EXPECT_THROW(e.MoveNext(), JsonError);
  // The setters use the positions from before RemoveAt(0), so they must come first: [1,"s",true]
  // becomes [2.5,"t",false] and then ["t",false].
  read->Get("a")->GetAt(0)->SetDouble(2.5);
  read->Get("a")->GetAt(1)->SetValue("t");
  read->Get("a")->GetAt(2)->SetBool(false);
  read->Get("a")->RemoveAt(0);
  EXPECT_EQ(read->ToString(), R"({"a":["t",false],"b":1})");
}

// Read nodes own nothing of their reading but their storage: a read array rebuilt from its own
// children and put back into the tree it came from (as a journal trims its entries) makes no
// cycle, and every node goes with the last tree that holds it.
TEST(JsonReaderTable, ReadNodesGoWithTheirLastHolder) {
  // Weak pointers watch the nodes without holding them, so expired() tells whether the last owner
  // has gone.
  std::weak_ptr<JsonNode> root_seen, entry_seen, kept_seen;
  // Declared outside the block, as the one handle meant to outlive the tree.
  Ptr kept;
  {
    Ptr root = Json::Parse(R"({"entries":[{"kind":"start"},{"kind":"fight"}],"n":1})");
    root_seen = root;
    // Holds the old array through the Set below, which takes it out of the root.
    Ptr entries = root->Get("entries");
    entry_seen = entries->GetAt(0);
    Ptr next = JsonArray::New();
    for (const Ptr& child : entries->Children()) next->Add(child);
    next->Add(Json::Parse(R"({"kind":"end"})"));
    // The key exists, so the new array takes over its position and "entries" is still written
    // before "n".
    root->Set("entries", next);
    // The member n is a sibling of the array and not one of its ancestors, so adding it closes no
    // cycle. The 1 then shows up in both places.
    root->Get("entries")->Add(root->Get("n"));
    EXPECT_EQ(root->ToString(),
              R"({"entries":[{"kind":"start"},{"kind":"fight"},{"kind":"end"},1],"n":1})");
    kept = root->Get("entries")->GetAt(1);
    kept_seen = kept;
  }
  // At this point kept still holds the second entry. If a node owned its parent or its neighbours,
  // the root or the first entry would still be alive through it.
  EXPECT_TRUE(root_seen.expired());
  EXPECT_TRUE(entry_seen.expired());
  ASSERT_FALSE(kept_seen.expired());
  EXPECT_EQ(kept->ToString(), R"({"kind":"fight"})");
  // Drops the last owner, so the entry must go at once; no other part of the reading may still
  // hold it.
  kept.reset();
  EXPECT_TRUE(kept_seen.expired());
}

}  // namespace
}  // namespace riposte
