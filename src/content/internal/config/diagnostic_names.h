#pragma once
// The names of the platform services' result codes in their one diagnostic log line.
#include <array>
#include <string_view>

namespace riposte {

class DiagnosticNames {
 public:
  // Codes 1 to 7 by name; any other code is "unknown".
  static constexpr std::string_view NameOfCode(int code) {
    return code >= 1 && code <= 7 ? kNames[static_cast<size_t>(code - 1)] : kUnknown;
  }

 private:
  static constexpr std::array<std::string_view, 7> kNames = {
      "unavailable", "not-signed-in", "cancelled", "failed", "pending", "restricted", "done"};
  static constexpr std::string_view kUnknown = "unknown";
};

}  // namespace riposte
