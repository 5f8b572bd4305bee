#pragma once
// Kind 1 of the rules' conditions: a value text naming one of seven codes, compared with the
// code of another condition of the same kind.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "data/conditions.h"

namespace riposte {

class CodeCondition : public ConditionBase {
 public:
  static constexpr int kKind = 1;
  static constexpr const char* kValueAttribute = "value";
  static constexpr const char* kNegateAttribute = "negate";
  // Codes 1 to 7, in order.
  static constexpr std::array<std::string_view, 7> kCodeTexts = {
      "story", "ladder", "raid", "event", "tower", "duel", "training"};

  CodeCondition() : ConditionBase(kKind) {}
  // The value text and the negate flag; the code is resolved from the text.
  void Load(pugi::xml_node element);

  const std::string& GetValue() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  std::int32_t GetCode() const { return code_; }
  // 1..7 for the seven texts (exact match); any other text logs an error and gives 0.
  std::int32_t ResolveCode();
  // Equal codes (inverted when negated). A condition of another class is refused: logged, false.
  bool Matches(const ConditionBase& other) const;

 private:
  std::string value_;
  std::int32_t code_ = 0;
};

}  // namespace riposte
