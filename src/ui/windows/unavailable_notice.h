#pragma once
// What a button says when the game lacks what it needs (an online service, an address the data
// leaves empty): a message window that names the reason, and one log line for each reason.
#include <string>

namespace riposte {

class UnavailableNotice {
 public:
  // The message with the reason's text (a language alias); the log says why once per reason.
  static void Show(const std::string& reasonAlias, const std::string& why);
  // Whether the reason was logged already.
  static bool Logged(const std::string& reasonAlias);
  static void ResetForTests();

  static constexpr const char* kTitleAlias = "unavailable_title";
  static constexpr const char* kButtonAlias = "button_ok";
  static constexpr const char* kProfileUnavailable = "unavailable_profile";
  static constexpr const char* kHelpUnavailable = "unavailable_help";
  static constexpr const char* kSignInUnavailable = "unavailable_sign_in";
  static constexpr const char* kSignInRefused = "unavailable_sign_in_refused";
  static constexpr const char* kWebsiteUnavailable = "unavailable_website";
  static constexpr const char* kRaidUnavailable = "unavailable_raid";
  static constexpr const char* kSocialUnavailable = "unavailable_social";
};

}  // namespace riposte
