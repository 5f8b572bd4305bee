#pragma once
// Fixed texts of the item entries of the game data: attribute names and words, shared with the
// data files in assets/.
namespace riposte::names::entries {

// Common to every entry.
inline constexpr char IntListAttribute[] = "ints";
inline constexpr char ModeAttribute[] = "mode";
inline constexpr char SideAttribute[] = "side";
inline constexpr char ReportAttribute[] = "report";
// Side words: the player (1), the opponent (2), either (3, also the default).
inline constexpr const char* SideWords[3] = {"player", "opponent", "either"};
inline constexpr char MinLevelAttribute[] = "minLevel";
inline constexpr char MaxLevelAttribute[] = "maxLevel";

// Threshold, count, named and choice entries.
inline constexpr char ThresholdAttribute[] = "threshold";
inline constexpr char RankAttribute[] = "rank";
inline constexpr char TargetAttribute[] = "target";
inline constexpr char SecondNumberAttribute[] = "second";
inline constexpr char IgnoreFlaggedAttribute[] = "ignoreFlagged";
inline constexpr char NameAttribute[] = "name";
inline constexpr char NoRepeatAttribute[] = "noRepeat";
inline constexpr char OutcomeAttribute[] = "outcome";
inline constexpr char AnyOutcomeWord[] = "any";

// The six rank words, lowest first.
inline constexpr const char* RankWords[6] = {"common", "uncommon", "rare",
                                             "epic",   "legendary", "mythic"};

// Stat bonus and attack boost entries.
inline constexpr char AllStatsAttribute[] = "all";
inline constexpr char GroupAttribute[] = "group";
inline constexpr char MultiplierAttribute[] = "multiplier";
inline constexpr char GrowthAttribute[] = "growth";

// Content condition trees.
inline constexpr char LeafElement[] = "code";
inline constexpr char GroupElement[] = "group";
inline constexpr char RecordElement[] = "record";
inline constexpr char InvertAttribute[] = "invert";
inline constexpr char TypeAttribute[] = "type";
inline constexpr char AnyWord[] = "any";
inline constexpr char AllWord[] = "all";

// Blinking items: the four timing attributes, in reading order.
inline constexpr char BlinkStartAttribute[] = "start";
inline constexpr char BlinkFadeInAttribute[] = "fadeIn";
inline constexpr char BlinkHoldAttribute[] = "hold";
inline constexpr char BlinkFadeOutAttribute[] = "fadeOut";

// Reward tiers (the range names contain the level name, so they are never taken as grants).
inline constexpr char TierLevelAttribute[] = "level";
inline constexpr char TierMinAttribute[] = "levelMin";
inline constexpr char TierMaxAttribute[] = "levelMax";
inline constexpr char TierNumberAttribute[] = "number";
inline constexpr char TierAmountAttribute[] = "amount";
// Product groups: three texts after the name.
inline constexpr const char* ProductTextAttributes[3] = {"title", "icon", "tag"};
inline constexpr char ProductAttribute[] = "product";

// Log texts.
inline constexpr char NoCandidateError[] = "Choice entry: no entry within the player's level range";
inline constexpr char UnknownRankError[] = "Unknown rank word '{}'";
inline constexpr char BadSideError[] = "Stat bonus for side {}: only the player (1) or the opponent (2)";

}  // namespace riposte::names::entries
