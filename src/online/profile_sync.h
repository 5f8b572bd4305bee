#pragma once
// The client profile another player uploaded, as the server hands it back in a player record:
// zlib-compressed JSON text. It is outside input, so the compressed and the unpacked sizes and
// the nesting are bounded before anything is parsed; a refused or damaged profile decodes to
// nothing. The locator's ProfileSync slot holds the service; these two reads need no state.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/json/json_node.h"

namespace riposte {

struct ClientProfileNames {
  static constexpr std::string_view kVersion = "version";
  static constexpr std::string_view kLastActivity = "lastActivity";
  // The format that records the last activity.
  static constexpr int kActivityVersion = 2;
};

class ProfileSync {
 public:
  static constexpr std::size_t kMaxPackedBytes = std::size_t{64} << 10;
  static constexpr std::size_t kMaxTextBytes = std::size_t{256} << 10;
  static constexpr int kMaxDepth = 16;

  virtual ~ProfileSync() = default;

  // The decoded profile object, or null (logged) for bytes that are too many, do not unpack
  // within the bound, nest too deep, or hold no JSON object.
  static JsonNode::Ptr ParseClientProfile(std::span<const std::uint8_t> bytes);
  // The last activity in seconds; 0 without a profile or for a format other than 2.
  static std::int64_t GetLastActivity(const JsonNode::Ptr& profile);
  // The deepest nesting of arrays and objects in a JSON text, strings skipped.
  static int NestingDepth(std::string_view text);
};

}  // namespace riposte
