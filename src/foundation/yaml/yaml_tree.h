#pragma once
// The document tree of the game's own YAML reader (YamlGrammarParser): what the grammar saw,
// nothing resolved. Scalars keep their text only (no style, no type); tags keep the pieces the
// grammar read; an alias is the anchored node itself, so one node may stand in several places.
// Nodes are shared (std::shared_ptr); anchors are known only after their node is complete, so
// the tree has no cycles. Texts are UTF-8.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

// A failed parse (its message is the error report), a node of the wrong kind, a rendering that
// would visit too many nodes.
class YamlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class YamlChomping { Clip = 0, Strip = 1, Keep = 2 };
using Chomping = YamlChomping;

struct YamlVersion {
  std::string Major;
  std::string Minor;
};

struct YamlTagHandle {
  virtual ~YamlTagHandle() = default;
};
struct YamlPrimaryHandle : YamlTagHandle {};
struct YamlSecondaryHandle : YamlTagHandle {};
struct YamlNamedHandle : YamlTagHandle {
  std::string Name;
};

struct YamlTagPrefix {
  virtual ~YamlTagPrefix() = default;
  std::string Prefix;
};
// The characters after the introducing '!', which is not kept.
struct YamlLocalPrefix : YamlTagPrefix {};
struct YamlGlobalPrefix : YamlTagPrefix {};

struct YamlDirective {
  virtual ~YamlDirective() = default;
};
struct YamlVersionDirective : YamlDirective {
  YamlVersion Version;
};
struct YamlTagDirective : YamlDirective {
  std::shared_ptr<YamlTagHandle> Handle;
  std::shared_ptr<YamlTagPrefix> Prefix;
};
struct YamlReservedDirective : YamlDirective {
  std::string Name;
  std::vector<std::string> Parameters;
};

struct YamlTag {
  virtual ~YamlTag() = default;
};
// Percent escapes already decoded.
struct YamlVerbatimTag : YamlTag {
  std::string Uri;
};
// The handle is read and dropped.
struct YamlShorthandTag : YamlTag {
  std::string Suffix;
};
struct YamlNonSpecificTag : YamlTag {};

struct YamlNodeProperties {
  std::shared_ptr<YamlTag> Tag;
  std::optional<std::string> Anchor;
};

enum class YamlNodeKind { Scalar, Sequence, Mapping };

class YamlTreeNode {
 public:
  using Ptr = std::shared_ptr<YamlTreeNode>;
  // Renderings follow aliases; past this many nodes they throw YamlError, so a text that
  // names one anchor many times over cannot expand without end.
  static inline size_t MaxRenderedNodes = 1000000;

  virtual ~YamlTreeNode() = default;
  virtual YamlNodeKind Kind() const = 0;
  std::string ToString() const;
  // Appends the rendering; `budget` counts down the nodes still allowed.
  virtual void Render(std::string& out, size_t& budget) const = 0;
  static void Render(const Ptr& node, std::string& out, size_t& budget);

  std::optional<YamlNodeProperties> Properties;

 protected:
  static void Visit(size_t& budget);
};

class YamlTreeScalar : public YamlTreeNode {
 public:
  YamlTreeScalar() = default;
  explicit YamlTreeScalar(std::string text) : Text(std::move(text)) {}
  YamlNodeKind Kind() const override { return YamlNodeKind::Scalar; }
  void Render(std::string& out, size_t& budget) const override;

  std::string Text;
};

class YamlTreeSequence : public YamlTreeNode {
 public:
  YamlNodeKind Kind() const override { return YamlNodeKind::Sequence; }
  void Render(std::string& out, size_t& budget) const override;
  void Add(Ptr node) { Items.push_back(std::move(node)); }
  void Add(std::string text) { Items.push_back(std::make_shared<YamlTreeScalar>(std::move(text))); }

  // An item is null for an alias whose anchor the document does not define.
  std::vector<Ptr> Items;
};

// No node: it lives only in a mapping's entry list.
struct YamlTreeEntry {
  YamlTreeNode::Ptr Key;
  YamlTreeNode::Ptr Value;
  std::string ToString() const;
  void Render(std::string& out, size_t& budget) const;
};

class YamlTreeMapping : public YamlTreeNode {
 public:
  YamlNodeKind Kind() const override { return YamlNodeKind::Mapping; }
  void Render(std::string& out, size_t& budget) const override;

  // Lookups by key text, exact; keys that are no scalar are skipped; the first match wins.
  YamlTreeEntry* Find(std::string_view key);
  std::optional<std::string> GetText(std::string_view key);
  std::shared_ptr<YamlTreeMapping> GetMapping(std::string_view key);
  std::shared_ptr<YamlTreeSequence> GetSequence(std::string_view key);

  // Add never checks for an existing key; Set replaces the first match's value.
  void Add(YamlTreeEntry entry) { Entries.push_back(std::move(entry)); }
  void Add(std::string_view key, Ptr node);
  void Add(std::string_view key, std::string text);
  void Set(std::string_view key, Ptr node);
  void Set(std::string_view key, std::string text);

  // Duplicate keys stay in the list.
  std::vector<YamlTreeEntry> Entries;
};

struct YamlTreeDocument {
  std::map<std::string, YamlTreeNode::Ptr, std::less<>> Anchors;
  YamlTreeNode::Ptr Root;
  std::vector<std::shared_ptr<YamlDirective>> Directives;
};

struct YamlTreeStream {
  // The root of document `index` as a mapping: null for an absent root, YamlError for another
  // kind, std::out_of_range outside the documents.
  std::shared_ptr<YamlTreeMapping> RootMapping(int index) const;

  std::vector<std::shared_ptr<YamlTreeDocument>> Documents;
};

}  // namespace riposte
