#pragma once
// Names of the content archive and of its table documents: the two outer entries, the cached
// archive file, each loader's table name, and the elements and attributes of the tables.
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
inline constexpr char ConstantsTable[] = "constants.xml";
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
inline constexpr char FightThresholdElement[] = "threshold";
inline constexpr char FactorAttribute[] = "factor";
inline constexpr char BaseAttribute[] = "base";
inline constexpr char TemplateAttribute[] = "template";
inline constexpr char FirstValueAttribute[] = "fighters";
inline constexpr char SecondValueAttribute[] = "rounds";
inline constexpr char GameStateSection[] = "gameState";
// The eight online timings, in field order, as children of the timing element.
inline constexpr const char* TimingChildren[8] = {"connect",     "request", "retries", "retryDelay",
                                                  "pingRetries", "login",   "ping",    "idle"};

// Other tables: root element, entry element.
inline constexpr char LeagueRoot[] = "leagues";
inline constexpr char LeagueElement[] = "league";
inline constexpr char LeagueRewardElement[] = "reward";
inline constexpr char LeagueTitleElement[] = "title";
inline constexpr char SeasonAttribute[] = "season";
inline constexpr char PointsLimitAttribute[] = "limit";
inline constexpr char IdAttribute[] = "id";
inline constexpr char MinAttribute[] = "min";
inline constexpr char MaxAttribute[] = "max";
inline constexpr char LootRoot[] = "lootContainers";
inline constexpr char ItemIndexRoot[] = "itemIndex";
inline constexpr char ItemsSection[] = "items";
inline constexpr char PacksSection[] = "packs";
inline constexpr char ConsumableElement[] = "consumable";
inline constexpr char CurrencyElement[] = "currency";
inline constexpr char PackElement[] = "pack";
inline constexpr char PriorityAttribute[] = "priority";
inline constexpr char EndAttribute[] = "end";
inline constexpr char AchievementRoot[] = "achievements";
inline constexpr char AchievementElement[] = "achievement";
inline constexpr char PerkRoot[] = "perks";
inline constexpr char PerkElement[] = "perk";
inline constexpr char PerkIdsElement[] = "ids";
inline constexpr char ModeAttribute[] = "mode";
inline constexpr char ReportedMode[] = "report";
inline constexpr char SecondaryMode[] = "secondary";
inline constexpr char TextAttribute[] = "text";
inline constexpr char LimitAttribute[] = "limit";
inline constexpr char DailyQuestRoot[] = "dailyQuests";
inline constexpr char QuestElement[] = "quest";
inline constexpr const char* DailySettingAttributes[4] = {"count", "refresh", "rerolls", "bonus"};
inline constexpr char TextTableRoot[] = "texts";
inline constexpr char TextEntryList[] = "entries";
inline constexpr char KeyAttribute[] = "key";
inline constexpr char ExcludedRoot[] = "excluded";
inline constexpr char ExcludedElement[] = "item";
inline constexpr char ClanRoot[] = "clan";
inline constexpr const char* ClanLimitAttributes[4] = {"members", "officers", "requests",
                                                       "messages"};

}  // namespace riposte::names::content
