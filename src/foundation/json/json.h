#pragma once
// JSON text to node trees. The reader is tolerant rather than strict: one pass over the text
// with a stack of open containers and one token buffer; comments, bare words, missing values
// and unclosed containers are accepted, and the kind of a scalar is decided when it ends. The
// nodes of one reading are made in one storage that they share as owner (JsonArena), and each
// container takes its children at once when it closes.
#include <stdexcept>
#include <string_view>

#include "foundation/json/json_node.h"

namespace riposte {

// Too many closing brackets, unbalanced quotes, a scalar list outside any container, a bad
// \u escape, or nesting deeper than JsonNode::kMaxDepth.
class JsonParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Json {
 public:
  // Absent (nullptr) for an empty text. Throws JsonParseError.
  static JsonNode::Ptr Parse(std::string_view text) { return ParseText(text); }
  static JsonNode::Ptr ParseText(std::string_view text);
};

}  // namespace riposte
