#pragma once
// Small configuration records: a pair of floats read with the pair reader, a pair of attribute
// values, and a named scale of two float pairs and a number.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "data/xml_utils.h"
#include "foundation/text/parse_utils.h"

namespace riposte {

struct FloatPairRecord {
  FloatPairRecord() = default;
  FloatPairRecord(float a, float b) : a(a), b(b) {}
  // Both from the element's pair attributes; an absent one keeps its value.
  void Load(pugi::xml_node element) {
    const Pair<float, float> pair = XmlUtils::GetFloatPair(element, a, b);
    a = pair.First;
    b = pair.Second;
  }
  float a = 0.0f;
  float b = 0.0f;
};

// A value made empty and filled from an attribute's text: the text as it stands and, when it
// reads as a number (the invariant reader), the number.
struct AttributeValue {
  void Parse(std::string_view text) {
    this->text = std::string(text);
    float value = 0.0f;
    number = ParseUtils::TryParseFloat(NullableText(text), value) ? std::optional<float>(value) : std::nullopt;
  }
  std::string text;
  std::optional<float> number;
};

// Two attribute values, each from its own attribute; loaded once Load has run.
struct AttributePairRecord {
  static constexpr const char* kFirstAttribute = "first";
  static constexpr const char* kSecondAttribute = "second";
  void Load(pugi::xml_node element) {
    first.Parse(element.attribute(kFirstAttribute).value());
    second.Parse(element.attribute(kSecondAttribute).value());
    loaded = true;
  }
  AttributeValue first;
  AttributeValue second;
  bool loaded = false;
};

struct NamedScaleRecord {
  explicit NamedScaleRecord(std::string name = {}) : name(std::move(name)) {}
  std::string name;
  FloatPairRecord first{1.0f, 1.0f};
  FloatPairRecord second{1.0f, 1.0f};
  int number = 0;
};

}  // namespace riposte
