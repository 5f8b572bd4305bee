#pragma once
// The game's own YAML reader: a recursive-descent parser in the style of a parsing-expression
// grammar over YAML 1.2's productions (ordered choice, backtracking by position, one operation
// per rule), reading into the tree of yaml_tree.h and reporting every failure by line and
// column. It departs from YAML 1.2 where its rules say so (no empty flow collections, one-line
// implicit keys, no eight-digit escape, ...); nothing else reads this tree.
//
// Outside text is bounded: the text's size (MaxTextBytes) before anything is read, nesting
// (kMaxDepth) and the work spent (WorkPerByte per byte of text), each failing as an ordinary
// error entry. Aliases share the anchored node, never copy it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/yaml/yaml_names.h"
#include "foundation/yaml/yaml_text_input.h"
#include "foundation/yaml/yaml_tree.h"

namespace engine {
class TextAsset;
}

namespace riposte {

// One error entry: a byte position of the text and its message.
struct YamlParseError {
  int Position = 0;
  std::string Message;
};

// The header of a literal or folded scalar: indentation digit and chomping indicator.
struct YamlBlockHeader {
  std::optional<char> IndentChar;
  std::optional<char> ChompChar;

  // The digit's value, else 1.
  int GetIndentation() const;
  YamlChomping GetChomping() const;
};
using BlockScalarHeader = YamlBlockHeader;

struct YamlParseResult {
  YamlTreeStream Stream;
  bool Success = false;
};

class YamlGrammarParser {
 public:
  // Largest text read; a longer one fails before parsing.
  static inline size_t MaxTextBytes = size_t{16} << 20;
  // Deepest nesting of block levels and flow collections.
  static constexpr int kMaxDepth = 500;
  // Rule calls allowed per byte of text (plus a fixed allowance for short texts).
  static inline int64_t WorkPerByte = 100;
  static constexpr int64_t kWorkAllowance = 10000;
  // Error entries kept; later ones are not recorded (the stream's own last entry always is).
  static constexpr size_t kMaxErrors = 10000;

  // Throw YamlError with the error report when the text does not parse.
  static YamlTreeStream ParseText(std::string_view text);
  // Reads the file itself (std::runtime_error when it cannot) and drops a byte-order mark.
  static YamlTreeStream ParseFile(const std::string& path);
  // A null asset throws std::invalid_argument; a byte-order mark is dropped.
  static YamlTreeStream ParseAsset(const engine::TextAsset* asset);

  // Runs the stream rule over the whole input; the input must outlive the parser's use of it.
  YamlParseResult Parse(const YamlTextInput& input);
  // One formatted line per error entry, in the order recorded.
  std::string ErrorReport() const;
  std::vector<YamlParseError> Errors() const;
  // Rule calls the last parse made.
  int64_t Work() const { return work_; }

  int Position() const { return position_; }
  void SetPosition(int position) { position_ = position; }
  void SetInput(const YamlTextInput& input);

 private:
  class Rule;
  class FlowLevel;
  using NodePtr = YamlTreeNode::Ptr;
  using CharSet = yaml_names::CharSet;

  static YamlError TooLong();

  // Machinery.
  void Tick();
  void CheckDepth();
  void Abort(std::string message);
  // `literal` must outlive the parser (the grammar's own texts).
  void AddError(std::string_view literal);
  void AddError(std::string message);
  void DropErrors(size_t count);
  bool Has() const { return !aborted_ && position_ < length_; }
  unsigned char Cur() const { return static_cast<unsigned char>((*text_)[position_]); }
  bool AtEnd() const { return !aborted_ && position_ >= length_; }
  bool MatchChar(char c);
  bool MatchRange(char low, char high, std::string* out = nullptr);
  bool MatchSet(const CharSet& set, bool excluded, std::string* out = nullptr);
  bool MatchText(std::string_view text);
  bool PeekChar(char c) const { return Has() && Cur() == static_cast<unsigned char>(c); }
  bool PeekCharAt(char c, int index) const;

  void PushIndent(int level);
  void PushIndentPlusOne();
  void PushIndentAtLeastOne();
  void PushBlockScalarIndent(const YamlBlockHeader& header, bool header_read);
  void PopIndent();
  bool MatchIndent();
  std::string Chomp(const std::string& breaks) const;
  void ApplyProperties(const NodePtr& node, std::optional<YamlNodeProperties> properties);
  NodePtr ResolveAlias(const std::string& name);

  // Stream and documents.
  bool DocumentStream(YamlTreeStream& stream);
  bool ImplicitDocument(std::shared_ptr<YamlTreeDocument>& document);
  bool ExplicitDocument(std::shared_ptr<YamlTreeDocument>& document);
  bool DocumentEnd();
  bool DocumentMarker();
  // Directives, handles, prefixes.
  bool AnyDirective(std::shared_ptr<YamlDirective>& out);
  bool VersionDirective(std::shared_ptr<YamlDirective>& out);
  bool VersionNumber(YamlVersion& out);
  bool TagDirective(std::shared_ptr<YamlDirective>& out);
  bool ReservedDirective(std::shared_ptr<YamlDirective>& out);
  bool NonSpaceRun(std::string& out);
  bool TagHandle(std::shared_ptr<YamlTagHandle>& out);
  bool NamedHandle(std::string& name);
  bool TagPrefix(std::shared_ptr<YamlTagPrefix>& out);
  // Properties and aliases.
  bool NodeProperties(YamlNodeProperties& out);
  bool AnchorProperty(std::string& out);
  bool TagProperty(std::shared_ptr<YamlTag>& out);
  bool VerbatimTag(std::shared_ptr<YamlTag>& out);
  bool ShorthandTag(std::shared_ptr<YamlTag>& out);
  bool AliasNode(NodePtr& out);
  // Placement of nodes.
  bool IndentedBlockNode(NodePtr& out);
  bool SeparatedBlockNode(NodePtr& out);
  bool IndentedNodeBody(NodePtr& out);
  bool SeparatedNodeBody(NodePtr& out);
  bool PropertiesThenContent(NodePtr& out);
  bool IndentedContent(NodePtr& out);
  bool SeparatedContent(NodePtr& out);
  bool BlockContent(NodePtr& out);
  bool BlockCollection(NodePtr& out);
  bool FlowContentInBlock(NodePtr& out);
  bool FlowContent(NodePtr& out);
  bool FlowNode(NodePtr& out);
  bool BlockEntryNode(NodePtr& out);
  NodePtr EmptyNode();
  bool EmptyBlockNode(NodePtr& out);
  // Block collections.
  bool BlockSequence(NodePtr& out);
  bool BlockSequenceEntry(NodePtr& out);
  bool BlockMapping(NodePtr& out);
  bool BlockMappingEntry(YamlTreeEntry& out);
  bool BlockExplicitKey(NodePtr& out);
  bool BlockExplicitValue(NodePtr& out);
  bool BlockSimpleKey(NodePtr& out);
  bool BlockKeyScalar(NodePtr& out);
  // Flow collections.
  bool FlowEntries(char open, char close, const std::function<bool()>& entry);
  bool FlowKeyValue(YamlTreeEntry& out, bool simple_key_alone);
  bool FlowIndicatedNode(char indicator, NodePtr& out);
  bool FlowSequence(NodePtr& out);
  bool FlowSequenceEntry(NodePtr& out);
  bool FlowPair(YamlTreeEntry& out);
  bool FlowMapping(NodePtr& out);
  bool FlowMappingEntry(YamlTreeEntry& out);
  bool FlowExplicitKey(NodePtr& out);
  bool FlowSimpleKey(NodePtr& out);
  bool FlowKeyScalar(NodePtr& out);
  bool FlowValue(NodePtr& out);
  // Comments and separation.
  bool CommentLine();
  bool InlineComment();
  bool CommentLines();
  bool LineEndComments();
  bool SeparationSpace();
  bool SeparationLines();
  bool FlowSeparation();
  bool IndentSpaces();
  bool OneSpace(std::string* out = nullptr);
  bool LineBreak();
  bool LineBreakText(std::string& out);
  // Character classes.
  bool DecimalNumber(std::string& out);
  bool HexDigit(std::string* out = nullptr);
  bool WordChar(std::string* out = nullptr);
  bool UriChar(std::string& out, const CharSet& set);
  void InlineWhite();

  // Scalars.
  bool ScalarNode(NodePtr& out, bool flow);
  bool ScalarInBlock(NodePtr& out);
  bool ScalarInFlow(NodePtr& out);
  bool BlockScalar(NodePtr& out);
  bool PlainMultiLine(std::string& out, bool flow);
  bool PlainLine(std::string& out, bool flow);
  bool PlainNextLine(std::string& out, bool flow);
  bool PlainFirst(std::string& out, bool flow);
  bool PlainChar(std::string& out, bool flow);
  bool SpacedPlainChar(std::string& out, bool flow);
  bool PlainChars(std::string& out, bool flow);
  bool NotDocumentMarker();
  bool LineFolding(std::string& out);
  bool DoubleQuoted(std::string& out);
  bool DoubleQuotedLine(std::string& out);
  bool LineContinuation(std::string& out);
  bool EscapedLineBreak();
  bool EscapeSequence(std::string& out);
  bool HexValue(int digits, uint32_t& value);
  bool SingleQuoted(std::string& out);
  bool SingleQuotedLine(std::string& out);
  bool QuotedRunUnit(std::string& out, bool double_quoted, bool multi);
  bool QuotedLine(std::string& out, bool double_quoted);
  bool QuotedMultiLine(std::string& out, bool double_quoted);
  bool QuotedLineEnd(std::string& out, bool double_quoted);
  bool QuotedFirst(std::string& out, bool double_quoted);
  bool QuotedInner(std::string& out, bool double_quoted);
  bool QuotedLast(std::string& out, bool double_quoted);
  bool LiteralScalar(std::string& out);
  bool FoldedScalar(std::string& out);
  bool BlockHeader(YamlBlockHeader& out);
  bool LiteralContent(std::string& out);
  bool LiteralFirst(std::string& out);
  bool LiteralNext(std::string& out);
  bool FoldedLines(std::string& out);
  bool FoldedLine(std::string& out);
  bool EmptyLine(std::string& out);
  bool ChompedBreaks(std::string& out);

  std::shared_ptr<YamlTreeDocument> current_document_;
  int current_indent_ = -1;
  bool detect_indent_ = false;
  std::vector<int> indent_stack_;
  YamlChomping chomping_ = YamlChomping::Clip;
  int position_ = 0;
  const YamlTextInput* input_ = nullptr;
  const std::string* text_ = nullptr;
  int length_ = 0;
  // An entry's message is a literal of the grammar (no copy: failures are frequent and most
  // are dropped again) or, for an alias, a text of its own.
  struct ErrorEntry {
    int position = 0;
    std::string_view message;
  };
  std::vector<ErrorEntry> errors_;
  // The texts of the entries that are no literal (kept for the parser's life).
  std::deque<std::string> owned_messages_;

  int flow_depth_ = 0;
  int64_t work_ = 0;
  int64_t work_budget_ = 0;
  bool aborted_ = false;
};

}  // namespace riposte
