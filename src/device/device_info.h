#pragma once
// What the game reports about the device: model, operating system, memory, processors, sleep
// time-out, the device ids, the screen's physical size, the local UTC offset and the device
// text of the base configuration. Fill gathers most of it once into BuildConfig's record;
// the rest asks the engine at every call. Main thread.
#include <cstdint>
#include <optional>
#include <string>

namespace riposte {

class DeviceInfo {
 public:
  // Android's operating-system text is cut one character before this ("Android OS 8.0.0 /
  // API-26" -> "Android OS 8.0.0"); the family is the text before the first family separator
  // and the version the text from the last one on.
  static constexpr const char* kTrimSeparator = "/";
  static constexpr const char* kFamilySeparator = " ";

  // Fills the device record (once, early in the start-up, before BuildConfig::Init).
  static void Fill();

  static const std::string& OperatingSystem();
  static int32_t SleepTimeout();
  static std::string Model();     // asked at the call
  static std::string UniqueId();  // asked at the call

  // Physical size from Screen's pixels and dpi (a dpi of 0 gives infinity).
  static float ScreenWidthCm();
  static float ScreenHeightCm();
  static float ScreenSizeCm();  // the diagonal
  // width / height < 1.66.
  static bool IsNarrowAspect();
  // The local time zone's offset from UTC now, in whole seconds (the name is historical).
  static int64_t Describe();
  // The same offset for turning the game clock into local seconds; the zone's answer is kept
  // for up to 60 seconds of the device clock.
  static int64_t GetUtcOffsetSeconds();
  // The record's device text, else the text of the first matching entry of the base
  // configuration, else empty.
  static std::string Collect();
  // The first IPv4 address of the host's name; none without one. A failed resolution throws.
  static std::optional<std::string> LocalAddress();

  // The keychain's id, else (with a warning) the engine's device id. Kept for the process once
  // obtained; when the keychain cannot store its id, it is kept in a file of the persistent
  // data folder, so local storage files and the online identity keep one name across launches.
  static std::string GetDeviceId();
  // A random secret of this home, kept by the keychain (made on first use; in the same kept
  // file as the id when the keychain refuses writes): a part of the signing key, so that one
  // home's files cannot be signed with another home's knowledge. Kept for the process.
  static std::string GetSigningSecret();
  // True when this process made the secret: the home's files were signed before it had one.
  static bool SigningSecretIsNew();
  // Why files this home signed before cannot hold now: "the keychain FILE was missing" (or was
  // a link, or could not be read, with where it was set aside) when this process made the
  // secret; empty otherwise.
  static std::string SigningKeyLoss();
  // "<platform value>:<device id>".
  static std::string PlatformDeviceId();
  // The same form with the id of the support report's own keychain service.
  static std::string PlatformFixedServiceId();
  // Whether the platform has the keychain store (the problem report samples players by their
  // login id only where it has).
  static bool KeychainSupported();

  // Forgets the kept id.
  static void ResetForTests();
};

}  // namespace riposte
