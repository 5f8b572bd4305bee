#pragma once
// Feed and notice texts that carry names from the server: the language's text with the names put
// in as they stand, never read as references, templates or markers.
#include <string>
#include <vector>

namespace riposte {

class LabelAlias;

class ClanTexts {
 public:
  // Feed lines of the clan channel.
  static constexpr const char* kMemberJoined = "clan.feed.joined";
  static constexpr const char* kMemberLeft = "clan.feed.left";
  static constexpr const char* kMemberKicked = "clan.feed.kicked";
  static constexpr const char* kRoleChanged = "clan.feed.role_changed";
  // The box of a clan raid that ended while the player was away.
  static constexpr const char* kRaidEndedTitle = "clan.raid_ended_title";
  static constexpr const char* kRaidEnded = "clan.raid_ended";
  static constexpr const char* kRoleToast = "clan.role_toast";
  static constexpr const char* kConfirm = "online.close";

  // The alias's text with {0}, {1}, ... replaced by the values, each verbatim.
  static std::string WithLiterals(const std::string& alias, const std::vector<std::string>& values);
  // A server text (a name, a description) on the label as it stands: no alias, template or
  // markup, in the language's font.
  static void ShowLiteral(LabelAlias& label, const std::string& text);
};

}  // namespace riposte
