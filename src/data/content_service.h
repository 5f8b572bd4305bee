#pragma once
// The content registry: the tables the server side publishes (leagues, loot containers, items
// and shop packs, achievements, perks, daily quests, clan settings, server addresses and online
// timings, content texts per language, fight settings), downloaded as one signed, enciphered
// archive whenever the game goes online, or read from the local content folder when the
// switch says so. Eleven table loaders fill the slots in a fixed order; Loaded or LoadFailed
// tells whether the whole set came. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/content_source.h"
#include "data/content_tables.h"
#include "platform/engine/event.h"

namespace riposte {

class ContentService;

// One table of the content set.
class ContentTableLoader {
 public:
  ContentTableLoader(std::string name, bool optional) : Name(std::move(name)), Optional(optional) {}
  virtual ~ContentTableLoader() = default;

  // The source's text for the name; no text gives Optional, else the parsed document (null
  // when it is not well-formed XML) goes to Parse.
  virtual bool Load(ContentService& service, ContentSource& source);
  virtual bool Parse(ContentService& service, const pugi::xml_document* document) = 0;
  // Load's hand-over of the parsed document (null when it did not parse); a loader that keeps
  // or changes the document takes it here instead of copying it.
  virtual bool ParseOwned(ContentService& service, std::unique_ptr<pugi::xml_document> document) {
    return Parse(service, document.get());
  }

  std::string Name;
  bool Optional;
};

// The main settings document's set-up (SettingsDocumentLoader's parse): the document, the
// server list, the league span, the game state's section, the raid preset and the raid ratio.
// False without the root element or without the raid ratio.
struct ContentDocument {
  static bool Setup(ContentService& service, const pugi::xml_document* document);
  // The same with the document itself kept (null: the document did not parse).
  static bool Setup(ContentService& service, std::shared_ptr<pugi::xml_document> document);
};

class ContentService {
 public:
  using Response = std::function<void(std::vector<uint8_t> bytes, std::string error)>;

  // What the registry needs of the layers above it. Each member has a default.
  struct Host {
    // The analytics context's download: offline it answers at once with no bytes and an error
    // text. Default: a GET through the engine's web request.
    std::function<void(const std::string& url, int timeout_ms, Response done)> download;
    // The localisation: its language codes in order, the current one, and a merge of texts
    // into the current language's dictionary.
    std::function<std::vector<std::string>()> languages;
    std::function<std::string()> currentLanguage;
    std::function<void(const std::map<std::string, std::string>& texts)> mergeTexts;
    // Service slot 13's timed pack offers.
    std::function<void(const ItemIndexTable* index)> rebuildOffers;
    std::function<void()> clearOffers;
    // The game-state holder re-reads its section of the settings document.
    std::function<void(bool rebuild, bool reload)> applyGameStateSettings;
  };

  static constexpr int kArchiveTimeoutMs = 10000;

  ContentService();
  ~ContentService();
  ContentService(const ContentService&) = delete;
  ContentService& operator=(const ContentService&) = delete;
  void SetHost(Host host);

  void StartLoading();
  void RequestArchive();
  std::string GetArchiveUrl() const;
  // The archive's address in place of the service settings' (empty: theirs), and the folder the
  // switch reads in place of the content folder (empty: that folder): a run names its own.
  void SetArchiveAddress(std::string address) { archiveAddress_ = std::move(address); }
  void SetLocalFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    localFolder_ = std::move(folder);
  }
  void OnArchiveDownloaded(std::vector<uint8_t> bytes, const std::string& error,
                           const std::string& address);
  // Loads every table from the archive (null: the local folder when the switch is on).
  void LoadFrom(const std::vector<uint8_t>* archive);
  // Loads every table from a folder of the data set (its names are the table names), through the
  // same bounded readers as a download; Loaded or LoadFailed as for any load. False, with the
  // table that failed and why in `error`, when a required table is missing or damaged; a missing
  // optional table is logged and skipped.
  bool LoadFolder(const std::string& folder, std::string& error);
  void Reset();
  static std::string CachedArchivePath();
  static std::string ContentFolder();

  engine::Event<>& Loaded() { return loaded_; }
  engine::Event<>& LoadFailed() { return loadFailed_; }
  void add_Loaded(engine::Delegate<void()> handler) { loaded_.Add(std::move(handler)); }
  void remove_Loaded(const engine::Delegate<void()>& handler) { loaded_.Remove(handler); }
  void add_LoadFailed(engine::Delegate<void()> handler) { loadFailed_.Add(std::move(handler)); }
  void remove_LoadFailed(const engine::Delegate<void()>& handler) { loadFailed_.Remove(handler); }

  // Slots.
  PerkTable& GetPerkTable() { return perkTable_; }
  const std::shared_ptr<SeasonTable>& GetSeasonTable() const { return seasonTable_; }
  const std::shared_ptr<SeasonTable>& GetLeagueTable() const { return seasonTable_; }
  void SetSeasonTable(std::shared_ptr<SeasonTable> t) { seasonTable_ = std::move(t); }
  const std::shared_ptr<LootContainerTable>& GetLootContainers() const { return lootContainers_; }
  void SetLootContainers(std::shared_ptr<LootContainerTable> t) { lootContainers_ = std::move(t); }
  const std::shared_ptr<DailyQuestTable>& GetDailyQuests() const { return dailyQuests_; }
  void SetDailyQuests(std::shared_ptr<DailyQuestTable> t) { dailyQuests_ = std::move(t); }
  const std::shared_ptr<NameSet>& GetNameSet() const { return nameSet_; }
  const std::shared_ptr<NameSet>& GetExcludedItems() const { return nameSet_; }
  void SetNameSet(std::shared_ptr<NameSet> t) { nameSet_ = std::move(t); }
  const std::optional<RaidPreset>& GetRaidPreset() const { return raid_; }
  const std::optional<RaidPreset>& GetRaidLoadoutTemplate() const { return raid_; }
  void SetRaidPreset(std::optional<RaidPreset> t) { raid_ = std::move(t); }
  const std::optional<RaidRatioSetting>& GetRaidRatio() const { return raidRatio_; }
  const std::optional<RaidRatioSetting>& GetFightThreshold() const { return raidRatio_; }
  void SetRaidRatio(RaidRatioSetting t) { raidRatio_ = t; }
  // The content's hurry table, else the built-in one.
  const RaidHurrySetting& GetRaidHurry() const { return raidHurry_; }
  void SetRaidHurry(RaidHurrySetting t) { raidHurry_ = std::move(t); }
  const std::shared_ptr<ClanSettings>& GetClanSettings() const { return clanSettings_; }
  void SetClanSettings(std::shared_ptr<ClanSettings> t) { clanSettings_ = std::move(t); }
  // The online groups document (the raid bosses); null when the set has none.
  const std::shared_ptr<const pugi::xml_document>& GetOnlineGroups() const { return onlineGroups_; }
  void SetOnlineGroups(std::shared_ptr<const pugi::xml_document> d) { onlineGroups_ = std::move(d); }
  // The clan settings' emblem catalogue; null while they are not loaded.
  const EmblemCatalog* GetEmblemCatalog() const { return clanSettings_ ? &clanSettings_->appearance : nullptr; }
  const std::shared_ptr<ItemIndexTable>& GetItemIndex() const { return itemIndex_; }
  // Also hands the index to the timed pack offers.
  void SetItemIndex(std::shared_ptr<ItemIndexTable> index);
  const std::shared_ptr<ValueMapTable>& GetValueMap() const { return valueMap_; }
  const std::shared_ptr<ValueMapTable>& GetAchievements() const { return valueMap_; }
  void SetValueMap(std::shared_ptr<ValueMapTable> t) { valueMap_ = std::move(t); }
  void SetServerList(ServerList list) { serverList_ = std::move(list); }
  void SetLeagueSpan(LeagueSpan span) { leagueSpan_ = span; }
  void SetSettingsDocument(std::shared_ptr<pugi::xml_document> document) {
    settingsDocument_ = std::move(document);
  }
  void AddTextTable(LanguageTextTable table) { textTables_.push_back(std::move(table)); }
  const std::vector<LanguageTextTable>& textTables() const { return textTables_; }
  const std::vector<std::unique_ptr<ContentTableLoader>>& loaders() const { return loaders_; }
  const Host& host() const { return host_; }

  // Lookups; null (or 0) while the table's slot is empty.
  const LootContainerDef* FindRecord(std::string_view name) const;
  const ItemIndexEntry* FindItem(std::string_view name) const;
  const ItemIndexCounter* FindItemAlt(std::string_view name) const;
  ItemIndexMatch FindItemAny(std::string_view name) const;
  const PackDef* FindItemByName(std::string_view name) const;
  float GetConsumableValue(std::string_view name) const;
  const ValueMapEntry* FindAchievement(std::string_view name) const;
  const DailyQuestDef* FindDailyQuest(int id) const;
  // Every address once, in random order, before any comes again; null without addresses.
  std::optional<std::string> NextServerAddress();
  const OnlineSettings& GetOnlineSettings() const { return serverList_.settings; }
  int GetLeagueSpan() const { return leagueSpan_.value; }
  pugi::xml_node GetSettingsSection(const char* name) const;
  pugi::xml_node GetGameStateSection() const;
  void ApplyTextTables(std::string_view language) const;
  static std::string TextTableName(std::string_view language);

 private:
  void Fail(const std::string& message);
  // Every loader over the source, in order, until one fails; the source is disposed.
  bool LoadSource(ContentSource& source, std::string& error);
  void DeleteCachedArchive();

  Host host_;
  std::string archiveAddress_;
  std::string localFolder_;
  // Downloads still under way when the service goes answer nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  PerkTable perkTable_;
  engine::Event<> loaded_;
  engine::Event<> loadFailed_;
  std::shared_ptr<pugi::xml_document> settingsDocument_;
  std::shared_ptr<ValueMapTable> valueMap_;
  ServerList serverList_;
  LeagueSpan leagueSpan_;
  std::vector<LanguageTextTable> textTables_;
  std::vector<std::unique_ptr<ContentTableLoader>> loaders_;
  std::shared_ptr<SeasonTable> seasonTable_;
  std::shared_ptr<LootContainerTable> lootContainers_;
  std::shared_ptr<DailyQuestTable> dailyQuests_;
  std::shared_ptr<NameSet> nameSet_;
  std::optional<RaidPreset> raid_;
  std::optional<RaidRatioSetting> raidRatio_;
  RaidHurrySetting raidHurry_;
  std::shared_ptr<ClanSettings> clanSettings_;
  std::shared_ptr<const pugi::xml_document> onlineGroups_;
  std::shared_ptr<ItemIndexTable> itemIndex_;
};

}  // namespace riposte
