#pragma once
// Fixed texts of the item entries of the game data: attribute names and words, shared with the
// data files in assets/.
namespace riposte::names::entries {

// Common to every modifier: the target numbers ("2|5"), the variant filter (a boolean), the side
// of side-bound modifiers and their knock-out switch.
inline constexpr char TargetsAttribute[] = "targets";
inline constexpr char VariantAttribute[] = "variant";
inline constexpr char SideAttribute[] = "side";
inline constexpr char KnockOutAttribute[] = "knockOut";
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
inline constexpr char RecordNameAttribute[] = "name";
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

// The modifier factory: the range element (its two numbers are the pair reader's attributes)
// and one element name per factory row, in the factory's order. Three names are words used
// elsewhere too: kind 23 is the common text attribute, kind 33 the second override section of
// the definition lists, kind 39 the common id attribute.
inline constexpr char RangeElement[] = "levels";
struct ModifierName {
  const char* name;
  int kind;
};
inline constexpr ModifierName ModifierNames[42] = {
    {"item", 0},         {"anyItem", 0},      {"ownedItem", 2},    {"choice", 3},
    {"tag", 4},          {"roundLoss", 5},    {"moveBan", 7},      {"bounds", 8},
    {"hitCount", 9},     {"sideStats", 10},   {"moveLimit", 11},   {"statGate", 12},
    {"rankGate", 13},    {"eventValue", 14},  {"sideRule", 40},    {"guard", 15},
    {"firstFinish", 17}, {"scoreGate", 16},   {"light", 6},        {"bothSides", 18},
    {"comeback", 20},    {"pace", 19},        {"stance", 24},      {"removeEffect", 25},
    {"group", 21},       {"list", 22},        {"title", 23},       {"throwOut", 27},
    {"fall", 26},        {"lastStand", 28},   {"rounds", 29},      {"opponentRule", 30},
    {"playerRule", 31},  {"playerEvent", 32}, {"entries", 33},       {"sideBonus", 34},
    {"currencyCost", 35}, {"packCost", 37},    {"namedMinimum", 36}, {"stage", 38},
    {"id", 39},          {"hitRace", 18}};
// The factory row of the second kind-0 name (the item is allowed when the player lacks it).
inline constexpr int AllowUnownedRow = 1;
// The factory row of the second kind-18 name: the hit-count condition, where the first name
// makes the panel entry whose values stand in its element.
inline constexpr int HitCountRow = 41;
// The six type words of ReadTypeCode.
inline constexpr const char* TypeWords[6] = {"strike", "block", "throw", "special", "combo", "any"};

// Kind records: choice words (kind 3), axis words and the node attribute (kind 8; the move of
// the move list that also arms on event 7), the two override attributes (kind 29), the minimum
// (kind 36), the item grant's exclusive flag, level and save child (kinds 0, 2), the seven
// values (kind 33), the move element of move lists.
inline constexpr const char* ChoiceWords[5] = {"first", "second", "third", "fourth", "fifth"};
inline constexpr char IdAttribute[] = "id";
inline constexpr char NodeAttribute[] = "node";
inline constexpr char AxisAttribute[] = "axis";
inline constexpr char AxisX[] = "x";
inline constexpr char AxisY[] = "y";
inline constexpr char ThrowMove[] = "throw";
inline constexpr char MoveElement[] = "move";
// A named move group of the fight definitions whose moves a move filter takes as members.
inline constexpr char MoveGroupElement[] = "moveGroup";
inline constexpr char WinsAttribute[] = "wins";
inline constexpr char DurationAttribute[] = "duration";
inline constexpr char MinimumAttribute[] = "minimum";
inline constexpr char ExclusiveAttribute[] = "exclusive";
inline constexpr char LevelAttribute[] = "level";
inline constexpr char SaveChildElement[] = "owned";
inline constexpr const char* ValueAttributes[7] = {"v1", "v2", "v3", "v4", "v5", "v6", "v7"};

// Log texts.
inline constexpr char UnknownModifierError[] = "Fight modifier: unknown element '{}'";
inline constexpr char UnknownSideError[] = "Fight modifier: unknown side '{}'";
inline constexpr char NoSidedKindError[] = "Fight modifier: no side-bound kind {}";
inline constexpr char UnknownTypeError[] = "Fight modifier: unknown type '{}'";
inline constexpr char BadTargetError[] = "Fight modifier: target '{}' is not a whole number";
inline constexpr char WinnerSideError[] = "Fight modifier: no winner for side {}";
inline constexpr char UnknownChoiceError[] = "Fight modifier: unknown choice '{}'";
inline constexpr char MissingNodeError[] = "Fight modifier: the fighter has no body node '{}'";
inline constexpr char NoCandidateError[] = "Choice entry: no entry within the player's level range";
inline constexpr char UnknownRankError[] = "Unknown rank word '{}'";
inline constexpr char BadSideError[] = "Stat bonus for side {}: only the player (1) or the opponent (2)";

}  // namespace riposte::names::entries
