#include "platform/engine/system_info.h"

namespace engine {
namespace {
const EngineSettings& Settings() {
  return EngineSettings::Current();
}
}  // namespace

std::string SystemInfo::deviceModel() {
  return Settings().device_model;
}
std::string SystemInfo::deviceName() {
  return Settings().device_name;
}
DeviceType SystemInfo::deviceType() {
  return Settings().device_type;
}
std::string SystemInfo::deviceUniqueIdentifier() {
  return Settings().device_unique_identifier;
}
std::string SystemInfo::operatingSystem() {
  return Settings().operating_system;
}
OperatingSystemFamily SystemInfo::operatingSystemFamily() {
  return Settings().operating_system_family;
}
int SystemInfo::processorCount() {
  return Settings().processor_count;
}
int SystemInfo::systemMemorySize() {
  return Settings().system_memory_size;
}
std::string SystemInfo::graphicsDeviceName() {
  return Settings().graphics_device_name;
}
int SystemInfo::graphicsMemorySize() {
  return Settings().graphics_memory_size;
}

}  // namespace engine
