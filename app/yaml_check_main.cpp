// Checks a YAML file with the game's own reader: prints the tree it reads, or every error entry
// with its line and column and exits 1.
//   riposte_yaml_check FILE
#include <cstdio>
#include <exception>
#include <string>
#include <unordered_set>

#include "app/exit_codes.h"
#include "foundation/json/json_node.h"
#include "foundation/yaml/yaml_grammar_parser.h"
#include "platform/engine/number_format.h"

namespace {

using riposte::YamlTreeNode;

// Turns a parsed stream into an indented outline, two spaces per depth, by one recursive walk that
// appends to a shared string. Visited nodes are remembered across all documents of the stream, so
// a printer serves one Print call: a second would return the earlier text again and name known
// nodes as aliases. The program prints only once the whole text is built, so a file that fails to
// parse leaves stdout empty.
class TreePrinter {
 public:
  std::string Print(const riposte::YamlTreeStream& stream) {
    for (size_t i = 0; i < stream.Documents.size(); ++i) {
      out_ += "document " + engine::FormatInt(static_cast<int64_t>(i + 1)) + "\n";
      Node(stream.Documents[i]->Root, 1);
    }
    return out_;
  }

 private:
  // Each part brings its own leading space, so callers append the result directly: anchor a with
  // shorthand suffix seq gives "sequence &a !seq".
  static std::string Properties(const YamlTreeNode& node) {
    std::string text;
    if (!node.Properties) return text;
    if (node.Properties->Anchor) text += " &" + *node.Properties->Anchor;
    const auto& tag = node.Properties->Tag;
    if (auto shorthand = std::dynamic_pointer_cast<riposte::YamlShorthandTag>(tag)) {
      text += " !" + shorthand->Suffix;
    } else if (auto verbatim = std::dynamic_pointer_cast<riposte::YamlVerbatimTag>(tag)) {
      text += " !<" + verbatim->Uri + ">";
    } else if (tag) {
      // Neither a shorthand nor a verbatim tag: a bare mark still shows that the node carries one.
      text += " !";
    }
    return text;
  }

  void Line(int depth, const std::string& text) {
    out_.append(static_cast<size_t>(depth) * 2, ' ');
    out_ += text;
    out_ += '\n';
  }

  // A node met again (an alias) is named, not printed twice, so no text can make this expand.
  void Node(const YamlTreeNode::Ptr& node, int depth) {
    if (!node) return Line(depth, "none");
    // The node is recorded before its children are walked, so one that contains itself ends in an
    // alias line instead of endless recursion.
    if (!seen_.insert(node.get()).second) {
      const auto& anchor = node->Properties ? node->Properties->Anchor : std::nullopt;
      return Line(depth, "alias of " + (anchor ? "&" + *anchor : std::string("a node above")));
    }
    switch (node->Kind()) {
      case riposte::YamlNodeKind::Scalar:
        return Line(depth, "scalar \"" +
                               riposte::JsonNode::Escape(
                                   static_cast<const riposte::YamlTreeScalar&>(*node).Text) +
                               "\"" + Properties(*node));
      case riposte::YamlNodeKind::Sequence: {
        const auto& sequence = static_cast<const riposte::YamlTreeSequence&>(*node);
        Line(depth, "sequence" + Properties(*node));
        for (const auto& item : sequence.Items) Node(item, depth + 1);
        return;
      }
      case riposte::YamlNodeKind::Mapping: {
        const auto& mapping = static_cast<const riposte::YamlTreeMapping&>(*node);
        Line(depth, "mapping" + Properties(*node));
        for (const auto& entry : mapping.Entries) {
          // Labels get a level of their own because a key can itself be a sequence or mapping:
          // under a mapping at depth 1, "key" is indented 4 and its node 6.
          Line(depth + 1, "key");
          Node(entry.Key, depth + 2);
          Line(depth + 1, "value");
          Node(entry.Value, depth + 2);
        }
        return;
      }
    }
  }

  std::string out_;
  // Compares addresses, not content: equal scalars held by separate nodes are both printed in
  // full.
  std::unordered_set<const YamlTreeNode*> seen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: riposte_yaml_check FILE\n");
    return riposte::app::kExitUsage;
  }
  try {
    const riposte::YamlTreeStream stream = riposte::YamlGrammarParser::ParseFile(argv[1]);
    std::fputs(TreePrinter().Print(stream).c_str(), stdout);
    return riposte::app::kExitDone;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s", argv[1], error.what());
    const std::string text = error.what();
    // empty() is tested first because back() on an empty string is undefined.
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
    return riposte::app::kExitFailed;
  }
}
