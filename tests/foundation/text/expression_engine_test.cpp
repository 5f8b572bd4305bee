/*
 * Checks a text expression evaluator from the outside: a text is compiled, evaluated and turned
 * back into text, and that text is compared. Further tests cover the tables of registered
 * functions and variables, the rewriting of dotted member calls into bracket calls, and the
 * escapes that hide special characters from the parser. Text that is no number passes through as a
 * value, while malformed expressions throw ExpressionError.
 */
#include "foundation/text/expression_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/text/syntax.h"
#include "platform/engine/unicode.h"

namespace riposte {
namespace {

// Runs the full path from compiling to text form, so the expected strings also pin down how
// numbers are printed.
std::string Eval(const char* text) {
  return ExpressionEngine::TextForm(CompiledExpression(text).Evaluate());
}

TEST(ExpressionEngineTest, WorkedExamples) {
  struct Case {
    const char* text;
    const char* result;
  };
  // Powers group from the right, 2^(3^2) = 2^9 = 512, while minus groups from the left, (10-4)-3 =
  // 3. The remainder works on whole numbers, so 7.9%2 is 7%2 = 1. A zero divisor does not fail:
  // 5%0 keeps 5 and 1/0 gives 0. Results print with at most 15 significant digits, which turns
  // 0.1+0.2 into 0.3.
  const Case cases[] = {
      {"2+3*4", "14"},    {"(2+3)*4", "20"},
      {"2^3^2", "512"},   {"10-4-3", "3"},
      {"7%3", "1"},       {"-7%3", "-1"},
      {"7.9%2", "1"},     {"5%0", "5"},
      {"1/0", "0"},       {"-5", "-5"},
      {"2*-3", "-6"},     {"(1)-2", "-1"},
      {"3--2", "5"},      {"-(2)", "-2"},
      {"1e+3", "1000"},   {"1.5e2", "150"},
      {"2ex", "2"},       {"abc", "abc"},
      {"/abc", "/"},      {"1,2", "1"},
      {"2 + 3", "5"},     {"1/3", "0.333333333333333"},
      {"0.1+0.2", "0.3"}, {"1e15+1", "1E+15"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
}

TEST(ExpressionEngineTest, FunctionsAndLogic) {
  struct Case {
    const char* text;
    const char* result;
  };
  // Function names ignore case, log has base 10 and logb takes its base second. A single '='
  // compares as '==' does, so 2=3 gives 0.
  const Case cases[] = {
      {"max(1,2)", "2"},     {"MIN(4,3)", "3"},   {"sqrt(16)", "4"}, {"abs(-2.5)", "2.5"},
      {"pow(2,10)", "1024"}, {"log(1000)", "3"},  {"ln(1)", "0"},    {"logb(8,2)", "3"},
      {"exp(0)", "1"},       {"sin(0)", "0"},     {"cos(0)", "1"},   {"2==2", "1"},
      {"2!=2", "0"},         {"2=3", "0"},        {"3>2", "1"},      {"3<2", "0"},
      {"1&1", "1"},          {"2&1", "0"},        {"0|1", "1"},      {"(2>1)&(3>2)", "1"},
      {"2+-(1)", "1"},       {"max(0,0)*2", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text), c.result) << c.text;
  // A sign after an argument comma is binary: max of the single value 1-2 lacks an operand.
  EXPECT_THROW(Eval("max(1,-2)"), ExpressionError);
}

TEST(ExpressionEngineTest, RemainderNeverTraps) {
  // In C++ the smallest int32 % -1 overflows, and some processors trap on it, so the evaluator
  // must reach 0 without that division.
  EXPECT_EQ(Eval("-2147483648%-1"), "0");
  EXPECT_EQ(Eval("1e12%7"), "1");  // operands saturate: 2147483647 % 7
  // Both operands end at -2147483648 once the left one saturates, so the remainder is 0.
  EXPECT_EQ(Eval("-1e12%-2147483648"), "0");
}

TEST(ExpressionEngineTest, TextValueCount) {
  EXPECT_EQ(CompiledExpression("abc").TextValueCount(), 1);
  EXPECT_EQ(CompiledExpression("1+2").TextValueCount(), 0);
  // The number 2 is not counted, only the word after it.
  EXPECT_EQ(CompiledExpression("2ex").TextValueCount(), 1);
  // A second exponent starts a word: such a text is text, not a broken number.
  EXPECT_GT(CompiledExpression("I1e0e7W7hZscores184").TextValueCount(), 0);
  EXPECT_EQ(CompiledExpression("1e0e7").TextValueCount(), 1);
  EXPECT_EQ(Eval("2e1+1"), "21");
}

TEST(ExpressionEngineTest, Errors) {
  const char* bad[] = {
      "",       // empty expression
      "   ",    // empty result
      "(1+2",   // unbalanced parentheses
      "1+",     // dangling sign
      "+",      // dangling sign at the start
      "1.2.3",  // invalid number
      "1e+",    // number cut at its exponent sign
      "abc+1",  // non-numeric operand
      "?f[1]",  // unknown function
      "$x",     // unknown variable
      "?f",     // call text without '['
      ")1(",    // misordered parentheses
      "{1}",    // second grouping mark
      "*",      // operator without operands
  };
  for (const char* text : bad) {
    EXPECT_THROW(Eval(text), ExpressionError) << text;
  }
}

TEST(ExpressionEngineTest, RegisteredFunctionsAndMembers) {
  // The function and variable tables outlive this test, so they are emptied at the end; otherwise
  // "twice" and "v" would stay known to later tests.
  ExpressionEngine::Functions()["twice"] = [](const std::vector<ExprValue>& args) -> ExprValue {
    return std::get<double>(args.at(0)) * 2;
  };
  ExpressionEngine::Variables()["v"] = [] { return ExprValue(4.0); };
  EXPECT_EQ(Eval("?twice[21]"), "42");
  EXPECT_EQ(Eval("$v*2"), "8");
  EXPECT_EQ(ExpressionEngine::RewriteMemberCalls("3.twice"), "?twice[3]");
  ExpressionEngine::Functions().clear();
  ExpressionEngine::Variables().clear();
}

// Each dot moves what stands before it into the brackets of the name after it, left to right.
TEST(ExpressionEngineTest, MemberCallRewriting) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"3.twice", "?twice[3]"},
      {"x.f.g", "?g[x][?f]"},
      {"a.b.c.d", "?d[a][?b][?c]"},
      {".", "?[]"},
      {"a..b", "?b[a][?]"},
      {"?a.", "?[?a]"},
  };
  for (const auto& [text, rewritten] : cases) {
    EXPECT_EQ(ExpressionEngine::RewriteMemberCalls(text), rewritten) << text;
  }
  // One pass over the text, however many dots it holds.
  const std::string many = "?a" + std::string(100000, '.');
  const std::string out = ExpressionEngine::RewriteMemberCalls(many);
  // The first dot turns "?a." into "?[?a]", five characters, and each of the other 99999 dots
  // appends the three characters "[?]".
  EXPECT_EQ(out.size(), 5 + 3 * 99999u);
  EXPECT_TRUE(out.starts_with("?[?a][?]"));
}

TEST(ExpressionEngineTest, DeepCallsAreRefusedBeforeTheyRecurse) {
  std::string deep;
  // Recursing once for each of 20000 open calls could exhaust the stack, so the text has to end in
  // an exception.
  for (int i = 0; i < 20000; ++i) deep += "?f[";
  EXPECT_THROW(CompiledExpression{deep}, ExpressionError);
}

TEST(ExpressionEngineTest, CharacterTests) {
  for (char c : syntax::kOperatorChars) EXPECT_TRUE(ExpressionEngine::IsOperatorChar(c)) << c;
  for (char c : std::string("?$._,[]a1")) {
    EXPECT_FALSE(ExpressionEngine::IsOperatorChar(c)) << c;
  }
  // U+0665 is an Arabic-Indic digit: decimal digits outside ASCII count too.
  EXPECT_TRUE(ExpressionEngine::IsOperatorOrDigit(U'\u0665'));
  EXPECT_TRUE(ExpressionEngine::IsCallText("?a"));
  // A question mark before a digit does not start a call.
  EXPECT_FALSE(ExpressionEngine::IsCallText("?1"));
  EXPECT_TRUE(ExpressionEngine::IsVariableText("$_x"));
  EXPECT_TRUE(ExpressionEngine::IsEqualsPair('!', '='));
  EXPECT_FALSE(ExpressionEngine::IsEqualsPair('<', '='));
  // The no-break space, which is not ASCII, is removed as well.
  EXPECT_EQ(ExpressionEngine::RemoveWhitespace(" a\tb\u00A0c "), "abc");
  // The inner ']' at 7 closes the bracket opened at 5; the outer one closes at 8.
  EXPECT_EQ(ExpressionEngine::FindClosingBracket("?a[?b[1]],2", 0), 8);
  // A comma inside brackets belongs to the nested call and does not split.
  EXPECT_EQ(ExpressionEngine::SplitArguments("?a[1,2],3"),
            (std::vector<std::string>{"?a[1,2]", "3"}));
}

// ---- Special-character escapes

TEST(EscapesTest, ProtectAndRestore) {
  const auto plain = ExpressionEngine::ProtectSpecials("hello_world", "");
  EXPECT_EQ(plain.text, "hello_world");
  EXPECT_EQ(plain.count, 0);

  const std::string specials = "a+b(c)?d.e$f,g[h]";
  const auto all = ExpressionEngine::ProtectSpecials(specials, "");
  EXPECT_EQ(all.count, 9);
  // None of the nine characters may remain, or the parser would still act on them.
  EXPECT_EQ(all.text.find_first_of("+()?.$,[]"), std::string::npos);
  EXPECT_EQ(ExpressionEngine::RestoreSpecials(all.text), specials);

  // The second argument lists characters to leave alone, so the dot stays and only '+' is
  // replaced.
  const auto allowed = ExpressionEngine::ProtectSpecials("1.5+2", ".");
  EXPECT_EQ(allowed.count, 1);
  EXPECT_EQ(allowed.text.substr(0, 3), "1.5");
}

TEST(EscapesTest, RewriteRules) {
  const auto once = ExpressionEngine::RewriteEscapes("@(x");
  // The at sign is consumed: the pair becomes the one protected character that stands for '('.
  EXPECT_EQ(once.count, 1);
  EXPECT_EQ(once.text, engine::unicode::Encode(ExpressionEngine::ProtectedChar(
                           static_cast<int32_t>(ExpressionEngine::SpecialChars().find('(')))) +
                           "x");
  // An escaped character is not escaped again.
  EXPECT_EQ(ExpressionEngine::EscapeSpecials("@(", ""), "@(");
  EXPECT_EQ(ExpressionEngine::ProtectSpecials("@(", "").count, 1);
  // An at sign stays as it is before an ordinary character, at the end of the text, or doubled. In
  // "@@(" the bracket is therefore not taken as escaped.
  EXPECT_EQ(ExpressionEngine::RewriteEscapes("@a").text, "@a");
  EXPECT_EQ(ExpressionEngine::RewriteEscapes("a@").text, "a@");
  EXPECT_EQ(ExpressionEngine::RewriteEscapes("@").text, "@");
  EXPECT_EQ(ExpressionEngine::RewriteEscapes("@@(").text, "@@(");
  EXPECT_EQ(ExpressionEngine::RestoreSpecials("@@"), "@@");
  // A Braille pattern already in a text reads as the special character of its index.
  EXPECT_EQ(ExpressionEngine::RestoreSpecials("\u2800"), std::string(1, syntax::kOperatorChars[0]));
  EXPECT_EQ(ExpressionEngine::RestoreSpecials("x\u2800y\u00E9"),
            "x" + std::string(1, syntax::kOperatorChars[0]) + "y\u00E9");
}

}  // namespace
}  // namespace riposte
