/*
 * Renders, searches and edits the parsed YAML tree. ToString starts a budget of MaxRenderedNodes
 * and passes it by reference down the recursive Render calls, so one count covers the whole
 * rendering and an aliased node is paid for at each place it stands. The typed lookups go through
 * Find and check the value's kind before casting: an absent key or a null value gives an empty
 * result, another kind throws.
 */
#include "foundation/yaml/yaml_tree.h"

#include "foundation/yaml/yaml_names.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"

namespace riposte {

namespace {

[[noreturn]] void WrongKind(std::string_view key, std::string_view wanted) {
  throw YamlError("the value of '" + std::string(key) + "' is no " + std::string(wanted));
}

// T must be the class whose Kind() is `kind`, since the static cast relies on that comparison
// alone. The result shares the node with the tree, so changes made through it show there.
template <class T>
std::shared_ptr<T> ValueAs(YamlTreeEntry* entry, std::string_view key, YamlNodeKind kind,
                           std::string_view wanted) {
  if (!entry || !entry->Value) return nullptr;
  if (entry->Value->Kind() != kind) WrongKind(key, wanted);
  return std::static_pointer_cast<T>(entry->Value);
}

}  // namespace

// Tests before subtracting: at 0 the unsigned count would wrap to its maximum and lift the limit.
// A budget of 3 admits three nodes and throws at the fourth.
void YamlTreeNode::Visit(size_t& budget) {
  if (budget == 0) {
    throw YamlError("the rendering visits more than " + engine::FormatInt(static_cast<int64_t>(MaxRenderedNodes)) +
                    " nodes");
  }
  --budget;
}

std::string YamlTreeNode::ToString() const {
  std::string out;
  size_t budget = MaxRenderedNodes;
  Render(out, budget);
  return out;
}

void YamlTreeNode::Render(const Ptr& node, std::string& out, size_t& budget) {
  if (node) {
    node->Render(out, budget);
  } else {
    // A null node costs a visit too, so long runs of them stay bounded.
    Visit(budget);
    out += yaml_names::NoneText;
  }
}

void YamlTreeScalar::Render(std::string& out, size_t& budget) const {
  Visit(budget);
  out += Text;
}

void YamlTreeSequence::Render(std::string& out, size_t& budget) const {
  Visit(budget);
  out += yaml_names::SequenceOpen;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (i > 0) out += yaml_names::ItemSeparator;
    YamlTreeNode::Render(Items[i], out, budget);
  }
  out += yaml_names::SequenceClose;
}

std::string YamlTreeEntry::ToString() const {
  std::string out;
  size_t budget = YamlTreeNode::MaxRenderedNodes;
  Render(out, budget);
  return out;
}

// The entry itself takes no visit, only its key and value: a mapping with one scalar pair costs
// three.
void YamlTreeEntry::Render(std::string& out, size_t& budget) const {
  std::string key;
  std::string value;
  YamlTreeNode::Render(Key, key, budget);
  YamlTreeNode::Render(Value, value, budget);
  out += engine::Format(yaml_names::EntryFormat, key, value);
}

void YamlTreeMapping::Render(std::string& out, size_t& budget) const {
  Visit(budget);
  out += yaml_names::MappingOpen;
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (i > 0) out += yaml_names::ItemSeparator;
    Entries[i].Render(out, budget);
  }
  out += yaml_names::MappingClose;
}

// The result points into Entries, so adding an entry can leave it dangling.
YamlTreeEntry* YamlTreeMapping::Find(std::string_view key) {
  for (YamlTreeEntry& entry : Entries) {
    if (entry.Key && entry.Key->Kind() == YamlNodeKind::Scalar &&
        static_cast<const YamlTreeScalar&>(*entry.Key).Text == key) {
      return &entry;
    }
  }
  return nullptr;
}

// An empty scalar gives an empty string, not nullopt.
std::optional<std::string> YamlTreeMapping::GetText(std::string_view key) {
  auto scalar = ValueAs<YamlTreeScalar>(Find(key), key, YamlNodeKind::Scalar, "scalar");
  if (!scalar) return std::nullopt;
  return scalar->Text;
}

std::shared_ptr<YamlTreeMapping> YamlTreeMapping::GetMapping(std::string_view key) {
  return ValueAs<YamlTreeMapping>(Find(key), key, YamlNodeKind::Mapping, "mapping");
}

std::shared_ptr<YamlTreeSequence> YamlTreeMapping::GetSequence(std::string_view key) {
  return ValueAs<YamlTreeSequence>(Find(key), key, YamlNodeKind::Sequence, "sequence");
}

void YamlTreeMapping::Add(std::string_view key, Ptr node) {
  Entries.push_back({std::make_shared<YamlTreeScalar>(std::string(key)), std::move(node)});
}

void YamlTreeMapping::Add(std::string_view key, std::string text) {
  Add(key, std::make_shared<YamlTreeScalar>(std::move(text)));
}

// A replaced entry keeps its place and key node, and later duplicates stay untouched. A null node
// is stored as the value; it does not remove the entry.
void YamlTreeMapping::Set(std::string_view key, Ptr node) {
  if (YamlTreeEntry* entry = Find(key)) {
    entry->Value = std::move(node);
  } else {
    Add(key, std::move(node));
  }
}

void YamlTreeMapping::Set(std::string_view key, std::string text) {
  Set(key, std::make_shared<YamlTreeScalar>(std::move(text)));
}

std::shared_ptr<YamlTreeMapping> YamlTreeStream::RootMapping(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Documents.size()) {
    throw std::out_of_range("no document " + engine::FormatInt(index));
  }
  const YamlTreeNode::Ptr& root = Documents[static_cast<size_t>(index)]->Root;
  if (!root) return nullptr;
  if (root->Kind() != YamlNodeKind::Mapping) {
    throw YamlError("the root of document " + engine::FormatInt(index) + " is no mapping");
  }
  return std::static_pointer_cast<YamlTreeMapping>(root);
}

}  // namespace riposte
