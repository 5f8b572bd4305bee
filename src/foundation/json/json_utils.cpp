/*
 * Turns JSON nodes into typed values by taking a node's text and parsing it, handing back the
 * caller's fallback when there is no usable text. The integer getters share one template that cuts
 * the text at a separator before parsing, while the float and bool getters work on the whole text.
 * Each call is independent: nothing is kept between reads.
 */
#include "foundation/json/json_utils.h"

#include "foundation/text/parse_utils.h"
#include "platform/engine/number_format.h"

namespace riposte {

namespace {

// The text of a present node; false for a missing one.
bool TextOf(const JsonUtils::Node& node, std::string& text) {
  // This test comes before the dereference below; when it returns false, text is left as the
  // caller had it.
  if (JsonNode::IsNullLike(node)) return false;
  text = node->Value();
  return true;
}

template <class T, class Parse>
T ReadInteger(const JsonUtils::Node& node, T fallback, Parse parse) {
  std::string text;
  if (!TextOf(node, text)) return fallback;
  T value{};
  // The cut text is a view into the local string, which outlives the parse. For example, "1,234"
  // is cut to "1" and reads as 1, and "-3.9" reads as -3, with no rounding. The value is used only
  // when parse reports success.
  return parse(JsonUtils::CutAtSeparator(text), engine::NumberStyles::Integer, value) ? value : fallback;
}

}  // namespace

std::string_view JsonUtils::CutAtSeparator(std::string_view text) {
  const std::size_t at = text.find_first_of(kSeparators);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

int32_t JsonUtils::GetInt(const Node& node, int32_t fallback) {
  return ReadInteger<int32_t>(node, fallback, engine::TryParseInt32);
}

int64_t JsonUtils::GetLong(const Node& node, int64_t fallback) {
  return ReadInteger<int64_t>(node, fallback, engine::TryParseInt64);
}

uint32_t JsonUtils::GetUInt(const Node& node, uint32_t fallback) {
  return ReadInteger<uint32_t>(node, fallback, engine::TryParseUInt32);
}

float JsonUtils::GetFloat(const Node& node, float fallback) {
  std::string text;
  if (!TextOf(node, text)) return fallback;
  float value = 0.0f;
  return ParseUtils::TryParseFloat(std::string_view(text), value) ? value : fallback;
}

bool JsonUtils::GetBool(const Node& node, bool fallback) {
  std::string text;
  if (!TextOf(node, text)) return fallback;
  // The words are plain ASCII: an ASCII case fold is the lower-case comparison, without a copy.
  auto is = [&text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
      if (c != word[i]) return false;
    }
    return true;
  };
  // Only the node's text is folded, so the words in both tables must stay in lower case. The match
  // covers the whole text: "TRUE" is true, but "1.0" and " true" match nothing and give the
  // fallback.
  if (is(kFalseWords[0]) || is(kFalseWords[1])) return false;
  if (is(kTrueWords[0])) return true;
  return is(kTrueWords[1]) ? true : fallback;
}

std::string JsonUtils::GetString(const Node& node, std::string_view fallback) {
  std::string text;
  return TextOf(node, text) ? text : std::string(fallback);
}

JsonUtils::Node JsonUtils::GetChild(const Node& node, std::string_view key) {
  if (JsonNode::IsNullLike(node) || key.empty()) return nullptr;
  return node->Get(key);
}

}  // namespace riposte
