#pragma once
// The fixed texts of the season and league views: localisation aliases, image names, object
// names and log lines, in one table.
namespace riposte::season_texts {

// The season start's message box.
inline constexpr const char* kStartTitle = "season_start_title";
inline constexpr const char* kStartBodyWithGain = "season_start_gain_";
inline constexpr const char* kStartBodyWithoutGain = "season_start_plain_";
inline constexpr const char* kStartBodySuffix = "_body";
inline constexpr const char* kStartButton = "button_ok";

// The unlock toasts of a season finish.
inline constexpr const char* kUnlockHeaderVariable = "seasonUnlockHeader";
inline constexpr const char* kUnlockHeaderDefault = "New in your dan";
inline constexpr const char* kUnlockPrefix = "Unlocked: ";
inline constexpr const char* kUnlockSuffix = "";
inline constexpr const char* kUnlockCaption = "button_ok";

// The hub league panel.
inline constexpr const char* kNicknamePrefix = "#";
inline constexpr const char* kBadgeName = "NewSeasonBadge";
inline constexpr const char* kBadgeImage = "ui/league/new_season";
inline constexpr const char* kNoOwnEntry = "League panel: the player has no entry in the current league";

// The league window.
inline constexpr const char* kWindowFirstCaption = "league_previous";
inline constexpr const char* kWindowSecondCaption = "button_close";
inline constexpr const char* kSeasonEndAlias = "league_season_end";
inline constexpr const char* kLeadInAlias = "league_ends_in";
inline constexpr const char* kSeasonOverAlias = "league_season_over";
inline constexpr const char* kDayUnit = "unit_days";
inline constexpr const char* kHourUnit = "unit_hours";
inline constexpr const char* kMinuteUnit = "unit_minutes";
// The status line starts with a link over two hidden digits: the dan label stands there.
inline constexpr const char* kStatusPrefix = "<line color=#00000000 extend=0><color=#00000000>00</color></line> ";
inline constexpr const char* kStatusSeparator = " ";
inline constexpr const char* kLongSeparator = " ";
inline constexpr const char* kShortSeparator = ":";
inline constexpr const char* kCurrentListName = "CurrentLeagueList";
inline constexpr const char* kPrevListName = "PreviousLeagueList";
inline constexpr const char* kTabSpriteFolder = "ui/league/";
inline constexpr const char* kTabPressed = "tab_pressed";
inline constexpr const char* kTabSelected = "tab_selected";
inline constexpr const char* kNoLeague = "League window: no current league is held";
// The developer's fill button (developer builds only; not translated).
inline constexpr const char* kDeveloperFillCaption = "Fill";

// The standings rows.
inline constexpr const char* kRowKey = "LeagueRow";
inline constexpr const char* kDeveloperRowPrefix = "Player ";
inline constexpr const char* kUnrankedPlace = "-";
inline constexpr const char* kPlusPrefix = "+";
inline constexpr const char* kArrowPrefix = "ui/league/";
inline constexpr const char* kArrowUp = "arrow_up";
inline constexpr const char* kArrowDown = "arrow_down";
inline constexpr const char* kArrowSame = "arrow_same";
inline constexpr const char* kRowBackground = "ui/league/row";
inline constexpr const char* kZoneBackground = "ui/league/zone";
inline constexpr const char* kZoneSeparator = "_";
inline constexpr const char* kUnrankedAlias = "league_unranked";
inline constexpr const char* kZoneRecords[4] = {"league_zone_promotion", "league_zone_reward", "league_zone_stay",
                                                "league_zone_demotion"};
inline constexpr const char* kPlaceChangeHints[3] = {"league_hint_up", "league_hint_down", "league_hint_same"};
inline constexpr const char* kZoneHints[4] = {"league_hint_promotion", "league_hint_reward", "league_hint_stay",
                                              "league_hint_demotion"};
inline constexpr const char* kUnknownHint = "League row: no hint for this state";

// The season leaderboard rows.
inline constexpr const char* kClanRowKey = "ClanLeaderboardRow";
inline constexpr const char* kNoPlace = "-";
inline constexpr const char* kMemberSeparator = "/";
// Places 1, 2 and 3; the art tool draws them.
inline constexpr const char* kMedalIcons[3] = {"ui/seasons/medal_1", "ui/seasons/medal_2", "ui/seasons/medal_3"};
inline constexpr const char* kRewardChestIcon = "ui/seasons/reward_chest";

}  // namespace riposte::season_texts
