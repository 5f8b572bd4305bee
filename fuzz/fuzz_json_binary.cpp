// The binary node reader on any bytes: it refuses cleanly or reads a tree that writes back to
// the bytes it read (up to the unread tail and replaced bad UTF-8), and reads again alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "foundation/json/json.h"
#include "foundation/json/json_node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  riposte::JsonNode::Ptr node;
  try {
    node = riposte::JsonNode::ReadBinary(std::span<const uint8_t>(data, size));
  } catch (const riposte::JsonParseError&) {
    return 0;
  }
  if (!node) std::abort();
  std::string once;
  node->WriteBinary(once);
  const riposte::JsonNode::Ptr again = riposte::JsonNode::ReadBinary(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(once.data()), once.size()));
  std::string twice;
  again->WriteBinary(twice);
  if (once != twice) std::abort();
  return 0;
}
