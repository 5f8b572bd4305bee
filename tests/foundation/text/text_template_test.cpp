/*
 * Checks a text template engine that fills in variables, runs nested calls and evaluates what
 * remains as an expression. Most rendering tests go through a fixture whose host answers variables
 * from a table and records the arguments of calls. Parsed templates sit in a cache shared by the
 * process, so the fixture empties it around each test and the hit and miss counts start at zero.
 * Later tests call the arithmetic, string, comparison and parenthesis-call operations directly,
 * without rendering a template.
 */
#include "foundation/text/text_template.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "foundation/foundation_hosts.h"
#include "foundation/text/bracket_depth.h"
#include "foundation/text/expression_engine.h"
#include "platform/engine/number_format.h"

namespace riposte {
namespace {

// Answers variables from a table and a few calls through the template operations.
class TextTemplateTestHost : public TemplateHost {
 public:
  // Keys carry the leading underscore, as in "_a".
  std::map<std::string, std::string> variables;
  std::vector<std::vector<std::string>> call_args;  // the args of every non-root call
  // Runs before the lookup, so a test can change shared state while a render is under way.
  std::function<void(std::string_view)> on_variable;
  // Runs before the arguments are read, so a nested render started here would show up as damaged
  // arguments of the outer call.
  std::function<void()> before_call;

  void OnCall(TemplateResolveArgs& a) override {
    TemplateCall& call = *a.call;
    // The root of a template is passed to the host as a call too. Returning here leaves its value
    // alone and keeps it out of call_args.
    if (call.name == TextTemplate::kRootName) return;
    if (before_call) before_call();
    std::vector<std::string> args;
    for (const TemplatePart& p : call.args) args.push_back(p.text);
    call_args.push_back(args);
    if (call.name == "add") {
      // Operation 1 is the sum, see the arithmetic table below.
      TextTemplate::ApplyMathOp(this, call, a.value, 1);
    } else if (call.name == "args") {
      // The bar shows where the engine split the arguments, which a comma would hide. Calls with
      // other names are recorded but keep the value they came with.
      std::string joined;
      for (size_t i = 0; i < args.size(); ++i) joined += (i ? "|" : "") + args[i];
      a.value.text = joined;
    }
  }
  void OnVariable(TemplateResolveArgs& a) override {
    if (on_variable) on_variable(a.variable);
    const auto found = variables.find(std::string(a.variable));
    // An unknown variable keeps the value it came with.
    if (found != variables.end()) a.value.text = found->second;
  }
};

class TextTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { TextTemplate::ClearCache(); }
  void TearDown() override { TextTemplate::ClearCache(); }

  // Renders in the lenient mode, where a failure gives back the source instead of an exception.
  TextBuilder Format(const std::string& source) {
    TextBuilder result;
    TextTemplate::Format(host_, source, result);
    return result;
  }

  TextTemplateTestHost host_;
};

using Kinds = std::vector<std::pair<TemplatePartKind, std::string>>;

// Reduces the parsed parts to kind and text, in the order of Parts(), so that a whole parse
// compares as one list.
Kinds PartsOf(const char* source) {
  TextTemplate t;
  t.Parse(source);
  Kinds out;
  for (const TemplatePart* p : t.Parts()) out.emplace_back(p->kind, p->text);
  return out;
}

TEST(TextTemplateParseTest, SplitsIntoParts) {
  using K = TemplatePartKind;
  // An underscore starts a variable only at the beginning of a part, so "abc_d" is plain. In the
  // same way a minus after an operand separates, while one at the start or after a separator
  // belongs to the number.
  EXPECT_EQ(PartsOf("abc_d"), (Kinds{{K::Plain, "abc_d"}}));
  EXPECT_EQ(PartsOf("_d"), (Kinds{{K::Variable, "_d"}}));
  EXPECT_EQ(PartsOf("_a+1"), (Kinds{{K::Variable, "_a"}, {K::Separator, "+"}, {K::Plain, "1"}}));
  EXPECT_EQ(PartsOf("7-5"), (Kinds{{K::Plain, "7"}, {K::Separator, "-"}, {K::Plain, "5"}}));
  EXPECT_EQ(PartsOf("1,-5"), (Kinds{{K::Plain, "1"}, {K::Separator, ","}, {K::Plain, "-5"}}));
  EXPECT_EQ(PartsOf("-5"), (Kinds{{K::Plain, "-5"}}));
  // The call itself, with its suffix, is no part in this list: its argument "1" comes first, then
  // what the root has left.
  EXPECT_EQ(PartsOf("?f[1].name+2"),
            (Kinds{{K::Plain, "1"}, {K::Separator, "+"}, {K::Plain, "2"}}));

  TextTemplate t;
  // The outer call is listed before the one nested in its argument, and its argument text keeps
  // the nested source unexpanded. The root holds the whole source and is not counted among the
  // calls.
  t.Parse("x ?f[?g[1],2].size");
  ASSERT_EQ(t.Calls().size(), 2u);
  EXPECT_EQ(t.Calls()[0]->name, "f");
  EXPECT_EQ(t.Calls()[0]->argumentText, "?g[1],2");
  EXPECT_EQ(t.Calls()[0]->suffix, "size");
  EXPECT_EQ(t.Calls()[1]->name, "g");
  EXPECT_NE(t.Calls()[0]->key, t.Calls()[1]->key);
  EXPECT_EQ(t.Root().name, TextTemplate::kRootName);
  EXPECT_EQ(t.Root().argumentText, "x ?f[?g[1],2].size");
}

TEST(TextTemplateParseTest, CollapseWhitespace) {
  EXPECT_EQ(TextTemplate::CollapseWhitespace("  a \t\n b  "), "a b");
  EXPECT_EQ(TextTemplate::CollapseWhitespace(std::nullopt), "");
  // The run shrinks to one ideographic space; it is not turned into an ASCII one.
  EXPECT_EQ(TextTemplate::CollapseWhitespace("a\u3000\u3000b"), "a\u3000b");
}

TEST(TextTemplateParseTest, Evaluate) {
  // Pieces between top-level commas are evaluated one by one and joined again: 1+1 and 2*3 give
  // "2,6".
  EXPECT_EQ(TextTemplate::Evaluate("1+1,2*3"), "2,6");
  EXPECT_EQ(TextTemplate::Evaluate("word"), "word");
  EXPECT_EQ(TextTemplate::Evaluate(""), "");
  // The parentheses keep their comma from splitting the list, and the expression engine then
  // yields the first value, 1.
  EXPECT_EQ(TextTemplate::Evaluate("a,(1,2)"), "a,1");
  EXPECT_THROW(TextTemplate::Evaluate("1.2.3"), ExpressionError);
}

TEST(TextTemplateParseTest, NamedValuesAndResolvers) {
  TextTemplate t;
  // The name is given without the underscore that the template text uses.
  t.AddNamedValue("a", "2");
  t.Parse("_a+1");
  EXPECT_EQ(t.Render(false).text, "3");

  std::vector<std::string> asked;
  TextTemplate u;
  // For "_$x" the named value is not used. The resolver is asked instead, with the full name
  // including the underscore.
  u.AddNamedValue("$x", "never");
  u.SetVariableResolver([&](TemplateResolveArgs& a) {
    asked.emplace_back(a.variable);
    a.value.text = "5";
  });
  u.Parse("_$x*2");
  EXPECT_EQ(u.Render(false).text, "10");
  EXPECT_EQ(asked, std::vector<std::string>{"_$x"});
}

TEST(TextTemplateParseTest, EachValueGoesWhereItsPartStands) {
  // A variable whose name begins another's, and a value that holds another part's text.
  TextTemplate t;
  t.SetVariableResolver([](TemplateResolveArgs& a) {
    a.value.text = a.variable == "_n" ? "_nb" : a.variable == "_nb" ? "3" : "?";
  });
  t.Parse("_n,_nb,_n");
  // Replacing by text search would fail twice here: "_n" also matches the start of "_nb", and the
  // inserted "_nb" would be replaced again by 3.
  EXPECT_EQ(t.Render(false).text, "_nb,3,_nb");
  TextTemplate u;
  u.SetVariableResolver([](TemplateResolveArgs& a) { a.value.text = a.variable == "_n" ? "2" : "5"; });
  u.Parse("_n*_nb");
  EXPECT_EQ(u.Render(false).text, "10");
}

TEST_F(TextTemplateTest, FormatCarriesNumbers) {
  host_.variables["_a"] = "2";
  TextBuilder r = Format("_a+1");
  // A purely numeric result travels in number with an empty text, and ToString() turns it into
  // text when needed.
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.number, 3);
  EXPECT_EQ(r.ToString(), "3");

  r = Format("?add[1,_a]");
  EXPECT_EQ(r.number, 3);
  ASSERT_EQ(host_.call_args.size(), 1u);
  // The variable is already filled in when the host sees the call.
  EXPECT_EQ(host_.call_args[0], (std::vector<std::string>{"1", "2"}));

  r = Format("Gold: ?add[10,5]");
  // Next to other text the call's number is written into the text, and number stays 0.
  EXPECT_EQ(r.text, "Gold: 15");
  EXPECT_EQ(r.number, 0);

  // A list result keeps its text; it is never read as 26.
  r = Format("a,b");
  EXPECT_EQ(r.text, "a,b");
  EXPECT_EQ(r.number, 0);
  EXPECT_EQ(TextBuilder(12.0f).ToString(), "12");
}

TEST_F(TextTemplateTest, CallArguments) {
  // An argument is evaluated before the host sees it: (2+3) arrives as 5, and (1,2) is one
  // argument that yields 1. The empty argument in "a,,b" is dropped.
  Format("?f[1,(2+3)]");
  Format("?f[(1,2)]");
  Format("?f[a,,b]");
  ASSERT_EQ(host_.call_args.size(), 3u);
  EXPECT_EQ(host_.call_args[0], (std::vector<std::string>{"1", "5"}));
  EXPECT_EQ(host_.call_args[1], (std::vector<std::string>{"1"}));
  EXPECT_EQ(host_.call_args[2], (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextTemplateTest, EscapesAndRawText) {
  // The escaped comma stays inside its argument, so the call gets two arguments, "a,b" and "c".
  EXPECT_EQ(Format("?args[a@,b,c]").text, "a,b|c");
  // An at sign before an ordinary letter disappears from the output.
  EXPECT_EQ(Format("1+@abc").text, "1+abc");

  TextTemplate::ClearCache();
  TextBuilder r("old", 7.0f);
  // A leading at sign marks raw text: the at signs are taken out, the number stays 7, and the
  // cache is not consulted.
  TextTemplate::Format(host_, "@raw @text@", r);
  EXPECT_EQ(r.text, "raw text");
  EXPECT_EQ(r.number, 7);
  EXPECT_EQ(TextTemplate::CacheMisses() + TextTemplate::CacheHits(), 0);

  // An empty or missing source leaves the earlier result in place.
  TextTemplate::Format(host_, "", r);
  TextTemplate::Format(host_, std::nullopt, r);
  EXPECT_EQ(r.text, "raw text");
}

TEST_F(TextTemplateTest, FailuresGiveTheSource) {
  const char* sources[] = {
      "a)b",    // stray closing bracket
      "x]",     // stray closing square bracket
      "?f[1",   // a call without its ']'
      "[,?f]",  // a nested call without '[': never a replace of the empty text
      "2*(3",   // the expression engine refuses it
      "_a+1.2.3",  // the root call fails after its variable was filled in
  };
  host_.variables["_a"] = "2";
  for (const char* source : sources) {
    // The result starts with other content to show that a failure replaces both members: the text
    // becomes the source and the number 0.
    TextBuilder r("before", 4.0f);
    TextTemplate::Format(host_, source, r);
    EXPECT_EQ(r.text, source);
    EXPECT_EQ(r.number, 0) << source;
    TextBuilder strict;
    // With the last argument true the same failure reaches the caller as an exception.
    EXPECT_THROW(TextTemplate::Format(host_, source, strict, true), std::exception) << source;
  }
}

TEST_F(TextTemplateTest, CacheCounts) {
  const std::string long_source = "Hit ?add[1,2] for _a";
  Format(long_source);
  EXPECT_EQ(TextTemplate::CacheMisses(), 1);
  EXPECT_EQ(TextTemplate::CacheHits(), 0);
  Format(long_source);
  EXPECT_EQ(TextTemplate::CacheMisses(), 1);
  EXPECT_EQ(TextTemplate::CacheHits(), 1);
  Format("1+1");  // ten characters or fewer: compiled every time
  Format("1+1");
  // One miss comes from the long source and two from the short one.
  EXPECT_EQ(TextTemplate::CacheMisses(), 3);
  EXPECT_EQ(TextTemplate::CacheHits(), 1);
  TextTemplate::ClearCache();
  EXPECT_EQ(TextTemplate::CacheMisses(), 0);
  Format(long_source);
  EXPECT_EQ(TextTemplate::CacheMisses(), 1);
}

TEST_F(TextTemplateTest, ReentrantFormatOfTheSameSource) {
  // A host that formats the source being rendered from inside one of its calls: sharing the
  // cached template would clear the outer call's arguments under it.
  const std::string source = "?add[1,2]+100000";
  int depth = 0;
  double inner = 0;
  host_.before_call = [&] {
    // Allows one re-entry only; without this the render would call itself until the nesting limit
    // stops it.
    if (depth > 0) return;
    ++depth;
    TextBuilder r;
    TextTemplate::Format(host_, source, r);
    inner = r.number;
    --depth;
  };
  EXPECT_EQ(Format(source).number, 100003);
  EXPECT_EQ(inner, 100003);
  EXPECT_EQ(TextTemplate::CacheMisses(), 2);  // the first use and the re-entry
  EXPECT_EQ(Format(source).number, 100003);
  // The outer render has given its template back by now, so this third use finds it in the cache.
  EXPECT_EQ(TextTemplate::CacheHits(), 1);
}

TEST_F(TextTemplateTest, ClearingTheCacheWhileRendering) {
  host_.variables = {{"_a", "1"}, {"_b", "2"}};
  // Empties the cache at each variable, while a template from it may be in use. The render must
  // keep its template alive by itself, or the second variable would read freed memory.
  host_.on_variable = [](std::string_view) { TextTemplate::ClearCache(); };
  EXPECT_EQ(Format("_a+_b+100000").number, 100003);
}

// Nesting past the limit is a render failure, found in one pass before anything recurses: deep
// at-sign calls, deep parenthesis calls, and a resolver that formats its own source again.
TEST_F(TextTemplateTest, DeepNestingFailsCleanly) {
  // Depth 2 with "?f[" and "]" gives "?f[?f[1]]".
  auto nested = [](int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  const int limit = BracketDepth::kMaxNesting;
  // One level below the limit still renders, and the 1 passes outward through the calls that the
  // host does not answer.
  EXPECT_EQ(Format(nested(limit - 1, "?f[", "]")).number, 1);
  for (int depth : {limit + 1, 30000}) {
    const std::string deep = nested(depth, "?f[", "]");
    TextBuilder r;
    TextTemplate::Format(host_, deep, r);
    EXPECT_EQ(r.text, deep);
    EXPECT_EQ(r.number, 0);
    EXPECT_THROW(TextTemplate::ParseParenCall(nested(depth, "?f(", ")")), TemplateError);
  }
  EXPECT_NE(TextTemplate::ParseParenCall(nested(limit - 1, "?f(", ")")), nullptr);

  const std::string source = "?add[1,2]+100000";
  int calls = 0;
  // There is no depth guard here, so each call renders the source again until the limit refuses.
  // The innermost failure stays in its own result, and the outer sum is still 3 + 100000.
  host_.before_call = [&] {
    ++calls;
    TextBuilder r;
    TextTemplate::Format(host_, source, r);
  };
  EXPECT_EQ(Format(source).number, 100003);
  EXPECT_EQ(calls, limit);
}

// ---- Template operations

std::optional<std::string> Math(int op, std::vector<std::string> args) {
  TemplateCall call;
  for (auto& a : args) call.args.emplace_back(TemplatePartKind::Plain, a);
  TextValue value;
  value.text = "unchanged";
  TextTemplate::ApplyMathOp(nullptr, call, value, op);
  return value.text;
}

// Reads the text without a check, so it suits only operations that set one.
std::string Strings(int number, std::vector<std::string> args) {
  TemplateCall call;
  for (auto& a : args) call.args.emplace_back(TemplatePartKind::Plain, a);
  TextValue value;
  TextTemplate::ApplyStringOp(nullptr, call, value, number);
  return *value.text;
}

TEST(TemplateOperationsTest, Arithmetic) {
  struct Case {
    int op;
    std::vector<std::string> args;
    const char* result;
  };
  const std::string min = "-2147483648";
  // Operations 1 to 4 fold the arguments from left to right as floating-point numbers; the sum
  // skips the "x", and dividing by zero gives Infinity or NaN. Operations 5 and 6 are whole
  // quotient and remainder, need exactly two arguments and cut toward zero: 7 / -2 = -3. A zero
  // divisor gives quotient 0 and leaves the dividend as remainder. Unknown operations leave the
  // value alone.
  const Case cases[] = {
      {1, {"1", "2.5", "x"}, "3.5"},
      {2, {"7"}, "7"},
      {3, {"2", "3", "4"}, "24"},
      {4, {"1", "0"}, "Infinity"},
      {4, {"0", "0"}, "NaN"},
      {1, {}, "0"},
      {5, {"7", "-2"}, "-3"},
      {6, {"-7", "2"}, "-1"},
      {5, {"5", "0"}, "0"},
      {6, {"5", "0"}, "5"},
      {5, {min, "-1"}, "-2147483648"},
      {6, {min, "-1"}, "0"},
      {5, {"3", "2", "1"}, "unchanged"},
      {9, {"1", "2"}, "unchanged"},
      {0, {"1"}, "unchanged"},
  };
  for (const Case& c : cases) EXPECT_EQ(Math(c.op, c.args), c.result) << c.op << " " << c.result;
  EXPECT_THROW(Math(5, {"a", "1"}), engine::FormatException);
  EXPECT_THROW(Math(6, {"1.5", "1"}), engine::FormatException);
}

TEST(TemplateOperationsTest, RandomRangeIsInclusive) {
  std::pair<int32_t, int32_t> asked;
  // Replaces the random source by one that returns the highest value allowed. Its upper bound is
  // exclusive, so the operation must pass one more than the wanted maximum: 3.9 and 5.2 are cut to
  // 3 and 5, the draw gets 3 and 6, and 5 comes back.
  FoundationHosts::Modify([&](FoundationHosts& hosts) { hosts.rangeDraw = [&](int32_t min, int32_t max) {
    asked = {min, max};
    return max - 1;
  }; });
  EXPECT_EQ(Math(7, {"3.9", "5.2"}), "5");
  EXPECT_EQ(asked, std::make_pair(3, 6));
  EXPECT_EQ(Math(7, {"-1e10", "2147483647"}), "2147483647");  // saturated, upper bound wraps
  EXPECT_EQ(asked.first, std::numeric_limits<int32_t>::min());
  EXPECT_THROW(Math(7, {"x", "1"}), engine::FormatException);
  EXPECT_EQ(Math(7, {"1"}), "unchanged");
}

TEST(TemplateOperationsTest, StringOperations) {
  EXPECT_EQ(Strings(1, {"a b", "c", "d"}), "abcd");
  EXPECT_EQ(Strings(2, {"hello", "1", "3"}), "ell");
  // An end past the text is clipped to the last character; with only two arguments, as below, the
  // text comes back whole.
  EXPECT_EQ(Strings(2, {"hello", "3", "99"}), "lo");
  EXPECT_EQ(Strings(2, {"hello", "4", "2"}), "");
  EXPECT_EQ(Strings(2, {"hello", "1"}), "hello");
  EXPECT_EQ(Strings(3, {"x", "y"}), "x");
  EXPECT_EQ(Strings(1, {}), "");
  EXPECT_THROW(Strings(2, {"hello", "a", "2"}), engine::FormatException);
  struct Case {
    int start, end;
    const char* result;
  };
  // Both indexes are inclusive and count characters, so 0 to 0 gives the two-byte first letter. A
  // negative or reversed range gives an empty text and no exception.
  const Case cases[] = {{0, 0, "\u00E9"}, {1, 2, "tu"}, {4, 9, "e"}, {5, 5, ""},
                        {6, 7, ""},       {-1, 2, ""},  {2, -1, ""}, {3, 2, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextTemplate::SubstringInclusive("\u00E9tude", c.start, c.end), c.result)
        << c.start << "," << c.end;
  }
}

TEST(TemplateOperationsTest, Comparisons) {
  struct Case {
    const char* text;
    bool result;
  };
  // Both sides are evaluated first, so "2+2" equals 4. Equal words give true even under "lt",
  // while a word against a number, an absent operator and an unknown one give false.
  const Case cases[] = {
      {"2+2,4,eq", true}, {"abc,abc,lt", true}, {"abc,abd,eq", false}, {"abc,1,eq", false},
      {"1,2", false},     {"3,2,gt", true},     {"2,3,ge", false},     {"3,3,le", true},
      {"1,2,lt", true},   {"2,2,xx", false},    {"(1,2),1,eq", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextTemplate::EvaluateComparison(c.text), c.result) << c.text;
  EXPECT_EQ(TextTemplate::ParseComparison("le"), 5);
  EXPECT_EQ(TextTemplate::ParseComparison(std::nullopt), 0);
  EXPECT_EQ(TextTemplate::ParseComparison("=="), 0);
  // Class 2 is a number, here after evaluation, and class 1 is a word.
  EXPECT_EQ(TextTemplate::ClassifyOperand("1+1"), 2);
  EXPECT_EQ(TextTemplate::ClassifyOperand("a"), 1);
  EXPECT_THROW(TextTemplate::ClassifyOperand(""), ExpressionError);
  EXPECT_FALSE(TextTemplate::Compare(6, 1, 1));
}

TEST(TemplateOperationsTest, ParenthesisCalls) {
  EXPECT_EQ(TextTemplate::ClassifyText("-1.5"), 2);
  // This check reads the characters without evaluating them: an exponent makes the text a word,
  // and an empty text counts as numeric where ClassifyOperand throws.
  EXPECT_EQ(TextTemplate::ClassifyText("1e5"), 1);
  EXPECT_EQ(TextTemplate::ClassifyText(""), 2);

  auto call = TextTemplate::ParseParenCall("?f(a,?g(b),c).x");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->name, "f");
  EXPECT_EQ(call->suffix, "x");
  ASSERT_EQ(call->args.size(), 3u);
  // std::get throws when the argument holds the other alternative, so this also checks the kind:
  // plain text here, a nested call next.
  EXPECT_EQ(std::get<TemplateParenArg>(call->args[0]).text, "a");
  // The reference points into the outer call's arguments and is valid only while that call lives.
  const auto& g = std::get<std::unique_ptr<TemplateParenCall>>(call->args[1]);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->name, "g");
  EXPECT_EQ(g->GetFirstArg(), "b");
  EXPECT_EQ(std::get<TemplateParenArg>(call->args[2]).text, "c");
  EXPECT_EQ(call->GetFirstArg(), "a");

  call->resultText = "r";
  g->resultText = "s";
  // The reset reaches nested calls too, so the results of both levels are emptied.
  TextTemplate::ResetParenResults(*call);
  EXPECT_EQ(call->resultText, "");
  EXPECT_EQ(g->resultText, "");

  // A text that does not open with a call gives null, while one that starts like a call with
  // misplaced parentheses throws.
  EXPECT_EQ(TextTemplate::ParseParenCall("f(x)"), nullptr);
  EXPECT_EQ(TextTemplate::ParseParenCall(""), nullptr);
  EXPECT_THROW(TextTemplate::ParseParenCall("?f)x("), TemplateError);

  TemplateNumericTarget target;
  // The comma is dropped as in the number parser, so "1,5" becomes 15. Letters are stored as text,
  // but "1-2" looks numeric without being a number and throws.
  TextTemplate::ParseTextOrNumber("1,5", target);
  EXPECT_EQ(target.number, 15);
  TextTemplate::ParseTextOrNumber("abc", target);
  EXPECT_EQ(target.text, "abc");
  EXPECT_THROW(TextTemplate::ParseTextOrNumber("1-2", target), engine::FormatException);
}

}  // namespace
}  // namespace riposte
