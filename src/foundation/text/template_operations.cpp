// The operations template hosts offer over a call's arguments, and the parenthesis form.
#include <cmath>
#include <limits>

#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "foundation/text/bracket_depth.h"
#include "foundation/text/expression_engine.h"
#include "foundation/internal/text/list_splitter.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/syntax.h"
#include "foundation/text/text_template.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace uc = engine::unicode;

namespace {

// Carries out the operations of template calls and parses calls in the parenthesis form. The
// arithmetic and string operations read a call's arguments and write their result as text into the
// given value. Comparisons split their text, sort the operands into texts and numbers, and
// evaluate numbers through the expression engine. Parsing a parenthesis call builds a tree of
// nested calls, whose result texts can be cleared for another run. The random operation draws
// through one function-local static, which SetRangeDraw replaces for all later draws.
TextTemplate::RangeDraw& Draw() {
  // The game's shared generator; tests may put another in its place.
  static TextTemplate::RangeDraw draw = [](int32_t min, int32_t max) {
    return RandomUtils::Range(min, max);
  };
  return draw;
}

}  // namespace

void TextTemplate::SetRangeDraw(RangeDraw draw) {
  Draw() = std::move(draw);
}

// Writes the value only on success: an unknown operation or a wrong argument count is logged and
// leaves the old text. The first four operations take any number of arguments and work from left
// to right, so subtracting 10, 2, 3 gives 5; without arguments they give 0.
void TextTemplate::ApplyMathOp(TemplateHost* host, TemplateCall& call, TextValue& value,
                               int32_t op) {
  (void)host;
  const std::vector<TemplatePart>& args = call.args;
  const auto kind = static_cast<TemplateMathOp>(op);
  switch (kind) {
    case TemplateMathOp::Add:
    case TemplateMathOp::Subtract:
    case TemplateMathOp::Multiply:
    case TemplateMathOp::Divide: {
      double result = 0;
      for (size_t i = 0; i < args.size(); ++i) {
        double x = 0;
        // The success flag is ignored; x starts at 0 so that it holds a defined value even if the
        // parse leaves it alone.
        ParseUtils::TryParseDouble(args[i].text, x);
        // The first argument is the starting value; folding it into the initial 0 would negate it
        // in a subtraction and make every product 0.
        if (i == 0) {
          result = x;
        } else if (kind == TemplateMathOp::Add) {
          result += x;
        } else if (kind == TemplateMathOp::Subtract) {
          result -= x;
        } else if (kind == TemplateMathOp::Multiply) {
          result *= x;
        } else {
          // Only logged: the double division still runs and gives an infinity, or NaN for 0 / 0.
          if (x == 0) Log::Error("Text template: division by zero");
          result /= x;
        }
      }
      value.text = engine::FormatDouble(result);
      return;
    }
    case TemplateMathOp::IntDivide:
    case TemplateMathOp::Modulo:
    case TemplateMathOp::RandomRange:
      // These three leave the switch for the shared check below that there are exactly two
      // arguments.
      break;
    default:
      Log::Error(engine::Format("Text template: no arithmetic operation {0}", op));
      return;
  }
  if (args.size() != 2) {
    Log::Error(
        engine::Format("Text template: the operation takes 2 arguments, not {0}", args.size()));
    return;
  }
  if (kind == TemplateMathOp::RandomRange) {
    const int32_t a = engine::detail::SaturatingToInt(ParseUtils::ParseFloat(args[0].text));
    const int32_t b = engine::detail::SaturatingToInt(ParseUtils::ParseFloat(args[1].text));
    // The draw receives b + 1 as its max, so arguments 1 and 6 call it with (1, 7). The sum is
    // done unsigned because adding 1 to the largest int32_t would be undefined as signed
    // arithmetic.
    const auto upper = static_cast<int32_t>(static_cast<uint32_t>(b) + 1u);
    value.text = engine::FormatInt(Draw()(a, upper));
    return;
  }
  const int32_t a = engine::ParseInt32(args[0].text);
  const int32_t b = engine::ParseInt32(args[1].text);
  int32_t result;
  if (b == 0) {
    // A zero divisor gives quotient 0 and remainder a, so a = quotient * b + remainder still
    // holds.
    result = kind == TemplateMathOp::IntDivide ? 0 : a;
  } else if (b == -1) {
    // The smallest integer divided by -1 gives itself; never trap on it.
    result = kind == TemplateMathOp::IntDivide
                 ? static_cast<int32_t>(uint32_t{0} - static_cast<uint32_t>(a))
                 : 0;
  } else {
    // C++ rounds toward zero: -7 and 2 give quotient -3 and remainder -1.
    result = kind == TemplateMathOp::IntDivide ? a / b : a % b;
  }
  value.text = engine::FormatInt(result);
}

// Operation 1 joins all arguments; operation 2 cuts the first by the inclusive indexes in the
// second and third, so "abcdef", 1, 3 gives "bcd". Any other number, or a cut with fewer than
// three arguments, gives the first argument. White space is removed beforehand, so the indexes
// count in the stripped text.
void TextTemplate::ApplyStringOp(TemplateHost* host, TemplateCall& call, TextValue& value,
                                 int32_t number) {
  (void)host;
  std::vector<std::string> args;
  args.reserve(call.args.size());
  for (const TemplatePart& a : call.args)
    args.push_back(ExpressionEngine::RemoveWhitespace(a.text));
  if (args.empty()) {
    value.text = std::string();
    return;
  }
  std::string out = args[0];
  if (number == 1) {
    for (size_t i = 1; i < args.size(); ++i) out.append(args[i]);
  } else if (number == 2 && args.size() >= 3) {
    out = SubstringInclusive(args[0], engine::ParseInt32(args[1]), engine::ParseInt32(args[2]));
  }
  value.text = std::move(out);
}

std::string TextTemplate::SubstringInclusive(std::string_view text, int32_t start, int32_t end) {
  const auto length = static_cast<int64_t>(uc::Length(text));
  // A start equal to the length passes and gives "", as does any start beyond it.
  if (end < 0 || start < 0 || end < start || start > length) return {};
  const size_t from = uc::ByteOffset(text, static_cast<size_t>(start));
  // An end past the text is cut to its length. The sum is 64-bit because end + 1 would overflow
  // for the largest int32_t.
  const size_t to =
      uc::ByteOffset(text, static_cast<size_t>(std::min<int64_t>(int64_t{end} + 1, length)));
  return std::string(text.substr(from, to - from));
}

// Expects left, right, operator in that order: "5,3,gt" is true. Fewer than three pieces, or a
// text against a number, is false; further pieces are ignored.
bool TextTemplate::EvaluateComparison(std::string_view text) {
  std::vector<std::string> pieces;
  ListSplitter::SplitTopLevel(pieces, text);
  if (pieces.size() < 3) return false;
  const std::string& left = pieces[0];
  const std::string& right = pieces[1];
  const int32_t op = ParseComparison(pieces[2]);
  const int32_t left_class = ClassifyOperand(left);
  if (left_class != ClassifyOperand(right)) return false;
  // Two texts are compared for equality only; the operator takes part for numbers alone.
  if (left_class == 1) return left == right;
  auto number = [](const std::string& operand) {
    float f = 0;
    // A numeric operand may itself be an expression: "2+3" is evaluated, put into text form and
    // read back as a float.
    ParseUtils::TryParseFloat(ExpressionEngine::TextForm(CompiledExpression(operand).Evaluate()),
                              f);
    return f;
  };
  return Compare(op, number(left), number(right));
}

int32_t TextTemplate::ParseComparison(NullableText text) {
  if (!text) return 0;
  for (int32_t i = 0; i < 5; ++i) {
    // The position in the table plus one is the number Compare switches on, so both must keep the
    // same order. An unknown word gives 0, for which Compare is false.
    if (*text == syntax::kComparisonTexts[i]) return i + 1;
  }
  return 0;
}

int32_t TextTemplate::ClassifyOperand(std::string_view text) {
  if (text.empty()) Log::Error("Text template: empty operand in a comparison");
  // An operand whose expression holds no text values is a number (2), otherwise a text (1);
  // ClassifyText uses the same codes.
  return CompiledExpression(text).TextValueCount() == 0 ? 2 : 1;
}

bool TextTemplate::Compare(int32_t number, float a, float b) {
  switch (number) {
    case 1:
      return a == b;
    case 2:
      return a > b;
    case 3:
      return a >= b;
    case 4:
      return a < b;
    case 5:
      return a <= b;
    default:
      return false;
  }
}

// ---- The parenthesis form

namespace {

// Takes the first '(' and the last ')', so nested calls stay inside the argument text:
// "?sum(1,?neg(2)).hp" gives name "sum", arguments "1,?neg(2)" and suffix "hp".
std::unique_ptr<TemplateParenCall> ParseParen(std::string_view t) {
  if (t.empty() || t.front() != '?') return nullptr;
  const size_t open = t.find('(');
  const size_t close = t.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || open >= close) {
    throw TemplateError(engine::Format("The call '{0}' has no (arguments)", t));
  }
  const size_t dot = t.rfind('.');
  auto call = std::make_unique<TemplateParenCall>();
  call->name = std::string(t.substr(1, open - 1));
  call->argumentText = std::string(t.substr(open + 1, close - open - 1));
  // A dot counts only after the last ')', so the one in "?add(1.5,2)" starts no suffix.
  if (dot != std::string_view::npos && dot > close) call->suffix = std::string(t.substr(dot + 1));

  const std::string args = TextTemplate::CollapseWhitespace(call->argumentText);
  std::string plain;
  std::string nested;
  bool in_call = false;
  int32_t depth = 0;
  auto add_plain = [&] {
    // Empty pieces are dropped: "1,,2" gives two arguments, so positions do not count commas.
    if (!plain.empty()) call->args.emplace_back(TemplateParenArg{std::move(plain)});
    plain.clear();
  };
  auto add_call = [&] {
    call->args.emplace_back(ParseParen(nested));
    nested.clear();
    in_call = false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const char c = args[i];
    if (in_call) {
      nested.push_back(c);
      if (c == '(') ++depth;
      // The depth falls only on ')'. Back at 0, the nested call ends if a comma, a ')' or the end
      // of the text follows.
      if (c == ')' && --depth <= 0) {
        const char next = i + 1 < args.size() ? args[i + 1] : '\0';
        if (next == ',' || next == ')' || next == '\0') add_call();
      }
      continue;
    }
    // Outside a nested call, parentheses separate like commas: "a(b)c" gives three arguments.
    if (c == ',' || c == '(' || c == ')' || c == '?') {
      add_plain();
      if (c == '?') {
        in_call = true;
        depth = 0;
        nested.push_back(c);
      }
      continue;
    }
    plain.push_back(c);
  }
  // A nested call still open at the end is parsed as it stands; "?g" without parentheses then
  // throws TemplateError.
  if (in_call) add_call();
  add_plain();
  call->args.shrink_to_fit();
  return call;
}

}  // namespace

// Besides a null or empty text, one that does not begin with '?' also gives null, so callers must
// test the result.
std::unique_ptr<TemplateParenCall> TextTemplate::ParseParenCall(NullableText text) {
  if (!text || text->empty()) {
    Log::Info("Text template: empty parenthesis call");
    return nullptr;
  }
  // Each nested call is parsed by a call of its own: the depth is checked once, up front.
  if (BracketDepth::MaxNesting(*text, '(', ')') > BracketDepth::kMaxNesting) {
    throw TemplateError("The call nests deeper than " +
                        engine::FormatInt(BracketDepth::kMaxNesting) + " levels");
  }
  return ParseParen(*text);
}

std::string TemplateParenCall::GetFirstArg() const {
  if (args.empty()) return {};
  if (const auto* plain = std::get_if<TemplateParenArg>(&args.front())) return plain->text;
  const auto& nested = std::get<std::unique_ptr<TemplateParenCall>>(args.front());
  // A nested call contributes its result text, which is "" until an evaluation has filled it.
  return nested ? nested->resultText : std::string();
}

// Looks at the characters only, not at whether they form a number: "1,234" and even "+-" give 2,
// while "1e5" gives 1 because of the letter.
int32_t TextTemplate::ClassifyText(std::string_view text) {
  if (text.empty()) {
    Log::Error("Text template: empty value to classify");
    return 2;
  }
  for (size_t i = 0, len; i < text.size(); i += len) {
    const char32_t c = uc::DecodeAt(text, i, &len);
    const bool numeric =
        c == U'+' || c == U',' || c == U'-' || c == U'.' || c == U'/' || uc::IsDigit(c);
    if (!numeric) return 1;
  }
  return 2;
}

// Sets just one of the two fields; the other keeps whatever the target held before.
void TextTemplate::ParseTextOrNumber(std::string_view text, TemplateNumericTarget& target) {
  if (ClassifyText(text) == 2) {
    target.number = ParseUtils::ParseDecimal(text);
  } else {
    target.text = std::string(text);
  }
}

// Clears the results through the whole tree but keeps names, arguments and suffixes, so a parsed
// call can be used again without parsing.
void TextTemplate::ResetParenResults(TemplateParenCall& call) {
  call.resultText.clear();
  for (TemplateParenArgument& arg : call.args) {
    if (auto* nested = std::get_if<std::unique_ptr<TemplateParenCall>>(&arg)) {
      if (*nested) ResetParenResults(**nested);
    }
  }
}

}  // namespace riposte
