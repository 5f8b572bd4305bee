#pragma once
// At-sign text templates: data texts that compute their content when shown. A source such as
// "?add[1,_a] points" is compiled into a tree of calls ('?' name '[' arguments ']' with an
// optional '.' suffix) whose leaves are plain texts, variables ('_' name) and runs of operator
// characters; arithmetic is worked out by the expression engine. A template is rendered
// against a TemplateHost that answers the calls and the variables.
//
// TextTemplate::Format compiles a source once (cached by source text when worth it) and never
// stops the game: a failure is logged and gives the source text with the number 0. Calls may
// nest, and resolvers may format again, up to BracketDepth::kMaxNesting levels.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/text/nullable_text.h"
#include "foundation/text/syntax.h"
#include "foundation/text/text_value.h"

namespace riposte {

class TemplateHost;
class TextTemplate;

// A template that cannot be rendered (for example a nested call without its '[').
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TemplatePartKind : int32_t { Plain = 0, Call = 1, Variable = 2, Separator = 3 };

struct TemplatePart {
  TemplatePart(TemplatePartKind kind, std::string text) : kind(kind), text(std::move(text)) {}
  virtual ~TemplatePart() = default;
  TemplatePartKind kind;
  std::string text;  // the part's source text
  TextValue value;   // what the last rendering made of it
};

struct TemplateCall : TemplatePart {
  TemplateCall() : TemplatePart(TemplatePartKind::Call, {}) {}
  std::string name;
  std::string argumentText;
  std::string suffix;
  std::string key;
  // The argument values while the call is being answered; empty otherwise.
  std::vector<TemplatePart> args;
  std::vector<std::unique_ptr<TemplatePart>> children;

  // The first argument's text, or "" without arguments.
  const std::string& GetFirstArg() const;
};

struct TemplateNamedValue {
  std::string name;
  std::string value;
};

// What a resolver is asked: a variable (its full source text, "_name") or a call.
struct TemplateResolveArgs {
  TemplateHost* host = nullptr;
  std::string_view variable;
  TemplateCall* call = nullptr;
  TextValue& value;
};

using TemplateResolver = std::function<void(TemplateResolveArgs&)>;

// Base of the objects templates are rendered against. A host must leave the value of the root
// call (named TextTemplate::kRootName) as it is.
class TemplateHost {
 public:
  virtual ~TemplateHost() = default;
  virtual void OnCall(TemplateResolveArgs& args) { (void)args; }
  virtual void OnVariable(TemplateResolveArgs& args) { (void)args; }
};

// The result of TextTemplate::Format: a text, or a number with an empty text.
class TextBuilder {
 public:
  TextBuilder() = default;
  explicit TextBuilder(std::string text) : text(std::move(text)) {}
  explicit TextBuilder(float number) : number(number) {}
  TextBuilder(std::string text, float number) : text(std::move(text)), number(number) {}

  std::string text;
  double number = 0;

  bool IsEmpty() const { return text.empty(); }
  void Clear() {
    text.clear();
    number = 0;
  }
  // The text, or the number in the general format when the text is empty.
  std::string ToString() const;
};

// The parenthesis form of a call, '?' name '(' arguments ')'.
struct TemplateParenCall;
struct TemplateParenArg {
  std::string text;
  bool IsEmptyText() const { return text.empty(); }
};
using TemplateParenArgument = std::variant<std::unique_ptr<TemplateParenCall>, TemplateParenArg>;
struct TemplateParenCall {
  std::string resultText;
  std::string name;
  std::string argumentText;
  std::string suffix;
  std::vector<TemplateParenArgument> args;
  // The first plain argument's text or the first nested call's result text; "" without any.
  std::string GetFirstArg() const;
};
// A value read by ParseTextOrNumber: a number for numeric texts, else the text.
struct TemplateNumericTarget {
  std::string text;
  double number = 0;
};

enum class TemplateMathOp : int32_t {
  Add = 1,
  Subtract = 2,
  Multiply = 3,
  Divide = 4,
  IntDivide = 5,
  Modulo = 6,
  RandomRange = 7,
};

class TextTemplate {
 public:
  static constexpr std::string_view kRootName = syntax::kRootName;

  TextTemplate();
  TextTemplate(const TextTemplate&) = delete;
  TextTemplate& operator=(const TextTemplate&) = delete;

  // Renders the source against the host into the result. An empty source logs and leaves the
  // result; a source starting with '@' is taken literally (raw markers removed). A result text
  // that reads as a number (and is no list) is carried in result.number with an empty text.
  // Failures are logged, giving the source and 0, unless rethrow is set.
  static void Format(TemplateHost& host, NullableText source, TextBuilder& result,
                     bool rethrow = false);
  static void ClearCache();
  static int32_t CacheMisses();
  static void SetCacheMisses(int32_t count);
  static int32_t CacheHits();
  static void SetCacheHits(int32_t count);

  void AddNamedValue(std::string name, std::string value);
  TextTemplate& SetVariableResolver(TemplateResolver resolver);
  TextTemplate& SetCallResolver(TemplateResolver resolver);
  void SetHost(TemplateHost* host) { host_ = host; }
  TemplateHost* host() const { return host_; }

  // Builds the tree; once per template. Nesting deeper than BracketDepth::kMaxNesting throws
  // TemplateError.
  void Parse(NullableText source);
  // Renders into the template's result value (the same object every time) and returns it. A
  // failure leaves the value without text (logged, or thrown when rethrow is set).
  TextValue& Render(bool rethrow);

  const TemplateCall& Root() const { return *root_; }
  const std::vector<TemplatePart*>& Parts() const { return parts_; }
  const std::vector<TemplateCall*>& Calls() const { return calls_; }
  int32_t escapeCount() const { return escape_count_; }
  const TemplateNamedValue* FindNamedValue(std::string_view name) const;
  bool IsWorthCaching(std::string_view source) const;

  // Runs of white space shrink to their first character; trimmed; none gives "".
  static std::string CollapseWhitespace(NullableText text);
  // Evaluates each top-level comma piece as an expression ("1+1,2*3" gives "2,6"); texts stay
  // texts. Throws the expression engine's errors.
  static std::string Evaluate(std::string_view text);
  static void SplitTopLevel(std::vector<std::string>& list, std::string_view text);

  // ---- Operations hosts offer over a call's arguments.
  // Add..Divide over all arguments (unreadable ones count 0); IntDivide, Modulo and RandomRange
  // over exactly two. Integer and float texts that do not read throw, ending the rendering.
  static void ApplyMathOp(TemplateHost* host, TemplateCall& call, TextValue& value, int32_t op);
  // 1 concatenation, 2 inclusive substring (text, start, end); others copy the first argument.
  static void ApplyStringOp(TemplateHost* host, TemplateCall& call, TextValue& value,
                            int32_t number);
  static std::string SubstringInclusive(std::string_view text, int32_t start, int32_t end);
  // "left,right,operator": texts compare equal or not; numbers by the operator.
  static bool EvaluateComparison(std::string_view text);
  // 1 equal .. 5 less or equal; 0 for none or an unknown text.
  static int32_t ParseComparison(NullableText text);
  // 1 text, 2 numeric.
  static int32_t ClassifyOperand(std::string_view text);
  static bool Compare(int32_t number, float a, float b);
  // The draw behind RandomRange: an integer from min to max - 1 (`FoundationHosts::rangeDraw`,
  // the game's shared random generator by default; tests set their own).
  using RangeDraw = std::function<int32_t(int32_t min, int32_t max)>;

  // ---- The parenthesis form.
  static std::unique_ptr<TemplateParenCall> ParseParenCall(NullableText text);
  static int32_t ClassifyText(std::string_view text);
  static void ParseTextOrNumber(std::string_view text, TemplateNumericTarget& target);
  static void ResetParenResults(TemplateParenCall& call);

 private:
  std::unique_ptr<TemplateCall> ParseCall(std::string_view text);
  void Tokenize(TemplateCall& call);
  void AddPart(TemplateCall& call, std::string text, TemplatePartKind kind);
  void RenderNode(TemplateCall& call, TextValue& value);
  void ResolveVariable(std::string_view text, TextValue& value);
  void FinishNode(TemplateCall& call, TextValue& value);
  void SplitArguments(TemplateCall& call, TextValue& value);

  TemplateResolver variable_resolver_;
  TemplateResolver call_resolver_;
  std::vector<TemplateNamedValue> named_values_;
  std::vector<TemplatePart*> parts_;
  std::vector<TemplateCall*> calls_;
  int32_t call_count_ = 0;
  std::unique_ptr<TemplateCall> root_;
  TextValue result_;
  TemplateHost* host_ = nullptr;
  int32_t escape_count_ = 0;
  bool rendering_ = false;
};

}  // namespace riposte
