// The machinery, the entry points and the structural rules; the scalar rules are in
// yaml_scalars.cpp. Every rule notes the error count and its start; on failure it adds one
// entry where the failing element was tried and sets the position back; on success it drops
// the entries recorded since it began.
#include "foundation/yaml/yaml_grammar_parser.h"

#include <functional>
#include <stdexcept>

#include "foundation/internal/yaml/yaml_rule.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace yaml_n = yaml_names;

// A missing character, '0' or anything outside '1' to '9' falls back to 1, the least a block
// scalar's body can be indented beyond its parent. A '4' gives 4, and PushBlockScalarIndent adds
// that to the current level, so the result is relative and not a column.
int YamlBlockHeader::GetIndentation() const {
  if (IndentChar && *IndentChar >= '1' && *IndentChar <= '9') return *IndentChar - '0';
  return 1;
}

YamlChomping YamlBlockHeader::GetChomping() const {
  if (ChompChar == '-') return YamlChomping::Strip;
  if (ChompChar == '+') return YamlChomping::Keep;
  return YamlChomping::Clip;
}


// ---- Entry points

YamlError YamlGrammarParser::TooLong() {
  // The position is written out by hand because the text is refused before a YamlTextInput exists
  // that could format one.
  return YamlError("line 1, column 1: the text is longer than " +
                   engine::FormatInt(static_cast<int64_t>(MaxTextBytes)) + " bytes\n");
}

YamlTreeStream YamlGrammarParser::ParseText(std::string_view text) {
  // The size is tested before the input is built, so an oversized text costs neither the set-up
  // nor a parse.
  if (text.size() > MaxTextBytes) {
    throw TooLong();
  }
  // The parser keeps a pointer to this object, so it is declared first and outlives the parser.
  // ErrorReport below still reads through that pointer.
  const YamlTextInput input(text);
  YamlGrammarParser parser;
  YamlParseResult result = parser.Parse(input);
  if (!result.Success) throw YamlError(parser.ErrorReport());
  return std::move(result.Stream);
}

// Only addresses are stored here, nothing is copied. The caller's input must stay alive for the
// parse and for any later ErrorReport, which formats positions through it.
void YamlGrammarParser::SetInput(const YamlTextInput& input) {
  input_ = &input;
  text_ = &input.Text();
  length_ = input.Length();
  position_ = 0;
}

YamlParseResult YamlGrammarParser::Parse(const YamlTextInput& input) {
  SetInput(input);
  // Each parse starts afresh, also on a parser that has run one before.
  errors_.clear();
  // Error entries only view their message, so they are cleared before the strings they may point
  // into.
  owned_messages_.clear();
  indent_stack_.clear();
  // The level starts one below zero because a document's node is read after PushIndentPlusOne,
  // which turns -1 into 0, the first column.
  current_indent_ = -1;
  detect_indent_ = false;
  flow_depth_ = 0;
  work_ = 0;
  // The budget grows linearly with the text, while rules that go back and try again could
  // otherwise do far more work than that. The length is widened before the multiplication so that
  // the product is computed in 64 bits.
  work_budget_ = kWorkAllowance + WorkPerByte * static_cast<int64_t>(length_);
  aborted_ = false;
  YamlParseResult result;
  result.Success = DocumentStream(result.Stream);
  if (!aborted_ && position_ < length_) {
    result.Success = false;
    errors_.push_back({position_, "text after the end of the stream"});
  }
  // An abort overrides whatever the rules returned, so a tree that was cut short is not reported
  // as a success.
  if (aborted_) result.Success = false;
  return result;
}

// Entries come out in the order they were recorded, one after another with a line feed behind
// each. On a parser that has had no input yet, the bare message is used, as there is no text to
// place it in.
std::string YamlGrammarParser::ErrorReport() const {
  std::string report;
  for (const ErrorEntry& error : errors_) {
    report += input_ ? input_->FormatError(error.position, error.message) : error.message;
    report += '\n';
  }
  return report;
}

// The messages are copied into strings, so the returned list stays valid after the next Parse
// clears the texts that the entries view.
std::vector<YamlParseError> YamlGrammarParser::Errors() const {
  std::vector<YamlParseError> errors;
  for (const ErrorEntry& error : errors_) {
    errors.push_back({error.position, std::string(error.message)});
  }
  return errors;
}

// ---- Machinery

void YamlGrammarParser::Tick() {
  if (aborted_) return;
  // Alternatives read the same text again, and nesting multiplies that. A flow key '? x' without a
  // value is read once by the form that wants a value and again by the form that does not, so ten
  // such keys inside each other make the innermost be read at least 1024 times. The budget puts an
  // end to this.
  if (++work_ > work_budget_) Abort("the text needs too much work to read");
}

// The first abort wins. It replaces all entries with one, and from then on AddError and DropErrors
// do nothing, so rules that unwind afterwards can neither bury nor remove the reason. PeekCharAt,
// MatchText and MatchIndent also test the flag, so they match nothing more.
void YamlGrammarParser::Abort(std::string message) {
  if (aborted_) return;
  aborted_ = true;
  errors_.clear();
  errors_.push_back({position_, owned_messages_.emplace_back(std::move(message))});
}

// This overload stores only the view, so the argument must outlive the entry, as a string literal
// does. Entries beyond kMaxErrors are silently left out, which keeps the earliest ones.
void YamlGrammarParser::AddError(std::string_view literal) {
  if (!aborted_ && errors_.size() < kMaxErrors) errors_.push_back({position_, literal});
}

// For messages put together at run time. The string moves into owned_messages_ and the entry views
// it there, so that container must not move its elements when it grows.
void YamlGrammarParser::AddError(std::string message) {
  if (!aborted_ && errors_.size() < kMaxErrors) {
    errors_.push_back({position_, owned_messages_.emplace_back(std::move(message))});
  }
}

// Shrinks the list back to a count noted earlier and never lengthens it. Texts in owned_messages_
// stay behind until the next Parse, which is harmless as no entry views them.
void YamlGrammarParser::DropErrors(size_t count) {
  if (!aborted_ && count < errors_.size()) errors_.resize(count);
}

bool YamlGrammarParser::MatchChar(char c) {
  if (!PeekChar(c)) return false;
  ++position_;
  return true;
}

bool YamlGrammarParser::MatchRange(char low, char high, std::string* out) {
  if (!Has()) return false;
  const unsigned char c = Cur();
  // The comparison is made on unsigned bytes. With a signed char, bytes from 0x80 up would be
  // negative and would sort below the ASCII ranges.
  if (c < static_cast<unsigned char>(low) || c > static_cast<unsigned char>(high)) return false;
  if (out) out->push_back(static_cast<char>(c));
  ++position_;
  return true;
}

// With excluded false the byte must be in the set, with true it must be outside it. The end of the
// text fails in both cases, which is what ends the loops that read everything up to a line break.
bool YamlGrammarParser::MatchSet(const CharSet& set, bool excluded, std::string* out) {
  if (!Has()) return false;
  const unsigned char c = Cur();
  if (set.Has(c) == excluded) return false;
  if (out) out->push_back(static_cast<char>(c));
  ++position_;
  return true;
}

bool YamlGrammarParser::MatchText(std::string_view text) {
  // The remaining length is compared first, so substr starts within the text and a text cut short
  // cannot match. The cast relies on position_ never exceeding length_, since a negative
  // difference would become a huge unsigned number.
  if (aborted_ || static_cast<size_t>(length_ - position_) < text.size() ||
      std::string_view(*text_).substr(static_cast<size_t>(position_), text.size()) != text) {
    return false;
  }
  position_ += static_cast<int>(text.size());
  return true;
}

// The index counts from the start of the text, not from the position. An index outside the text is
// simply no match, so callers may ask about a neighbour that does not exist.
bool YamlGrammarParser::PeekCharAt(char c, int index) const {
  return !aborted_ && index >= 0 && index < length_ &&
         (*text_)[static_cast<size_t>(index)] == c;
}

// Opens a level that is at first only a minimum: the next MatchIndent widens it to the indentation
// it finds. The old level is saved even when CheckDepth aborts, so the caller must call PopIndent
// in every case.
void YamlGrammarParser::PushIndent(int level) {
  indent_stack_.push_back(current_indent_);
  current_indent_ = level;
  detect_indent_ = true;
  CheckDepth();
}

void YamlGrammarParser::CheckDepth() {
  // Block levels and flow brackets count against one limit, because both make the rules recurse
  // and either could exhaust the call stack. Exactly kMaxDepth levels are still accepted.
  if (static_cast<int>(indent_stack_.size()) + flow_depth_ > kMaxDepth) {
    Abort("the text nests deeper than " + engine::FormatInt(kMaxDepth) + " levels");
  }
}

void YamlGrammarParser::PushIndentPlusOne() { PushIndent(current_indent_ + 1); }

void YamlGrammarParser::PushIndentAtLeastOne() {
  // Level 0 becomes 1 and any other level is pushed again unchanged.
  PushIndent(current_indent_ == 0 ? 1 : current_indent_);
}

void YamlGrammarParser::PushBlockScalarIndent(const YamlBlockHeader& header, bool header_read) {
  if (header_read) {
    PushIndent(current_indent_ + header.GetIndentation());
  } else {
    PushIndentAtLeastOne();
  }
  // Kept on the parser so that Chomp, which is given only the line breaks, knows how to treat
  // them.
  chomping_ = header.GetChomping();
}

// Needs a matching push, since back() on an empty stack is undefined. Widening done by MatchIndent
// or IndentSpaces since that push is discarded with the level.
void YamlGrammarParser::PopIndent() {
  current_indent_ = indent_stack_.back();
  indent_stack_.pop_back();
}

// Takes the indentation of the current level and leaves further spaces unread, except on the first
// call after a push, which also settles how wide the level is. If too few spaces are there, the
// position goes back to where it was.
bool YamlGrammarParser::MatchIndent() {
  if (aborted_) return false;
  if (current_indent_ > 0) {
    const int start = position_;
    for (int i = 0; i < current_indent_; ++i) {
      if (!MatchChar(' ')) {
        position_ = start;
        return false;
      }
    }
  }
  // Under a mapping at level 0, the value in "a:" followed by "  b: 1" is pushed at level 1. One
  // space is matched above, one more is found here, and the level becomes 2, which the following
  // lines of that collection must then reach.
  if (detect_indent_) {
    int more = 0;
    while (MatchChar(' ')) ++more;
    current_indent_ += more;
    detect_indent_ = false;
  }
  return true;
}

// The argument is the run of line breaks that ends a block scalar: Keep returns it whole, Strip
// returns nothing and Clip returns one break.
std::string YamlGrammarParser::Chomp(const std::string& breaks) const {
  switch (chomping_) {
    case YamlChomping::Keep:
      return breaks;
    case YamlChomping::Strip:
      return {};
    case YamlChomping::Clip:
      break;
  }
  // A "\r\n" pair is one break, so it is tested before the single-character cut below, which would
  // leave a lone "\r".
  if (breaks.starts_with("\r\n")) return "\r\n";
  if (breaks.empty()) return "\n";
  return breaks.substr(0, 1);
}

void YamlGrammarParser::ApplyProperties(const NodePtr& node,
                                        std::optional<YamlNodeProperties> properties) {
  if (!properties || !node) return;
  // The name is copied before the properties are moved away in the next step. A repeated anchor
  // replaces the earlier one for later aliases, while aliases already resolved keep the node they
  // got.
  if (properties->Anchor) current_document_->Anchors[*properties->Anchor] = node;
  node->Properties = std::move(properties);
}

YamlGrammarParser::NodePtr YamlGrammarParser::ResolveAlias(const std::string& name) {
  const auto found = current_document_->Anchors.find(name);
  if (found == current_document_->Anchors.end()) {
    AddError("no anchor '" + name + "' before this alias");
    return nullptr;
  }
  // The alias receives the anchored node itself, not a copy, so both places in the tree share one
  // object. Anchors belong to the current document and are not found from the next one.
  return found->second;
}

// ---- Stream and documents

bool YamlGrammarParser::DocumentStream(YamlTreeStream& stream) {
  Rule r(*this);
  r.Repeat([&] { return CommentLine(); });
  std::shared_ptr<YamlTreeDocument> document;
  // The first document may lack a start marker. If none is found here, the position is back where
  // it was and the explicit documents are tried from there.
  if (ImplicitDocument(document)) stream.Documents.push_back(std::move(document));
  r.Repeat([&] {
    std::shared_ptr<YamlTreeDocument> next;
    if (!ExplicitDocument(next)) return false;
    stream.Documents.push_back(std::move(next));
    return true;
  });
  // The repeat ends quietly at the first document that does not fit, so this test is what turns
  // unread text into a failure.
  if (!AtEnd()) return r.Fail("a document start marker or the end of the text");
  return r.Ok();
}

bool YamlGrammarParser::ImplicitDocument(std::shared_ptr<YamlTreeDocument>& document) {
  Rule r(*this);
  // The document must exist before its nodes are read, because ApplyProperties and ResolveAlias
  // use its anchors. A new one each time also keeps anchors from leaking between documents.
  current_document_ = std::make_shared<YamlTreeDocument>();
  current_indent_ = -1;
  NodePtr root;
  if (!IndentedBlockNode(root)) return r.Fail("a document");
  // The end marker is optional, so the result is ignored.
  DocumentEnd();
  current_document_->Root = std::move(root);
  document = current_document_;
  return r.Ok();
}

bool YamlGrammarParser::ExplicitDocument(std::shared_ptr<YamlTreeDocument>& document) {
  Rule r(*this);
  current_document_ = std::make_shared<YamlTreeDocument>();
  current_indent_ = -1;
  r.Repeat([&] {
    std::shared_ptr<YamlDirective> directive;
    if (!AnyDirective(directive)) return false;
    current_document_->Directives.push_back(std::move(directive));
    return true;
  });
  if (!MatchText(yaml_n::DocumentStartMarker)) return r.Fail("a document start marker");
  NodePtr root;
  // A start marker with nothing behind it still gives a document, because SeparatedNodeBody falls
  // back to an empty scalar for the root.
  if (!SeparatedBlockNode(root)) return r.Fail("the document's node");
  DocumentEnd();
  current_document_->Root = std::move(root);
  document = current_document_;
  return r.Ok();
}

bool YamlGrammarParser::DocumentEnd() {
  Rule r(*this);
  if (!MatchText(yaml_n::DocumentEndMarker)) return r.Fail("a document end marker");
  if (!LineEndComments()) return r.Fail("the end of the line after the document end marker");
  return r.Ok();
}

bool YamlGrammarParser::DocumentMarker() {
  Rule r(*this);
  if (position_ != 0 && !PeekCharAt('\n', position_ - 1)) return r.Fail("the start of a line");
  for (std::string_view marker : {yaml_n::DocumentStartMarker, yaml_n::DocumentEndMarker}) {
    const int start = position_;
    if (MatchText(marker) && (OneSpace() || LineBreak())) return r.Ok();
    // The marker may have been read before the space or line break was missed, so the position
    // goes back before the next marker is tried.
    position_ = start;
  }
  return r.Fail("a document marker");
}

// ---- Directives, tag handles and prefixes

bool YamlGrammarParser::AnyDirective(std::shared_ptr<YamlDirective>& out) {
  Rule r(*this);
  // ReservedDirective takes any name after '%', so it comes last. Tried earlier, it would swallow
  // the version and tag directives.
  if (VersionDirective(out) || TagDirective(out) || ReservedDirective(out)) return r.Ok();
  return r.FailQuiet();
}

bool YamlGrammarParser::VersionDirective(std::shared_ptr<YamlDirective>& out) {
  Rule r(*this);
  // The directive is built apart and handed to the caller only once its whole line fits, so a
  // failed try leaves the output untouched for the next kind.
  auto directive = std::make_shared<YamlVersionDirective>();
  if (!MatchText(yaml_n::VersionKeyword)) return r.Fail("a version directive");
  if (!SeparationSpace()) return r.Fail("a space before the version");
  if (!VersionNumber(directive->Version)) return r.Fail("a version number");
  if (!LineEndComments()) return r.Fail("the end of the version directive");
  out = std::move(directive);
  return r.Ok();
}

// Both parts are kept as digit text, so "1.2" gives "1" and "2", and long numbers cannot overflow.
bool YamlGrammarParser::VersionNumber(YamlVersion& out) {
  Rule r(*this);
  YamlVersion version;
  if (!DecimalNumber(version.Major)) return r.Fail("the major version");
  if (!MatchChar('.')) return r.Fail("a full stop in the version");
  if (!DecimalNumber(version.Minor)) return r.Fail("the minor version");
  out = std::move(version);
  return r.Ok();
}

bool YamlGrammarParser::TagDirective(std::shared_ptr<YamlDirective>& out) {
  Rule r(*this);
  auto directive = std::make_shared<YamlTagDirective>();
  if (!MatchText(yaml_n::TagKeyword)) return r.Fail("a tag directive");
  if (!SeparationSpace()) return r.Fail("a space before the tag handle");
  if (!TagHandle(directive->Handle)) return r.Fail("a tag handle");
  if (!SeparationSpace()) return r.Fail("a space before the tag prefix");
  if (!TagPrefix(directive->Prefix)) return r.Fail("a tag prefix");
  if (!LineEndComments()) return r.Fail("the end of the tag directive");
  out = std::move(directive);
  return r.Ok();
}

bool YamlGrammarParser::ReservedDirective(std::shared_ptr<YamlDirective>& out) {
  Rule r(*this);
  auto directive = std::make_shared<YamlReservedDirective>();
  if (!MatchChar('%')) return r.Fail("a directive");
  if (!NonSpaceRun(directive->Name)) return r.Fail("a directive name");
  r.Repeat([&] {
    // A rule of its own for each step puts back blanks that no parameter follows, so that
    // LineEndComments can read them as the end of the line.
    Rule step(*this);
    std::string parameter;
    if (!SeparationSpace()) return step.Fail("a space before a directive parameter");
    if (!NonSpaceRun(parameter)) return step.Fail("a directive parameter");
    directive->Parameters.push_back(std::move(parameter));
    return step.Ok();
  });
  if (!LineEndComments()) return r.Fail("the end of the directive");
  out = std::move(directive);
  return r.Ok();
}

bool YamlGrammarParser::NonSpaceRun(std::string& out) {
  Rule r(*this);
  std::string text;
  while (MatchSet(yaml_n::NonSpaceExcluded, true, &text)) {
  }
  if (text.empty()) return r.Fail("a character that is no space");
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::TagHandle(std::shared_ptr<YamlTagHandle>& out) {
  Rule r(*this);
  std::string name;
  // The longest form is tried first. A lone '!' also begins the two other handles and would match
  // too early.
  if (NamedHandle(name)) {
    auto handle = std::make_shared<YamlNamedHandle>();
    handle->Name = std::move(name);
    out = std::move(handle);
  } else if (MatchText(yaml_n::SecondaryHandleText)) {
    out = std::make_shared<YamlSecondaryHandle>();
  } else if (MatchChar('!')) {
    out = std::make_shared<YamlPrimaryHandle>();
  } else {
    return r.Fail("a tag handle");
  }
  return r.Ok();
}

// Reads "!e!" and returns "e", without the marks. With no word between the marks it fails, which
// leaves that text to the secondary handle.
bool YamlGrammarParser::NamedHandle(std::string& name) {
  Rule r(*this);
  std::string word;
  if (!MatchChar('!')) return r.Fail("'!' opening a named handle");
  while (WordChar(&word)) {
  }
  if (word.empty()) return r.Fail("the name of a named handle");
  if (!MatchChar('!')) return r.Fail("'!' closing a named handle");
  name = std::move(word);
  return r.Ok();
}

bool YamlGrammarParser::TagPrefix(std::shared_ptr<YamlTagPrefix>& out) {
  Rule r(*this);
  std::string text;
  // The '!' is not stored: the type of the prefix object records it. A local prefix may therefore
  // be empty, while a global one needs at least one character.
  if (MatchChar('!')) {
    while (UriChar(text, yaml_n::UriSet)) {
    }
    out = std::make_shared<YamlLocalPrefix>();
  } else {
    while (UriChar(text, yaml_n::UriSet)) {
    }
    if (text.empty()) return r.Fail("a tag prefix");
    out = std::make_shared<YamlGlobalPrefix>();
  }
  // Escapes such as %FF can put any byte into the text, so it is made valid UTF-8 before it is
  // stored.
  out->Prefix = SanitizedUtf8(text);
  return r.Ok();
}

// ---- Node properties and aliases

bool YamlGrammarParser::NodeProperties(YamlNodeProperties& out) {
  Rule r(*this);
  YamlNodeProperties properties;
  std::shared_ptr<YamlTag> tag;
  std::string anchor;
  if (TagProperty(tag)) {
    properties.Tag = std::move(tag);
    // Tag and anchor may come in either order, the second being optional. If it is absent, this
    // inner rule also gives back the separation read while looking for it, which the rule for the
    // content needs to find.
    Rule more(*this);
    if (SeparationLines() && AnchorProperty(anchor)) {
      properties.Anchor = std::move(anchor);
      more.Ok();
    } else {
      more.FailQuiet();
    }
  } else if (AnchorProperty(anchor)) {
    properties.Anchor = std::move(anchor);
    Rule more(*this);
    if (SeparationLines() && TagProperty(tag)) {
      properties.Tag = std::move(tag);
      more.Ok();
    } else {
      more.FailQuiet();
    }
  } else {
    return r.FailQuiet();
  }
  out = std::move(properties);
  return r.Ok();
}

bool YamlGrammarParser::AnchorProperty(std::string& out) {
  Rule r(*this);
  std::string name;
  if (!MatchChar('&')) return r.Fail("'&' opening an anchor");
  if (!NonSpaceRun(name)) return r.Fail("an anchor name");
  out = std::move(name);
  return r.Ok();
}

bool YamlGrammarParser::TagProperty(std::shared_ptr<YamlTag>& out) {
  Rule r(*this);
  // A lone '!' comes last, since it is also the first character of the two other forms.
  if (VerbatimTag(out) || ShorthandTag(out)) return r.Ok();
  if (MatchChar('!')) {
    out = std::make_shared<YamlNonSpecificTag>();
    return r.Ok();
  }
  return r.Fail("a tag");
}

bool YamlGrammarParser::VerbatimTag(std::shared_ptr<YamlTag>& out) {
  Rule r(*this);
  std::string uri;
  if (!MatchText("!<")) return r.Fail("'!<' opening a verbatim tag");
  while (UriChar(uri, yaml_n::UriSet)) {
  }
  if (uri.empty()) return r.Fail("the characters of a verbatim tag");
  if (!MatchChar('>')) return r.Fail("'>' closing a verbatim tag");
  auto tag = std::make_shared<YamlVerbatimTag>();
  tag->Uri = SanitizedUtf8(uri);
  out = std::move(tag);
  return r.Ok();
}

bool YamlGrammarParser::ShorthandTag(std::shared_ptr<YamlTag>& out) {
  Rule r(*this);
  // Each handle in turn, with at least one tag character after it.
  for (int handle = 0; handle < 3; ++handle) {
    Rule attempt(*this);
    std::string name;
    const bool read = handle == 0   ? NamedHandle(name)
                      : handle == 1 ? MatchText(yaml_n::SecondaryHandleText)
                                    : MatchChar('!');
    if (!read) {
      attempt.Fail("a tag handle");
      continue;
    }
    std::string suffix;
    while (UriChar(suffix, yaml_n::TagSet)) {
    }
    if (suffix.empty()) {
      attempt.Fail("the characters of a tag");
      continue;
    }
    auto tag = std::make_shared<YamlShorthandTag>();
    tag->Suffix = SanitizedUtf8(suffix);
    out = std::move(tag);
    attempt.Ok();
    return r.Ok();
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::AliasNode(NodePtr& out) {
  Rule r(*this);
  std::string name;
  if (!MatchChar('*')) return r.Fail("'*' opening an alias");
  if (!NonSpaceRun(name)) return r.Fail("an alias name");
  out = ResolveAlias(name);
  return r.Ok();
}

// ---- Placement of nodes

bool YamlGrammarParser::IndentedBlockNode(NodePtr& out) {
  Rule r(*this);
  PushIndentPlusOne();
  const bool read = IndentedNodeBody(out);
  // The level is popped before the result is looked at, so the stack stays balanced on failure
  // too.
  PopIndent();
  if (!read) return r.Fail("an indented node");
  return r.Ok();
}

bool YamlGrammarParser::SeparatedBlockNode(NodePtr& out) {
  Rule r(*this);
  PushIndentPlusOne();
  const bool read = SeparatedNodeBody(out);
  PopIndent();
  if (!read) return r.Fail("a node");
  return r.Ok();
}

// Properties, then the content they belong to, or an empty scalar carrying them.
bool YamlGrammarParser::PropertiesThenContent(NodePtr& out) {
  Rule r(*this);
  YamlNodeProperties properties;
  if (!NodeProperties(properties)) return r.Fail("node properties");
  NodePtr node;
  if (!SeparatedContent(node)) node = EmptyNode();
  // The anchor is registered only after the content has been read, so an alias inside that content
  // cannot refer to the node that contains it.
  ApplyProperties(node, std::move(properties));
  out = std::move(node);
  return r.Ok();
}

bool YamlGrammarParser::IndentedNodeBody(NodePtr& out) {
  Rule r(*this);
  if (IndentedContent(out)) return r.Ok();
  {
    Rule alt(*this);
    NodePtr alias;
    if (MatchIndent() && AliasNode(alias) && LineEndComments()) {
      out = std::move(alias);
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("an alias on its own line");
  }
  {
    Rule alt(*this);
    if (MatchIndent() && PropertiesThenContent(out)) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("node properties on their own line");
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::SeparatedNodeBody(NodePtr& out) {
  Rule r(*this);
  // Content comes first and the empty node last. EmptyBlockNode is satisfied with the end of the
  // line, so tried earlier it would give "a:" an empty value and leave the lines nested below it
  // unread.
  if (SeparatedContent(out)) return r.Ok();
  {
    Rule alt(*this);
    NodePtr alias;
    if (SeparationLines() && AliasNode(alias) && LineEndComments()) {
      out = std::move(alias);
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("an alias");
  }
  {
    Rule alt(*this);
    if (SeparationSpace() && PropertiesThenContent(out)) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("node properties");
  }
  if (EmptyBlockNode(out)) return r.Ok();
  return r.FailQuiet();
}

bool YamlGrammarParser::IndentedContent(NodePtr& out) {
  Rule r(*this);
  {
    Rule alt(*this);
    if (MatchIndent() && BlockContent(out)) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("block content");
  }
  {
    Rule alt(*this);
    // Requiring the end of the line rejects a scalar with more behind it, such as "a" in quotes
    // followed by a colon. The output may already be set when that fails, so callers may use it
    // only when the rule returns true.
    if (MatchIndent() && FlowContentInBlock(out) && LineEndComments()) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("flow content and the end of its line");
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::SeparatedContent(NodePtr& out) {
  Rule r(*this);
  {
    Rule alt(*this);
    // The three places for content are the following line, a block scalar after a space on this
    // line, and flow content after a space on this line.
    if (LineEndComments() && IndentedContent(out)) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("content on the next line");
  }
  {
    Rule alt(*this);
    if (SeparationSpace() && BlockScalar(out)) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("a block scalar");
  }
  {
    Rule alt(*this);
    if (SeparationSpace() && FlowContentInBlock(out) && LineEndComments()) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("flow content and the end of its line");
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::BlockContent(NodePtr& out) {
  Rule r(*this);
  if (BlockScalar(out) || BlockSequence(out) || BlockMapping(out)) return r.Ok();
  return r.FailQuiet();
}

// Leaves out block scalars, unlike BlockContent. BlockEntryNode uses it for a collection that
// starts on its parent's line and reaches scalars through SeparatedBlockNode.
bool YamlGrammarParser::BlockCollection(NodePtr& out) {
  Rule r(*this);
  if (BlockSequence(out) || BlockMapping(out)) return r.Ok();
  return r.FailQuiet();
}

bool YamlGrammarParser::FlowContentInBlock(NodePtr& out) {
  Rule r(*this);
  if (ScalarInBlock(out) || FlowSequence(out) || FlowMapping(out)) return r.Ok();
  return r.FailQuiet();
}

// Differs from FlowContentInBlock only in the scalar rule; the flow collections are the same in
// both places.
bool YamlGrammarParser::FlowContent(NodePtr& out) {
  Rule r(*this);
  if (ScalarInFlow(out) || FlowSequence(out) || FlowMapping(out)) return r.Ok();
  return r.FailQuiet();
}

bool YamlGrammarParser::FlowNode(NodePtr& out) {
  Rule r(*this);
  if (AliasNode(out) || FlowContent(out)) return r.Ok();
  YamlNodeProperties properties;
  if (!NodeProperties(properties)) return r.Fail("a flow node");
  NodePtr node;
  {
    Rule content(*this);
    // No alias is tried after properties. An alias yields the anchored node itself, so applying
    // properties to it would overwrite those of the original.
    if (FlowSeparation() && FlowContent(node)) {
      content.Ok();
    } else {
      // Gives back the separation read before the missing content, so the caller finds it again
      // behind the empty node.
      content.FailQuiet();
      node = EmptyNode();
    }
  }
  ApplyProperties(node, std::move(properties));
  out = std::move(node);
  return r.Ok();
}

bool YamlGrammarParser::BlockEntryNode(NodePtr& out) {
  Rule r(*this);
  {
    Rule alt(*this);
    // In "- a: 1" at level 0, the push gives 1 for the dash and IndentSpaces adds the one space,
    // so the level is 2, the column of "a". A second key below it must be indented by two spaces
    // to join the same mapping.
    PushIndentPlusOne();
    const bool read = IndentSpaces() && BlockCollection(out);
    PopIndent();
    if (read) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("a collection on the same line");
  }
  if (SeparatedBlockNode(out)) return r.Ok();
  return r.FailQuiet();
}

// Makes a new object on each call, so properties applied to one empty node do not show up on
// another.
YamlGrammarParser::NodePtr YamlGrammarParser::EmptyNode() {
  return std::make_shared<YamlTreeScalar>();
}

bool YamlGrammarParser::EmptyBlockNode(NodePtr& out) {
  Rule r(*this);
  if (!LineEndComments()) return r.Fail("the end of the line");
  out = EmptyNode();
  return r.Ok();
}

// ---- Block collections

bool YamlGrammarParser::BlockSequence(NodePtr& out) {
  Rule r(*this);
  auto sequence = std::make_shared<YamlTreeSequence>();
  NodePtr item;
  // The first entry is read without MatchIndent, because the caller has already moved to its
  // column.
  if (!BlockSequenceEntry(item)) return r.Fail("a sequence entry");
  sequence->Items.push_back(std::move(item));
  r.Repeat([&] {
    Rule step(*this);
    NodePtr next;
    // In "- - a" followed by "- b", the inner sequence has level 2 and finds no two spaces before
    // "- b". It ends there with the position back at the start of the line, and after PopIndent
    // the outer sequence takes the entry at level 0.
    if (!MatchIndent()) return step.Fail("the indentation of a sequence entry");
    if (!BlockSequenceEntry(next)) return step.Fail("a sequence entry");
    sequence->Items.push_back(std::move(next));
    return step.Ok();
  });
  out = std::move(sequence);
  return r.Ok();
}

bool YamlGrammarParser::BlockSequenceEntry(NodePtr& out) {
  Rule r(*this);
  if (!MatchChar('-')) return r.Fail("'-' opening a sequence entry");
  // The node has to begin with a space or the end of the line, so "-1" is not taken for an entry.
  // A dash with nothing after it gets an empty scalar.
  if (!BlockEntryNode(out)) return r.Fail("the node of a sequence entry");
  return r.Ok();
}

bool YamlGrammarParser::BlockMapping(NodePtr& out) {
  Rule r(*this);
  auto mapping = std::make_shared<YamlTreeMapping>();
  YamlTreeEntry entry;
  if (!BlockMappingEntry(entry)) return r.Fail("a mapping entry");
  mapping->Entries.push_back(std::move(entry));
  r.Repeat([&] {
    Rule step(*this);
    YamlTreeEntry next;
    if (!MatchIndent()) return step.Fail("the indentation of a mapping entry");
    if (!BlockMappingEntry(next)) return step.Fail("a mapping entry");
    mapping->Entries.push_back(std::move(next));
    return step.Ok();
  });
  out = std::move(mapping);
  return r.Ok();
}

bool YamlGrammarParser::BlockMappingEntry(YamlTreeEntry& out) {
  Rule r(*this);
  // The forms are explicit key with value, explicit key alone, simple key with a node, and simple
  // key with an empty value. The second accepts any explicit key, so it must follow the first, or
  // a value on the next line would be left behind. Each form reads the key again into a fresh
  // entry.
  for (int form = 0; form < 4; ++form) {
    Rule alt(*this);
    YamlTreeEntry entry;
    const bool explicit_key = form < 2;
    if (!(explicit_key ? BlockExplicitKey(entry.Key) : BlockSimpleKey(entry.Key))) {
      alt.Fail("a mapping key");
      continue;
    }
    bool value = false;
    switch (form) {
      case 0:
        value = BlockExplicitValue(entry.Value);
        break;
      case 1:
        entry.Value = EmptyNode();
        value = true;
        break;
      case 2:
        value = BlockEntryNode(entry.Value);
        break;
      default:
        value = EmptyBlockNode(entry.Value);
        break;
    }
    if (!value) {
      alt.Fail("a mapping value");
      continue;
    }
    out = std::move(entry);
    alt.Ok();
    return r.Ok();
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::BlockExplicitKey(NodePtr& out) {
  Rule r(*this);
  if (!MatchChar('?')) return r.Fail("'?' opening an explicit key");
  if (!BlockEntryNode(out)) return r.Fail("an explicit key");
  return r.Ok();
}

bool YamlGrammarParser::BlockExplicitValue(NodePtr& out) {
  Rule r(*this);
  // The ':' of an explicit value stands on a line of its own, at the same level as the '?' of its
  // key.
  if (!MatchIndent()) return r.Fail("the indentation of an explicit value");
  if (!MatchChar(':')) return r.Fail("':' opening an explicit value");
  if (!BlockEntryNode(out)) return r.Fail("an explicit value");
  return r.Ok();
}

bool YamlGrammarParser::BlockSimpleKey(NodePtr& out) {
  Rule r(*this);
  NodePtr key;
  if (!BlockKeyScalar(key)) return r.Fail("a key");
  SeparationLines();
  if (!MatchChar(':')) return r.Fail("':' after a key");
  out = std::move(key);
  return r.Ok();
}

bool YamlGrammarParser::BlockKeyScalar(NodePtr& out) {
  Rule r(*this);
  std::string text;
  // Only scalars are tried, so a collection, an alias or a node with properties can be a key only
  // after '?'.
  if (PlainLine(text, false) || DoubleQuotedLine(text) || SingleQuotedLine(text)) {
    out = std::make_shared<YamlTreeScalar>(std::move(text));
    return r.Ok();
  }
  return r.FailQuiet();
}

// ---- Flow collections

// open [FlowSeparation] entry {"," [FlowSeparation] entry} close; `entry` keeps what it reads.
bool YamlGrammarParser::FlowEntries(char open, char close, const std::function<bool()>& entry) {
  Rule r(*this);
  FlowLevel level(*this);
  if (!MatchChar(open)) return r.Fail("a bracket opening a flow collection");
  FlowSeparation();
  if (!entry()) return r.Fail("a flow collection entry");
  r.Repeat([&] {
    Rule step(*this);
    if (!MatchChar(',')) return step.Fail("',' between flow collection entries");
    FlowSeparation();
    if (!entry()) return step.Fail("a flow collection entry");
    return step.Ok();
  });
  if (!MatchChar(close)) return r.Fail("a bracket closing a flow collection");
  return r.Ok();
}

bool YamlGrammarParser::FlowSequence(NodePtr& out) {
  auto sequence = std::make_shared<YamlTreeSequence>();
  const bool read = FlowEntries('[', ']', [&] {
    NodePtr item;
    if (!FlowSequenceEntry(item)) return false;
    sequence->Items.push_back(std::move(item));
    return true;
  });
  // The entries are gathered in a local object, so those read before a later failure vanish with
  // it.
  if (read) out = std::move(sequence);
  return read;
}

bool YamlGrammarParser::FlowMapping(NodePtr& out) {
  auto mapping = std::make_shared<YamlTreeMapping>();
  const bool read = FlowEntries('{', '}', [&] {
    YamlTreeEntry entry;
    if (!FlowMappingEntry(entry)) return false;
    mapping->Entries.push_back(std::move(entry));
    return true;
  });
  if (read) out = std::move(mapping);
  return read;
}

bool YamlGrammarParser::FlowSequenceEntry(NodePtr& out) {
  Rule r(*this);
  if (FlowNode(out)) {
    // Blanks and line breaks behind an entry are read by the entry's own rules, here as in
    // FlowSimpleKey and FlowIndicatedNode, because FlowEntries looks for ',' or the closing
    // bracket directly.
    FlowSeparation();
    return r.Ok();
  }
  YamlTreeEntry pair;
  if (!FlowPair(pair)) return r.Fail("a flow sequence entry");
  // A pair among the items of a sequence becomes a mapping with a single entry, so that the items
  // are all nodes.
  auto mapping = std::make_shared<YamlTreeMapping>();
  mapping->Entries.push_back(std::move(pair));
  out = std::move(mapping);
  return r.Ok();
}

// The forms in order: explicit key and value, explicit key alone, simple key and value, and
// (in a mapping only) simple key alone.
bool YamlGrammarParser::FlowKeyValue(YamlTreeEntry& out, bool simple_key_alone) {
  Rule r(*this);
  // A simple key alone counts only in a mapping, where {a} means "a" with an empty value. In a
  // sequence the same text is just a scalar item.
  for (int form = 0; form < (simple_key_alone ? 4 : 3); ++form) {
    Rule alt(*this);
    YamlTreeEntry entry;
    if (!(form < 2 ? FlowExplicitKey(entry.Key) : FlowSimpleKey(entry.Key))) {
      alt.Fail("a flow key");
      continue;
    }
    if (form == 1 || form == 3) {
      entry.Value = EmptyNode();
    } else if (!FlowValue(entry.Value)) {
      alt.Fail("a flow value");
      continue;
    }
    out = std::move(entry);
    alt.Ok();
    return r.Ok();
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::FlowPair(YamlTreeEntry& out) { return FlowKeyValue(out, false); }

bool YamlGrammarParser::FlowMappingEntry(YamlTreeEntry& out) { return FlowKeyValue(out, true); }

// indicator FlowSeparation FlowNode [FlowSeparation], or indicator EmptyNode FlowSeparation.
bool YamlGrammarParser::FlowIndicatedNode(char indicator, NodePtr& out) {
  Rule r(*this);
  {
    Rule alt(*this);
    NodePtr node;
    if (MatchChar(indicator) && FlowSeparation() && FlowNode(node)) {
      FlowSeparation();
      out = std::move(node);
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("a flow node after its indicator");
  }
  {
    Rule alt(*this);
    // The indicator is matched again, as the failed first form put it back. The separation read
    // here is already the one behind the empty node, so no further one follows.
    if (MatchChar(indicator) && FlowSeparation()) {
      out = EmptyNode();
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("an empty flow node after its indicator");
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::FlowExplicitKey(NodePtr& out) { return FlowIndicatedNode('?', out); }

bool YamlGrammarParser::FlowValue(NodePtr& out) { return FlowIndicatedNode(':', out); }

bool YamlGrammarParser::FlowSimpleKey(NodePtr& out) {
  Rule r(*this);
  if (!FlowKeyScalar(out)) return r.Fail("a flow key");
  FlowSeparation();
  return r.Ok();
}

bool YamlGrammarParser::FlowKeyScalar(NodePtr& out) {
  Rule r(*this);
  std::string text;
  if (PlainLine(text, true) || DoubleQuotedLine(text) || SingleQuotedLine(text)) {
    out = std::make_shared<YamlTreeScalar>(std::move(text));
    return r.Ok();
  }
  return r.FailQuiet();
}

// ---- Comments and separation

bool YamlGrammarParser::CommentLine() {
  Rule r(*this);
  // Without this test the rule would succeed at the end of the text without reading anything, as
  // AtEnd is accepted below, and the repeats built on it would have no end.
  if (!Has()) return r.Fail("a comment line");
  // Both the blanks and the '#' part are optional, so blank lines count as comment lines.
  while (OneSpace()) {
  }
  if (MatchChar('#')) {
    while (MatchSet(yaml_n::LineBreakSet, true)) {
    }
  }
  if (!LineBreak() && !AtEnd()) return r.Fail("the end of a comment line");
  return r.Ok();
}

bool YamlGrammarParser::InlineComment() {
  Rule r(*this);
  // A '#' opens a comment only after a space, so in "a#b" it does not. Blanks without a '#' stay
  // read, which allows trailing spaces before the line break.
  if (SeparationSpace() && MatchChar('#')) {
    while (MatchSet(yaml_n::LineBreakSet, true)) {
    }
  }
  if (!LineBreak() && !AtEnd()) return r.Fail("the end of the line");
  return r.Ok();
}

bool YamlGrammarParser::CommentLines() {
  Rule r(*this);
  if (!CommentLine()) return r.Fail("comment lines");
  r.Repeat([&] { return CommentLine(); });
  return r.Ok();
}

// Finishes the current line and then skips the blank and comment lines below it. Block nodes end
// with this rule, which is why the next entry can begin with MatchIndent at the start of a line.
bool YamlGrammarParser::LineEndComments() {
  Rule r(*this);
  if (!InlineComment()) return r.Fail("the end of the line");
  r.Repeat([&] { return CommentLine(); });
  return r.Ok();
}

// Needs no rule object, since a failure reads nothing, and it records no error. Only the space
// character counts, so a tab does not separate.
bool YamlGrammarParser::SeparationSpace() {
  if (!OneSpace()) return false;
  while (OneSpace()) {
  }
  return true;
}

bool YamlGrammarParser::SeparationLines() {
  Rule r(*this);
  {
    Rule alt(*this);
    // The line break is tried first. With blanks before the break, SeparationSpace would succeed
    // on those alone and stop short of the next line.
    if (LineEndComments() && MatchIndent()) {
      alt.Ok();
      return r.Ok();
    }
    alt.Fail("the indentation of the next line");
  }
  if (SeparationSpace()) return r.Ok();
  return r.Fail("a space or the end of the line");
}

bool YamlGrammarParser::FlowSeparation() {
  Rule r(*this);
  {
    Rule alt(*this);
    if (LineEndComments()) {
      // Lines inside brackets may be indented freely, so their extra spaces must not widen the
      // level. If a flow sequence at level 1 continues on a line with six spaces, MatchIndent
      // takes one, the loop skips five, and the level stays 1.
      detect_indent_ = false;
      if (MatchIndent()) {
        while (OneSpace()) {
        }
        alt.Ok();
        return r.Ok();
      }
    }
    alt.Fail("the indentation of a flow line");
  }
  if (SeparationSpace()) return r.Ok();
  return r.Fail("a space or the end of the line");
}

bool YamlGrammarParser::IndentSpaces() {
  int count = 0;
  while (OneSpace()) ++count;
  // Adds to the level the caller has just pushed, and holds until the matching PopIndent.
  current_indent_ += count;
  return count > 0;
}

bool YamlGrammarParser::OneSpace(std::string* out) {
  if (!MatchChar(' ')) return false;
  if (out) out->push_back(' ');
  return true;
}

bool YamlGrammarParser::LineBreak() {
  // The pair goes first, or "\r\n" would count as two line breaks.
  return MatchText("\r\n") || MatchChar('\r') || MatchChar('\n');
}

// Keeps the break exactly as written instead of turning it into "\n", so a caller can tell the
// pair from a single character.
bool YamlGrammarParser::LineBreakText(std::string& out) {
  if (MatchText("\r\n")) {
    out += "\r\n";
  } else if (MatchChar('\r')) {
    out += '\r';
  } else if (MatchChar('\n')) {
    out += '\n';
  } else {
    return false;
  }
  return true;
}

// ---- Character classes

bool YamlGrammarParser::DecimalNumber(std::string& out) {
  std::string digits;
  while (MatchRange('0', '9', &digits)) {
  }
  if (digits.empty()) return false;
  // Digits are appended to the output as text and are not converted to a number.
  out += digits;
  return true;
}

bool YamlGrammarParser::HexDigit(std::string* out) {
  return MatchRange('0', '9', out) || MatchRange('A', 'F', out) || MatchRange('a', 'f', out);
}

bool YamlGrammarParser::WordChar(std::string* out) {
  return MatchRange('a', 'z', out) || MatchRange('A', 'Z', out) || MatchRange('0', '9', out) ||
         MatchRange('-', '-', out);
}

bool YamlGrammarParser::UriChar(std::string& out, const CharSet& set) {
  if (WordChar(&out)) return true;
  if (PeekChar('%')) {
    const int start = position_;
    std::string digits;
    ++position_;
    if (HexDigit(&digits) && HexDigit(&digits)) {
      uint32_t value = 0;
      // "%41" gives 4 * 16 + 1 = 65, the letter 'A'. Two digits reach at most 255, so the value
      // fits in one byte.
      for (char c : digits) value = value * 16 + static_cast<uint32_t>(HexNibble(c));
      out.push_back(static_cast<char>(value));
      return true;
    }
    // If two hex digits do not follow, the '%' is put back and judged by the set like any other
    // character.
    position_ = start;
  }
  return MatchSet(set, false, &out);
}

// Returns nothing because finding no white space is just as good an outcome for it.
void YamlGrammarParser::InlineWhite() {
  while (MatchSet(yaml_n::WhiteSet, false)) {
  }
}

}  // namespace riposte
