/*
 * Reads a two-component vector from a yaml-cpp node: an undefined or null node gives zero, a
 * sequence gives its first two items, and anything else throws YamlError.
 */
#include "foundation/internal/yaml/yaml_vector.h"

#include <yaml-cpp/yaml.h>

#include "foundation/diagnostic_switches.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "foundation/yaml/yaml_tree.h"

namespace riposte {

namespace {

const char* KindName(const YAML::Node& node) {
  switch (node.Type()) {
    case YAML::NodeType::Scalar:
      return "scalar";
    case YAML::NodeType::Sequence:
      return "sequence";
    case YAML::NodeType::Map:
      return "mapping";
    default:
      return "null";
  }
}

// Items past the second are ignored: [1, 2, 3] reads as (1, 2), while [1] throws at index 1.
float Component(const YAML::Node& node, size_t index) {
  if (node.Type() != YAML::NodeType::Sequence || node.size() <= index) {
    throw YamlError("a vector needs a sequence of two numbers");
  }
  const YAML::Node item = node[index];
  if (!item.IsScalar()) throw YamlError("a vector's items must be numbers");
  try {
    return ParseUtils::ParseFloat(item.Scalar());
  } catch (const std::exception&) {
    // Rethrown as YamlError, so callers meet one error type for bad shape and bad number alike.
    throw YamlError("'" + item.Scalar() + "' is no number for a vector");
  }
}

}  // namespace

engine::Vector2 YamlVector::Read(const YAML::Node& node) {
  if (!node.IsDefined() || node.IsNull()) return {0.0f, 0.0f};
  // Logged before the components are read, so the kind is on record even when reading throws.
  if (DiagnosticSwitches::DeveloperLog()) {
    Log::Info(std::string("vector from a YAML ") + KindName(node));
  }
  return {Component(node, 0), Component(node, 1)};
}

}  // namespace riposte
