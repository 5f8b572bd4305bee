#pragma once
// The element and attribute names of perk schemes, perk rules and perk references, shared by
// the readers, the writers of the save tree and the tests.
namespace riposte::perk_names {

// A scheme: id and caption, then its categories, tracks and rules.
inline constexpr const char* kSchemeId = "name";
inline constexpr const char* kSchemeCaption = "caption";
inline constexpr const char* kCategories = "categories";
inline constexpr const char* kCategory = "category";
inline constexpr const char* kCategoryTrack = "track";
inline constexpr const char* kCategoryCount = "perks";
inline constexpr const char* kCategoryCaption = "caption";
inline constexpr const char* kCategoryValue1 = "order";
inline constexpr const char* kCategoryValue2 = "icon";
inline constexpr const char* kTracks = "tracks";
inline constexpr const char* kTrackName = "name";
// A level entry: the exact level, or min and max; its wait, skip price and resource costs.
inline constexpr const char* kEntryLevel = "level";
inline constexpr const char* kEntryMin = "levelMin";
inline constexpr const char* kEntryMax = "levelMax";
inline constexpr const char* kEntryDuration = "duration";
inline constexpr const char* kEntrySkipPrice = "skipPrice";
inline constexpr const char* kRules = "rules";
// A rule: its conditions and the references it offers.
inline constexpr const char* kRuleConditions = "when";
inline constexpr const char* kRuleReferences = "offers";

// A reference: the perk id, bar-separated tags and the parameter child.
inline constexpr const char* kReferenceId = "id";
inline constexpr const char* kReferenceTags = "tags";
inline constexpr const char* kReferenceParameters = "values";
inline constexpr const char* kSavedPerk = "perk";

// The three perk conditions.
inline constexpr const char* kStateCondition = "itemState";
inline constexpr const char* kConditionState = "state";
inline constexpr const char* kLevelCondition = "levelRange";
inline constexpr const char* kConditionMin = "min";
inline constexpr const char* kConditionMax = "max";
inline constexpr const char* kCategoryCondition = "itemCategory";
inline constexpr const char* kConditionCategory = "category";
inline constexpr const char* kConditionSubCategory = "sub";
inline constexpr const char* kConditionInvert = "not";
// The any/all group of perk conditions and its mode words (mode 0 any, 1 all).
inline constexpr const char* kGroupCondition = "conditionGroup";
inline constexpr const char* kGroupMode = "mode";
inline constexpr const char* kGroupModes[2] = {"any", "all"};
inline constexpr int kMaxGroupDepth = 32;

// The candidate description: name, the number 60, the availability mark, the perk's text.
inline constexpr const char* kDescribeFormat = "{0} ({1}) {2} {3}\n";

}  // namespace riposte::perk_names
