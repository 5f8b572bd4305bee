#pragma once
// The class-wide input option of the device (0 to 3), kept in the settings element beside the
// sound and quality values.
#include <cstdint>

#include <pugixml.hpp>

namespace riposte {

class InputSettings {
 public:
  static constexpr std::int32_t kMinOption = 0;
  static constexpr std::int32_t kMaxOption = 3;
  static constexpr const char* kAttribute = "inputOption";

  static std::int32_t GetOption();
  // False (logged, nothing changes) for a value outside 0..3.
  static bool SetOption(std::int32_t option);
  // A missing attribute leaves the option; one that is not 0..3 gives 0 with a warning.
  static void Read(pugi::xml_node settings);
  // Written once the element has it or the option is not 0.
  static void Write(pugi::xml_node settings);
  static void ResetForTests();
};

}  // namespace riposte
