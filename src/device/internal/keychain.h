#pragma once
// The keychain plug-in's wrapper: one id per service, created on first use and kept outside
// the application's data folder.
#include <optional>
#include <string>

namespace riposte {

class Keychain {
 public:
  // The service of the support report's id.
  static constexpr const char* kFixedService = "com.riposte.support";

  static bool IsSupported();
  // The id kept for the application identifier; none when the plug-in answers nothing.
  static std::optional<std::string> GetDeviceId();
  // The id kept for the fixed service.
  static std::optional<std::string> GetFixedServiceId();
  // The signing secret's service, and whether the keychain holds one for it yet.
  static std::string SigningService();
  static std::optional<std::string> GetSigningSecret();
  static bool HasSigningSecret();
  // A keychain that holds neither yet gets a new device id and a new signing secret in one
  // write; false when one of them is there or they could not be written.
  static bool MakeDeviceIdWithSigningSecret();
  // Where the keychain is kept, and what the process found wrong with it ("was missing", "was
  // a link, set aside as ...", ...; empty when it held its items).
  static std::string StoreFile();
  static std::string LostWhy();
};

}  // namespace riposte
