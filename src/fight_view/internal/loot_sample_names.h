#pragma once
// Element and attribute names of the sample loot document (assets/data/loot_samples.xml),
// shared by its reader, the tests' documents and the data.
namespace riposte::loot_sample_names {

inline constexpr const char* kFileName = "loot_samples.xml";
inline constexpr const char* kRoot = "lootSamples";
inline constexpr const char* kLoot = "loot";
inline constexpr const char* kName = "name";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kRating = "rating";
inline constexpr const char* kGems = "gems";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kConsumable = "consumable";
inline constexpr const char* kValue = "value";

}  // namespace riposte::loot_sample_names
