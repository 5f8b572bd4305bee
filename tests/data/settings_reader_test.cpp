// The service settings: request over a loopback server, cache and fallback, the sections.
#include "data/settings_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "config_fixture.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "data/bundle_index.h"
#include "data/content_digest.h"
#include "data/xml_utils.h"
#include "file_server.h"
#include "generic/bundles/bundle_registry.h"
#include "platform/engine/asset_bundle.h"
#include "platform/engine/debug.h"
#include "storage/signed_save.h"
#include "storage/local_storage.h"
#include "storage/signed_save.h"
#include "tests/support/failing_writes.h"
#include "tests/support/source_files.h"

namespace riposte {
namespace {

using engine::LogType;

class SettingsReaderTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    InstallDataSet(false);
    InitPaths();
    ConfigLoader::SetVersions(AppVersion::FromText("1.5.0.0"), AppVersion());
    NewsList::Clear();
    ContentManifest::Instance().Clear();
    SettingsReader::Host host;
    host.deviceLanguage = [this] { return device_language; };
    host.preferredLanguage = [this] { return preferred_language; };
    host.localNowSeconds = [] { return int64_t{1000}; };
    host.contentReady = [this](const std::string& alias) { ready.push_back(alias); };
    Reader().SetHost(host);
  }

  static SettingsReader& Reader() { return SettingsReader::Instance(); }

  // Requests and runs frames until the completion came (or two seconds passed).
  std::optional<bool> Request(const std::string& address) {
    std::optional<bool> result;
    Reader().RequestSettings(
        address, [&](bool ok) { result = ok; }, 5000);
    PumpUntil([&] { return result.has_value(); }, kFrame, std::chrono::seconds(2));
    return result;
  }

  // Applies a document as the cached copy.
  std::optional<bool> ApplyCached(const std::string& body) {
    auto document =
        XmlUtils::LoadText("<serviceSettings>" + body + "</serviceSettings>", true, false);
    XmlUtils::SaveWithSignature(*document, SettingsReader::CachedSettingsPath());
    std::optional<bool> result;
    Reader().RequestSettings(
        "", [&](bool ok) { result = ok; }, 0);
    Reader().LoadAndApply();
    return result;
  }

  // A signed cached copy whose selected name is "cached"; answers its path.
  static std::string CacheSignedCopy() {
    auto cached = XmlUtils::LoadText(
        "<serviceSettings><selectedName><e name='cached'/></selectedName></serviceSettings>", true,
        false);
    const std::string path = SettingsReader::CachedSettingsPath();
    XmlUtils::SaveWithSignature(*cached, path);
    return path;
  }

  std::string device_language = "en";
  std::string preferred_language = "en";
  std::vector<std::string> ready;
  testing::FileServer server;
};

TEST_F(SettingsReaderTest, ADownloadIsCachedSignedAndApplied) {
  server.Serve("/settings",
               "<serviceSettings><server value='33'/><selectedName><e platform='0' name='one'/>"
               "<e platform='1' name='ios'/><e name='two'/></selectedName></serviceSettings>");
  EXPECT_EQ(Request(server.Url("/settings")), true);
  EXPECT_EQ(Reader().serverVersion(), 33);
  EXPECT_EQ(Reader().selectedName(), "two");
  const std::string path = SettingsReader::CachedSettingsPath();
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(LocalStorage::SignaturePath(path)));
  EXPECT_TRUE(LocalStorage::IsValid());  // the cached copy was read back and verified
  EXPECT_TRUE(Reader().lastDownloadTime().has_value());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(server.Requests()[0].starts_with("/settings?r="));
}

TEST_F(SettingsReaderTest, WithoutADownloadTheCachedOrBuiltInCopyIsAppliedAndFinishSaysFalse) {
  engine::EngineSettings::Current().internet_reachability =
      engine::NetworkReachability::NotReachable;
  // No cached copy: the built-in one.
  EXPECT_EQ(Request(server.Url("/settings")), false);
  EXPECT_EQ(Reader().selectedName(), "standard");
  EXPECT_EQ(Reader().ContentUrl(), "https://content.riposte.example/tables.zip");
  EXPECT_TRUE(server.Requests().empty());

  // A cached copy wins over the built-in one.
  CacheSignedCopy();
  EXPECT_EQ(Request(server.Url("/settings")), false);
  EXPECT_EQ(Reader().selectedName(), "cached");

  // An HTTP error, an address that is not a web address and an empty one end the same way.
  engine::EngineSettings::Current().internet_reachability =
      engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  server.Serve("/broken", "", 500);
  EXPECT_EQ(Request(server.Url("/broken")), false);
  EXPECT_EQ(Request("ftp://example.com/settings"), false);
  EXPECT_EQ(Request(""), false);
}

// An answer that is not a settings document (a captive portal's page) is no download: the last
// good copy and its signature stay, and the completion says false.
TEST_F(SettingsReaderTest, AnAnswerThatIsNoSettingsDocumentKeepsTheCachedCopy) {
  const std::string path = CacheSignedCopy();
  const std::string before = ReadFile(path);
  for (const char* body : {"<html><body>Sign in to the hotel network</body></html>",
                           "not xml at all", "<other/>"}) {
    server.Serve("/portal", body);
    EXPECT_EQ(Request(server.Url("/portal")), false) << body;
    EXPECT_EQ(Reader().selectedName(), "cached") << body;
    EXPECT_EQ(ReadFile(path), before) << body;
    EXPECT_FALSE(Reader().lastDownloadTime().has_value()) << body;
  }
  EXPECT_TRUE(LocalStorage::VerifyFile(path));
}

// A settings document that cannot be cached is not what the reader applies (that is the copy
// on disk), so the completion says false.
TEST_F(SettingsReaderTest, ADownloadThatCannotBeCachedIsNoSuccess) {
  const std::string path = CacheSignedCopy();
  const std::string before = ReadFile(path);
  server.Serve("/settings", "<serviceSettings><selectedName><e name='" + std::string(600, 'n') +
                                "'/></selectedName></serviceSettings>");
  std::optional<bool> result;
  {
    riposte::testing::FileSizeLimit limit(256);
    result = Request(server.Url("/settings"));
  }
  EXPECT_EQ(result, false);
  EXPECT_EQ(Reader().selectedName(), "cached");
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_TRUE(log().Contains(LogType::Error, "cannot cache"));
}

// Before the paths are set there is no cache folder: the download is not written into the
// working folder, and the completion says false.
TEST_F(SettingsReaderTest, WithoutACacheFolderADownloadIsNotKept) {
  server.Serve("/settings", "<serviceSettings><server value='33'/></serviceSettings>");
  FilePaths::ResetForTests();
  const std::string path = SettingsReader::CachedSettingsPath();
  EXPECT_EQ(Request(server.Url("/settings")), false);
  EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(log().Contains(LogType::Error, "no cache folder"));
  InitPaths();
}

// The downloaded copy and its signature are saved as one pair: cut short at any step (a crash,
// or a failed write), the next read finds the old copy or the new one, each with its signature.
TEST_F(SettingsReaderTest, ACachedDownloadAndItsSignatureLandAsOnePair) {
  const std::string path = SettingsReader::CachedSettingsPath();
  server.Serve("/settings",
               "<serviceSettings><selectedName><e name='fresh'/></selectedName></serviceSettings>");
  for (StepAction action : {StepAction::Stop, StepAction::Fail}) {
    for (SaveStep step : {SaveStep::WriteData, SaveStep::WriteSignature, SaveStep::RenameData,
                          SaveStep::RenameSignature, SaveStep::SyncFolder}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) +
                   (action == StepAction::Stop ? " stopped" : " failed"));
      CacheSignedCopy();
      bool reached = false;
      SignedSave::stepHook = [&](const std::string& at, SaveStep now) {
        if (at != path || now != step) return StepAction::Continue;
        reached = true;
        return action;
      };
      EXPECT_EQ(Request(server.Url("/settings")), false);
      SignedSave::stepHook = nullptr;
      EXPECT_TRUE(reached);
      auto copy = XmlUtils::LoadByName(path, XmlSourceKind::File, true, false);
      ASSERT_NE(copy, nullptr);
      EXPECT_TRUE(LocalStorage::VerifyDocument(*copy, path));
      EXPECT_EQ(Reader().selectedName(), step > SaveStep::RenameData ? "fresh" : "cached");
    }
  }
}

// A request while one runs replaces it: the first caller hears false at once, the late answer of
// the first changes nothing, and each completion comes once.
TEST_F(SettingsReaderTest, ASecondRequestEndsTheFirstOnceAndItsLateAnswerIsDropped) {
  std::vector<SettingsReader::Response> answers;
  SettingsReader::Host host;
  host.submit = [&answers](const std::string&, int, SettingsReader::Response done) {
    answers.push_back(std::move(done));
  };
  Reader().SetHost(host);
  std::vector<bool> first, second;
  Reader().RequestSettings("https://one.example", [&](bool ok) { first.push_back(ok); }, 0);
  Reader().RequestSettings("https://two.example", [&](bool ok) { second.push_back(ok); }, 0);
  EXPECT_EQ(first, std::vector<bool>{false});
  EXPECT_TRUE(second.empty());
  ASSERT_EQ(answers.size(), 2u);
  auto document = [](const std::string& name) {
    const std::string text =
        "<serviceSettings><selectedName><e name='" + name + "'/></selectedName></serviceSettings>";
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  answers[0](document("late"), "");
  EXPECT_TRUE(second.empty());
  answers[1](document("fresh"), "");
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(Reader().selectedName(), "fresh");
  answers[0](document("late"), "");
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(Reader().selectedName(), "fresh");
}

TEST_F(SettingsReaderTest, EveryPathFinishesAlsoWithoutADocumentOrRoot) {
  engine::EngineSettings::Current().internet_reachability =
      engine::NetworkReachability::NotReachable;
  std::filesystem::remove(resources() / "data" / "service_settings.xml");
  ForgetBuiltInFiles();
  EXPECT_EQ(Request(server.Url("/settings")), false);
  EXPECT_TRUE(log().Contains(LogType::Error, "no document"));

  auto other = XmlUtils::LoadText("<other/>", true, false);
  XmlUtils::SaveWithSignature(*other, SettingsReader::CachedSettingsPath());
  EXPECT_EQ(Request(server.Url("/settings")), false);
  EXPECT_TRUE(log().Contains(LogType::Error, "root"));
}

TEST_F(SettingsReaderTest, NewsFiltersByPlatformLanguageVersionAndTime) {
  const char* news =
      "<news>"
      "<n name='no-end' platform='0' languages='en' number='1'/>"
      "<n name='open' platform='0' languages='en' number='2' end='0'/>"
      "<n name='past' platform='0' languages='en' number='3' end='999'/>"
      "<n name='future' platform='0' languages='en' number='4' start='2000' end='0'/>"
      "<n name='ios' platform='1' languages='en' number='5' end='0'/>"
      "<n name='mixed' platform='1,0' languages='de|en' number='6' end='0' url='file:///x'/>"
      "<n name='new-data' platform='0' languages='en' number='7' end='0' version='2.0.0.0'/>"
      "<n name='old-data' platform='0' languages='en' number='8' end='0' maxVersion='1.4.0.0'/>"
      "<n name='nolang' platform='0' languages='' number='9' end='0'/>"
      "<n name='fr' platform='0' languages='fr' number='10' end='0'/>"
      "</news>";
  ApplyCached(news);
  std::vector<std::string> names;
  for (const auto& entry : NewsList::Entries()) names.push_back(entry.text1);
  EXPECT_EQ(names, (std::vector<std::string>{"open", "mixed"}));
  EXPECT_EQ(NewsList::Entries()[1].text3, "");  // not a web address
  EXPECT_TRUE(log().Contains(LogType::Warning, "not a web address"));

  // A device language without its own news gets the English news first, then its own.
  NewsList::Clear();
  device_language = "sv";
  preferred_language = "fr";
  ApplyCached(news);
  names.clear();
  for (const auto& entry : NewsList::Entries()) names.push_back(entry.text1);
  EXPECT_EQ(names, (std::vector<std::string>{"open", "mixed", "fr"}));
}

// The settings in force at a profile load: a signed cached download before the built-in copy;
// a cached copy that is no settings document or is over the bound is refused (named) and the
// built-in copy read; without either nothing is taken.
TEST_F(SettingsReaderTest, TheLocalCopyIsTheCachedDownloadElseTheBuiltInOne) {
  const auto settings = [](const std::string& address) {
    return "<serviceSettings><analytics><service><e platform='0' address='" + address +
           "'/></service></analytics></serviceSettings>";
  };
  const std::string cached = SettingsReader::CachedSettingsPath();
  const struct Case {
    const char* what;
    std::optional<std::string> cachedText;  // signed when it reads as XML
    bool builtIn;
    SettingsReader::LocalRead::Outcome outcome;
    const char* address;
    const char* logged;
  } cases[] = {
      {"a signed download", settings("https://cached.example/s"), true, SettingsReader::LocalRead::Outcome::Read,
       "https://cached.example/s", "read from"},
      {"a download that is no settings document", "<other/>", true, SettingsReader::LocalRead::Outcome::Read,
       "https://built.example/s", "is damaged"},
      {"a download over the bound", std::string(SettingsReader::kMaxLocalBytes + 1, ' '), true,
       SettingsReader::LocalRead::Outcome::Read, "https://built.example/s", "more than"},
      {"neither", std::nullopt, false, SettingsReader::LocalRead::Outcome::Absent, "", "no settings file reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsReader::ResetForTests();
    log().Clear();
    std::filesystem::remove(cached);
    LocalStorage::DeleteSignature(cached);
    if (c.cachedText) {
      if (auto document = XmlUtils::LoadText(*c.cachedText, true, false)) {
        XmlUtils::SaveWithSignature(*document, cached);
      } else {
        WriteFile(cached, *c.cachedText);
      }
    }
    if (c.builtIn) {
      WriteFile(resources() / "data" / "service_settings.xml", settings("https://built.example/s"));
    } else {
      std::filesystem::remove(resources() / "data" / "service_settings.xml");
    }
    ForgetBuiltInFiles();
    const SettingsReader::LocalRead read = Reader().ReadLocalCopy();
    EXPECT_EQ(read.outcome, c.outcome);
    EXPECT_EQ(Reader().backOffice().mainAddress, c.address);
    EXPECT_TRUE(log().Contains(c.logged));
    EXPECT_TRUE(log().Contains("service_settings.xml")) << "the lines name the file";
  }
}

// The news alone: the built-in copy's entries, an end of 0 never expiring, nothing else of the
// document applied; a cached download goes first.
TEST_F(SettingsReaderTest, LoadNewsTakesOnlyTheNewsOfTheCachedOrBuiltInCopy) {
  WriteFile(resources() / "data" / "service_settings.xml",
            "<serviceSettings><server value='7'/><news>"
            "<n name='open' platform='0' languages='en' number='1' end='0'/>"
            "<n name='until' platform='0' languages='en' number='2' end='5000'/>"
            "</news></serviceSettings>");
  const int version = Reader().serverVersion();
  ASSERT_TRUE(Reader().LoadNews());
  ASSERT_EQ(NewsList::Entries().size(), 2u);
  EXPECT_EQ(NewsList::Entries()[0].expiry, -1);
  EXPECT_EQ(NewsList::Entries()[1].expiry, 5000);
  EXPECT_EQ(Reader().serverVersion(), version);
  auto cached = XmlUtils::LoadText(
      "<serviceSettings><news><n name='cached' platform='0' languages='en' number='1' end='0'/></news>"
      "</serviceSettings>",
      true, false);
  XmlUtils::SaveWithSignature(*cached, SettingsReader::CachedSettingsPath());
  NewsList::Clear();
  ASSERT_TRUE(Reader().LoadNews());
  ASSERT_EQ(NewsList::Entries().size(), 1u);
  EXPECT_EQ(NewsList::Entries()[0].text1, "cached");
}

// An entry's texts, file, shop link and group, and its buttons in row order.
TEST_F(SettingsReaderTest, NewsEntriesCarryTheirLinksAndButtons) {
  ApplyCached(
      "<news>"
      "<n name='sale' platform='0' languages='en' number='1' end='0' title='t' body='b'"
      " url='https://n.example/sale.png' checksum='abc' product='blade' group='veterans'"
      " page='https://riposte.example/sale'>"
      "<i text='news_more' url='https://riposte.example/more' style='2'/>"
      "<i text='news_shop' target='shield' action='4'/>"
      "<i text='news_gems' target='gems' highlight='true'/></n>"
      "<n name='arg' platform='0' languages='en' number='2' end='0' product='blade'"
      " shopArgument='tab:gems' page='file:///etc/passwd'/>"
      "</news>");
  const auto& entries = NewsList::Entries();
  ASSERT_EQ(entries.size(), 2u);
  const NewsEntry& sale = entries[0];
  EXPECT_EQ(sale.text2, "t");
  EXPECT_EQ(sale.text5, "b");
  EXPECT_EQ(sale.text3, "https://n.example/sale.png");
  EXPECT_EQ(sale.text4, "abc");
  EXPECT_EQ(sale.shopTarget, "blade");
  EXPECT_EQ(sale.shopTab, NewsEntry::kProductTab);
  EXPECT_EQ(sale.condition, "veterans");
  EXPECT_FALSE(sale.shown);
  EXPECT_FALSE(sale.enabled);
  ASSERT_EQ(sale.buttons.size(), 3u);
  EXPECT_EQ(sale.buttons[0].linkText, "https://riposte.example/more");
  EXPECT_EQ(sale.buttons[0].style, 2);
  EXPECT_EQ(sale.buttons[1].shopTarget, "shield");
  EXPECT_EQ(sale.buttons[1].value, 4);
  EXPECT_EQ(sale.buttons[1].style, 1);
  EXPECT_TRUE(sale.buttons[2].secondFlag);
  EXPECT_EQ(sale.buttons[2].value, -1);
  EXPECT_EQ(entries[1].shopTarget, "tab:gems");
  EXPECT_EQ(entries[1].shopTab, NewsEntry::kArgumentTab);
  // The picture's page is a web address or nothing.
  EXPECT_EQ(sale.pageAddress, "https://riposte.example/sale");
  EXPECT_EQ(entries[1].pageAddress, "");
}

TEST_F(SettingsReaderTest, ResourcesTakeTheBestVersionNotNewerThanTheData) {
  ApplyCached(
      "<resourcesA>"
      "<r name='pack' platform='0' version='1.0.0.0' url='https://a.example/1'/>"
      "<r name='pack' platform='0' version='1.2.0.0' url='https://a.example/12' text='2500000'/>"
      "<r name='pack' platform='0' version='2.0.0.0' url='https://a.example/2'/>"
      "<r name='pack' platform='1' version='1.4.0.0' url='https://a.example/ios'/>"
      "<r name='bad' platform='0' version='1.0.0.0' url='javascript:alert(1)'/>"
      "</resourcesA>");
  ASSERT_EQ(DownloadList::Entries().size(), 1u);
  EXPECT_EQ(DownloadList::Entries()[0].address, "https://a.example/12");
  EXPECT_EQ(DownloadList::Entries()[0].sizeText, "2.5");
}

// A key in two groups is added twice (the earlier is found); a key that would leave the cache
// folder is refused with a warning, the others stay.
TEST_F(SettingsReaderTest, DownloadGroupsKeepTheirOrderAndRefuseKeysOutsideTheCache) {
  engine::LogCapture log;
  ApplyCached(
      "<resourcesC><r name='pack' platform='0' url='https://a.example/c'/></resourcesC>"
      "<resourcesA><r name='pack' platform='0' url='https://a.example/a' text='3000000'/>"
      "<r name='../escape' platform='0' url='https://a.example/e'/>"
      "<r name='' platform='0' url='https://a.example/empty'/></resourcesA>"
      "<resourcesB><r name='sub/file' platform='0' url='https://a.example/s'/></resourcesB>");
  std::vector<std::string> addresses;
  for (const auto& entry : DownloadList::Entries()) addresses.push_back(entry.address);
  EXPECT_EQ(addresses, (std::vector<std::string>{"https://a.example/a", "https://a.example/c"}));
  EXPECT_EQ(DownloadList::Find("pack")->sizeText, "3");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'../escape' is not a plain file name"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'sub/file' is not a plain file name"));
}

TEST_F(SettingsReaderTest, AnalyticsProductsAndTables) {
  ApplyCached(
      "<analytics><events><e platform='1' host='https://ios.example'/>"
      "<e platform='0' host='https://all.example' key='k' interval='60'/></events>"
      "<limits limit='7' url='http://limits.example/x'/>"
      "<endpoint url='https://stats.example' port='8080'/><content url='notaurl'/></analytics>"
      "<products><p platform='0' product='a' kind='gems' languages='de'/>"
      "<p platform='0' product='b' kind='gems'/><p platform='0' product='c' hidden='yes'/>"
      "<p platform='0' product='d' kind='coins' filter='x'/></products>"
      "<texts><t number='3' text='hello' name='h'/></texts>"
      "<numbers><n platform='0' number='1' value4='4'/><n platform='1' number='2'/></numbers>"
      "<update><u platform='0' dataVersion='1.6.0.0'/></update>");
  EXPECT_EQ(Reader().analytics().value5, "https://all.example");
  EXPECT_EQ(Reader().analytics().value6, "k");
  EXPECT_EQ(Reader().analytics().interval, 60.0f);
  EXPECT_EQ(Reader().analytics().eventLimit, 7);
  ASSERT_TRUE(Reader().analyticsEndpoint());
  EXPECT_EQ(Reader().analyticsEndpoint()->url, "https://stats.example/");
  EXPECT_EQ(Reader().ContentUrl(), "");  // kept: the document's address was refused
  EXPECT_TRUE(Reader().updateAvailable());
  // Both language passes add b once; a is for another language, c is hidden.
  ASSERT_EQ(ShopProductList::Products().size(), 2u);
  EXPECT_EQ(ShopProductList::Products()[0].storeId, "b");
  EXPECT_EQ(Reader().ProductsFor("x").size(), 2u);
  EXPECT_EQ(Reader().ProductsFor("y").size(), 1u);
  ASSERT_EQ(TextTableStore::Rows().size(), 1u);
  EXPECT_EQ(TextTableStore::Rows()[0].text, "hello");
  ASSERT_EQ(IntTableStore::Rows().size(), 1u);
  EXPECT_EQ(IntTableStore::Rows()[0].values[3], 4);
}

// The store products: a sale with its price, a second store id, languages, a disabled one;
// a document without products, or with an empty products element, keeps the list.
TEST_F(SettingsReaderTest, StoreProductsAreReplacedOnlyByADocumentThatHasSome) {
  device_language = "de";
  ApplyCached(
      "<products>"
      "<p platform='0' product='com.r.gems' secondProduct='com.r.gems.alt' item='gems_small'"
      " priceText='4.99' salePriceText='2.49' saleEnd='99999999999' amount='100' saleAmount='150'/>"
      "<p platform='0' product='com.r.coins' item='coins_small' languages='de|fr' priceText='1.99'/>"
      "<p platform='0' product='com.r.old' item='old_pack' hidden='retired'/>"
      "<p platform='2' product='com.r.android' item='android_only'/>"
      "</products>");
  ASSERT_EQ(ShopProductList::Products().size(), 2u);
  ASSERT_NE(ShopProductList::FindByStoreId("com.r.gems.alt"), nullptr);
  EXPECT_EQ(ShopProductList::FindByStoreId("com.r.gems.alt")->name, "gems_small");
  EXPECT_EQ(ShopProductList::FindByName("old_pack"), nullptr) << "disabled";
  float price = 0.0f;
  ASSERT_TRUE(ShopProductList::TryGetPrice("gems_small", price));
  EXPECT_EQ(price, 2.49f);
  EXPECT_EQ(ShopProductList::FindByName("gems_small")->CurrentAmount(), 150);
  ASSERT_TRUE(ShopProductList::TryGetPrice("coins_small", price)) << "the device's language";
  EXPECT_EQ(price, 1.99f);

  for (const char* body : {"<server value='33'/>", "<products/>", "<products><!-- none --></products>"}) {
    ApplyCached(body);
    EXPECT_EQ(ShopProductList::Products().size(), 2u) << body;
  }
  // A product whose store id is a held product's second one merges with it.
  ApplyCached(
      "<products><p platform='0' product='com.r.gems' secondProduct='com.r.gems.alt'"
      " item='gems_small' languages='en'/><p platform='0' product='com.r.gems.alt'"
      " item='gems_again'/></products>");
  ASSERT_EQ(ShopProductList::Products().size(), 1u);
  EXPECT_EQ(ShopProductList::Products()[0].name, "gems_small") << "the held one has languages";
}

// News: a repeated id keeps the later entry at the end; an entry without a language list is only
// for the empty language; the links pick their kind.
TEST_F(SettingsReaderTest, NewsOfTwoLanguagesWithARepeatedIdAndLinks) {
  device_language = "de";
  preferred_language = "de";
  ApplyCached(
      "<news>"
      "<n platform='0' languages='de' name='sale' number='1' end='0' product='blade'/>"
      "<n platform='0' languages='en' name='sale_en' number='1' end='0'/>"
      "<n platform='0' name='nolang' number='5' end='0'/>"
      "<n platform='0' languages='de|en' name='event' number='2' end='0' product='blade'"
      " shopArgument='weekend'><b text='more' target='gems_small'/><b text='plain'/></n>"
      "<n platform='0' languages='de' name='sale_de' number='1' end='0'/>"
      "</news>");
  std::vector<std::string> names;
  for (const auto& entry : NewsList::Entries()) names.push_back(entry.text1);
  EXPECT_EQ(names, (std::vector<std::string>{"event", "sale_de"}));
  const NewsEntry& event = NewsList::Entries()[0];
  EXPECT_EQ(event.shopTarget.value_or(""), "weekend");
  EXPECT_EQ(event.shopTab, 8);
  ASSERT_NE(NewsList::FindByName("gems_small"), nullptr) << "a button's link";
  EXPECT_EQ(NewsList::FindByName("gems_small")->text1, "event");
  EXPECT_EQ(NewsList::FindByName("blade"), nullptr) << "the second link replaced the first";
}

// The shipped copy, read by a German player.
TEST_F(SettingsReaderTest, TheShippedSectionsForAGermanPlayer) {
  device_language = "de";
  preferred_language = "de";
  auto document = XmlUtils::LoadText(testing::ReadSourceFile("assets/data/service_settings.xml"), true, false);
  ASSERT_TRUE(document);
  XmlUtils::SaveWithSignature(*document, SettingsReader::CachedSettingsPath());
  Reader().RequestSettings("", [](bool) {}, 0);
  Reader().LoadAndApply();

  std::vector<std::string> news;
  for (const auto& entry : NewsList::Entries()) news.push_back(entry.text1);
  EXPECT_EQ(news, (std::vector<std::string>{"turnier_angebot"}));
  EXPECT_EQ(NewsList::FindByName("coinBundle"), &NewsList::Entries()[0]);
  EXPECT_EQ(NewsList::Entries()[0].shopTab, 8);

  std::vector<std::string> downloads;
  for (const auto& entry : DownloadList::Entries()) {
    downloads.push_back(entry.key + " " + entry.sizeText + " " + std::to_string(entry.sizeBytes));
  }
  EXPECT_EQ(downloads, (std::vector<std::string>{"banner 1.5 1500000", "arena_night 25 25000000",
                                                 "voice_pack about 12 MB 0", "music_extra 8.4 8400000"}));
  EXPECT_TRUE(DownloadList::Find("arena_night")->flagA);
  EXPECT_EQ(DownloadList::Find("voice_pack")->note, "voices");
  EXPECT_TRUE(DownloadList::Find("voice_pack")->registryFlag);

  ASSERT_EQ(ShopProductList::Products().size(), 2u);
  EXPECT_EQ(ShopProductList::FindByStoreId("com.riposte.gems100.promo")->name, "gemBundle");
  EXPECT_EQ(ShopProductList::FindByName("coinBundle")->amount, 1200) << "the German entry is kept";
  EXPECT_EQ(ShopProductList::FindByName("retiredPack"), nullptr);
}

TEST_F(SettingsReaderTest, AContentPackageIsCheckedAgainstItsHashBeforeItIsRegistered) {
  const std::vector<std::uint8_t> built =
      engine::AssetBundleBuilder("content").AddFile("note", "note.txt", "hello").Build();
  const std::string package(built.begin(), built.end());
  server.Serve("/package", package);
  const std::string scratch = (root() / "scratch").string();
  WriteFile(scratch, package);
  const std::string md5 = ContentDigest::HexOfFile(scratch, 32);
  // The listed hash is the salted digest; the plain MD5 no longer matches.
  const std::string salted = SaltedDigest::OfFile(scratch, BundleRegistry::GetSalt());

  auto settings = [&](const std::string& hash) {
    return "<serviceSettings><downloads><d platform='0' version='1.5.0.0' url='" +
           server.Url("/package") + "' hash='" + hash +
           "' end='77'/></downloads></serviceSettings>";
  };
  for (const std::string& refused : {std::string("00112233445566778899aabbccddeeff"), md5}) {
    server.Serve("/settings", settings(refused));
    EXPECT_EQ(Request(server.Url("/settings")), false) << refused;
    EXPECT_FALSE(ContentManifest::Instance().Contains("content"));
    EXPECT_FALSE(std::filesystem::exists(FilePaths::GetCacheFile3() + "content"));
    EXPECT_TRUE(ready.empty());
  }

  server.Serve("/settings", settings(salted));
  EXPECT_EQ(Request(server.Url("/settings")), true);
  ASSERT_TRUE(ContentManifest::Instance().Contains("content"));
  EXPECT_EQ(ContentManifest::Instance().Find("content")->buildText, "1.5.0.0");
  // The index keeps the file's hash, so the package opened checked and may supply pictures.
  EXPECT_EQ(ContentManifest::Instance().Find("content")->hash, salted);
  EXPECT_TRUE(ContentManifest::Instance().Find("content")->opened->hashChecked());
  EXPECT_EQ(ready, (std::vector<std::string>{"content_ready"}));

  // Held already with that address and version: nothing is downloaded again.
  const size_t requests = server.Requests().size();
  EXPECT_EQ(Request(server.Url("/settings")), true);
  EXPECT_EQ(server.Requests().size(), requests + 1);
}

// A newer package that does not match its hash never replaces the last good one.
TEST_F(SettingsReaderTest, ADamagedNewPackageKeepsTheLastGoodOne) {
  const std::string path = FilePaths::GetCacheFile3() + "content";
  WriteFile(path, "last good package");
  server.Serve("/package", "damaged package");
  server.Serve("/settings", "<serviceSettings><downloads><d platform='0' version='1.5.0.0' url='" +
                                server.Url("/package") +
                                "' hash='00112233445566778899aabbccddeeff' end='77'/></downloads>"
                                "</serviceSettings>");
  EXPECT_EQ(Request(server.Url("/settings")), false);
  EXPECT_EQ(ReadFile(path), "last good package");
  EXPECT_EQ(testing::NamesIn(FilePaths::GetCacheFile3()), std::vector<std::string>{"content"});
  EXPECT_TRUE(ready.empty());
}

TEST_F(SettingsReaderTest, StoreRowsComeWithTheSettingsAndTheirReceptionTime) {
  EXPECT_FALSE(Reader().receptionTime().has_value());
  engine::EngineSettings::Current().internet_reachability =
      engine::NetworkReachability::NotReachable;
  EXPECT_EQ(Request(server.Url("/settings")), false);
  // The built-in copy's rows: one for every segment, one for segments 3 and 7, one switched off.
  ASSERT_EQ(Reader().StoreRows().Rows().size(), 3u);
  EXPECT_EQ(Reader().GetSegmentRows(5).size(), 1u);
  EXPECT_EQ(Reader().GetSegmentRows(3).size(), 2u);
  ASSERT_TRUE(Reader().FindStoreType("gemPack"));
  EXPECT_EQ(Reader().FindStoreType("gemPack")->kind, "gems");
  EXPECT_EQ(Reader().receptionTime(), std::optional<int64_t>(1000));

  // Settings without the section leave no rows behind.
  ApplyCached("<server value='33'/>");
  EXPECT_TRUE(Reader().StoreRows().Rows().empty());
  engine::EngineSettings::Current().internet_reachability =
      engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

TEST(SettingsAddressTest, OnlyHttpAndHttpsAddressesWithAHost) {
  for (const char* good : {"http://a.example", "HTTPS://a.example/x?y=1", "http://127.0.0.1:80/"}) {
    EXPECT_TRUE(SettingsReader::IsWebAddress(good)) << good;
  }
  for (const char* bad : {"", "a.example", "ftp://a.example", "file:///etc/passwd", "http://",
                          "https:///x", "http://a b", "javascript:x"}) {
    EXPECT_FALSE(SettingsReader::IsWebAddress(bad)) << bad;
  }
}

}  // namespace
}  // namespace riposte
