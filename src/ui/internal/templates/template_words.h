#pragma once
// Every word the template context reads: condition element and attribute names, variable names,
// function names and property words. A word shared by several functions is one constant, used
// in each of their lists. The code, the stage loader, the tests and the sample data read these.
#include <array>
#include <string_view>

namespace riposte::template_words {

using W = std::string_view;

// ---- Shared property words.
inline constexpr W kId = "id";
inline constexpr W kType = "type";    // also the group-mode attribute of condition nodes
inline constexpr W kValue = "value";  // also the expression attribute of test nodes
inline constexpr W kGems = "gems";    // currency A
inline constexpr W kCoins = "coins";  // currency B
inline constexpr W kSlot1 = "weapon";
inline constexpr W kSlot2 = "armour";
inline constexpr W kSlot3 = "helmet";
inline constexpr W kSlot4 = "ring";
inline constexpr W kSlot5 = "amulet";
inline constexpr W kSlot6 = "boots";
inline constexpr W kCount = "count";
inline constexpr W kName = "name";
inline constexpr W kPart = "part";          // fight key part 1, entry definition text
inline constexpr W kLabel = "label";        // fight opponent, content item text 4
inline constexpr W kNumber = "number";      // fight progress int 3, profile int, product int
inline constexpr W kLevel = "level";        // fight level, profile capped value
inline constexpr W kSettingsText = "settingsText";  // profile 12, app 8
inline constexpr W kAmount = "amount";      // product amount 3, registry amount
inline constexpr W kAvailable = "available";  // product 14, player 1
inline constexpr W kSeconds = "seconds";    // owned item seconds left, registry int
inline constexpr W kHas = "has";            // entry 1, registry 6
inline constexpr W kMajor = "major";
inline constexpr W kMinor = "minor";
inline constexpr W kBuild = "build";
inline constexpr W kRevision = "revision";

// ---- Condition nodes.
inline constexpr std::array<W, 10> kConditionNames = {
    "equal", "greater", "greaterOrEqual", "less", "lessOrEqual",  // types 1..5
    "group",                                                      // 6, mode from the attribute
    "all",                                                        // 6, all by default
    "any",                                                        // 6, any by default
    "test", "check",                                              // 7
};
inline constexpr W kAllWord = kConditionNames[6];
inline constexpr W kAnyWord = kConditionNames[7];
inline constexpr W kNegateAttribute = "not";
inline constexpr W kGroupModeAttribute = kType;
inline constexpr W kExpressionAttribute = kValue;
inline constexpr W kLeftAttribute = "left";
inline constexpr W kRightAttribute = "right";

// ---- Variables, in table order (written with the leading '_' in templates).
inline constexpr std::array<W, 30> kVariableNames = {
    "entry",      "keyPart",   "result",    "detail",      "resultNumber", "second",
    "previousScreen", "screenDetail", "subject", "subjectKind", "target",  "numberA",
    "textA",      "third",     "textB",     "itemB",       "itemA",        "resultFloat",
    "timer",      "entryName", "offerName", "offerNumber", "offer",        "source",
    "numberC",    "flag",      "extra",     "tutorial",    "node",         "hint",
};
// Between the subject and its kind (variable 10) and the offer's parts (variable 23).
inline constexpr W kSeparator = ":";

// ---- Functions, in table order.
inline constexpr std::array<W, 40> kFunctionNames = {
    "fight",    "profile",  "product",    "player",       "random",     "owned",
    "inventory", "entry",   "options",    "settings",     "app",        "item",
    "profileNumber", "sub", "add",        "mul",          "div",        "idiv",
    "mod",      "concat",   "substr",     "service",      "timer",      "stub",
    "registry", "requirements", "profileSet", "empty",    "tutorial",   "itemView",
    "unused",   "gift",     "hint",       "content",      "inputCodeA", "inputNameA",
    "inputCodeB", "inputNameB", "reserved", "const",
};
inline constexpr W kUnknownFunctionPrefix = "Unknown template function: ";

// ---- Property words per function, in property order (property 1 first).
inline constexpr std::array<W, 29> kFightProperties = {
    kId,     kPart,   "part2", "part3",  kGems,   kCoins,  kType,   "progress", "progress2",
    "timeLeft", "rating", kLabel, kSlot1, kSlot2, kSlot3, kSlot4, kSlot5, kSlot6,
    "weaponLevel", "armourLevel", "helmetLevel", "ringLevel", "amuletLevel", "bootsLevel",
    "hasRequirements", "meetsRequirements", "progressLong", kNumber, kLevel,
};
inline constexpr std::array<W, 16> kProfileProperties = {
    "title", kSlot1, kSlot3, kSlot2, kSlot4, "belt", kSlot6, kGems, kCoins, kNumber, kLevel,
    kSettingsText, "textA", "keyA", "keyB", "connected",
};
inline constexpr std::array<W, 19> kProductProperties = {
    "priceGems", "priceCoins", kAmount, "amount4", kNumber, "flag", kCount, "nextPriceGems",
    "nextPriceCoins", "nextAmount", "nextLevel", kType, "text4", kAvailable, "description",
    "amount5", "amount6", kName, "unlockKey",
};
inline constexpr std::array<W, 3> kPlayerProperties = {kAvailable, "known", "playerName"};
inline constexpr std::array<W, 6> kOwnedItemProperties = {kType, kId, "ownedLevel", kSeconds,
                                                          "extra", "text7"};
inline constexpr std::array<W, 1> kInventoryProperties = {kCount};
// "count": the number of the entry's player record (0 without one), or the no-entry text.
inline constexpr std::array<W, 6> kEntryProperties = {kHas, "open", kId, kType, kPart, kCount};
inline constexpr std::array<W, 4> kVersionProperties = {kMajor, kMinor, kBuild, kRevision};
inline constexpr std::array<W, 38> kAppProperties = {
    "platform", "modeB",  "modeA",  "text1",   "text2",  "text4",   "text3",  kSettingsText,
    "buildCount", "size", "valueA", "valueB",  "service", "zero14", "zero15", "zero16",
    "release",  "debug",  "kind2",  "kind3",   "zero21", "zero22",  "one",    "zero24",
    "zero25",   "zero26", "zero27", "clock",   "frame",  "configText", "flagA", "recordText1",
    "recordText2", "purchases", "online", "quality", "sizeK", "crashed",
};
inline constexpr std::array<W, 4> kServiceProperties = {"serviceFlag", kGems, kCoins, "entries"};
inline constexpr std::array<W, 1> kTimerProperties = {kValue};
inline constexpr std::array<W, 3> kTimerWords = {"timeA", "marks", "end"};
inline constexpr std::array<W, 6> kRegistryProperties = {"a", "b", kSeconds, "c", kAmount, kHas};
inline constexpr std::array<W, 1> kProfileSetProperties = {"set"};
inline constexpr std::array<W, 1> kEmptyProperties = {"empty"};
inline constexpr std::array<W, 2> kTutorialProperties = {"state", "table"};
inline constexpr std::array<W, 2> kItemViewProperties = {"selected", "record"};
inline constexpr std::array<W, 1> kGiftProperties = {"received"};
inline constexpr std::array<W, 2> kHintProperties = {"shown", "clan"};
inline constexpr std::array<W, 13> kContentItemProperties = {
    kId, kLabel, "field5", kName, "field3", "int1", "int2", "flag1", "flag2", "field6",
    "long1", "long2", "recordInt",
};
inline constexpr std::array<W, 5> kConstantProperties = {"false", "true", "textOne", "textTwo",
                                                         "subject"};

// ---- Fixed texts.
inline constexpr W kTrueText = "1";
inline constexpr W kFalseText = "0";
inline constexpr W kPlayerPlaceholder = "?";
inline constexpr W kConstantTextOne = "-";
inline constexpr W kConstantTextTwo = " ";
inline constexpr W kPlatformFlagSet = "yes";
inline constexpr W kPlatformFlagClear = "no";
inline constexpr W kModeWordOne = "on";      // -1 and 1
inline constexpr W kModeWordZero = "off";    // 0
inline constexpr W kModeWordOther = "other";
inline constexpr W kDescriptionPrefix = "#";
inline constexpr std::array<W, 7> kTutorialStateNames = {"reset", "start", "first", "second",
                                                         "third", "fourth", "done"};
inline constexpr std::array<int, 7> kTutorialStateCodes = {-10, 0, 10, 20, 30, 40, 50};
inline constexpr W kTutorialStateDefault = "other";
// The entry type code whose kind name a missing entry reports.
inline constexpr int kMissingEntryKind = 14;

}  // namespace riposte::template_words
