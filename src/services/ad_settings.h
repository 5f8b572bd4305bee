#pragma once
// The build's ad settings (assets/data/ad_settings.xml): the six offer-wall placement names under
// keys 1 to 6, the offer-wall key, the prefix of the player's user id, and the mediation side's
// application id and security token. They are settings, read on first use; a missing or broken
// document leaves them empty, so nothing connects and every placement fails at once.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace riposte {

struct AdSettings {
  static constexpr int kPlacementCount = 6;
  // Element and attribute names of the document.
  static constexpr const char* kFile = "data/ad_settings.xml";
  static constexpr const char* kRoot = "ad_settings";
  static constexpr const char* kOfferwall = "offerwall";
  static constexpr const char* kPlacement = "placement";
  static constexpr const char* kMediation = "mediation";
  static constexpr const char* kKey = "key";
  static constexpr const char* kName = "name";
  static constexpr const char* kUserIdPrefix = "user_id_prefix";
  static constexpr const char* kAppId = "app_id";
  static constexpr const char* kSecurityToken = "security_token";
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr std::size_t kMaxTextBytes = 256;

  // Names of keys 1 to 6, in order.
  std::array<std::string, kPlacementCount> placementNames;
  std::string offerwallKey;
  std::string userIdPrefix;
  std::string mediationAppId;
  std::string mediationToken;

  const std::string& PlacementName(int key) const;

  // The settings of a document's text; what is missing, too long or out of range stays empty
  // (`error` names the first fault).
  static AdSettings Parse(std::string_view text, std::string* error = nullptr);
  // Read from the data folder on first use.
  static const AdSettings& Current();
  static void SetForTests(AdSettings settings);
  static void ResetForTests();
};

}  // namespace riposte
