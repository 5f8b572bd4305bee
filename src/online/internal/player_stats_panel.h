#pragma once
// Another player's public statistics, one row each: the raid figures and best season rating of
// the player's stats, and when the player was last seen, from the uploaded client profile and
// the online status. A row's info button pops up what the figure means. Main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "online/lobby/player_profile_popup.h"
#include "platform/ui/button.h"
#include "protocol/player_messages.h"
#include "ui/images/resolution_image.h"
#include "ui/text/label_alias.h"

namespace riposte {

class PlayerStatRow : public engine::MonoBehaviour {
 public:
  static constexpr int kKinds = 7;
  static constexpr int kLastSeen = 6;
  static constexpr const char* kIconFolder = "ui/stats/";
  static constexpr const char* kIconPrefix = "stat_";
  static constexpr const char* kUnknownAlias = "stat_unknown";
  // A kind out of range shows the second currency's icon.
  static constexpr const char* kFallbackIcon = "ui/hub/gem";
  static constexpr std::array<const char*, kKinds> kNameAliases = {
      "stat_best_rating", "stat_damage", "stat_raids", "stat_raid_wins", "stat_raid_left", "stat_raid_firsts",
      "stat_last_seen"};
  static constexpr std::array<const char*, kKinds> kInfoAliases = {
      "stat_best_rating_info", "stat_damage_info", "stat_raids_info", "stat_raid_wins_info",
      "stat_raid_left_info", "stat_raid_firsts_info", "stat_last_seen_info"};
  static constexpr std::array<const char*, kKinds> kIconSuffixes = {"rating", "damage", "raids", "wins",
                                                                     "left", "firsts", "seen"};

  engine::Ref<ResolutionImage> icon;
  engine::Ref<LabelAlias> nameLabel;
  engine::Ref<LabelAlias> valueLabel;
  engine::Ref<engine::Button> infoButton;
  engine::Ref<engine::Transform> popupAnchor;
  engine::Ref<engine::GameObject> popupTemplate;
  int kind = 0;

  void Set(int rowKind, const std::string& value);
  void ShowInfo();
  static bool KnownKind(int rowKind) { return rowKind >= 0 && rowKind < kKinds; }
};

class PlayerStatsPanel : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTitleAlias = "stats_title";
  static constexpr const char* kNeverAlias = "stats_never_seen";
  static constexpr const char* kOnlineAlias = "stats_online";
  static constexpr const char* kAgoAlias = "stats_ago";
  static constexpr const char* kDaysAlias = "stats_days";
  static constexpr const char* kHoursAlias = "stats_hours";
  static constexpr const char* kMinutesAlias = "stats_minutes";
  static constexpr const char* kSeparator = " ";
  static constexpr int64_t kMaxDays = 180;
  static constexpr float kRowHeight = 80.0f;

  std::shared_ptr<protocol::PublicPlayer> data;
  engine::Ref<engine::RectTransform> rows;
  engine::Ref<engine::GameObject> rowTemplate;
  engine::Ref<LabelAlias> titleLabel;

  void Init(std::shared_ptr<protocol::PublicPlayer> player);
  void Refresh(int arg = 0);
  engine::Ref<PlayerStatRow> AddRow(int rowKind, const std::string& value);
  int RowCount() const;

  // The last-seen text for the player at now (seconds): none without a readable profile.
  static std::optional<std::string> LastSeen(const protocol::PublicPlayer& player, int64_t now);
  // The text for an activity time t (seconds) and the status.
  static std::string LastSeenText(int64_t now, int64_t t, protocol::PlayerStatus status);
};

}  // namespace riposte
