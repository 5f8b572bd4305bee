#pragma once
// Small arithmetic and logic expressions of the data texts: "2+3*4", "max(1,2)", "(a>b)|c".
// A CompiledExpression is built once from a text and evaluated any number of times; its value is
// a number, or the text itself when the expression is a single plain word. Every intermediate
// result is rounded to 15 significant digits (it passes through its text form). Errors throw
// ExpressionError with a message; callers catch them.
//
// The key spellings and character sets are in foundation/text/syntax.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace riposte {

class ExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No value (monostate), a number, or a text.
using ExprValue = std::variant<std::monostate, double, std::string>;

struct OperatorInfo {
  int32_t precedence = 0;
  double (*handler)(std::span<const double>) = nullptr;  // null for the grouping marks
  int32_t arity = 0;
  int32_t associativity = 0;  // 0 left, 1 right
  std::string name;
  bool textWhenLeading = false;  // a leading binary word of this kind is a text value

  bool IsBinary() const { return arity == 2; }
  bool IsOpening() const;
  bool IsClosing() const;
};

class ExprNode {
 public:
  enum Kind : int32_t { kComputed = 0, kNumber = 1, kText = 2 };
  virtual ~ExprNode() = default;
  int32_t kind() const { return kind_; }
  virtual std::string TextForm() const { return {}; }
  // The base node is an empty argument: no value.
  virtual ExprValue GetValue() const { return {}; }

 protected:
  int32_t kind_ = kComputed;
};

class ConstantNode : public ExprNode {
 public:
  explicit ConstantNode(ExprValue value);
  std::string TextForm() const override;
  ExprValue GetValue() const override { return value_; }

 private:
  ExprValue value_;
};

struct ExprToken {
  int32_t isValue = 0;
  const OperatorInfo* op = nullptr;      // operator tokens
  std::shared_ptr<const ExprNode> node;  // value tokens
};

class CompiledExpression {
 public:
  // Throws ExpressionError for an empty or malformed text.
  explicit CompiledExpression(std::string_view text);
  ExprValue Evaluate() const;
  // Value tokens that are texts or references: above 0 means "text, do not evaluate".
  int32_t TextValueCount() const { return text_values_; }
  const std::vector<ExprToken>& tokens() const { return tokens_; }

 private:
  std::vector<ExprToken> tokens_;
  int32_t text_values_ = 0;
};

class ExpressionEngine {
 public:
  using ValueProvider = std::function<ExprValue()>;
  using Function = std::function<ExprValue(const std::vector<ExprValue>&)>;

  static void EnsureTables();
  static const std::unordered_map<std::string, OperatorInfo>& Operators();
  // Registries of named values and functions. Nothing in the game registers any, so every
  // $name and ?name[...] reference fails with an error.
  static std::unordered_map<std::string, ValueProvider>& Variables();
  static std::unordered_map<std::string, Function>& Functions();

  // Text to postfix tokens; throws ExpressionError.
  static std::vector<ExprToken> Parse(std::string_view text);
  static std::vector<ExprToken> Tokenize(std::string_view text);
  static bool ParenthesesBalanced(const std::vector<ExprToken>& tokens);
  static std::vector<ExprToken> ToPostfix(const std::vector<ExprToken>& tokens);
  static ExprValue EvaluatePostfix(const std::vector<ExprToken>& tokens);

  struct NumberText {
    size_t end;        // byte offset after the last character taken
    std::string text;  // the prefix and the characters taken
  };
  static NumberText ReadNumber(std::string_view text, size_t start, std::string_view prefix,
                               std::string_view expression);
  static std::shared_ptr<const ExprNode> ParseValue(std::string_view word);
  static std::shared_ptr<const ExprNode> ParseCall(std::string_view text);
  static std::vector<std::shared_ptr<const ExprNode>> ParseArguments(std::string_view text);
  static std::vector<std::string> SplitArguments(std::string_view text);
  static int32_t FindClosingBracket(std::string_view text, int32_t start);
  static std::string RewriteMemberCalls(std::string_view text);

  // The text form of a value: a number in the general 15-digit format, a text as it is, no
  // value as the empty text.
  static std::string TextForm(const ExprValue& value);

  // Character tests shared with the templates.
  static std::string RemoveWhitespace(std::string_view text);
  static bool IsOperatorChar(char32_t c);
  static bool IsOperatorOrDigit(char32_t c);
  static bool IsOperatorWord(std::string_view text);
  static bool IsCallText(std::string_view text);
  static bool IsVariableText(std::string_view text);
  static bool IsEqualsPair(char32_t first, char32_t second);
  static bool BracketsBalanced(std::string_view text);

  // Special-character escapes. An at sign before a special character makes it literal: the
  // pair becomes one protected character U+2800 + index, restored after rendering.
  struct Rewritten {
    std::string text;
    int32_t count = 0;
  };
  static std::string_view SpecialChars();
  static std::string EscapeSpecials(std::string_view text, std::string_view allowed);
  static Rewritten RewriteEscapes(std::string_view text);
  static Rewritten ProtectSpecials(std::string_view text, std::string_view allowed);
  static char32_t ProtectedChar(int32_t index);
  static char32_t RestoreChar(char32_t c);
  static bool IsProtected(char32_t c);
  static std::string RestoreSpecials(std::string_view text);
};

}  // namespace riposte
