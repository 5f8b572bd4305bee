#pragma once
// Names of the content archive and of its table documents: the two outer entries, the cached
// archive file, each loader's table name, and the elements and attributes of the tables.
#include "data/config_names.h"
#include "data/xml_names.h"

namespace riposte::names::content {

// The downloaded archive: a zip of the enciphered data entry (itself a zip of the table
// documents) and the signature entry.
inline constexpr char DataEntryName[] = "content.dat";
inline constexpr char SignatureEntryName[] = "content.sig";
inline constexpr char CachedArchiveFileName[] = "content_archive.zip";
// The content address and a random number below 1000000.
inline constexpr char ArchiveAddressFormat[] = "{}?r={}";

// Table documents, by loader.
inline constexpr char SettingsTable[] = "settings.xml";
// The constants document of the master entry.
inline constexpr const char* ConstantsTable = master::ConstantsFileName;
inline constexpr char LeagueTable[] = "leagues.xml";
inline constexpr char LootContainerTable[] = "loot.xml";
inline constexpr char ItemIndexTable[] = "item_index.xml";
inline constexpr char AchievementTable[] = "achievements.xml";
inline constexpr char PerkTable[] = "perks.xml";
inline constexpr char DailyQuestTable[] = "daily_quests.xml";
inline constexpr char TextTablePrefix[] = "texts_";
inline constexpr char TextTableSuffix[] = ".xml";
inline constexpr char ExcludedItemsTable[] = "excluded_items.xml";
inline constexpr char ClanSettingsTable[] = "clan.xml";
// The online fight groups (the raid bosses), read by the game data's group reader.
inline constexpr char OnlineGroupsTable[] = "online_groups.xml";

inline constexpr const char* NameAttribute = XmlNames::kIdAttribute;
inline constexpr const char* ValueAttribute = XmlNames::kValueAttribute;

// Main settings document.
inline constexpr char SettingsRootElement[] = "settings";
inline constexpr char ServerSection[] = "servers";
inline constexpr char AddressElement[] = "address";
inline constexpr char AddressAttribute[] = "url";
inline constexpr char TimingElement[] = "timing";
inline constexpr char LeagueSpanElement[] = "leagueSpan";
inline constexpr char RaidSection[] = "raid";
inline constexpr char RaidLoadoutElement[] = "loadout";
inline constexpr char FactorAttribute[] = "factor";
inline constexpr char BaseAttribute[] = "base";
// The raid boss panel's hurry turns: one turn element per angle, the step in seconds.
inline constexpr char RaidHurryElement[] = "hurry";
inline constexpr char RaidTurnElement[] = "turn";
inline constexpr char AngleAttribute[] = "angle";
inline constexpr char StepAttribute[] = "step";
inline constexpr char TemplateAttribute[] = "template";
inline constexpr char GameStateSection[] = "gameState";
// The online timings, in field order, as children of the timing element.
inline constexpr const char* TimingChildren[10] = {"waitDialog", "pingInterval",   "pingCycle",  "retryDelay",
                                                   "maxRetries", "requestTimeout", "raidMargin", "profileUpload",
                                                   "raidRound",  "matcherWait"};

// Other tables: root element, entry element.
inline constexpr char IdAttribute[] = "id";
inline constexpr char KeyAttribute[] = "key";
inline constexpr char TextAttribute[] = "text";
inline constexpr char KindAttribute[] = "kind";
inline constexpr char TitleAttribute[] = "title";
inline constexpr char LevelAttribute[] = "level";
inline constexpr char WeightAttribute[] = "weight";
inline constexpr char ColourAttribute[] = "color";
// The literal of every yes-flag attribute of the season table.
inline constexpr char FlagLiteral[] = "yes";
inline constexpr char FlagAttribute[] = "flag";

// Season table.
inline constexpr char LeagueRoot[] = "leagues";
inline constexpr char SeasonNumberAttribute[] = "number";
inline constexpr char SeasonTextElement[] = "title";
inline constexpr char RefreshAttribute[] = "refresh";
inline constexpr char TierListElement[] = "tiers";
inline constexpr char TierSubtitleAttribute[] = "subtitle";
inline constexpr char TierDescriptionAttribute[] = "description";
inline constexpr char TierIconAttribute[] = "icon";
inline constexpr char TierImageAttribute[] = "badge";
inline constexpr char TierSecondImageAttribute[] = "badge2";
inline constexpr char LeagueElement[] = "league";
inline constexpr char LeagueNumberAttribute[] = "dan";
inline constexpr char LeagueValueAttribute[] = "value";
inline constexpr char PromotionAttribute[] = "promotion";
inline constexpr char LeagueRewardList[] = "rewards";
inline constexpr char LeagueRewardElement[] = "reward";
inline constexpr char LeagueBoundsElement[] = "bounds";
inline constexpr char LeagueBoundsFirst[] = "low";
inline constexpr char LeagueBoundsSecond[] = "high";
inline constexpr char LeagueExtraElement[] = "extra";
inline constexpr char FirstAttribute[] = "first";
inline constexpr char SecondAttribute[] = "second";

// Loot containers.
inline constexpr char LootRoot[] = "lootContainers";
inline constexpr char LootImageAttribute[] = "image";
inline constexpr char LootIconAttribute[] = "icon";
inline constexpr char LootGroupedAttribute[] = "grouped";
inline constexpr char SmallImagePrefix[] = "loot/small/";
inline constexpr char LargeImagePrefix[] = "loot/large/";
inline constexpr char IconTextPrefix[] = "icon:";
inline constexpr const char* LootItemPrefixes[2] = {"item", "reward"};
inline constexpr char LootSpecialPrefix[] = "currency";
inline constexpr char LootPlainGroupPrefix[] = "group";
inline constexpr char LootNamedGroupPrefix[] = "set";
inline constexpr char LootThirdGroupPrefix[] = "pool";
inline constexpr char LootTextSeparator[] = " single=";

// Item index.
inline constexpr char ItemIndexRoot[] = "itemIndex";
inline constexpr char EntriesElement[] = "entries";
inline constexpr char ItemEntryElement[] = "item";
inline constexpr char CounterEntryElement[] = "counter";
inline constexpr char PayloadElement[] = "payload";
inline constexpr char TypeAttribute[] = "type";
inline constexpr char NumberAttribute[] = "number";
inline constexpr char DescriptionAttribute[] = "description";
inline constexpr char CountAttribute[] = "count";
inline constexpr char ThirdAttribute[] = "third";
inline constexpr char PackListElement[] = "packs";
inline constexpr char PackElement[] = "pack";
inline constexpr char MarkerAttribute[] = "marker";
inline constexpr const char* PackIntAttributes[3] = {"priority", "order", "group"};
inline constexpr char PackLimitAttribute[] = "limit";
inline constexpr const char* PackFlagAttributes[4] = {"featured", "hidden", "repeat", "popup"};
inline constexpr char ShortTextAttribute[] = "short";
inline constexpr char ReferenceAttribute[] = "ref";
inline constexpr char StartAttribute[] = "start";
inline constexpr char EndAttribute[] = "end";
inline constexpr char StyleAttribute[] = "style";
inline constexpr char DefaultPackStyle[] = "default";
inline constexpr char LastFlagAttribute[] = "last";
inline constexpr char PackPriceAttribute[] = "price";
inline constexpr char PackRecordAttribute[] = "record";
inline constexpr char PackMinLevelAttribute[] = "minLevel";
inline constexpr char PackMaxLevelAttribute[] = "maxLevel";
inline constexpr char PackItemDialogAttribute[] = "dialog";
inline constexpr char PackShowLootAttribute[] = "showLoot";
// A pack's price in an online currency: a child of this name among its contents.
inline constexpr char PackCostElement[] = "cost";

// Value map.
inline constexpr char AchievementRoot[] = "achievements";
inline constexpr char ValueMapElement[] = "entry";

// Perk table.
inline constexpr char PerkRoot[] = "perks";
inline constexpr char PerkElement[] = "perk";
inline constexpr char PerkIdsElement[] = "ids";
inline constexpr char ModeAttribute[] = "mode";
inline constexpr char ReportedMode[] = "report";
inline constexpr char SecondaryMode[] = "secondary";
inline constexpr char LimitAttribute[] = "limit";

// Daily quests.
inline constexpr char DailyQuestRoot[] = "dailyQuests";
inline constexpr char QuestElement[] = "quest";
inline constexpr char QuestNumberAttribute[] = "number";
// Renew interval, lifetime, price per step, price step.
inline constexpr const char* DailySettingAttributes[4] = {"renew", "lifetime", "stepPrice", "step"};
inline constexpr char QuestGoalElement[] = "goal";
inline constexpr char QuestTargetAttribute[] = "target";
inline constexpr char QuestMarkerElement[] = "marker";
inline constexpr char QuestRewardList[] = "rewards";
inline constexpr char QuestCategoryAttribute[] = "category";
inline constexpr char QuestTextAAttribute[] = "stage";
inline constexpr char QuestTextBAttribute[] = "opponent";
// Goal kinds 1..15 by name (index + 1), case ignored.
inline constexpr const char* GoalKindNames[15] = {
    "win",      "play",     "damage",  "combo",     "block",    "perfect", "raid",    "collect",
    "category", "category_win", "stage", "opponent", "opponent_win", "spend", "upgrade"};
// Reward kinds 0..3 by name, case ignored.
inline constexpr const char* RewardKindNames[4] = {"coins", "gems", "item", "counter"};
// Category names of goal kinds 9 and 10, by the goal's category index.
inline constexpr const char* QuestCategoryNames[6] = {"category_weapon", "category_armour",
                                                      "category_helmet", "category_shield",
                                                      "category_ring",   "category_boots"};

// Language tables.
inline constexpr char TextTableRoot[] = "texts";
inline constexpr char TextEntryList[] = "entries";

// Name set.
inline constexpr char ExcludedRoot[] = "excluded";
inline constexpr char NameSetElement[] = "name";

// Clan settings.
inline constexpr char ClanRoot[] = "clan";
inline constexpr char ClanFoundingElement[] = "founding";
inline constexpr char ClanPriceAttribute[] = "price";
inline constexpr char ClanShortTextElement[] = "name";
inline constexpr char ClanLongTextElement[] = "description";
inline constexpr char ClanFourthElement[] = "invites";
inline constexpr char ClanLevelsElement[] = "levels";
inline constexpr char ClanSecondValueAttribute[] = "points";
inline constexpr char ClanMemberLimitAttribute[] = "members";
inline constexpr char ClanCoefficientsElement[] = "coefficients";
inline constexpr char ClanRolesElement[] = "roles";
inline constexpr char ClanPermissionsElement[] = "permissions";
inline constexpr char ClanAppearanceElement[] = "appearance";
inline constexpr char ClanFirstListElement[] = "emblems";
inline constexpr char ClanSecondListElement[] = "patterns";
inline constexpr char ClanSecondTextAttribute[] = "second";
inline constexpr char ClanColourListElement[] = "colors";
inline constexpr char ClanColourPairElement[] = "pair";
// LEADER, OFFICER, ADEPT, NOVICE.
inline constexpr const char* ClanRoleTexts[4] = {"leader", "officer", "adept", "novice"};

// The raid section's preset and ratio.
inline constexpr char RaidRatioElement[] = "ratio";
inline constexpr const char* RaidPresetValueNames[2] = {"fighters", "rounds"};
inline constexpr char RaidPresetNumberAttribute[] = "number";

}  // namespace riposte::names::content
