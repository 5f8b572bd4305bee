/*
 * Answers each device query by reading one field of the object that EngineSettings::Current()
 * returns at that moment. Nothing is kept here, so two calls can disagree if the current settings
 * change in between, and text results are returned by value.
 */
#include "platform/engine/system_info.h"

namespace engine {
namespace {
// Hands on a reference, so a getter copies the one field it returns and not the whole settings
// object.
const EngineSettings& SystemInfoSettings() {
  return EngineSettings::Current();
}
}  // namespace

std::string SystemInfo::deviceModel() {
  return SystemInfoSettings().device_model;
}
std::string SystemInfo::deviceName() {
  return SystemInfoSettings().device_name;
}
DeviceType SystemInfo::deviceType() {
  return SystemInfoSettings().device_type;
}
std::string SystemInfo::deviceUniqueIdentifier() {
  return SystemInfoSettings().device_unique_identifier;
}
std::string SystemInfo::operatingSystem() {
  return SystemInfoSettings().operating_system;
}
OperatingSystemFamily SystemInfo::operatingSystemFamily() {
  return SystemInfoSettings().operating_system_family;
}
int SystemInfo::processorCount() {
  return SystemInfoSettings().processor_count;
}
int SystemInfo::systemMemorySize() {
  return SystemInfoSettings().system_memory_size;
}
std::string SystemInfo::graphicsDeviceName() {
  return SystemInfoSettings().graphics_device_name;
}
int SystemInfo::graphicsMemorySize() {
  return SystemInfoSettings().graphics_memory_size;
}

}  // namespace engine
