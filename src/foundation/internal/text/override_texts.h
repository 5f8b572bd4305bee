#pragma once
// Four texts of one configuration element, kept to be applied later as a group. Each text is
// empty in a new record and may be set to none.
#include <optional>
#include <string>

namespace riposte {

class OverrideTexts {
 public:
  std::optional<std::string> SwitchText = std::string();  // a whole number, on above 0
  std::optional<std::string> FirstNumberText = std::string();
  std::optional<std::string> SecondNumberText = std::string();
  std::optional<std::string> ValueText = std::string();  // taken unchanged

  // True when each text is none or empty.
  bool IsEmpty() const {
    auto empty = [](const std::optional<std::string>& t) { return !t || t->empty(); };
    return empty(SwitchText) && empty(FirstNumberText) && empty(SecondNumberText) &&
           empty(ValueText);
  }
};

}  // namespace riposte
