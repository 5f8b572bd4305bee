/*
 * Compiles a source text into a tree of parts and renders that tree into a text or a number.
 * Format takes a template from a process-wide cache or parses a new one, lends it the host for one
 * rendering and detaches it again. Parsing wraps the whole source in a root call, so the top level
 * and nested calls share ParseCall, Tokenize and AddPart, which recurse through each other.
 * Rendering goes children first: each part leaves its value in itself, then FinishNode puts those
 * values into the call's argument text, evaluates it and lets the resolver answer.
 */
#include "foundation/text/text_template.h"

#include <string>
#include <unordered_map>

#include "foundation/log.h"
#include "foundation/text/bracket_depth.h"
#include "foundation/text/expression_engine.h"
#include "foundation/internal/text/list_splitter.h"
#include "foundation/text/parse_utils.h"
#include "foundation/text/string_utils.h"
#include "foundation/text/syntax.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace uc = engine::unicode;

namespace {

// Together with std::equal_to<>, is_transparent lets the cache be searched with a string_view, so
// a hit builds no std::string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct Cache {
  Cache() { templates.reserve(1024); }
  std::unordered_map<std::string, std::shared_ptr<TextTemplate>, TextHash, std::equal_to<>>
      templates;
  int32_t misses = 0;
  int32_t hits = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// The marker must not be empty: an empty one matches at every position and i would stop advancing.
std::string RemoveAll(std::string_view text, std::string_view marker) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, marker.size(), marker) == 0) {
      i += marker.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

bool IsSeparator(unsigned char c) {
  return c == ',' || ExpressionEngine::IsOperatorChar(c);
}
// Tells which characters end a plain text, a variable or a finished call. '_' and '?' open a part
// only where a new one begins; inside a part they are ordinary characters, so "max_hp" stays one
// plain text.
bool IsBreaking(unsigned char c) {
  return IsSeparator(c) && c != '_' && c != '?';
}

}  // namespace

// ---------------------------------------------------------------------------------------------

const std::string& TemplateCall::GetFirstArg() const {
  // The reference points into args or to a shared empty string. FinishNode clears args after the
  // resolver has run, so a resolver that needs the text later has to copy it.
  static const std::string kEmpty;
  return args.empty() ? kEmpty : args.front().text;
}

std::string TextBuilder::ToString() const {
  // An empty text stands for "read the number", so a builder holding neither gives the form of 0,
  // not an empty string.
  return IsEmpty() ? engine::FormatDouble(number) : text;
}

TextTemplate::TextTemplate() : root_(std::make_unique<TemplateCall>()) {}

void TextTemplate::ClearCache() {
  Cache& cache = TheCache();
  cache.templates.clear();
  cache.misses = 0;
  cache.hits = 0;
}

int32_t TextTemplate::CacheMisses() {
  return TheCache().misses;
}
void TextTemplate::SetCacheMisses(int32_t count) {
  TheCache().misses = count;
}
int32_t TextTemplate::CacheHits() {
  return TheCache().hits;
}
void TextTemplate::SetCacheHits(int32_t count) {
  TheCache().hits = count;
}

void TextTemplate::Format(TemplateHost& host, NullableText source, TextBuilder& result,
                          bool rethrow) {
  // The result keeps whatever the caller had in it, so a reused builder still shows its earlier
  // content.
  if (!source || source->empty()) {
    Log::Info("Text template: nothing to format");
    return;
  }
  const std::string_view text = *source;
  if (text.front() == '@') {
    result.text = RemoveAll(text, syntax::kRawMarker);
    return;
  }
  // A resolver may format texts of its own, even the one being rendered; each nesting is a
  // rendering of its own, so the depth is bounded as the parser's is.
  static thread_local int32_t nesting = 0;
  // Counts in the constructor and destructor so that the level is given back on the early exits
  // and on a rethrow too.
  struct Nesting {
    Nesting() { ++nesting; }
    ~Nesting() { --nesting; }
  } nested;
  // Shared ownership keeps the template alive for the whole rendering, even if a resolver calls
  // ClearCache meanwhile.
  std::shared_ptr<TextTemplate> t;
  // A cached template must not keep the host past this call.
  auto release = [&t] {
    // No template has been chosen yet when the nesting check throws.
    if (!t) return;
    t->call_resolver_ = nullptr;
    t->variable_resolver_ = nullptr;
    t->host_ = nullptr;
  };
  try {
    // Checked inside the try, so that too deep a nesting ends like other failures: the source and
    // 0, or a rethrow.
    if (nesting > BracketDepth::kMaxNesting) {
      throw TemplateError("Templates format each other deeper than " +
                          engine::FormatInt(BracketDepth::kMaxNesting) + " levels");
    }
    Cache& cache = TheCache();
    // An entry that is being rendered is passed over and counted as a miss. Sharing it would
    // replace the outer rendering's host and overwrite the part values it is still collecting.
    const auto found = cache.templates.find(text);
    // A resolver that formats the source being rendered gets a template of its own.
    if (found != cache.templates.end() && !found->second->rendering_) {
      ++cache.hits;
      t = found->second;
    } else {
      ++cache.misses;
      t = std::make_shared<TextTemplate>();
      t->Parse(text);
      // Parse runs no resolver, so found still describes the cache here. If the source has an
      // entry that is busy, the new template serves this call alone.
      if (found == cache.templates.end() && t->IsWorthCaching(text)) {
        cache.templates.emplace(std::string(text), t);
      }
    }
    t->call_resolver_ = [&host](TemplateResolveArgs& a) { host.OnCall(a); };
    t->variable_resolver_ = [&host](TemplateResolveArgs& a) { host.OnVariable(a); };
    t->host_ = &host;
    // A failure anywhere, the root call included, gives the source and 0 below, never a
    // half-rendered text.
    const TextValue& v = t->Render(true);
    if (!v.text) throw TemplateError("The template rendered no text");
    result.text = *v.text;
    // For the source "1+1" the rendered text "2" becomes number 2 with an empty text, and ToString
    // turns it back into "2". A text with the list marker skips the number test and stays text.
    result.number = 0;
    if (result.text.find(syntax::kListMarker) == std::string::npos &&
        ParseUtils::TryParseDouble(result.text, result.number)) {
      result.text.clear();
    }
  } catch (const std::exception& e) {
    // Has to come before the rethrow, since the resolvers hold a reference to the caller's host.
    release();
    if (rethrow) throw;
    Log::Error(engine::Format("Text template '{0}' failed: {1}", text, e.what()));
    result.number = 0;
    result.text = std::string(text);
    return;
  }
  release();
}

void TextTemplate::AddNamedValue(std::string name, std::string value) {
  named_values_.push_back({std::move(name), std::move(value)});
}

TextTemplate& TextTemplate::SetVariableResolver(TemplateResolver resolver) {
  variable_resolver_ = std::move(resolver);
  return *this;
}

TextTemplate& TextTemplate::SetCallResolver(TemplateResolver resolver) {
  call_resolver_ = std::move(resolver);
  return *this;
}

const TemplateNamedValue* TextTemplate::FindNamedValue(std::string_view name) const {
  for (const TemplateNamedValue& v : named_values_) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

// Short or simple sources are parsed again each time instead of filling the cache. "?add[1,_a]"
// has 10 characters and is not kept; "?add[10,_a]" has 11 and three leaf parts ("10", "," and
// "_a"), so it is. The root is not in calls_ and does not count.
bool TextTemplate::IsWorthCaching(std::string_view source) const {
  return uc::Length(source) > 10 &&
         (named_values_.size() > 1 || parts_.size() > 1 || calls_.size() > 1);
}

std::string TextTemplate::CollapseWhitespace(NullableText text) {
  if (!text) return {};
  std::string out;
  out.reserve(text->size());
  bool previous_white = false;
  // Steps by whole characters: DecodeAt reports the byte length in len, which both the copy and
  // the loop's advance rely on. "a", two spaces and "b" come out with one space.
  for (size_t i = 0, len; i < text->size(); i += len) {
    const bool white = uc::IsWhiteSpace(uc::DecodeAt(*text, i, &len));
    if (!(white && previous_white)) out.append(text->substr(i, len));
    previous_white = white;
  }
  return std::string(uc::Trim(out));
}

// ---- Parsing

void TextTemplate::Parse(NullableText source) {
  // Calls nest through their brackets and each level is parsed by a call of its own: the depth
  // is checked in one pass before anything recurses.
  if (source && BracketDepth::MaxNesting(*source, '[', ']') > BracketDepth::kMaxNesting) {
    throw TemplateError("The template nests deeper than " +
                        engine::FormatInt(BracketDepth::kMaxNesting) + " levels");
  }
  // White space is collapsed before escapes are rewritten, and the count is kept so that Render
  // knows it has to restore the characters at the end.
  const ExpressionEngine::Rewritten escaped =
      ExpressionEngine::RewriteEscapes(CollapseWhitespace(source));
  escape_count_ = escaped.count;
  std::string whole(syntax::kRootOpen);
  whole.append(escaped.text);
  whole.append(syntax::kRootClose);
  // Parsing appends to parts_ and calls_ and goes on numbering from call_count_; none of them is
  // reset, which is why a template is parsed only once.
  root_ = ParseCall(whole);
  parts_.shrink_to_fit();
  calls_.shrink_to_fit();
  named_values_.shrink_to_fit();
}

// Cuts at the first '[' and the last ']', so nested brackets stay in the argument text:
// "?f[1,?g[2]].n" gives name "f", arguments "1,?g[2]" and suffix "n". A text without a usable pair
// returns a call with an empty text, which FinishNode later recognizes as a failure.
std::unique_ptr<TemplateCall> TextTemplate::ParseCall(std::string_view text) {
  auto call = std::make_unique<TemplateCall>();
  const size_t open = text.find('[');
  const size_t close = text.rfind(']');
  const size_t dot = text.rfind('.');
  if (open == std::string_view::npos || close == std::string_view::npos || open >= close) {
    Log::Error(engine::Format("Text template: the call '{0}' has no [arguments]", text));
    return call;
  }
  call->text = std::string(text);
  call->name = std::string(open >= 1 ? text.substr(1, open - 1) : std::string_view());
  call->argumentText = std::string(text.substr(open + 1, close - open - 1));
  // Only a dot behind the closing bracket starts a suffix; the one in "?f[1.5]" belongs to the
  // argument.
  if (dot != std::string_view::npos && dot > close)
    call->suffix = std::string(text.substr(dot + 1));
  call->key = std::string(syntax::kCallKeyPrefix) + engine::FormatInt(call_count_);
  // Raised before Tokenize recurses, so keys number the calls from the outside in: the root has 0,
  // its first call 1, a call inside that one 2.
  ++call_count_;
  Tokenize(*call);
  call->children.shrink_to_fit();
  return call;
}

// Splits the argument text into parts in one pass. A character that does not continue the current
// part clears done, and the lower block then picks the mode of the next part from it. "?f[1,2]+3"
// gives the call "?f[1,2]", the separator "+" and the plain text "3".
void TextTemplate::Tokenize(TemplateCall& call) {
  enum class Mode { Separator, Plain, Variable, Call };
  auto kind_of = [](Mode m) {
    switch (m) {
      case Mode::Plain:
        return TemplatePartKind::Plain;
      case Mode::Variable:
        return TemplatePartKind::Variable;
      case Mode::Call:
        return TemplatePartKind::Call;
      case Mode::Separator:
        break;
    }
    return TemplatePartKind::Separator;
  };
  // Only ASCII characters take part in the syntax, so bytes of other characters simply go to
  // the current part.
  const std::string& text = call.argumentText;
  std::string buffer;
  Mode mode = Mode::Separator;
  // Starting as if after a comma makes a leading '-' the sign of a number.
  unsigned char previous = ',';
  int32_t depth = 0;
  bool saw_bracket = false;
  BracketDepth brackets;
  auto emit = [&](TemplatePartKind kind) {
    if (!buffer.empty()) AddPart(call, std::move(buffer), kind);
    buffer.clear();
  };
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    brackets.Feed(c);
    bool done = true;
    switch (mode) {
      case Mode::Call:
        if (c == ']') {
          --depth;
          buffer.push_back(ch);
        } else if (c == '[') {
          ++depth;
          saw_bracket = true;
          // Before its first '[' a call takes in every character, operators included; saw_bracket
          // is what allows it to end. A '?' with no bracket after it therefore runs to the end of
          // the text and fails in ParseCall.
          buffer.push_back(ch);
        } else if (depth == 0 && saw_bracket && IsBreaking(c)) {
          emit(TemplatePartKind::Call);
          done = false;
        } else {
          buffer.push_back(ch);
        }
        break;
      case Mode::Plain:
      case Mode::Variable:
        if (IsBreaking(c)) {
          emit(kind_of(mode));
          done = false;
        } else {
          buffer.push_back(ch);
        }
        break;
      case Mode::Separator:
        done = false;
        break;
    }
    if (!done) {
      if (c == '-') {
        // A '-' after a comma or an operator is a sign, otherwise a subtraction: "2*-3" ends in
        // the plain text "-3", while "3-2" has "-" as a separator.
        if (previous == ',' || ExpressionEngine::IsOperatorChar(previous)) {
          emit(TemplatePartKind::Separator);  // a negative number
          mode = Mode::Plain;
        } else {
          mode = Mode::Separator;
        }
      } else if (c == '_') {
        emit(TemplatePartKind::Separator);
        mode = Mode::Variable;
      } else if (c == '?') {
        emit(TemplatePartKind::Separator);
        saw_bracket = false;
        depth = 0;
        mode = Mode::Call;
      } else if (IsSeparator(c)) {
        mode = Mode::Separator;
      } else {
        emit(TemplatePartKind::Separator);
        mode = Mode::Plain;
      }
      // Runs only for a character that opens or extends a separator run or starts a new part; the
      // others were already stored above.
      buffer.push_back(ch);
    }
    previous = c;
  }
  // The last part has no following character to end it.
  emit(kind_of(mode));
}

void TextTemplate::AddPart(TemplateCall& call, std::string text, TemplatePartKind kind) {
  if (text.empty()) return;
  switch (kind) {
    case TemplatePartKind::Plain:
    case TemplatePartKind::Variable:
    case TemplatePartKind::Separator: {
      auto part = std::make_unique<TemplatePart>(kind, std::move(text));
      parts_.push_back(part.get());
      call.children.push_back(std::move(part));
      return;
    }
    case TemplatePartKind::Call: {
      // Outer calls are listed before the calls inside them.
      const size_t slot = calls_.size();
      // The place is reserved first because ParseCall appends the inner calls. It is kept as an
      // index, since those appends may move the vector's storage. The list holds plain pointers;
      // the children vectors own the nodes.
      calls_.push_back(nullptr);
      std::unique_ptr<TemplateCall> nested = ParseCall(text);
      calls_[slot] = nested.get();
      call.children.push_back(std::move(nested));
      return;
    }
  }
}

// ---- Rendering

TextValue& TextTemplate::Render(bool rethrow) {
  // Clears the flag on an exception as well; otherwise Format would treat the cached template as
  // busy from then on.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(rendering_);
  try {
    result_.text.reset();
    result_.escapeCount = 0;
    RenderNode(*root_, result_);
    result_.text = Evaluate(result_.text.value_or(""));
    // Protected characters come back only after the last evaluation, so that no earlier step reads
    // them as syntax. Either the source or a resolver may have brought them in.
    if (escape_count_ > 0 || result_.escapeCount > 0) {
      result_.text = ExpressionEngine::RestoreSpecials(*result_.text);
    }
  } catch (const std::exception& e) {
    result_.text.reset();  // what was rendered so far is no result
    if (rethrow) throw;
    Log::Error(e.what());
    Log::Error(engine::Format("Text template could not render '{0}'", root_->argumentText));
  }
  return result_;
}

void TextTemplate::RenderNode(TemplateCall& call, TextValue& value) {
  for (const std::unique_ptr<TemplatePart>& child : call.children) {
    switch (child->kind) {
      case TemplatePartKind::Call: {
        auto& nested = static_cast<TemplateCall&>(*child);
        nested.value.escapeCount = 0;
        RenderNode(nested, nested.value);
        break;
      }
      case TemplatePartKind::Variable:
        child->value.escapeCount = 0;
        ResolveVariable(child->text, child->value);
        break;
      case TemplatePartKind::Plain:
      case TemplatePartKind::Separator:
        child->value.text =
            child->text.front() == '@' ? RemoveAll(child->text, syntax::kRawMarker) : child->text;
        break;
    }
    value.escapeCount += child->value.escapeCount;
  }
  FinishNode(call, value);
}

void TextTemplate::ResolveVariable(std::string_view text, TextValue& value) {
  // A name starting with '$' skips the named values and goes straight to the resolver.
  if (!(text.size() >= 2 && text[1] == '$')) {
    if (const TemplateNamedValue* named = FindNamedValue(text.substr(1))) {
      value.text = named->value;
      return;
    }
  }
  if (variable_resolver_) {
    TemplateResolveArgs args{host_, text, nullptr, value};
    variable_resolver_(args);
  }
}

void TextTemplate::FinishNode(TemplateCall& call, TextValue& value) {
  // Each part's value goes where that part stands, in order: replacing its text everywhere
  // would also hit a later part that begins with it ("?a[].n" inside "?a[].nb") or a value
  // already put in.
  std::string text = call.argumentText;
  std::size_t from = 0;
  for (const std::unique_ptr<TemplatePart>& child : call.children) {
    // A nested call that failed to parse has no source text to put its value in.
    if (child->text.empty()) throw TemplateError("A call of the template could not be parsed");
    // With _a giving 2, "1,_a" becomes "1,2": from moves past each value put in, so the next
    // search starts behind it.
    const std::size_t at = text.find(child->text, from);
    if (at == std::string::npos) continue;
    const std::optional<std::string>& rendered = child->value.text;
    const std::string_view put = rendered ? std::string_view(*rendered) : std::string_view();
    text.replace(at, child->text.size(), put);
    from = at + put.size();
  }
  value.text = std::move(text);
  SplitArguments(call, value);
  // Done before the resolver is asked, so a call that the resolver leaves alone keeps its
  // evaluated argument text as its value.
  value.text = Evaluate(*value.text);
  if (call_resolver_) {
    TemplateResolveArgs args{host_, {}, &call, value};
    call_resolver_(args);
  }
  call.args.clear();
}

void TextTemplate::SplitArguments(TemplateCall& call, TextValue& value) {
  // A rendering that ended in a resolver's exception may have left its arguments here.
  call.args.clear();
  const std::string text = *value.text;
  std::string buffer;
  BracketDepth depth;
  bool in_argument = false;
  bool last_evaluated = false;
  // Only an argument without text values is replaced by its computed form; others are passed on as
  // written.
  auto add = [&](const std::string& b) {
    const CompiledExpression expression(b);
    last_evaluated = expression.TextValueCount() == 0;
    call.args.emplace_back(TemplatePartKind::Plain,
                           last_evaluated ? ExpressionEngine::TextForm(expression.Evaluate()) : b);
  };
  for (const char ch : text) {
    depth.Feed(static_cast<unsigned char>(ch));
    if (ch == ',') {
      // Commas inside brackets stay in the argument. A separating comma is put into the buffer but
      // dropped when the next argument starts, so "1,,2" gives just "1" and "2".
      if (in_argument && depth.AtTopLevel()) {
        if (!buffer.empty()) add(buffer);
        buffer.clear();
        in_argument = false;
      }
    } else if (!in_argument) {
      buffer.clear();
      in_argument = true;
    }
    buffer.push_back(ch);
  }
  if (!buffer.empty()) {
    add(buffer);
    if (last_evaluated) value.text = call.args.back().text;
  }
}

std::string TextTemplate::Evaluate(std::string_view text) {
  if (text.empty()) return std::string(text);
  std::vector<std::string> pieces;
  ListSplitter::SplitTopLevel(pieces, text);
  if (pieces.size() >= 2) {
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) joined.push_back(',');
      // Each piece is evaluated by itself, so a text in one does not stop the arithmetic in the
      // others.
      joined.append(Evaluate(pieces[i]));
    }
    return joined;
  }
  const CompiledExpression expression(text);
  // A single text value is enough to leave the whole piece as written.
  if (expression.TextValueCount() > 0) return std::string(text);
  const std::string r = ExpressionEngine::TextForm(expression.Evaluate());
  double number = 0;
  if (ParseUtils::TryParseDouble(r, number)) return r;
  return engine::Format(syntax::kQuoteFormat, r);
}

void TextTemplate::SplitTopLevel(std::vector<std::string>& list, std::string_view text) {
  ListSplitter::SplitTopLevel(list, text);
}

}  // namespace riposte
