/*
 * Loads the game's content tables and answers lookups in them. A download is unpacked, deciphered
 * and verified, then wrapped in a ContentSource; a local folder becomes a source directly.
 * LoadSource runs the loaders in order over that source, and they store their results through the
 * service's setters or in global constants. The load ends with either the loaded or the failed
 * event, and the first loader that fails stops it. Lookups give null or an empty result while
 * their table is absent. Loading again starts with Reset, which drops the previous tables.
 */
#include "data/content_service.h"

#include <fmt/format.h>

#include "base/file_paths.h"
#include "base/switch_flags.h"
#include "data/content_archive_crypto.h"
#include "data/content_names.h"
#include "data/game_constants.h"
#include "data/language_text_loader.h"
#include "data/settings_reader.h"
#include "data/internal/web_fetch.h"
#include "data/xml_utils.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"

namespace riposte {
namespace {

namespace nc = names::content;

constexpr char kEntryMissing[] = "Content archive: the data or the signature entry is missing";
constexpr char kLoadError[] = "Content archive could not be loaded: ";
// Not signed by the content key in force, or altered since: nothing of it is used.
constexpr char kSignatureRefused[] = "Content archive refused: its signature does not match its data";

// A null document means the text was not well-formed XML. Throwing here, instead of returning
// false, carries the table's name into the error that LoadSource logs and reports.
const pugi::xml_document& Need(const pugi::xml_document* document, const std::string& name) {
  if (!document) throw std::invalid_argument(fmt::format("content table '{}' did not parse", name));
  return *document;
}

// A loader whose table reader gives the table or null; the setter stores it.
template <class Table>
class TableLoader : public ContentTableLoader {
 public:
  using Reader = std::shared_ptr<Table> (*)(pugi::xml_node root);
  using Setter = void (ContentService::*)(std::shared_ptr<Table>);
  // The false marks the table as required: a source without it fails the whole load.
  TableLoader(const char* name, Reader reader, Setter setter)
      : ContentTableLoader(name, false), read_(reader), set_(setter) {}
  bool Parse(ContentService& service, const pugi::xml_document* document) override {
    auto table = read_(Need(document, Name));
    // A null table is the reader's refusal of the document. The setter is skipped, so the service
    // never receives a null table from here.
    if (!table) return false;
    (service.*set_)(std::move(table));
    return true;
  }

 private:
  Reader read_;
  Setter set_;
};

class SettingsDocumentLoader : public ContentTableLoader {
 public:
  SettingsDocumentLoader() : ContentTableLoader(nc::SettingsTable, false) {}
  bool Parse(ContentService& service, const pugi::xml_document* document) override {
    return ContentDocument::Setup(service, document);
  }
  bool ParseOwned(ContentService& service, std::unique_ptr<pugi::xml_document> document) override {
    // The document changes from unique to shared ownership without a copy. A null one stays null
    // through the move, and Setup throws for it.
    return ContentDocument::Setup(service, std::shared_ptr<pugi::xml_document>(std::move(document)));
  }
};

class ConstantsLoader : public ContentTableLoader {
 public:
  ConstantsLoader() : ContentTableLoader(nc::ConstantsTable, true) {}
  bool Parse(ContentService& service, const pugi::xml_document* document) override {
    // The caller keeps its borrowed document, so ParseOwned gets a copy of its own.
    auto copy = std::make_unique<pugi::xml_document>();
    copy->reset(Need(document, Name));
    return ParseOwned(service, std::move(copy));
  }
  bool ParseOwned(ContentService&, std::unique_ptr<pugi::xml_document> document) override {
    Need(document.get(), Name);  // throws when it did not parse
    // The constants go into GameConstants rather than into the service, so Reset does not undo
    // them.
    GameConstants::ApplyConstantsDocument(*document);
    return true;
  }
};

// The online fight groups stay a document: the game data's group reader takes them when it
// builds its online list, and the records it reads keep pointing into it.
class OnlineGroupsLoader : public ContentTableLoader {
 public:
  OnlineGroupsLoader() : ContentTableLoader(nc::OnlineGroupsTable, true) {}
  bool Parse(ContentService& service, const pugi::xml_document* document) override {
    auto copy = std::make_unique<pugi::xml_document>();
    copy->reset(Need(document, Name));
    return ParseOwned(service, std::move(copy));
  }
  bool ParseOwned(ContentService& service, std::unique_ptr<pugi::xml_document> document) override {
    Need(document.get(), Name);
    // Being optional excuses only an absent or empty table. One that is present but has no root
    // element still fails the load.
    if (!document->document_element()) return false;
    service.SetOnlineGroups(std::shared_ptr<const pugi::xml_document>(std::move(document)));
    return true;
  }
};

class PerkTableLoader : public ContentTableLoader {
 public:
  PerkTableLoader() : ContentTableLoader(nc::PerkTable, false) {}
  bool Parse(ContentService& service, const pugi::xml_document* document) override {
    const pugi::xml_document& doc = Need(document, Name);
    // Earlier settings are cleared only after Need has accepted the document, so a text that did
    // not parse leaves them as they were.
    service.GetPerkTable().ClearSettings();
    return service.GetPerkTable().Load(doc);
  }
};

}  // namespace

bool ContentDocument::Setup(ContentService& service, const pugi::xml_document* document) {
  const pugi::xml_document& doc = Need(document, nc::SettingsTable);
  // A wrong root element is refused before the whole document is copied.
  if (!doc.child(nc::SettingsRootElement)) return false;
  auto kept = std::make_shared<pugi::xml_document>();
  kept->reset(doc);
  return Setup(service, std::move(kept));
}

// Stores the settings document first, then the values read from it, in document order. A missing
// server or raid section throws, and a missing ratio returns false; both end the load. What was
// stored before that point stays in the service.
bool ContentDocument::Setup(ContentService& service, std::shared_ptr<pugi::xml_document> kept) {
  Need(kept.get(), nc::SettingsTable);
  pugi::xml_node root = kept->child(nc::SettingsRootElement);
  if (!root) return false;
  service.SetSettingsDocument(kept);

  pugi::xml_node servers = root.child(nc::ServerSection);
  if (!servers) throw std::invalid_argument("content settings: server section missing");
  ServerList list;
  for (pugi::xml_node address : servers.children(nc::AddressElement)) {
    list.remaining.push_back(XmlUtils::GetString(address.attribute(nc::AddressAttribute), ""));
  }
  list.settings = OnlineSettings::Read(servers.child(nc::TimingElement));
  service.SetServerList(std::move(list));
  // Without the element or its value the span is 3.
  service.SetLeagueSpan(LeagueSpan{
      XmlUtils::GetInt(root.child(nc::LeagueSpanElement).attribute(nc::ValueAttribute), 3)});
  // The host is called after SetSettingsDocument, so GetGameStateSection already answers from the
  // new document.
  if (service.host().applyGameStateSettings) service.host().applyGameStateSettings(false, true);

  pugi::xml_node raid = root.child(nc::RaidSection);
  if (!raid) throw std::invalid_argument("content settings: raid section missing");
  std::optional<RaidRatioSetting> ratio = ContentTableParsers::ParseRaidRatio(raid);
  if (!ratio) return false;
  std::optional<RaidPreset> preset = ContentTableParsers::ParseRaidPreset(raid.child(nc::RaidLoadoutElement));
  // The preset shares ownership of the document, which therefore lives as long as the preset does,
  // even if the service takes a new one.
  if (preset) preset->document = kept;
  // A missing preset is allowed and replaces the earlier one with nothing; missing hurry turns
  // likewise become an empty setting.
  service.SetRaidPreset(std::move(preset));
  service.SetRaidRatio(*ratio);
  service.SetRaidHurry(ContentTableParsers::ParseRaidHurry(raid).value_or(RaidHurrySetting{}));
  return true;
}

// Returns true for a table that was stored or may be absent, and false or an exception for one
// that stops the load. Absent and empty texts are treated alike.
bool ContentTableLoader::Load(ContentService& service, ContentSource& source) {
  const std::optional<std::string> text = source.GetText(Name);
  if (!text || text->empty()) {
    if (Optional) {
      Log::Info(fmt::format("Content table '{}' is not in the set; it is skipped", Name));
    } else {
      Log::Error(fmt::format("Content table '{}' is missing", Name));
    }
    return Optional;
  }
  // The size is checked before parsing and the structure after it, both before the table's own
  // reader sees the document.
  if (text->size() > ContentTableParsers::kMaxTextBytes) {
    Log::Error(fmt::format("Content table '{}' is larger than allowed", Name));
    return false;
  }
  XmlDocumentPtr document = XmlUtils::LoadText(*text, true, false, false, Name);
  if (document && !ContentTableParsers::WithinBounds(*document, Name)) return false;
  // A null document is passed on deliberately unchecked: the loaders shown here throw for it and
  // name the table.
  return ParseOwned(service, std::move(document));
}

// The order of the list is the order of loading. Settings come first, so the server list and raid
// values are in place before the other tables are read, and a damaged settings document stops the
// load before them.
ContentService::ContentService() {
  loaders_.push_back(std::make_unique<SettingsDocumentLoader>());
  loaders_.push_back(std::make_unique<ConstantsLoader>());
  using P = ContentTableParsers;
  using S = ContentService;
  loaders_.push_back(std::make_unique<TableLoader<SeasonTable>>(nc::LeagueTable, &P::ParseSeasonTable,
                                                                &S::SetSeasonTable));
  loaders_.push_back(std::make_unique<TableLoader<LootContainerTable>>(
      nc::LootContainerTable, &P::ParseLootContainerTable, &S::SetLootContainers));
  loaders_.push_back(std::make_unique<TableLoader<ItemIndexTable>>(
      nc::ItemIndexTable, &P::ParseItemIndex, &S::SetItemIndex));
  loaders_.push_back(std::make_unique<TableLoader<ValueMapTable>>(
      nc::AchievementTable, &P::ParseValueMap, &S::SetValueMap));
  loaders_.push_back(std::make_unique<PerkTableLoader>());
  loaders_.push_back(std::make_unique<TableLoader<DailyQuestTable>>(
      nc::DailyQuestTable, &P::ParseDailyQuestTable, &S::SetDailyQuests));
  loaders_.push_back(std::make_unique<LanguageTextLoader>());
  loaders_.push_back(std::make_unique<TableLoader<NameSet>>(nc::ExcludedItemsTable,
                                                            &P::ParseNameSet, &S::SetNameSet));
  loaders_.push_back(std::make_unique<TableLoader<ClanSettings>>(
      nc::ClanSettingsTable, &P::ParseClanTable, &S::SetClanSettings));
  loaders_.push_back(std::make_unique<OnlineGroupsLoader>());
  host_.download = [](const std::string& url, int timeout_ms, Response done) {
    WebFetch::Get(url, timeout_ms, std::move(done));
  };
}

ContentService::~ContentService() = default;

void ContentService::SetHost(Host host) {
  // A host without a download function inherits the current one, initially WebFetch. This has to
  // happen before host_ is overwritten.
  if (!host.download) host.download = host_.download;
  host_ = std::move(host);
}

std::string ContentService::ContentFolder() {
  return FilePaths::GetCacheFile5();
}

std::string ContentService::CachedArchivePath() {
  return ContentFolder() + nc::CachedArchiveFileName;
}

// The language \"en\" gives \"texts_en.xml\".
std::string ContentService::TextTableName(std::string_view language) {
  return fmt::format("{}{}{}", nc::TextTablePrefix, language, nc::TextTableSuffix);
}

void ContentService::StartLoading() {
  FileUtils::EnsureDirectory(ContentFolder());
  if (SwitchFlags::LocalContent()) {
    LoadFrom(nullptr);
  } else {
    RequestArchive();
  }
}

std::string ContentService::GetArchiveUrl() const {
  const std::string& address =
      archiveAddress_.empty() ? SettingsReader::Instance().ContentUrl() : archiveAddress_;
  if (address.empty()) return "";
  // The random number is at most 999999, so repeated requests mostly differ in address: with 42
  // the address ends in \"?r=42\".
  return fmt::format(nc::ArchiveAddressFormat, address, RandomUtils::Next(1000000));
}

void ContentService::RequestArchive() {
  const std::string url = GetArchiveUrl();
  // The callback holds a raw this and may run after the service is gone. The weak pointer expires
  // with alive_, so it is tested before any member is touched.
  std::weak_ptr<bool> alive = alive_;
  host_.download(url, kArchiveTimeoutMs,
                 [this, alive, url](std::vector<uint8_t> bytes, std::string error) {
                   if (alive.expired()) return;
                   OnArchiveDownloaded(std::move(bytes), error, url);
                 });
}

namespace {
// A signature is a few hundred bytes; anything near this is no signature.
constexpr std::size_t kMaxSignatureBytes = 64 * 1024;
}  // namespace

void ContentService::OnArchiveDownloaded(std::vector<uint8_t> bytes, const std::string& error,
                                         const std::string& /*address*/) {
  if (bytes.empty() || !error.empty()) {
    // The empty message raises the failed event without a log line here.
    Fail("");
    return;
  }
  try {
    // Checked before anything of it is kept: only an archive that passed is cached.
    const ZipArchive archive{std::span<const uint8_t>(bytes)};
    if (!archive.Has(nc::DataEntryName) || !archive.Has(nc::SignatureEntryName)) {
      Fail(kEntryMissing);
      return;
    }
    const std::vector<uint8_t> data = archive.Read(nc::DataEntryName);
    // The limit bounds what is unpacked for the signature, before it has been checked.
    const std::vector<uint8_t> signature =
        archive.Read(nc::SignatureEntryName, kMaxSignatureBytes);
    // The signature covers the deciphered bytes, so deciphering precedes verification. Decipher
    // has already logged its failure, hence the empty message.
    const auto deciphered = ContentArchiveCrypto::Decipher(data);
    if (!deciphered) {
      Fail("");
      return;
    }
    if (!ContentArchiveCrypto::Verify(*deciphered, signature)) {
      Fail(kSignatureRefused);
      return;
    }
    // The file receives the download as it came, still enciphered, not the deciphered data.
    FileUtils::SaveText(
        CachedArchivePath(),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    LoadFrom(&*deciphered);
  } catch (const std::exception& e) {
    Fail(kLoadError + std::string(e.what()));
  }
}

void ContentService::Fail(const std::string& message) {
  if (!message.empty()) Log::Error(message);
  loadFailed_.Invoke();
  DeleteCachedArchive();
}

void ContentService::DeleteCachedArchive() {
  FileUtils::Delete(CachedArchivePath());
}

// Settings document, server list, league span and raid values are not cleared here; they stay
// until the next settings table replaces them. The host drops its offers along with the item index
// they were built from.
void ContentService::Reset() {
  for (auto& table : textTables_) table.entries.clear();
  textTables_.clear();
  valueMap_.reset();
  seasonTable_.reset();
  lootContainers_.reset();
  dailyQuests_.reset();
  nameSet_.reset();
  clanSettings_.reset();
  onlineGroups_.reset();
  itemIndex_.reset();
  perkTable_.ClearSettings();
  if (host_.clearOffers) host_.clearOffers();
}

void ContentService::LoadFrom(const std::vector<uint8_t>* archive) {
  Reset();
  std::unique_ptr<ContentSource> source;
  // The local content switch wins even when an archive is passed in. With neither, there is no
  // source and only the failed event follows.
  if (SwitchFlags::LocalContent()) {
    source = std::make_unique<FolderSource>(localFolder_.empty() ? ContentFolder() : localFolder_);
  } else if (archive) {
    // The source is given a view of the caller's bytes, which must outlive the LoadSource call
    // below.
    source = std::make_unique<ArchiveLoader>(std::span<const uint8_t>(*archive));
  }
  if (!source) {
    loadFailed_.Invoke();
    return;
  }
  std::string error;
  LoadSource(*source, error);
  // The cached file is removed after a successful load as well as after a failed one.
  DeleteCachedArchive();
}

bool ContentService::LoadFolder(const std::string& folder, std::string& error) {
  Reset();
  // An empty folder stays empty rather than becoming the root \"/\"; \"data\" becomes \"data/\".
  FolderSource source(folder.empty() || folder.back() == '/' ? folder : folder + "/");
  return LoadSource(source, error);
}

// Disposes of the source on both paths before raising an event, so handlers run with it closed.
// Tables stored before a failing one remain until the next Reset.
bool ContentService::LoadSource(ContentSource& source, std::string& error) {
  error.clear();
  try {
    for (const auto& loader : loaders_) {
      if (!loader->Load(*this, source)) {
        error = fmt::format("content table '{}' is missing or damaged", loader->Name);
        break;
      }
    }
  } catch (const std::exception& e) {
    // A table that cannot be read fails the load like any other: nothing stays open.
    source.Dispose();
    error = e.what();
    Log::Error(kLoadError + error);
    loadFailed_.Invoke();
    // Returning here keeps the failed event from being raised a second time below.
    return false;
  }
  source.Dispose();
  if (error.empty()) {
    loaded_.Invoke();
  } else {
    loadFailed_.Invoke();
  }
  return error.empty();
}

void ContentService::SetItemIndex(std::shared_ptr<ItemIndexTable> index) {
  itemIndex_ = std::move(index);
  // The host gets a raw pointer, so the index is stored first; it is valid only while that index
  // is held.
  if (host_.rebuildOffers) host_.rebuildOffers(itemIndex_.get());
}

const LootContainerDef* ContentService::FindRecord(std::string_view name) const {
  if (name.empty() || !lootContainers_) return nullptr;
  return lootContainers_->FindByName(name);
}

const ItemIndexEntry* ContentService::FindItem(std::string_view name) const {
  return itemIndex_ ? itemIndex_->FindConsumable(name) : nullptr;
}

const ItemIndexCounter* ContentService::FindItemAlt(std::string_view name) const {
  return itemIndex_ ? itemIndex_->FindCurrency(name) : nullptr;
}

ItemIndexMatch ContentService::FindItemAny(std::string_view name) const {
  return itemIndex_ ? itemIndex_->FindAny(name) : ItemIndexMatch{};
}

const PackDef* ContentService::FindItemByName(std::string_view name) const {
  return itemIndex_ ? itemIndex_->FindPack(name) : nullptr;
}

float ContentService::GetConsumableValue(std::string_view name) const {
  const ItemIndexEntry* item = FindItem(name);
  // An unknown name gives 0, which callers cannot tell from an item whose value is 0.
  return item ? item->value : 0.0f;
}

const ValueMapEntry* ContentService::FindAchievement(std::string_view name) const {
  return valueMap_ ? valueMap_->Find(name) : nullptr;
}

const DailyQuestDef* ContentService::FindDailyQuest(int id) const {
  return dailyQuests_ ? dailyQuests_->Find(id) : nullptr;
}

// Draws addresses at random without repeating one until all have been used. With three addresses,
// three calls return each once; the fourth puts all three back and may return the one just drawn.
// Nothing is returned only when both lists are empty.
std::optional<std::string> ContentService::NextServerAddress() {
  auto& remaining = serverList_.remaining;
  auto& drawn = serverList_.drawn;
  if (remaining.empty()) {
    if (drawn.empty()) return std::nullopt;
    remaining.insert(remaining.end(), drawn.begin(), drawn.end());
    drawn.clear();
  }
  const size_t i = static_cast<size_t>(RandomUtils::Next(static_cast<int32_t>(remaining.size())));
  std::string address = std::move(remaining[i]);
  remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
  drawn.push_back(address);
  return address;
}

pugi::xml_node ContentService::GetSettingsSection(const char* name) const {
  // Before a settings document is stored, and for a name it lacks, the result is a null node, on
  // which pugixml lookups give null again.
  if (!settingsDocument_) return {};
  return settingsDocument_->document_element().child(name);
}

pugi::xml_node ContentService::GetGameStateSection() const {
  return GetSettingsSection(nc::GameStateSection);
}

void ContentService::ApplyTextTables(std::string_view language) const {
  if (!host_.mergeTexts) return;
  const LanguageTextAction action{std::string(language)};
  // Every loaded table goes to the action, whatever the language; the action carries the wanted
  // one.
  for (const auto& table : textTables_) action(table, host_.mergeTexts);
}

}  // namespace riposte
