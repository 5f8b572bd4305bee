#pragma once
// The aliases of the feed and notice texts that carry names from the server (filled through
// `ServerText`).

namespace riposte {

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
  // The box of a clan request whose answer was lost or could not be read.
  static constexpr const char* kNoAnswerTitle = "clan.no_answer_title";
  static constexpr const char* kNoAnswer = "clan.no_answer";
  // The same box once the player's record shows the join was not taken.
  static constexpr const char* kJoinNotTaken = "clan.join_not_taken";
  static constexpr const char* kConfirm = "online.close";
};

}  // namespace riposte
