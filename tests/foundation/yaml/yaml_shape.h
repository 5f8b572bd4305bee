#pragma once
// A compact picture of a YAML tree for the tests: scalars in quotes, sequences in brackets,
// mappings in braces, none as ~, so a table states a whole expected tree in one text.
#include <string>

#include "foundation/yaml/yaml_tree.h"

namespace riposte::testing {

inline std::string Shape(const YamlTreeNode::Ptr& node) {
  if (!node) return "~";
  switch (node->Kind()) {
    case YamlNodeKind::Scalar:
      return "'" + static_cast<const YamlTreeScalar&>(*node).Text + "'";
    case YamlNodeKind::Sequence: {
      std::string out = "[";
      for (const auto& item : static_cast<const YamlTreeSequence&>(*node).Items) {
        out += (out.size() > 1 ? "," : "") + Shape(item);
      }
      return out + "]";
    }
    case YamlNodeKind::Mapping: {
      std::string out = "{";
      for (const auto& entry : static_cast<const YamlTreeMapping&>(*node).Entries) {
        out += (out.size() > 1 ? "," : "") + Shape(entry.Key) + ":" + Shape(entry.Value);
      }
      return out + "}";
    }
  }
  return "?";
}

}  // namespace riposte::testing
