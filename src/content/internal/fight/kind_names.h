#pragma once
// The seven fighter kind names and their codes 1 to 7; the first three are the kinds the
// fighter-kind condition tells apart.
#include <optional>
#include <string_view>

namespace riposte {

class KindNames {
 public:
  static constexpr const char* kNames[7] = {"light", "medium", "heavy", "giant",
                                            "boss",  "raid",   "trainer"};
  // The code of one of the seven names (exact case); another text, none included, logs an error
  // and gives 0.
  static int Parse(std::optional<std::string_view> name);
};

}  // namespace riposte
