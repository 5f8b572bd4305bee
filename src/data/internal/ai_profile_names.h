#pragma once
// The fixed texts of the fight AI's control profiles and scorings in the constants document:
// its loader, the built-in data set and the tests use these.
#include <array>

namespace riposte::ai_names {

// ---- Control profile.
inline constexpr const char* kKind = "control";
inline constexpr const char* kInputKind = "input";
inline constexpr const char* kAiKind = "ai";
inline constexpr const char* kDecay = "decay";
inline constexpr const char* kHalfLifeA = "half_life";
inline constexpr const char* kHalfLifeB = "round_factor";
inline constexpr const char* kStance = "stance";
inline constexpr std::array<const char*, 3> kStanceScores = {"stance2", "stance3", "stance4"};
inline constexpr const char* kCounter = "counter";
inline constexpr const char* kPunish = "punish";
inline constexpr const char* kListsA = "lists_a";
inline constexpr const char* kListsB = "lists_b";
inline constexpr const char* kListEntryA = "list_a";
inline constexpr const char* kListEntryB = "list_b";
inline constexpr const char* kListName = "list";
inline constexpr const char* kOpen = "open";
inline constexpr const char* kProjectileA = "projectile_a";
inline constexpr const char* kProjectileB = "projectile_b";
inline constexpr const char* kDistanceRange = "distance_range";
inline constexpr const char* kTickOffsetRange = "tick_offset_range";
inline constexpr const char* kReactionRange = "reaction_range";
inline constexpr const char* kPunishRange = "punish_range";
inline constexpr const char* kRangeLow = "low";
inline constexpr const char* kRangeHigh = "high";
inline constexpr const char* kWeights = "weights";
inline constexpr const char* kWeightEntry = "weight";
inline constexpr const char* kPatience = "patience";
inline constexpr const char* kPatienceEntry = "for";
inline constexpr const char* kName = "name";

// ---- Scoring: the fourteen floats in reading order.
inline constexpr std::array<const char*, 14> kScoringFloats = {
    "base",        "memory_a",  "memory_b",   "own_damage", "opponent_damage",
    "opponent_played", "child_age", "meter_charges", "side_sign", "memory_c",
    "distance",    "bias",      "upper",      "lower"};
inline constexpr const char* kCurve = "curve";
inline constexpr const char* kLinearWord = "linear";
inline constexpr const char* kExponentialWord = "exponential";
inline constexpr const char* kListWeight = "list";
inline constexpr const char* kMoveWeight = "move";
inline constexpr const char* kMoveValue = "value";
inline constexpr const char* kSide = "side";
inline constexpr const char* kSelfWord = "self";
inline constexpr const char* kOpponentWord = "opponent";

}  // namespace riposte::ai_names
