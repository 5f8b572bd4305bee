#pragma once
// Typed values read out of JSON nodes by the online and platform features, each with a default
// for a missing node (none, JSON null or the placeholder of a missing key) or a text that does
// not read. Numbers come from the node's text, never from the node model's own conversions.
// Nothing here throws or logs.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/json/json_node.h"

namespace riposte {

class JsonUtils {
 public:
  using Node = JsonNode::Ptr;

  // The integer readers cut the text before the first separator, so "12.5" reads 12; a text that
  // starts with one reads as empty and gives the default.
  static constexpr std::string_view kSeparators = ".,";
  static constexpr std::string_view kFalseWords[2] = {"false", "0"};
  static constexpr std::string_view kTrueWords[2] = {"true", "1"};

  static int32_t GetInt(const Node& node, int32_t fallback);
  static int64_t GetLong(const Node& node, int64_t fallback);
  static uint32_t GetUInt(const Node& node, uint32_t fallback);
  // The whole text, invariant (a decimal point whatever the device's language).
  static float GetFloat(const Node& node, float fallback);
  // Case-insensitive: the two false words, then the two true words; else the default.
  static bool GetBool(const Node& node, bool fallback);
  // The node's text (an empty text stays empty); the default only for a missing node.
  static std::string GetString(const Node& node, std::string_view fallback);
  // None for a missing node and for an empty key, even when the node has a member under "".
  static Node GetChild(const Node& node, std::string_view key);

  // The second entry points, for callers written against them.
  static int32_t ReadInt(const Node& node, int32_t fallback) { return GetInt(node, fallback); }
  static int64_t ReadLong(const Node& node, int64_t fallback) { return GetLong(node, fallback); }
  static uint32_t ReadUInt(const Node& node, uint32_t fallback) { return GetUInt(node, fallback); }
  static float ReadFloat(const Node& node, float fallback) { return GetFloat(node, fallback); }
  static bool ReadBool(const Node& node, bool fallback) { return GetBool(node, fallback); }
  static std::string ReadString(const Node& node, std::string_view fallback) { return GetString(node, fallback); }

  // The identity conversions: each gives back what it is given.
  static const Node& AsNode(const Node& node) { return node; }
  static std::string_view AsText(std::string_view text) { return text; }

  // The text before the first separator ("" when the text begins with one).
  static std::string_view CutAtSeparator(std::string_view text);
};

}  // namespace riposte
