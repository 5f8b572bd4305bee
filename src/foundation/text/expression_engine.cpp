/*
 * Compiles a text expression into postfix tokens and computes its value from them. Parse strips
 * white space, cuts the text into tokens, checks the parentheses and reorders the tokens;
 * EvaluatePostfix then runs them over a value stack. Operators come from one constant table that
 * tokens point into, while functions and variables come from two registries that callers fill.
 * Those names are looked up during parsing, so they must be registered before an expression is
 * compiled. Their callables run at evaluation, so a compiled expression can be evaluated again and
 * see new variable values.
 */
#include "foundation/text/expression_engine.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "foundation/text/bracket_depth.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "foundation/text/syntax.h"
#include "platform/engine/mathf.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace uc = engine::unicode;

namespace {

// ---- Handlers. The engine always passes exactly `arity` numbers; the guards keep them total.

double Add(std::span<const double> a) {
  return a.size() == 2 ? a[0] + a[1] : 0;
}
double Subtract(std::span<const double> a) {
  return a.size() == 2 ? a[0] - a[1] : 0;
}
double Identity(std::span<const double> a) {
  return a.size() == 1 ? a[0] : 0;
}
double Negate(std::span<const double> a) {
  return a.size() == 1 ? -a[0] : 0;
}
double Multiply(std::span<const double> a) {
  return a.size() == 2 ? a[0] * a[1] : 0;
}
double Divide(std::span<const double> a) {
  // Division by zero gives 0 rather than infinity or an error.
  if (a.size() != 2 || a[1] == 0) return 0;
  return a[0] / a[1];
}

// Works on 32-bit integers, and the result takes the sign of the left operand: -7 and 3 give -7 -
// (-2 * 3) = -1. A zero divisor returns the left operand.
double Remainder(std::span<const double> a) {
  if (a.size() != 2) return 0;
  const int32_t x = engine::detail::SaturatingToInt(a[0]);
  const int32_t y = engine::detail::SaturatingToInt(a[1]);
  if (y == 0) return x;
  if (y == -1) return 0;  // x / -1 would trap for the smallest integer
  return x - (x / y) * y;
}

double Power(std::span<const double> a) {
  return a.size() == 2 ? std::pow(a[0], a[1]) : 0;
}
double Sin(std::span<const double> a) {
  return a.size() == 1 ? std::sin(a[0]) : 0;
}
double Cos(std::span<const double> a) {
  return a.size() == 1 ? std::cos(a[0]) : 0;
}
double Max(std::span<const double> a) {
  if (a.size() != 2) return 0;
  // A comparison with NaN is false, so without this test a NaN on the left would be lost and the
  // right operand returned.
  if (std::isnan(a[0]) || std::isnan(a[1])) return std::numeric_limits<double>::quiet_NaN();
  return a[0] > a[1] ? a[0] : a[1];
}
double Min(std::span<const double> a) {
  if (a.size() != 2) return 0;
  if (std::isnan(a[0]) || std::isnan(a[1])) return std::numeric_limits<double>::quiet_NaN();
  return a[0] < a[1] ? a[0] : a[1];
}
double Sqrt(std::span<const double> a) {
  return a.size() == 1 ? std::sqrt(a[0]) : 0;
}
double Abs(std::span<const double> a) {
  return a.size() == 1 ? std::fabs(a[0]) : 0;
}
// Negative zero equals zero, so this test catches it too. LogBase(1, 0.5) divides 0 by a negative
// logarithm and would otherwise give -0.
double NoNegativeZero(double v) {
  return v == 0 ? 0.0 : v;
}
double Ln(std::span<const double> a) {
  static const double kLnE = std::log(2.718281828459045);
  return a.size() == 1 ? NoNegativeZero(std::log(a[0]) / kLnE) : 0;
}
double Log10(std::span<const double> a) {
  return a.size() == 1 ? std::log10(a[0]) : 0;
}
double LogBase(std::span<const double> a) {
  return a.size() == 2 ? NoNegativeZero(std::log(a[0]) / std::log(a[1])) : 0;
}
double Exp(std::span<const double> a) {
  return a.size() == 1 ? std::exp(a[0]) : 0;
}
double Equal(std::span<const double> a) {
  return a.size() == 2 && a[0] == a[1] ? 1 : 0;
}
double NotEqual(std::span<const double> a) {
  return a.size() == 2 && a[0] == a[1] ? 0 : 1;
}
// Only exactly 1 counts as true here and in Or: And(2, 1) is 0. The comparison handlers return 1
// or 0, so their results can be chained.
double And(std::span<const double> a) {
  return a.size() == 2 && a[0] == 1 && a[1] == 1 ? 1 : 0;
}
double Or(std::span<const double> a) {
  return a.size() == 2 && (a[0] == 1 || a[1] == 1) ? 1 : 0;
}
double Greater(std::span<const double> a) {
  return a.size() == 2 && a[0] > a[1] ? 1 : 0;
}
double Less(std::span<const double> a) {
  return a.size() == 2 && a[0] < a[1] ? 1 : 0;
}
double GreaterEqual(std::span<const double> a) {
  return a.size() == 2 && a[0] >= a[1] ? 1 : 0;
}
double LessEqual(std::span<const double> a) {
  return a.size() == 2 && a[0] <= a[1] ? 1 : 0;
}

// Built once and then only read. The pointers to the parentheses lead into the map of the same
// object, so a copy of the tables would point into the original.
struct Tables {
  std::unordered_map<std::string, OperatorInfo> operators;
  const OperatorInfo* open_paren = nullptr;
  const OperatorInfo* close_paren = nullptr;
  bool name_start[128] = {};
  bool operator_char[128] = {};

  Tables() {
    using namespace syntax;
    operators.reserve(64);
    // Stores one operator under its key. `name` is given only where the key differs from the
    // written sign, as for the unary forms; `lead` marks operators that are read as plain text
    // when nothing stands on their left.
    auto add = [&](std::string_view key, int32_t prec, double (*h)(std::span<const double>),
                   int32_t arity, int32_t assoc, bool lead, std::string_view name = {}) {
      operators[std::string(key)] =
          OperatorInfo{prec, h, arity, assoc, std::string(name.empty() ? key : name), lead};
    };
    // Unary signs get keys of their own because the map holds one entry per key and the binary
    // forms already use the plain signs.
    const std::string unary_plus = std::string(kPlus) + std::string(kUnarySuffix);
    const std::string unary_minus = std::string(kMinus) + std::string(kUnarySuffix);
    add(kPlus, 4, Add, 2, 0, false);
    add(kMinus, 4, Subtract, 2, 0, false);
    add(unary_plus, 7, Identity, 1, 1, false, kPlus);
    add(unary_minus, 7, Negate, 1, 1, false, kMinus);
    add(kMultiply, 5, Multiply, 2, 0, false);
    add(kDivide, 5, Divide, 2, 0, true);
    add(kRemainder, 5, Remainder, 2, 0, true);
    add(kPower, 6, Power, 2, 1, true);
    // Precedence 0 is below every real operator, so the popping loop of ToPostfix stops at an open
    // bracket. The missing handler makes EvaluatePostfix reject a bracket that is left in the
    // postfix list.
    add(kOpenParen, 0, nullptr, 0, 0, false);
    add(kCloseParen, 0, nullptr, 0, 0, false);
    add(kOpenMark, 0, nullptr, 0, 0, false);
    add(kCloseMark, 0, nullptr, 0, 0, false);
    add(kSin, 7, Sin, 1, 1, false);
    add(kCos, 7, Cos, 1, 1, false);
    add(kMax, 7, Max, 2, 1, false);
    add(kMin, 7, Min, 2, 1, false);
    add(kPow, 6, Power, 2, 1, false);
    add(kSqrt, 6, Sqrt, 1, 1, false);
    add(kAbs, 7, Abs, 1, 1, false);
    add(kLn, 7, Ln, 1, 1, false);
    add(kLog, 7, Log10, 1, 1, false);
    add(kLogBase, 7, LogBase, 2, 1, false);
    add(kExp, 7, Exp, 1, 1, false);
    add(kEqual, 3, Equal, 2, 0, false);
    add(kNotEqual, 3, NotEqual, 2, 0, false);
    add(kAnd, 2, And, 2, 0, false);
    add(kOr, 1, Or, 2, 0, false);
    add(kGreater, 3, Greater, 2, 0, false);
    add(kLess, 3, Less, 2, 0, false);
    add(kGreaterEqual, 3, GreaterEqual, 2, 0, false);
    add(kLessEqual, 3, LessEqual, 2, 0, false);
    add(kEqualAlt, 3, Equal, 2, 0, false);
    add(kNotEqualAlt, 3, NotEqual, 2, 0, false);
    // References to elements of an unordered_map survive rehashing, so these addresses and the
    // ones held by tokens stay valid.
    open_paren = &operators.at(std::string(kOpenParen));
    close_paren = &operators.at(std::string(kCloseParen));
    for (char c : kNameStartChars) name_start[static_cast<unsigned char>(c)] = true;
    for (char c : kOperatorChars) operator_char[static_cast<unsigned char>(c)] = true;
  }
};

// Made on the first call and kept until the program ends, so operator pointers in compiled
// expressions do not dangle before then.
const Tables& T() {
  static const Tables tables;
  return tables;
}

// A call with its arguments already parsed. It owns a copy of the function, so replacing the
// registry entry later does not change expressions that are already compiled.
class CallNode : public ExprNode {
 public:
  CallNode(ExpressionEngine::Function function, std::vector<std::shared_ptr<const ExprNode>> args)
      : function_(std::move(function)), args_(std::move(args)) {}
  std::string TextForm() const override {
    std::string s(syntax::kCallNodeOpen);
    for (size_t i = 0; i < args_.size(); ++i) {
      if (i > 0) s.append(syntax::kCallNodeSeparator);
      // Shows the arguments' current values, so asking for the text runs nested calls and variable
      // providers.
      s.append(ExpressionEngine::TextForm(args_[i]->GetValue()));
    }
    s.push_back(')');
    return s;
  }
  ExprValue GetValue() const override {
    std::vector<ExprValue> values;
    values.reserve(args_.size());
    // Arguments are computed afresh, from left to right, on every evaluation; nothing is cached.
    for (const auto& a : args_) values.push_back(a->GetValue());
    return function_(values);
  }

 private:
  ExpressionEngine::Function function_;
  std::vector<std::shared_ptr<const ExprNode>> args_;
};

class VariableNode : public ExprNode {
 public:
  explicit VariableNode(ExpressionEngine::ValueProvider provider) : provider_(std::move(provider)) {
    // The real type is unknown until the provider runs, so a variable counts as text even when it
    // yields a number.
    kind_ = kText;
  }
  std::string TextForm() const override { return std::string(syntax::kVariableNodeText); }
  ExprValue GetValue() const override { return provider_(); }

 private:
  ExpressionEngine::ValueProvider provider_;
};

// Gives 0 for an empty text, which callers can pass on as a character that is no digit.
char32_t FirstChar(std::string_view text) {
  size_t len;
  return text.empty() ? 0 : uc::DecodeAt(text, 0, &len);
}

bool IsDigitAt(std::string_view text, size_t i) {
  size_t len;
  return i < text.size() && uc::IsDigit(uc::DecodeAt(text, i, &len));
}

bool IsSignOrDigitAt(std::string_view text, size_t i) {
  return i < text.size() && (text[i] == '+' || text[i] == '-' || IsDigitAt(text, i));
}

// The operand of an operator: its text form read back as a number. For numbers this is a
// rounding to 15 significant digits, which integers below 10^15 pass unchanged.
double NumericOperand(const ExprValue& v) {
  if (const double* d = std::get_if<double>(&v)) {
    // Also turns negative zero into plain zero.
    if (*d == 0) return 0.0;
    // Whole numbers in this range would come back the same, so the costly trip through text is
    // skipped.
    if (std::fabs(*d) < 1e15 && *d == std::trunc(*d)) return *d;
    double back = 0;
    ParseUtils::TryParseDouble(engine::FormatDouble(*d), back);
    return back;
  }
  double back = 0;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    if (ParseUtils::TryParseDouble(*s, back)) return back;
  }
  throw ExpressionError("Operand is not a number");
}

ExprToken ValueToken(std::shared_ptr<const ExprNode> node) {
  return ExprToken{1, nullptr, std::move(node)};
}

ExprToken NumberToken(const ExpressionEngine::NumberText& number, std::string_view expression) {
  double value = 0;
  // ReadNumber gathers digits and dots without checking their order, so a malformed number such as
  // "1.2.3" is judged here.
  if (!ParseUtils::TryParseDouble(number.text, value)) {
    throw ExpressionError("Invalid number '" + number.text +
                          "' in expression: " + std::string(expression));
  }
  return ValueToken(std::make_shared<ConstantNode>(value));
}

}  // namespace

// Compares the name, not the address, so square brackets and the mark pair count as well as
// parentheses.
bool OperatorInfo::IsOpening() const {
  return name == syntax::kOpenParen || name == syntax::kOpenMark || name == "[";
}
// Tokenize relies on this to tell that a finished group stands on the left, which makes a
// following sign binary.
bool OperatorInfo::IsClosing() const {
  return name == syntax::kCloseParen || name == syntax::kCloseMark || name == "]";
}

ConstantNode::ConstantNode(ExprValue value) : value_(std::move(value)) {
  // Every alternative other than a number is classed as text.
  kind_ = std::holds_alternative<double>(value_) ? kNumber : kText;
}

std::string ConstantNode::TextForm() const {
  return ExpressionEngine::TextForm(value_);
}

// Throws ExpressionError when the text does not parse, so an existing object always holds at least
// one token.
CompiledExpression::CompiledExpression(std::string_view text) {
  ExpressionEngine::EnsureTables();
  tokens_ = ExpressionEngine::Parse(text);
  for (const ExprToken& t : tokens_) {
    // Variables are included in this count, since their nodes report the text kind.
    if (t.isValue && t.node->kind() == ExprNode::kText) ++text_values_;
  }
}

ExprValue CompiledExpression::Evaluate() const {
  return ExpressionEngine::EvaluatePostfix(tokens_);
}

void ExpressionEngine::EnsureTables() {
  T();
}

const std::unordered_map<std::string, OperatorInfo>& ExpressionEngine::Operators() {
  return T().operators;
}

// Keys are names without the leading '$', and case matters. The map itself is returned, so callers
// register by writing to it.
std::unordered_map<std::string, ExpressionEngine::ValueProvider>& ExpressionEngine::Variables() {
  static std::unordered_map<std::string, ValueProvider> variables;
  return variables;
}

// Keys are names without the leading '?', and case matters here too.
std::unordered_map<std::string, ExpressionEngine::Function>& ExpressionEngine::Functions() {
  static std::unordered_map<std::string, Function> functions;
  return functions;
}

std::vector<ExprToken> ExpressionEngine::Parse(std::string_view text) {
  if (text.empty()) throw ExpressionError("Empty expression");
  // Calls nest through their brackets and are parsed (and later evaluated) recursively.
  if (BracketDepth::MaxNesting(text, '[', ']') > BracketDepth::kMaxNesting) {
    throw ExpressionError("The expression nests deeper than " +
                          engine::FormatInt(BracketDepth::kMaxNesting) + " levels");
  }
  // White space goes everywhere, also inside words: "a b" becomes "ab". Tokens keep no view into
  // this local string; nodes copy the text they need.
  const std::string expr = RemoveWhitespace(text);
  std::vector<ExprToken> tokens = Tokenize(expr);
  if (!ParenthesesBalanced(tokens)) {
    throw ExpressionError("Unbalanced parentheses in expression: " + expr);
  }
  std::vector<ExprToken> postfix = ToPostfix(tokens);
  if (postfix.empty()) throw ExpressionError("Expression gives no result: " + expr);
  return postfix;
}

// Each round of the loop adds one token or skips one comma. Whether a sign is part of a number,
// unary or binary depends on the token before it.
std::vector<ExprToken> ExpressionEngine::Tokenize(std::string_view text) {
  const Tables& t = T();
  std::vector<ExprToken> tokens;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // Valid only until the next push_back, which may move the tokens; it is taken anew in each
    // round.
    const ExprToken* prev = tokens.empty() ? nullptr : &tokens.back();
    size_t len;
    const char32_t c = uc::DecodeAt(text, i, &len);
    if (uc::IsDigit(c)) {
      const NumberText number = ReadNumber(text, i, {}, text);
      tokens.push_back(NumberToken(number, text));
      i = number.end;
      continue;
    }
    // Commas only separate operands and need no token, because an operator's arity tells how many
    // values it takes.
    if (c == U',') {
      ++i;
      continue;
    }
    // A sign can belong to a number only at the start or after an operator that is not a closing
    // parenthesis. In "5--3" the first '-' follows a value and is binary, the second joins the 3,
    // and the result is 5 - (-3) = 8.
    if ((c == U'+' || c == U'-') && (!prev || (!prev->isValue && !prev->op->name.ends_with(')')))) {
      size_t j = i + 1;
      while (j < n && uc::IsWhiteSpace(uc::DecodeAt(text, j, &len))) j += len;
      if (j >= n) {
        throw ExpressionError("Sign without a number at the end of expression: " +
                              std::string(text));
      }
      // The sign becomes part of the constant and so binds tighter than any operator: -2 raised to
      // 2 is 4. Before anything but a digit, as in "-$x", the sign goes on to the word code and
      // becomes a unary operator.
      if (IsDigitAt(text, j)) {
        const NumberText number = ReadNumber(text, j, text.substr(i, 1), text);
        tokens.push_back(NumberToken(number, text));
        i = number.end;
        continue;
      }
    }
    // A word: one operator character, or a run up to the next operator character or digit;
    // nothing stops it inside unbalanced call brackets.
    std::string word;
    int64_t open_brackets = 0;  // '[' minus ']' of the word so far
    bool stopped = false;
    while (i < n) {
      // The stop test needs a non-empty word, so each round takes at least one character and the
      // outer loop moves on. In "?f[1,2]+3" the open bracket holds the word together up to ']',
      // and the '+' then ends it.
      const char32_t ch = uc::DecodeAt(text, i, &len);
      if (!word.empty() && open_brackets == 0 &&
          (IsOperatorOrDigit(ch) || IsOperatorOrDigit(FirstChar(word)))) {
        // Joins operators written with a trailing '=', which the one-character rule would
        // otherwise split in two.
        if (ch == U'=' && (word == syntax::kEqualsTakers[0] || word == syntax::kEqualsTakers[1])) {
          word.push_back('=');
          ++i;
        }
        stopped = true;
        break;
      }
      if (!uc::IsWhiteSpace(ch)) {
        word.append(text.substr(i, len));
        open_brackets += (ch == U'[') - (ch == U']');
      }
      i += len;
    }
    ExprToken token;
    bool is_operator = false;
    // A word that runs to the end of the text is looked up as an operator only if it ends in an
    // operator character or digit. A function name at the very end has nothing to work on and
    // stays text.
    if (stopped || IsOperatorOrDigit(word.empty() ? 0 : StringUtils::LastChar(word))) {
      // Operators match in any letter case, while a word that becomes a value keeps its spelling.
      std::string key = StringUtils::ToLowerText(word);
      auto found = t.operators.find(key);
      if (found != t.operators.end() && (key == syntax::kPlus || key == syntax::kMinus)) {
        const bool binary = prev && (prev->isValue || prev->op->IsClosing());
        if (!binary) found = t.operators.find(key.append(syntax::kUnarySuffix));
      }
      if (found != t.operators.end()) {
        const OperatorInfo& info = found->second;
        const bool left_operand = prev && (prev->isValue || prev->op->IsClosing());
        // Without a left operand these binary operators fall through and become a text value.
        if (!(info.IsBinary() && info.textWhenLeading && !left_operand)) {
          token = ExprToken{0, &info, nullptr};
          is_operator = true;
        }
      }
    }
    if (!is_operator) token = ValueToken(ParseValue(word));
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Compares totals, not order: ")1(" passes. The unmatched '(' then ends up in the postfix list,
// where EvaluatePostfix throws on it.
bool ExpressionEngine::ParenthesesBalanced(const std::vector<ExprToken>& tokens) {
  const Tables& t = T();
  int opening = 0, closing = 0;
  for (const ExprToken& token : tokens) {
    if (token.isValue) continue;
    // Comparing addresses works because every operator token points into the same table.
    opening += token.op == t.open_paren;
    closing += token.op == t.close_paren;
  }
  return opening == closing;
}

// Reorders infix tokens so that operators follow their operands: 2 + 3 * 4 becomes 2 3 4 * +.
// Operators wait on a stack until one that binds no tighter, a closing parenthesis or the end
// releases them.
std::vector<ExprToken> ExpressionEngine::ToPostfix(const std::vector<ExprToken>& tokens) {
  const Tables& t = T();
  std::vector<ExprToken> output;
  // Points into the caller's tokens, which must stay unchanged while this runs.
  std::vector<const ExprToken*> stack;
  output.reserve(tokens.size());
  for (const ExprToken& token : tokens) {
    if (token.isValue) {
      output.push_back(token);
    } else if (token.op == t.open_paren) {
      stack.push_back(&token);
    } else if (token.op == t.close_paren) {
      while (!stack.empty() && stack.back()->op != t.open_paren) {
        output.push_back(*stack.back());
        stack.pop_back();
      }
      if (!stack.empty()) {
        stack.pop_back();
        // The group just closed was the operand of this function or right-associative operator, so
        // it is emitted at once. Otherwise Pow(2, 3) followed by a power of 2 would be computed as
        // 2^9 = 512 instead of 8^2 = 64.
        if (!stack.empty() && stack.back()->op->associativity == 1) {
          output.push_back(*stack.back());
          stack.pop_back();
        }
      }
    } else {
      const bool right = token.op->associativity == 1;
      // Equal precedence pops only for left association: 8 - 3 - 2 gives 8 3 - 2 - and the result
      // 3. Right-associative operators stay stacked, so the powers 2, 3, 2 give 2^(3^2) = 512.
      while (!stack.empty() && (right ? stack.back()->op->precedence > token.op->precedence
                                      : stack.back()->op->precedence >= token.op->precedence)) {
        output.push_back(*stack.back());
        stack.pop_back();
      }
      stack.push_back(&token);
    }
  }
  while (!stack.empty()) {
    output.push_back(*stack.back());
    stack.pop_back();
  }
  return output;
}

// Values are pushed; an operator replaces its operands at the top with one result. The tokens are
// not changed, so the same list can be run again.
ExprValue ExpressionEngine::EvaluatePostfix(const std::vector<ExprToken>& tokens) {
  std::vector<ExprValue> stack;
  stack.reserve(2);
  for (const ExprToken& token : tokens) {
    if (token.isValue) {
      stack.push_back(token.node->GetValue());
      continue;
    }
    const OperatorInfo& op = *token.op;
    if (!op.handler) throw ExpressionError("Misplaced bracket '" + op.name + "'");
    const auto arity = static_cast<size_t>(op.arity);
    if (stack.size() < arity) throw ExpressionError("Operator '" + op.name + "' lacks operands");
    // No operator in the table takes more than two operands; one with three would need a larger
    // array.
    double args[2];
    // Reads from the deepest operand up, so args[0] is the left one: for 7 2 - the handler gets 7,
    // then 2.
    for (size_t k = 0; k < arity; ++k) args[k] = NumericOperand(stack[stack.size() - arity + k]);
    const double result = op.handler(std::span<const double>(args, arity));
    stack.resize(stack.size() - arity);
    stack.emplace_back(result);
  }
  if (stack.empty()) throw ExpressionError("Nothing to evaluate");
  // A value that met no operator comes back as it is, text included, and the last result is not
  // rounded. Only the first value counts: "1,2" leaves two on the stack and gives 1.
  return std::move(stack.front());
}

// Collects a number's text from `start`, with `prefix` as its sign, and returns the index after
// it. From "2e-3+1" it takes "2e-3" and ends at 4, leaving the plus for the next token.
ExpressionEngine::NumberText ExpressionEngine::ReadNumber(std::string_view text, size_t start,
                                                          std::string_view prefix,
                                                          std::string_view expression) {
  NumberText number{start, std::string(prefix)};
  size_t i = start, len;
  // A number has one exponent: a second 'e' starts a word ("1e0e7" is 1e0 and the word e7).
  bool exponent = false;
  while (i < text.size()) {
    const char32_t c = uc::DecodeAt(text, i, &len);
    if (uc::IsDigit(c) || c == U'.') {
      number.text.append(text.substr(i, len));
      i += len;
      continue;
    }
    // An 'e' not followed by a sign or digit starts a word, so "2exp" is the number 2 and then
    // exp.
    if ((c == U'e' || c == U'E') && !exponent && IsSignOrDigitAt(text, i + 1)) {
      exponent = true;
      number.text.push_back(static_cast<char>(c));
      ++i;
      // The look-ahead above has shown that a character follows the 'e', so this index is in
      // range.
      if (text[i] == '+' || text[i] == '-') {
        if (i + 1 >= text.size()) {
          throw ExpressionError("Invalid number '" + number.text + text[i] +
                                "' in expression: " + std::string(expression));
        }
        if (IsSignOrDigitAt(text, i + 1)) number.text.push_back(text[i++]);
      }
      continue;
    }
    break;
  }
  number.end = i;
  return number;
}

// The order of the tests decides the meaning: call, number, variable, and plain text for whatever
// is left. An unknown variable or function throws now, not at evaluation.
std::shared_ptr<const ExprNode> ExpressionEngine::ParseValue(std::string_view word) {
  if (IsCallText(word)) return ParseCall(RewriteMemberCalls(word));
  double number = 0;
  if (ParseUtils::TryParseDouble(word, number)) return std::make_shared<ConstantNode>(number);
  if (!IsVariableText(word)) return std::make_shared<ConstantNode>(std::string(word));
  const std::string name(word.substr(1));
  const auto found = Variables().find(name);
  if (found == Variables().end()) throw ExpressionError("Unknown variable: " + name);
  return std::make_shared<VariableNode>(found->second);
}

std::shared_ptr<const ExprNode> ExpressionEngine::ParseCall(std::string_view text) {
  const size_t open = text.find('[');
  if (open == std::string_view::npos || text.size() < 2) {
    throw ExpressionError("Call without arguments: " + std::string(text));
  }
  const std::string name(text.substr(1, open - 1));
  const auto found = Functions().find(name);
  if (found == Functions().end()) throw ExpressionError("Unknown function: " + name);
  const size_t last = text.size() - 1;
  // The last character is taken as the closing bracket and cut off. For "?f[" it is the opening
  // bracket itself, and the arguments are empty.
  const std::string_view args = last > open ? text.substr(open + 1, last - open - 1) : "";
  return std::make_shared<CallNode>(found->second, ParseArguments(args));
}

std::vector<std::shared_ptr<const ExprNode>> ExpressionEngine::ParseArguments(
    std::string_view text) {
  std::vector<std::shared_ptr<const ExprNode>> nodes;
  if (text.empty()) {
    // A call with empty brackets still passes one argument, the value of a plain ExprNode, so the
    // function does not get an empty list.
    nodes.push_back(std::make_shared<ExprNode>());
    return nodes;
  }
  for (const std::string& piece : SplitArguments(uc::Trim(text))) {
    // Arguments go through ParseValue, not Parse, so operators inside them are not applied; nested
    // calls recurse from here.
    nodes.push_back(ParseValue(piece));
  }
  return nodes;
}

// A piece that starts with '?' runs to its matching bracket, so inner commas do not split it:
// "?f[1,2],3" gives "?f[1,2]" and "3". An empty piece between two commas is kept, but one after a
// final comma is not.
std::vector<std::string> ExpressionEngine::SplitArguments(std::string_view text) {
  std::vector<std::string> pieces;
  size_t a = 0;
  while (a < text.size()) {
    size_t end;
    if (text[a] == '?') {
      const int32_t close = FindClosingBracket(text, static_cast<int32_t>(a));
      end = close < 0 ? text.size() : static_cast<size_t>(close) + 1;
    } else {
      end = text.find(',', a);
      if (end == std::string_view::npos) end = text.size();
    }
    pieces.emplace_back(text.substr(a, end - a));
    // Steps over the separator; after a nested call that is the character following its closing
    // bracket.
    a = end + 1;
  }
  return pieces;
}

// Returns -1 when no '[' follows, and the last index when the bracket is never closed;
// SplitArguments takes the rest of the text in both cases.
int32_t ExpressionEngine::FindClosingBracket(std::string_view text, int32_t start) {
  const size_t open = text.find('[', static_cast<size_t>(start));
  if (open == std::string_view::npos) return -1;
  int depth = 1;
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth == 0) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(text.size()) - 1;
}

// Turns a call on a result into a nested call: "?a[1].b" becomes "?b[?a[1]]", so b receives what a
// returns.
std::string ExpressionEngine::RewriteMemberCalls(std::string_view text) {
  // Rewriting one dot at a time ("?" + after + "[" + before + "]") until none is left gives,
  // for p0.p1. ... .pk, "?pk[p0][?p1]...[?p(k-1)]": built here in one pass.
  const size_t first = text.find('.');
  if (first == std::string_view::npos) return std::string(text);
  const size_t last = text.rfind('.');
  std::string out;
  out.reserve(text.size() + 3 * static_cast<size_t>(std::count(text.begin(), text.end(), '.')));
  out += '?';
  out.append(text.substr(last + 1));
  out += '[';
  out.append(text.substr(0, first));
  out += ']';
  for (size_t start = first + 1; start <= last;) {
    // A dot is always found, since start has not passed the last one.
    const size_t dot = text.find('.', start);
    out += "[?";
    out.append(text.substr(start, dot - start));
    out += ']';
    start = dot + 1;
  }
  return out;
}

// A value that is neither number nor string gives an empty text.
std::string ExpressionEngine::TextForm(const ExprValue& value) {
  if (const double* d = std::get_if<double>(&value)) return engine::FormatDouble(*d);
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

std::string ExpressionEngine::RemoveWhitespace(std::string_view text) {
  size_t i = 0, len;
  // Most texts hold no white space: copy them whole.
  for (; i < text.size(); i += len) {
    if (uc::IsWhiteSpace(uc::DecodeAt(text, i, &len))) break;
  }
  if (i == text.size()) return std::string(text);
  // Everything before the first white space is already known to be wanted and is copied in one go.
  std::string out(text.substr(0, i));
  for (; i < text.size(); i += len) {
    if (!uc::IsWhiteSpace(uc::DecodeAt(text, i, &len))) out.append(text.substr(i, len));
  }
  return out;
}

bool ExpressionEngine::IsOperatorChar(char32_t c) {
  // The range test must come first, because the table covers ASCII only.
  return c < 128 && T().operator_char[c];
}

bool ExpressionEngine::IsOperatorOrDigit(char32_t c) {
  return IsOperatorChar(c) || uc::IsDigit(c);
}

bool ExpressionEngine::IsOperatorWord(std::string_view text) {
  const auto& ops = T().operators;
  return ops.find(StringUtils::ToLowerText(text)) != ops.end();
}

// A lone '?' or one before a character that cannot start a name is ordinary text, not a call.
bool ExpressionEngine::IsCallText(std::string_view text) {
  if (text.size() < 2 || text[0] != '?') return false;
  const auto c = static_cast<unsigned char>(text[1]);
  return c < 128 && T().name_start[c];
}

bool ExpressionEngine::IsVariableText(std::string_view text) {
  if (text.size() < 2 || text[0] != '$') return false;
  const auto c = static_cast<unsigned char>(text[1]);
  return c < 128 && T().name_start[c];
}

bool ExpressionEngine::IsEqualsPair(char32_t first, char32_t second) {
  return second == U'=' && (first == U'=' || first == U'!');
}

// Compares totals only, so "][" counts as balanced.
bool ExpressionEngine::BracketsBalanced(std::string_view text) {
  int64_t open = 0;
  for (char c : text) open += (c == '[') - (c == ']');
  return open == 0;
}

}  // namespace riposte
