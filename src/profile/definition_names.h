#pragma once
// The names of the definition documents: the item-type names with their codes, the element
// names readers and writers share. Used by the profile code, its tests and assets/.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/file_paths.h"

namespace riposte::definition_names {

// In this order; code 14 has no name.
inline constexpr std::array<std::pair<std::string_view, std::int32_t>, 22> kItemTypes{{
    {"fight", 0},     {"event", 6},    {"duel", 1},       {"special", 9},   {"tower", 2},
    {"survival", 3},  {"boss", 4},     {"training", 5},   {"challenge", 12}, {"raid", 13},
    {"league", 15},   {"tournament", 16}, {"quest", 17},  {"daily", 18},    {"story", 7},
    {"clan", 19},     {"season", 20},  {"bonus", 8},      {"timed", 10},    {"limited", 11},
    {"arena", 22},    {"gauntlet", 21},
}};


// Files of the game data folder (stage files are bare names inside it).
inline constexpr std::string_view kDataFolder = FilePathNames::kDataFolder;
inline constexpr const char* kDefinitionsA = "data/definitions_a.xml";
inline constexpr const char* kDefinitionsB = "data/definitions_b.xml";
inline constexpr const char* kMainStageFile = "stages_main.xml";
inline constexpr const char* kMainStageFrom = "start";
inline constexpr const char* kProductFile = "data/products.xml";

// The definitions documents: root, item-group element with definitions and pools, records
// element with the group elements.
inline constexpr const char* kRoot = "Definitions";
inline constexpr const char* kItemGroup = "ItemGroup";
inline constexpr const char* kDefinitionList = "definitions";
inline constexpr const char* kPoolList = "pools";
inline constexpr const char* kRecords = "records";
inline constexpr const char* kMerged = "merged";
inline constexpr const char* kMergedMembers = "mergedMembers";
// The merge replaces the first three lists and appends the fourth.
inline constexpr const char* kMergeItems = "items";
inline constexpr const char* kMergeList2 = "list2";
inline constexpr const char* kMergeList3 = "list3";
inline constexpr const char* kMergeList4 = "list4";

// Common attributes.
inline constexpr const char* kName = "name";
inline constexpr const char* kBase = "base";
inline constexpr const char* kLabel = "label";
inline constexpr const char* kOrder = "order";
// The window object of an opponent or of a set-up's rewards: the prize table its window rolls.
inline constexpr const char* kWindowObject = "window";

// Group element.
inline constexpr const char* kGroupTitle = "title";
inline constexpr const char* kGroupCount = "count";
inline constexpr const char* kMinLevel = "minLevel";
inline constexpr const char* kMaxLevel = "maxLevel";

// Entry element.
inline constexpr const char* kEntryType = "type";
inline constexpr const char* kEntryText1 = "text1";
inline constexpr const char* kEntryText1Default = "entry";
inline constexpr const char* kEntryText2 = "text2";
inline constexpr const char* kEntryText3 = "text3";
inline constexpr const char* kEntryX = "x";
inline constexpr const char* kEntryY = "y";
inline constexpr const char* kEntryText4 = "text4";
inline constexpr const char* kEntryText5 = "text5";
inline constexpr const char* kSetupText1 = "setupText1";
inline constexpr const char* kSetupText2 = "setupText2";
inline constexpr const char* kEntryText6 = "text6";
inline constexpr const char* kEntryText7 = "text7";

// Fight set-up element.
inline constexpr const char* kSetup = "setup";
inline constexpr const char* kSetupValue1 = "value1";
inline constexpr const char* kSetupValue2 = "value2";
inline constexpr const char* kSetupValue3 = "value3";
inline constexpr const char* kSetupRounds = "rounds";
inline constexpr const char* kSetupRoundTime = "roundTime";
inline constexpr const char* kSetupRoundHeal = "roundHeal";
inline constexpr const char* kSetupF1 = "f1";
inline constexpr const char* kSetupF2 = "f2";
inline constexpr const char* kSetupF3 = "f3";
inline constexpr const char* kSetupItemText = "text3";
inline constexpr const char* kSetupFlag = "flag";
inline constexpr const char* kSetupText6 = "text6";
inline constexpr const char* kSetupArena = "arena";
inline constexpr const char* kSetupDuration = "duration";
inline constexpr const char* kOpponents = "opponents";
inline constexpr const char* kItems = "items";
inline constexpr const char* kPrep = "prep";
// The set-up's reward section (one reward set per child, by stage) and its two scale exponents.
inline constexpr const char* kRewards = "rewards";
inline constexpr const char* kAmountScale = "amountScale";
inline constexpr const char* kFactorScale = "factorScale";
inline constexpr const char* kRaidR1 = "r1";
inline constexpr const char* kRaidR2 = "r2";
inline constexpr const char* kRaidR3 = "r3";
inline constexpr const char* kRecordId = "id";
// A set-up condition (a child of `conditions`).
inline constexpr const char* kConditions = "conditions";
inline constexpr const char* kConditionKind = "kind";
inline constexpr const char* kConditionSource = "source";
inline constexpr const char* kConditionTarget = "target";
inline constexpr const char* kConditionCompare = "compare";
inline constexpr const char* kConditionKey = "key";

// Loadout content of a definition, a pool member, an opponent or the player's user element.
inline constexpr const char* kDisplayText = "display";
inline constexpr const char* kFirstCount = "count1";
inline constexpr const char* kFirstSwitch = "switch1";
inline constexpr const char* kFirstFactor = "factor1";
inline constexpr const char* kSecondFactor = "factor2";
inline constexpr const char* kKindNumber = "kind";
inline constexpr const char* kBaseValue = "baseValue";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kSecondCount = "count2";
inline constexpr const char* kThirdFactor = "factor3";
inline constexpr const char* kFourthFactor = "factor4";
inline constexpr const char* kSecondSwitch = "switch2";
inline constexpr const char* kStatBonus = "statBonus";
inline constexpr const char* kThirdCount = "count3";
inline constexpr const char* kThirdSwitch = "switch3";
inline constexpr const char* kReference1 = "ref1";
inline constexpr const char* kReference2 = "ref2";
inline constexpr const char* kFighterName = "fighter";
inline constexpr const char* kFifthFactor = "factor5";
// The six values, in the loadout's order 1, 2, 5, 6, 3, 4.
inline constexpr std::array<const char*, 6> kValues{"v1", "v2", "v5", "v6", "v3", "v4"};
inline constexpr const char* kHitZones = "zones";
inline constexpr const char* kZoneSlope = "slope";
inline constexpr const char* kZoneOffset = "offset";
inline constexpr const char* kZoneAmount = "amount";
inline constexpr const char* kZoneMode = "mode";
inline constexpr const char* kParts = "parts";
inline constexpr const char* kExtra = "extra";
inline constexpr const char* kExtraText = "text";
inline constexpr const char* kExtraNumber = "value";
inline constexpr const char* kItemId = "id";
inline constexpr const char* kItemAltKey = "key";
inline constexpr const char* kItemSettings = "settings";
inline constexpr const char* kPlainItemKind = "plain";
inline constexpr const char* kEffects = "effects";
inline constexpr const char* kEffectKey = "id";
inline constexpr const char* kEffectTemplateA = "templateA";
inline constexpr const char* kEffectTemplateB = "templateB";
// The six equipment slots, the player-only slot and the extra item of a user element.
inline constexpr std::array<const char*, 6> kEquipment{"weapon", "special", "armor",
                                                       "helmet", "charm", "ring"};
inline constexpr const char* kPlayerSlot = "set";
inline constexpr const char* kExtraItem = "extraItem";
inline constexpr const char* kStyle = "controlName";
// Flag A and B are set when their attribute is absent, flag C when present.
inline constexpr const char* kPresenceA = "manual";
inline constexpr const char* kPresenceB = "noGuard";
inline constexpr const char* kPresenceC = "input";
inline constexpr const char* kMaxHealth = "maxHealth";
inline constexpr const char* kRaidHealth = "raidHealth";
// The fighter's body file (a plain file name in the bodies folder).
inline constexpr const char* kBody = "body";

// Quest-stage files: root (the user data root first), stage and include elements.
inline constexpr const char* kStageRoot = "UserData";
inline constexpr const char* kStageRootAlt = "Stages";
inline constexpr const char* kStage = "stage";
inline constexpr const char* kInclude = "include";
inline constexpr const char* kIncludeFile = "file";

// The version text of the user document: <Version><Stored value=".."/></Version> under the root.
inline constexpr const char* kVersionElement = "Version";
inline constexpr const char* kStoredVersion = "Stored";
inline constexpr const char* kVersionValue = "value";

// The fallback name of an unknown item-type code.
inline constexpr const char* kUnknownType = "unknown";

}  // namespace riposte::definition_names
