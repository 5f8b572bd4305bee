// The resource settings document of the built-in resources: any text gives a table or a
// std::runtime_error, and a table takes a root in place of its placeholder.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "device/resource_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  using riposte::ResourceSettings;
  try {
    ResourceSettings table = ResourceSettings::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    const bool hasPath = table.settings.path.has_value();
    ResourceSettings::SetInstance(std::move(table));
    try {
      ResourceSettings::ApplyRoot("builtin/riposte");
      if (!hasPath) __builtin_trap();
    } catch (const std::logic_error&) {
      if (hasPath) __builtin_trap();
    }
    (void)ResourceSettings::Describe();
  } catch (const std::runtime_error&) {
  }
  ResourceSettings::SetInstance(std::nullopt);
  return 0;
}
