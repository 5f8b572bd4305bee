// The content registry: tables from the local folder or a signed, enciphered archive fetched
// from a loopback server; its lookups.
#include "data/content_service.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <thread>

#include "config_fixture.h"
#include "data/content_archive_crypto.h"
#include "data/content_names.h"
#include "data/data_cipher.h"
#include "data/data_hosts.h"
#include "data/xml_utils.h"
#include "file_server.h"
#include "foundation/crypto/base64.h"
#include "tests/support/failing_writes.h"
#include "tests/support/sha1_signature.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using engine::LogType;
namespace nc = names::content;

// Runs ContentService against a local folder, a data set folder and a loopback HTTP server, then
// checks its getters, its loaded and failed events and the cached archive file. The fixture turns
// the service's host callbacks into counters and a dictionary, and puts the public half of a test
// key into the archive settings. Archive builds a download in layers: the tables zipped, that zip
// enciphered, and the result zipped again beside a signature over the inner zip. The local folder
// loads inside StartLoading, while a download needs frames pumped, which StartAndWait does.
std::vector<uint8_t> ContentServiceBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// A signing key of the tests, made once; the archive settings get its public half.
class SigningKey {
 public:
  // The local static is built on the first call and shared by SetUp, which publishes its public
  // half, and Archive, which signs with it. With two separate keys even a good archive would fail
  // its check.
  static SigningKey& Get() {
    static SigningKey key;
    return key;
  }
  std::vector<uint8_t> Sign(const std::vector<uint8_t>& data) const { return testing::SignSha1(key_, data); }
  std::string PublicKeyBase64() const {
    // A null der makes OpenSSL allocate the buffer. The returned text is a copy, so the buffer can
    // be freed before the return.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key_, &der);
    std::string text = Base64::Encode(std::span<const uint8_t>(der, static_cast<size_t>(length)));
    OPENSSL_free(der);
    return text;
  }

 private:
  SigningKey() : key_(EVP_RSA_gen(2048)) {}
  ~SigningKey() { EVP_PKEY_free(key_); }
  EVP_PKEY* key_;
};

// The table documents of the built-in content set (assets/data/content).
std::map<std::string, std::string> ContentSet() {
  // Each call reads the files again into a fresh map keyed by file name, so a test can erase or
  // replace a table without changing what another test gets.
  std::map<std::string, std::string> tables;
  for (const auto& file :
       std::filesystem::directory_iterator(testing::SourceRoot() / "assets" / "data" / "content")) {
    const std::string name = file.path().filename().string();
    tables[name] = testing::ReadSourceFile("assets/data/content/" + name);
  }
  return tables;
}

// With sign false the signature entry is present but wrong; with with_signature false the entry is
// left out, which the service reports differently. The enciphering uses the current settings, so
// call this only after SetUp has applied them.
std::vector<uint8_t> Archive(const std::map<std::string, std::string>& tables, bool sign = true,
                             bool with_signature = true) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  for (const auto& [name, text] : tables) entries.emplace_back(name, ContentServiceBytes(text));
  const std::vector<uint8_t> inner = ZipArchive::Write(entries);
  const auto& settings = ContentArchiveSettings::Current();
  const auto enciphered = DataCipher::EncryptBytes(inner, settings.key, settings.iv).value();
  // The signature covers the inner zip before enciphering, so the service can check it only after
  // deciphering.
  std::vector<uint8_t> signature = SigningKey::Get().Sign(inner);
  // An XOR with a nonzero value always changes the byte and keeps the length, so the signature
  // fails for its content and not for its size.
  if (!sign) signature[10] ^= 0x55;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> outer{{nc::DataEntryName, enciphered}};
  if (with_signature) outer.emplace_back(nc::SignatureEntryName, signature);
  return ZipArchive::Write(outer);
}

class ContentServiceTest : public testing::ConfigTest {
 protected:
  // The host and the event handlers have to be in place before any test starts a load, because a
  // folder load raises its event before StartLoading returns.
  void SetUp() override {
    ConfigTest::SetUp();
    InstallDataSet(false);
    InitPaths();
    ContentArchiveSettings settings = ContentArchiveSettings::Defaults();
    settings.publicKeyBase64 = SigningKey::Get().PublicKeyBase64();
    ContentArchiveSettings::Apply(settings);
    ContentService::Host host;
    host.languages = [] { return std::vector<std::string>{"en", "de"}; };
    host.currentLanguage = [] { return std::string("en"); };
    host.mergeTexts = [this](const std::map<std::string, std::string>& texts) {
      // Assignment lets a later text replace an earlier one of the same key, so merging a language
      // twice does no harm.
      for (const auto& [key, text] : texts) dictionary[key] = text;
    };
    host.clearOffers = [this] { ++offer_clears; };
    host.rebuildOffers = [this](const ItemIndexTable* index) { offers_from = index; };
    DataHosts::Modify([this](DataHosts& hosts) {
      // Notes the template key and returns an empty pointer: the service tests need to know that
      // the hook was reached, not a real loadout.
      hosts.contentTables.buildRaidLoadout = [this](pugi::xml_node, const std::string& key) {
        raid_template = key;
        return std::shared_ptr<void>();
      };
    });
    service.SetHost(host);
    service.Loaded().Add(engine::Delegate<void()>([this] { ++loaded; }));
    service.LoadFailed().Add(engine::Delegate<void()>([this] { ++failed; }));
  }
  void TearDown() override {
    // The raid hook captures this fixture, so it has to leave the static hosts before the fixture
    // is destroyed.
    DataHosts::Modify([](DataHosts& hosts) { hosts.contentTables = {}; });
    ContentArchiveSettings::Apply(ContentArchiveSettings::Defaults());
    ConfigTest::TearDown();
  }

  // Writes the given tables and removes nothing: a file from an earlier call that the map no
  // longer names stays in the folder.
  void WriteFolder(const std::map<std::string, std::string>& tables) {
    for (const auto& [name, text] : tables) WriteFile(ContentService::ContentFolder() + name, text);
  }
  // Points the service settings' content address at the loopback server.
  void SetContentAddress(const std::string& url) {
    auto document = XmlUtils::LoadText(
        "<serviceSettings><analytics><content url='" + url + "'/></analytics></serviceSettings>",
        true, false);
    // The settings file has to be written before LoadAndApply, which then picks the address up
    // from it.
    XmlUtils::SaveWithSignature(*document, SettingsReader::CachedSettingsPath());
    SettingsReader::Instance().LoadAndApply();
  }
  void StartAndWait() {
    // The count is taken before StartLoading because a load may end inside that call. If neither
    // event comes, the wait gives up after two seconds and the caller's checks of loaded and
    // failed show it.
    const int before = loaded + failed;
    service.StartLoading();
    PumpUntil([&] { return loaded + failed != before; }, kFrame, std::chrono::seconds(2));
  }

  ContentService service;
  int loaded = 0, failed = 0, offer_clears = 0;
  const ItemIndexTable* offers_from = nullptr;
  std::string raid_template;
  std::map<std::string, std::string> dictionary;
  testing::FileServer server;
};

TEST_F(ContentServiceTest, TheLocalFolderFillsEverySlot) {
  SwitchFlags::SetLocalContent(true);
  WriteFolder(ContentSet());
  service.StartLoading();
  // No frames are pumped here: the event has already been raised when StartLoading returns.
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(service.GetLeagueSpan(), 5);
  EXPECT_EQ(service.GetOnlineSettings().values[0], 12000);
  EXPECT_EQ(service.GetOnlineSettings().values[1], 5000);
  EXPECT_EQ(service.GetOnlineSettings().GetRaidRoundMs(), 120000);
  EXPECT_EQ(service.GetOnlineSettings().GetMatcherWaitMs(), 30000);
  ASSERT_TRUE(service.GetOnlineGroups());
  EXPECT_STREQ(service.GetOnlineGroups()->document_element().name(), "Definitions");
  EXPECT_EQ(service.GetRaidRatio()->base, 100);
  EXPECT_FLOAT_EQ(service.GetRaidRatio()->factor, 0.25f);
  EXPECT_EQ(service.GetRaidPreset()->Value("fighters"), 3);
  EXPECT_EQ(service.GetRaidHurry().angles.size(), 8u);
  EXPECT_EQ(raid_template, "champion");
  EXPECT_EQ(service.GetSeasonTable()->seasonText, "Spring");
  EXPECT_EQ(service.GetSeasonTable()->leagues.size(), 5u);
  EXPECT_EQ(service.GetSeasonTable()->FindTier(5)->icon, "seasons/medal_3");
  EXPECT_TRUE(service.FindRecord("chest_small")->singleItem);
  EXPECT_FALSE(service.FindRecord("chest_large")->groups.empty());
  EXPECT_EQ(service.FindRecord(""), nullptr);
  EXPECT_FLOAT_EQ(service.GetConsumableValue("potion"), 2.5f);
  // The id tokens belongs to a counter, not a consumable, so its consumable value reads 0 and the
  // lookup does not fail.
  EXPECT_EQ(service.GetConsumableValue("tokens"), 0.0f);
  EXPECT_EQ(service.FindItemAny("tokens").counter->id, "tokens");
  EXPECT_EQ(service.FindItemByName("starter")->limit, 1);
  EXPECT_EQ(service.FindAchievement("first")->second, 10);
  EXPECT_EQ(service.FindDailyQuest(11)->name, "win_three");
  EXPECT_TRUE(service.GetPerkTable().IsReported("lucky"));
  EXPECT_EQ(service.GetPerkTable().GetId("lucky"), 7u);
  EXPECT_EQ(service.GetClanSettings()->foundingPrice, 40);
  EXPECT_EQ(service.GetClanSettings()->roles.size(), 4u);
  // IsMissing answers false for a name that is in the set, so this shows that the name was read.
  EXPECT_FALSE(service.GetNameSet()->IsMissing("old"));
  EXPECT_EQ(std::string(service.GetGameStateSection().attribute("rewards").value()), "1");
  // The offers get the very table the service keeps, not a copy, so the pointers must be equal.
  EXPECT_EQ(offers_from, service.GetItemIndex().get());
  // The German table is missing, which does not fail the load; English is merged at once.
  EXPECT_EQ(dictionary.at("hello"), "Hello");
  ASSERT_EQ(service.textTables().size(), 1u);

  // A second load empties the text tables and the offers first.
  dictionary.clear();
  // Each load clears the offers once, so two loads make two clears, and the English table is
  // replaced and not added a second time.
  service.StartLoading();
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(offer_clears, 2);
  EXPECT_EQ(service.textTables().size(), 1u);
  service.ApplyTextTables("en");
  EXPECT_EQ(dictionary.at("hello"), "Hello");
}

TEST_F(ContentServiceTest, TheLocalFolderWithoutARequiredTableFailsWithoutADownload) {
  SwitchFlags::SetLocalContent(true);
  auto tables = ContentSet();
  tables.erase(nc::ItemIndexTable);
  tables.erase(nc::ConstantsTable);  // optional: missing is fine
  WriteFolder(tables);
  bool downloaded = false;
  // Starts from a copy of the installed host, so the other callbacks stay and only the download is
  // replaced.
  ContentService::Host host = service.host();
  host.download = [&](const std::string&, int, ContentService::Response) { downloaded = true; };
  service.SetHost(host);
  service.StartLoading();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(downloaded);
  EXPECT_TRUE(service.GetLootContainers());  // loaded before the failing table
  EXPECT_FALSE(service.GetItemIndex());
}

// The data set's own folder is read as a download is, whatever the local-content switch says:
// a missing optional table is one line and the load goes on, a required one missing or damaged
// fails the load naming it, and the cached archive is left alone.
TEST_F(ContentServiceTest, ADataSetFolderLoadsLikeADownloadAndNamesWhatFailed) {
  const std::string folder = (tempDir() / "shipped").string();
  auto write = [&](const std::map<std::string, std::string>& tables) {
    // The folder is emptied first; otherwise a table left out in one row would still be there from
    // the row before.
    std::filesystem::remove_all(folder);
    for (const auto& [name, text] : tables) WriteFile(folder + "/" + name, text);
  };
  // The content is no archive, which does not matter: the file only has to be there still after
  // all the loads.
  WriteFile(ContentService::CachedArchivePath(), "a download kept");
  struct Case {
    const char* what;
    const char* table;
    const char* text;  // nullptr: the table is left out
    bool loads;
    const char* named;
  };
  for (const Case& c : {
           Case{"as shipped", nullptr, nullptr, true, ""},
           Case{"optional table left out", nc::ConstantsTable, nullptr, true, ""},
           Case{"no online groups", nc::OnlineGroupsTable, nullptr, true, ""},
           Case{"online groups damaged", nc::OnlineGroupsTable, "<Definitions><ItemGroup>", false,
                "'online_groups.xml'"},
           Case{"required table left out", nc::LootContainerTable, nullptr, false, "'loot.xml'"},
           Case{"required table damaged", nc::LootContainerTable, "<lootContainers><box", false, "'loot.xml'"},
       }) {
    SCOPED_TRACE(c.what);
    auto tables = ContentSet();
    // A row with a table and a text replaces that table, a row with a table alone removes it, and
    // a row with neither leaves the set whole.
    if (c.table && c.text) tables[c.table] = c.text;
    if (c.table && !c.text) tables.erase(c.table);
    write(tables);
    log().Clear();
    loaded = failed = 0;
    std::string error;
    EXPECT_EQ(service.LoadFolder(folder, error), c.loads) << error;
    EXPECT_EQ(loaded, c.loads ? 1 : 0);
    EXPECT_EQ(failed, c.loads ? 0 : 1);
    // An empty name is found at position 0 of any text, so for the rows that load this line asks
    // nothing; it counts for the failing rows.
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    // The loot table is read before the online groups: only its own fault takes it away.
    const bool loot_at_fault = c.table != nullptr && std::string_view(c.table) == nc::LootContainerTable;
    // The service is shared by the rows, so this also shows that a load drops the previous tables:
    // with the loot table left out, the record from the row before must be gone.
    EXPECT_EQ(static_cast<bool>(service.FindRecord("chest_large")), c.loads || !loot_at_fault);
    if (c.loads) {
      // Leaving out the online groups is allowed, and the getter is then empty and does not keep
      // the document of an earlier row.
      const bool without = c.table != nullptr && std::string_view(c.table) == nc::OnlineGroupsTable;
      EXPECT_EQ(static_cast<bool>(service.GetOnlineGroups()), !without);
    }
    // The German texts are not shipped: skipped with a line, as is any optional table.
    if (c.loads) EXPECT_TRUE(log().Contains(LogType::Log, "Content table 'texts_de.xml' is not in the set"));
  }
  EXPECT_TRUE(std::filesystem::exists(ContentService::CachedArchivePath()));
}

TEST_F(ContentServiceTest, ALoaderThatThrowsInTheLocalFolderFailsTheLoad) {
  SwitchFlags::SetLocalContent(true);
  auto tables = ContentSet();
  tables[nc::SettingsTable] = "<settings><raid/></settings>";  // no server section
  WriteFolder(tables);
  // A file is put there beforehand so that its absence at the end proves the failed load removed
  // it, unlike a failed LoadFolder, which keeps it.
  WriteFile(ContentService::CachedArchivePath(), "left over");
  // The settings reader's exception must end inside the service, as an error line and the failed
  // event.
  EXPECT_NO_THROW(service.StartLoading());
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log().Contains(LogType::Error, "server section"));
  EXPECT_FALSE(std::filesystem::exists(ContentService::CachedArchivePath()));
}

TEST_F(ContentServiceTest, TablesWithoutTheirRequiredPartsFailTheLoad) {
  SwitchFlags::SetLocalContent(true);
  struct Case {
    const char* table;
    const char* text;
  };
  // Each text is well-formed XML, so the failure comes from a part that is missing and not from
  // parsing. The league text, for example, has a title but no tiers.
  for (const Case& c : {
           Case{nc::SettingsTable,
                "<settings><servers/><raid><loadout fighters='1'/></raid></settings>"},
           Case{nc::LeagueTable, "<leagues><title text='x'/></leagues>"},
           Case{nc::ClanSettingsTable, "<clan><founding/></clan>"},
           Case{nc::ItemIndexTable, "<itemIndex><entries/></itemIndex>"},
       }) {
    // Every round writes the whole set again, which repairs the table damaged in the round before,
    // so one table at a time is at fault.
    auto tables = ContentSet();
    tables[c.table] = c.text;
    WriteFolder(tables);
    failed = loaded = 0;
    service.StartLoading();
    EXPECT_EQ(failed, 1) << c.table;
    EXPECT_EQ(loaded, 0) << c.table;
  }
}

TEST_F(ContentServiceTest, ASignedArchiveIsDownloadedDecipheredAndLoaded) {
  server.Serve("/content.zip",
               std::string(reinterpret_cast<const char*>(Archive(ContentSet()).data()),
                           Archive(ContentSet()).size()));
  SetContentAddress(server.Url("/content.zip"));
  StartAndWait();
  ASSERT_EQ(loaded, 1) << (log().size() ? log().entries().back().message : "");
  EXPECT_EQ(service.FindAchievement("first")->first, 1);
  // No archive stays in the cache after a good load either.
  EXPECT_FALSE(std::filesystem::exists(ContentService::CachedArchivePath()));
  ASSERT_FALSE(server.Requests().empty());
  // The service adds an r parameter to the address, so the request is compared by its beginning
  // only.
  EXPECT_TRUE(server.Requests().back().starts_with("/content.zip?r="));
}

// An archive that fails its check is never written: with no room for a file, the failure is
// the check's own, not a failed write of the download.
TEST_F(ContentServiceTest, AnArchiveThatFailsItsCheckIsNeverCached) {
  const std::vector<uint8_t> bad = Archive(ContentSet(), false);
  server.Serve("/content.zip", std::string(reinterpret_cast<const char*>(bad.data()), bad.size()));
  SetContentAddress(server.Url("/content.zip"));
  {
    // The limit is held in an inner block so that it covers the load and ends before the checks.
    riposte::testing::FileSizeLimit no_room(1);
    StartAndWait();
  }
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(log().Contains(LogType::Error, "Content archive could not be loaded"));
}

TEST_F(ContentServiceTest, DamagedArchivesFailAndLeaveNoCachedFile) {
  auto as_text = [](const std::vector<uint8_t>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  struct Case {
    const char* what;
    std::string body;
    const char* logged;  // nullptr: no error line
  };
  const Case cases[] = {
      {"not a zip", "this is not a zip archive", "Content archive could not be loaded: "},
      {"no signature entry", as_text(Archive(ContentSet(), true, false)), "entry is missing"},
      {"bad signature", as_text(Archive(ContentSet(), false)), "signature does not match"},
      // A zip bomb: a small download whose data entry inflates past the cap is refused
      // before it is inflated.
      {"data entry too large",
       as_text(ZipArchive::Write(
           {{nc::DataEntryName, std::vector<uint8_t>(ZipArchive::kMaxEntryBytes + 1, 0)},
            {nc::SignatureEntryName, std::vector<uint8_t>(256, 1)}})),
       "larger than"},
  };
  SetContentAddress(server.Url("/content.zip"));
  for (const Case& c : cases) {
    // The log and the failed count start afresh in each row, so an error of one archive cannot
    // satisfy the check of the next. The loaded count is not reset because it must stay 0
    // throughout.
    log().Clear();
    failed = 0;
    server.Serve("/content.zip", c.body);
    StartAndWait();
    EXPECT_EQ(failed, 1) << c.what;
    EXPECT_EQ(loaded, 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(ContentService::CachedArchivePath())) << c.what;
    if (c.logged) {
      EXPECT_TRUE(log().Contains(LogType::Error, c.logged)) << c.what;
    } else {
      EXPECT_EQ(log().Count(LogType::Error), 0u) << c.what;
    }
    // No row gets as far as reading tables, so the registry is as empty as before the first
    // download.
    EXPECT_FALSE(service.FindAchievement("first")) << c.what;
  }
  // An HTTP error fails without a log line of the registry.
  log().Clear();
  failed = 0;
  server.Serve("/content.zip", "", 404);
  StartAndWait();
  EXPECT_EQ(failed, 1);
}

TEST_F(ContentServiceTest, ServerAddressesAreDrawnLikeFromABag) {
  // Before any list is set there is no address to draw, and the result is empty.
  EXPECT_FALSE(service.NextServerAddress());
  ServerList list;
  list.remaining = {"a", "b"};
  service.SetServerList(list);
  const std::string first = *service.NextServerAddress();
  const std::string second = *service.NextServerAddress();
  const std::string third = *service.NextServerAddress();
  const std::string fourth = *service.NextServerAddress();
  // Two addresses make rounds of two draws. The first two draws give a and b in either order, then
  // the bag is refilled and the next two differ again. The second and third draw may be equal,
  // since they belong to different rounds, so they are not compared.
  EXPECT_NE(first, second);
  EXPECT_NE(third, fourth);
  EXPECT_EQ(std::set<std::string>({first, second}), std::set<std::string>({"a", "b"}));
}

}  // namespace
}  // namespace riposte
