#pragma once
// The attribute and element names of the profile's values and collections in its user element,
// and the fixed texts compared with them. Shared by the profile, its tests and assets/.
namespace riposte::profile_value_names {

inline constexpr const char* kPrefightChoice = "prefightChoice";
inline constexpr const char* kRaidListSwitch = "raidListSwitch";
inline constexpr const char* kVisitTime = "visitTime";
inline constexpr const char* kTimedStart = "timedStart";
inline constexpr const char* kDeadline = "deadline";
inline constexpr const char* kShowUpgrades = "showUpgrades";
inline constexpr const char* kPanelSwitch = "panelSwitch";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kModeOn = "alternate";
inline constexpr const char* kModeOff = "normal";
inline constexpr const char* kTemplateSwitch = "templateSwitch";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kCoinImage = "coinImage";
inline constexpr const char* kDefaultCoinImage = "coin";
inline constexpr const char* kCoinImageMarker = "icons/";
inline constexpr const char* kFightKey = "fightKey";
inline constexpr const char* kEntryKey = "entryKey";
inline constexpr const char* kEntryKey2 = "entryKey2";
inline constexpr const char* kDefaultEntryKey = "raid|first|";
inline constexpr const char* kTagColor = "tagColor";
inline constexpr const char* kTagColorPrefix = "#";
inline constexpr const char* kTagColorReplaced = "0x";
inline constexpr const char* kDefaultTagColor = "#FFFFFFFF";
inline constexpr const char* kStartChoice = "startChoice";
inline constexpr const char* kSettingsSwitch = "settingsSwitch";
inline constexpr const char* kCurrencySwitch = "currencySwitch";
inline constexpr const char* kProgressSynced = "progressSynced";
inline constexpr const char* kGroup = "serviceGroup";
inline constexpr const char* kNotifications = "notifications";
inline constexpr const char* kNotificationPrompts = "notificationPrompts";
inline constexpr const char* kSeasonView = "seasonView";
inline constexpr const char* kSeasonViewFirst = "league";
inline constexpr const char* kSeasonViewSecond = "season";
inline constexpr const char* kClanHint1 = "clanHint1";
inline constexpr const char* kRewardedSeason = "rewardedSeason";
inline constexpr const char* kSeasonTabCurrent = "seasonTabCurrent";
inline constexpr const char* kClanHint2 = "clanHint2";
inline constexpr const char* kClanHint3 = "clanHint3";
inline constexpr const char* kProgressName = "progressName";
inline constexpr const char* kDefaultProgressName = "start";
inline constexpr const char* kPrefightHint = "prefightHint";
inline constexpr const char* kSpentCounter = "spentCounter";
inline constexpr const char* kSpendScreenSwitch = "spendScreenSwitch";
inline constexpr const char* kFighterName = "fighterName";

inline constexpr const char* kCoins = "coins";
inline constexpr const char* kPaidCoins = "paidCoins";
inline constexpr const char* kGems = "gems";
inline constexpr const char* kPaidGems = "paidGems";
inline constexpr const char* kCoinScale = "coinScale";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kExperience = "experience";
inline constexpr const char* kEnergy = "energy";
inline constexpr const char* kEnergyTime = "energyTime";

// Child elements.
inline constexpr const char* kEntries = "entries";
inline constexpr const char* kRecords = "records";
inline constexpr const char* kKeys = "keys";
inline constexpr const char* kKey = "key";
inline constexpr const char* kName = "name";
inline constexpr const char* kScript = "script";
inline constexpr const char* kStages = "stages";
inline constexpr const char* kStage = "stage";
inline constexpr const char* kFile = "file";
inline constexpr const char* kVariables = "variables";
inline constexpr const char* kVar = "var";
inline constexpr const char* kValue = "value";
inline constexpr const char* kSeen = "seen";
inline constexpr const char* kSeenName = "seenName";
inline constexpr const char* kStore = "store";
inline constexpr const char* kCounters = "counters";
inline constexpr const char* kShared = "shared";
inline constexpr const char* kMarks = "marks";
inline constexpr const char* kValues = "values";

// Named values.
inline constexpr const char* kPeriodCount = "periodCount";
inline constexpr const char* kPeriodStart = "periodStart";
inline constexpr const char* kPeriodLimit = "periodLimit";
inline constexpr const char* kHubTab = "hubTab";
inline constexpr const char* kLoadoutFlag = "loadoutFlag";
inline constexpr const char* kFightTag = "fightTag";
inline constexpr const char* kLastSequentialFight = "lastSequentialFight";

// The owned item whose presence sets the marker flag at load.
inline constexpr const char* kMarkerItem = "marker";

// The progress lists below the user element: the named-id list (its entries carry the value
// and name attributes of the configuration's saved lists) and the progress-list entries.
inline constexpr const char* kProgressLists = "progressLists";
inline constexpr const char* kNamedIds = "notes";
inline constexpr const char* kNamedId = "note";
inline constexpr const char* kListEntries = "listEntries";
inline constexpr const char* kListEntry = "listEntry";
inline constexpr const char* kListEntryId = "id";
inline constexpr const char* kListEntryFirst = "first";
inline constexpr const char* kListEntrySecond = "second";
// An entry's named values, one attribute each.
inline constexpr const char* kListEntryValues = "values";
// The online player state's three content choices.
inline constexpr const char* kSelectedContent1 = "selectedContent1";
inline constexpr const char* kSelectedContent2 = "selectedContent2";
inline constexpr const char* kSelectedContent3 = "selectedContent3";
// The catalogue products bought: bought / items / item name="...".
inline constexpr const char* kBought = "bought";
inline constexpr const char* kBoughtItems = "items";
inline constexpr const char* kBoughtItem = "item";

// Values of their own attribute that the template table and the controls read.
inline constexpr const char* kFeatureFlag = "featureFlag";
// Named values of the player settings: the level text and the full-scale flag's text.
inline constexpr const char* kLevelSetting = "levelSetting";
inline constexpr const char* kFullScale = "fullScale";
inline constexpr const char* kTextA = "textA";
inline constexpr const char* kResourceName = "resourceName";
inline constexpr const char* kFlagB = "flagB";
inline constexpr const char* kTimeA = "timeA";

}  // namespace riposte::profile_value_names
