// The tolerant JSON reader on any bytes: it may refuse, never crash; what it reads writes back
// as text that reads again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  riposte::JsonNode::Ptr node;
  try {
    node = riposte::Json::Parse(text);
  } catch (const riposte::JsonParseError&) {
    return 0;
  }
  if (!node) return 0;
  const std::string compact = node->ToString();
  const std::string indented = node->ToString(2);
  // Written text is valid for the reader again.
  riposte::Json::Parse(compact);
  riposte::Json::Parse(indented);
  for (const auto& child : node->Children()) {
    child->GetInt();
    child->GetBool();
    riposte::JsonNode::ToStringValue(child);
  }
  return 0;
}
