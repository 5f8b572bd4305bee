#pragma once
// Device information, read from EngineSettings at every call.
#include <string>

#include "platform/engine/engine_settings.h"

namespace engine {

class SystemInfo {
 public:
  static std::string deviceModel();
  static std::string deviceName();
  static DeviceType deviceType();
  static std::string deviceUniqueIdentifier();
  static std::string operatingSystem();
  static OperatingSystemFamily operatingSystemFamily();
  static int processorCount();
  static int systemMemorySize();  // megabytes
  static std::string graphicsDeviceName();
  static int graphicsMemorySize();  // megabytes
};

}  // namespace engine
