#include "data/settings_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "core/base/file_paths.h"
#include "data/bundle_index.h"
#include "data/config_loader.h"
#include "data/content_digest.h"
#include "data/service_settings_names.h"
#include "data/web_fetch.h"
#include "data/xml_ext.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "device/file_utils.h"
#include "device/locale.h"
#include "foundation/date_time.h"
#include "foundation/log.h"
#include "foundation/random/random_utils.h"
#include "foundation/text/app_version.h"
#include "foundation/text/string_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "profile/storage/local_storage.h"

namespace riposte {
namespace {

namespace ns = names::service;

constexpr const char* kNewsLanguages[] = {"ru", "de", "fr", "it", "es",
                                          "pt", "ja", "zh", "tr", "ko"};
constexpr char kEnglish[] = "en";

AppVersion VersionOf(pugi::xml_node element, const char* attribute) {
  return AppVersion::FromText(XmlUtils::GetString(element.attribute(attribute), ""));
}

std::string DeviceLanguageCode() {
  return Locale::LanguageCode().value_or(kEnglish);
}

SettingsReader::Host DefaultHost() {
  SettingsReader::Host host;
  host.submit = [](const std::string& url, int timeout_ms, SettingsReader::Response done) {
    // Offline the analytics context answers at once with no data.
    WebFetch::Get(url, timeout_ms, [done](std::vector<uint8_t> bytes, std::string error) {
      if (error == WebFetch::kOfflineError) error.clear();
      done(std::move(bytes), std::move(error));
    });
  };
  host.download = WebFetch::Download;
  host.contentReady = [](const std::string& alias) {
    Log::Info(fmt::format("Service settings: content package ready ({})", alias));
  };
  host.preferredLanguage = [] { return BuildConfig::Device().PreferredLanguage; };
  host.deviceLanguage = DeviceLanguageCode;
  host.localNowSeconds = [] {
    return (engine::DeviceClock::LocalNowTicks() - DateTime::kUnixEpochTicks) /
           TimeSpan::kTicksPerSecond;
  };
  return host;
}

std::unique_ptr<SettingsReader>& InstanceSlot() {
  static std::unique_ptr<SettingsReader> instance;
  return instance;
}

}  // namespace

SettingsReader::SettingsReader()
    : host_(DefaultHost()), contentName_(ns::ContentName), selectedName_(ns::DefaultSelectedName) {}

SettingsReader& SettingsReader::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new SettingsReader());
  return *slot;
}

void SettingsReader::ResetForTests() {
  InstanceSlot().reset();
}

void SettingsReader::SetHost(Host host) {
  Host defaults = DefaultHost();
  if (!host.submit) host.submit = defaults.submit;
  if (!host.download) host.download = defaults.download;
  if (!host.contentReady) host.contentReady = defaults.contentReady;
  if (!host.preferredLanguage) host.preferredLanguage = defaults.preferredLanguage;
  if (!host.deviceLanguage) host.deviceLanguage = defaults.deviceLanguage;
  if (!host.localNowSeconds) host.localNowSeconds = defaults.localNowSeconds;
  host_ = std::move(host);
}

bool SettingsReader::IsWebAddress(std::string_view text) {
  return WebFetch::IsWebAddress(text);
}

std::string SettingsReader::Address(pugi::xml_node element, const char* attribute) const {
  std::string text = XmlUtils::GetString(element.attribute(attribute), "");
  if (text.empty() || IsWebAddress(text)) return text;
  Log::Warning(fmt::format("Service settings: '{}' of <{}> is not a web address; dropped",
                           attribute, element.name()));
  return "";
}

std::string SettingsReader::CachedSettingsPath() {
  return XmlUtils::CombinePath(FilePaths::GetCachePath(), ns::SettingsFileName);
}

void SettingsReader::RequestSettings(const std::string& address, Completion done, int timeout,
                                     int /*unused*/) {
  // A request still running is replaced: its caller hears false now, and what it still brings
  // (its answer, its package download) is dropped.
  const std::uint64_t serial = ++request_;
  if (Completion earlier = std::exchange(onFinished_, nullptr)) {
    Log::Warning("Service settings: a new request replaces the running one");
    earlier(false);
    if (serial != request_) {
      // The earlier caller asked again meanwhile: that request is the newer one.
      if (done) done(false);
      return;
    }
  }
  succeeded_ = false;
  onFinished_ = std::move(done);
  requestTimeout_ = timeout;
  if (address.empty()) {
    Finish();
    return;
  }
  if (!IsWebAddress(address)) {
    OnResponse({}, "the service address is not an http or https address");
    return;
  }
  const int number = RandomUtils::Next(1000000);
  host_.submit(fmt::format(ns::SettingsAddressFormat, address, number), requestTimeout_,
               [serial](std::vector<uint8_t> bytes, std::string error) {
                 if (serial != Instance().request_) return;
                 Instance().OnResponse(std::move(bytes), error);
               });
}

void SettingsReader::OnResponse(std::vector<uint8_t> bytes, const std::string& error) {
  // Only a settings document replaces the last good copy: a 200 answer with another page (a
  // captive portal's) is no download.
  const bool settings = !bytes.empty() && error.empty() && [&] {
    auto downloaded = XmlUtils::LoadFromBytes(bytes, true);
    return downloaded && downloaded->child(ns::SettingsRootElement);
  }();
  if (settings) {
    lastDownloadTime_ = engine::DeviceClock::LocalNowTicks();
    succeeded_ = true;
    const std::string path = CachedSettingsPath();
    try {
      FileUtils::SaveText(
          path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      if (ConfigLoader::IntegrityChecksEnabled()) {
        if (auto document = XmlUtils::LoadByName(path, XmlSourceKind::File, true, false)) {
          LocalStorage::SignDocument(*document, path, false);
        }
      }
    } catch (const std::exception& e) {
      // What is applied below is the copy on disk, not this download: no success to report.
      succeeded_ = false;
      Log::Error(fmt::format("Service settings: cannot cache the download: {}", e.what()));
    }
  } else if (!bytes.empty() && error.empty()) {
    succeeded_ = false;
    Log::Error(
        fmt::format("Service settings: the download is not a <{}> document; the last copy stays",
                    ns::SettingsRootElement));
  } else {
    succeeded_ = false;
    Log::Error(fmt::format("Service settings not downloaded: {}", error));
  }
  LoadAndApply();
}

void SettingsReader::LoadAndApply() {
  const std::string folder = FilePaths::GetCachePath();
  XmlDocumentPtr document =
      ConfigLoader::IntegrityChecksEnabled()
          ? XmlUtils::LoadAndVerify(folder, ns::SettingsFileName, XmlSourceKind::File, true)
          : XmlUtils::Load(folder, ns::SettingsFileName, XmlSourceKind::File, true, false);
  if (!document) {
    document =
        XmlUtils::LoadByName(XmlUtils::CombinePath(FilePaths::GetDataPath(), ns::SettingsFileName),
                             XmlSourceKind::Auto, true, false);
  }
  document_ = document.get();
  Apply();
  document_ = nullptr;
}

void SettingsReader::Apply() {
  if (!document_) {
    Log::Error("Service settings: no document, neither downloaded nor built in");
    Finish();
    return;
  }
  std::ostringstream text;
  document_->save(text, ns::IndentText, pugi::format_indent | pugi::format_no_declaration);
  documentText_ = text.str();

  pugi::xml_node root = document_->child(ns::SettingsRootElement);
  if (host_.supportSettings) host_.supportSettings(root);
  if (!root) {
    Log::Error(fmt::format("Service settings: root <{}> missing", ns::SettingsRootElement));
    Finish();
    return;
  }
  if (pugi::xml_node server = root.child(ns::ServerVersionElement)) {
    serverVersion_ = XmlUtils::GetInt(server.attribute(ns::ValueAttribute), 32);
  }
  if (auto section = root.child(ns::SelectedNameSection)) ApplySelectedName(section);
  if (auto section = root.child(ns::UpdateSection)) ApplyUpdate(section);
  if (auto section = root.child(ns::AnalyticsSection)) ApplyAnalytics(section);
  if (auto section = root.child(ns::NewsSection)) ApplyNews(section);
  ApplyResources(root);
  if (auto section = root.child(ns::ProductSection)) ApplyProducts(section);
  ApplyTables(root.child(ns::TextTableSection), root.child(ns::IntTableSection));
  store_rows_.Load(root.child(SegmentRowTable::kSection));
  if (host_.localNowSeconds) reception_time_ = host_.localNowSeconds();
  if (auto section = root.child(ns::DownloadSection)) {
    StartPackage(section);
  } else {
    Finish();
  }
}

void SettingsReader::Finish() {
  Completion done = std::move(onFinished_);
  onFinished_ = nullptr;
  const bool ok = succeeded_;
  succeeded_ = false;
  if (done) done(ok);
}

void SettingsReader::DeleteCachedSettings() {
  Log::Info("Service settings: cached copy deleted");
  const std::string path = CachedSettingsPath();
  FileUtils::Delete(path);
  LocalStorage::DeleteSignature(path);
}

void SettingsReader::LogDocumentText() const {
  if (!documentText_) {
    Log::Error("Service settings: no document text");
    return;
  }
  Log::Info("Service settings document:");
  Log::Long(*documentText_);
}

std::vector<ShopProduct> SettingsReader::ProductsFor(std::string_view name) const {
  std::vector<ShopProduct> products;
  for (const auto& product : RemoteProductStore::Products()) {
    if (product.nameFilter.empty() || product.nameFilter == name) products.push_back(product);
  }
  return products;
}

bool SettingsReader::PlatformMatches(int code) const {
  switch (code) {
    case 0:
      return true;
    case 1:
      return BuildConfig::IsIOS();
    case 2:
      return BuildConfig::IsAndroid();
    case 3:
      return BuildConfig::Flag() || BuildConfig::IsDesktop();
    case 6:
      return BuildConfig::IsSwitchPlatform();
    default:
      return false;
  }
}

bool SettingsReader::Matches(pugi::xml_node element) const {
  return PlatformMatches(XmlUtils::GetInt(element.attribute(ns::PlatformAttribute), 0));
}

pugi::xml_node SettingsReader::FirstMatching(pugi::xml_node list) const {
  for (pugi::xml_node child : list.children()) {
    if (child.type() == pugi::node_element && Matches(child)) return child;
  }
  return {};
}

pugi::xml_node SettingsReader::FindVersionEntry(pugi::xml_node section, bool exact,
                                                bool filtered) const {
  const AppVersion& data = ConfigLoader::DataVersion();
  pugi::xml_node best;
  AppVersion best_version;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element || (filtered && !Matches(child))) continue;
    const AppVersion version = VersionOf(child, ns::DataVersionAttribute);
    if (exact) {
      if (AppVersion::IsEqual(version, data)) return child;
    } else if (AppVersion::IsAtMost(version, data) &&
               (!best || AppVersion::IsAtLeast(version, best_version))) {
      best = child;
      best_version = version;
    }
  }
  return exact ? pugi::xml_node() : best;
}

void SettingsReader::ApplySelectedName(pugi::xml_node section) {
  selectedName_ = ns::DefaultSelectedName;
  for (pugi::xml_node child : section.children()) {
    if (child.type() == pugi::node_element && Matches(child)) {
      selectedName_ = XmlUtils::GetString(child.attribute(ns::IdAttribute), selectedName_);
    }
  }
  if (selectedName_ == ns::DefaultSelectedName) {
    Log::Error("Service settings: no selected name for this platform");
  }
}

void SettingsReader::ApplyUpdate(pugi::xml_node section) {
  updateAvailable_ = false;
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element || !Matches(child)) continue;
    if (AppVersion::IsNewerThan(VersionOf(child, ns::VersionTag), ConfigLoader::DataVersion())) {
      updateAvailable_ = true;
      return;
    }
  }
}

void SettingsReader::ApplyAnalytics(pugi::xml_node section) {
  AnalyticsSettings& a = analytics_;
  if (pugi::xml_node main = FirstMatching(section.child(ns::AnalyticsMainElement))) {
    a.value2 = XmlUtils::GetString(main.attribute(ns::AnalyticsTextAttribute), "");
  }
  if (pugi::xml_node events = FirstMatching(section.child(ns::AnalyticsEventsElement))) {
    a.value5 = Address(events, ns::AnalyticsHostAttribute);
    a.value6 = XmlUtils::GetString(events.attribute(ns::AnalyticsTextAttribute), "");
    a.interval = XmlUtils::GetFloat(events.attribute(ns::IntervalAttribute), 1200.0f);
  }
  if (pugi::xml_node alt = FirstMatching(section.child(ns::AnalyticsAltElement))) {
    a.value3 = Address(alt, ns::AnalyticsHostAttribute);
    a.value4 = XmlUtils::GetString(alt.attribute(ns::AnalyticsTextAttribute), "");
  }
  if (pugi::xml_node limits = section.child(ns::AnalyticsLimitsElement)) {
    a.eventLimit = XmlUtils::GetInt(limits.attribute(ns::LimitAttribute), a.eventLimit);
    a.value8 = Address(limits, ns::UrlAttribute);
  }
  if (pugi::xml_node endpoint = section.child(ns::AnalyticsEndpointElement)) {
    AnalyticsEndpoint record;
    record.url = Address(endpoint, ns::UrlAttribute);
    record.port = XmlUtils::GetInt(endpoint.attribute(ns::PortAttribute), 0);
    record.limit = XmlUtils::GetInt(endpoint.attribute(ns::LimitAttribute), 0);
    if (!record.url.ends_with('/')) record.url += '/';
    analyticsEndpoint_ = std::move(record);
  } else {
    Log::Error("Service settings: analytics endpoint missing");
  }
  pugi::xml_node content = section.child(ns::ContentUrlElement);
  if (!content) {
    Log::Error("Service settings: content address element missing");
  } else if (!content.attribute(ns::ContentUrlAttribute)) {
    Log::Error("Service settings: content address missing");
  } else if (std::string url = Address(content, ns::ContentUrlAttribute); !url.empty()) {
    contentUrl_ = std::move(url);
  }
}

void SettingsReader::ApplyNews(pugi::xml_node section) {
  const std::string device = host_.deviceLanguage();
  bool dedicated = false;
  for (const char* code : kNewsLanguages) dedicated = dedicated || device == code;
  if (!dedicated) AddNews(section, kEnglish);
  for (const std::string& language :
       {host_.preferredLanguage(), device, std::string(ns::AnyLanguage)}) {
    if (AddNews(section, language)) return;
  }
}

bool SettingsReader::AddNews(pugi::xml_node section, const std::string& language) {
  const int64_t now = host_.localNowSeconds();
  const AppVersion& data = ConfigLoader::DataVersion();
  bool added = false;
  for (pugi::xml_node item : section.children()) {
    if (item.type() != pugi::node_element) continue;
    bool platform = false;
    const std::string platforms = XmlUtils::GetString(item.attribute(ns::PlatformAttribute), "");
    if (!platforms.empty()) {
      for (const auto& code : StringUtils::SplitAt(platforms, ',')) {
        int32_t value = 0;
        if (!engine::TryParseInt32(code, engine::NumberStyles::Integer, value)) value = 0;
        platform = platform || PlatformMatches(value);
      }
    }
    if (!platform) continue;
    if (!StringUtils::Contains(
            StringUtils::SplitAt(XmlUtils::GetString(item.attribute(ns::LanguagesAttribute), ""),
                                 '|'),
            language)) {
      continue;
    }
    if (AppVersion::IsOlderThan(data, VersionOf(item, ns::DataVersionAttribute))) continue;
    const std::string max = XmlUtils::GetString(item.attribute(ns::MaxVersionAttribute), "");
    if (!max.empty() && AppVersion::IsNewerThan(data, AppVersion::FromText(max))) continue;
    const int64_t start = XmlUtils::GetLong(item.attribute(ns::StartTimeAttribute), -1);
    if (start > 0 && now < start) continue;
    if (!item.attribute(ns::EndTimeAttribute)) continue;
    const int64_t end = XmlUtils::GetLong(item.attribute(ns::EndTimeAttribute), -1);
    if (end > 0 && now > end) continue;

    NewsEntry entry;
    entry.name = XmlUtils::GetString(item.attribute(ns::IdAttribute), "");
    entry.url = Address(item, ns::UrlAttribute);
    entry.text1 = XmlUtils::GetString(item.attribute(ns::Text1Attribute), "");
    entry.text2 = XmlUtils::GetNullableString(item.attribute(ns::Text2Attribute));
    entry.id = XmlUtils::GetInt(item.attribute(ns::NumberAttribute), 0);
    entry.endTime = end;
    for (pugi::xml_node child : item.children()) {
      if (child.type() != pugi::node_element) continue;
      NewsItem news_item;
      news_item.text = XmlUtils::GetString(child.attribute(ns::ItemTextAttribute), "");
      news_item.kind = XmlUtils::GetString(child.attribute(ns::KindAttribute), "");
      news_item.url = Address(child, ns::UrlAttribute);
      news_item.flag = XmlUtils::ParseBool(child.attribute(ns::ItemFlagAttribute), false);
      news_item.text3 = XmlUtils::GetNullableString(child.attribute(ns::Text3Attribute));
      news_item.text4 = XmlUtils::GetNullableString(child.attribute(ns::Text4Attribute));
      news_item.action = XmlUtils::GetInt(child.attribute(ns::ActionAttribute), -1);
      entry.items.push_back(std::move(news_item));
    }
    entry.text5 = XmlUtils::GetString(item.attribute(ns::Text5Attribute), "");
    entry.text3 = XmlUtils::GetString(item.attribute(ns::Text3Attribute), "");
    entry.text4 = XmlUtils::GetString(item.attribute(ns::Text4Attribute), "");
    entry.text6 = XmlUtils::GetString(item.attribute(ns::Value1Attribute), "");
    NewsStore::Add(std::move(entry));
    added = true;
  }
  return added;
}

void SettingsReader::ApplyResources(pugi::xml_node root) {
  RemoteResourceStore::Clear();
  for (const char* name : {ns::ResourceSectionA, ns::ResourceSectionB, ns::ResourceSectionC}) {
    pugi::xml_node section = root.child(name);
    if (!section) continue;
    // Groups by id, in the order of their first entry.
    std::vector<std::string> order;
    for (pugi::xml_node child : section.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string id = XmlUtils::GetString(child.attribute(ns::IdAttribute), "");
      if (!StringUtils::Contains(order, id)) order.push_back(std::move(id));
    }
    for (const auto& id : order) {
      pugi::xml_document group;
      pugi::xml_node holder = group.append_child(ns::GroupElementName);
      for (pugi::xml_node child : section.children()) {
        if (child.type() == pugi::node_element &&
            id == XmlUtils::GetString(child.attribute(ns::IdAttribute), "") && Matches(child)) {
          holder.append_copy(child);
        }
      }
      pugi::xml_node chosen = FindVersionEntry(holder, false, false);
      if (!chosen) continue;
      RemoteResource resource;
      resource.key = id;
      resource.url = Address(chosen, ns::UrlAttribute);
      if (resource.url.empty()) continue;
      resource.text = XmlUtils::GetString(chosen.attribute(ns::ResourceTextAttribute), "");
      resource.flag = XmlUtils::ParseBool(chosen.attribute(ns::ResourceFlagAttribute), false);
      resource.hash = XmlUtils::GetString(chosen.attribute(ns::HashAttribute), "");
      resource.flag2 = XmlUtils::ParseBool(chosen.attribute(ns::ResourceFlag2Attribute), false);
      RemoteResourceStore::Add(std::move(resource));
    }
  }
}

void SettingsReader::ApplyProducts(pugi::xml_node section) {
  if (!section.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
    return;
  }
  RemoteProductStore::Products().clear();
  AddProducts(section, host_.preferredLanguage());
  AddProducts(section, host_.deviceLanguage());
}

void SettingsReader::AddProducts(pugi::xml_node section, const std::string& language) {
  auto& products = RemoteProductStore::Products();
  for (pugi::xml_node child : section.children()) {
    if (child.type() != pugi::node_element || !Matches(child)) continue;
    if (!XmlExt::IsEmpty(child.attribute(ns::HiddenAttribute))) continue;
    ShopProduct product = ShopProduct::Load(child);
    if (!product.languages.empty() && !StringUtils::Contains(product.languages, language)) continue;
    auto held = std::find_if(products.begin(), products.end(),
                             [&](const ShopProduct& p) { return p.id == product.id; });
    if (held == products.end()) {
      products.push_back(std::move(product));
    } else if (held->kind == product.kind &&
               (held->nameFilter == product.nameFilter || held->nameFilter.empty())) {
      if (held->languages.empty()) *held = std::move(product);
    } else {
      products.push_back(std::move(product));
    }
  }
}

void SettingsReader::ApplyTables(pugi::xml_node texts, pugi::xml_node numbers) {
  if (texts) {
    TextTableStore::Clear();
    for (pugi::xml_node row : texts.children()) {
      if (row.type() != pugi::node_element) continue;
      TextTableStore::AddRow(XmlUtils::GetInt(row.attribute(ns::NumberAttribute), 0),
                             XmlUtils::GetString(row.attribute(ns::TextAttribute), ""),
                             XmlUtils::GetString(row.attribute(ns::IdAttribute), ""));
    }
  }
  if (numbers) {
    IntTableStore::Clear();
    for (pugi::xml_node row : numbers.children()) {
      if (row.type() != pugi::node_element || !Matches(row)) continue;
      IntTableStore::Add(XmlUtils::GetInt(row.attribute(ns::NumberAttribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value1Attribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value2Attribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value3Attribute), 0),
                         XmlUtils::GetInt(row.attribute(ns::Value4Attribute), 0));
    }
  }
}

std::string SettingsReader::PackagePath() const {
  return FilePaths::GetCacheFile3() + contentName_;
}

std::string SettingsReader::PendingPackagePath() const {
  return PackagePath() + ns::PendingPackageSuffix;
}

void SettingsReader::StartPackage(pugi::xml_node section) {
  pugi::xml_node entry = FindVersionEntry(section, true, true);
  if (!entry) {
    Finish();
    return;
  }
  downloadUrl_ = Address(entry, ns::UrlAttribute);
  downloadVersion_ = XmlUtils::GetString(entry.attribute(ns::DataVersionAttribute), "");
  downloadStamp_ = XmlUtils::GetLong(entry.attribute(ns::EndTimeAttribute), -1);
  downloadHash_ = XmlUtils::GetString(entry.attribute(ns::HashAttribute), "");
  if (downloadUrl_.empty()) {
    Finish();
    return;
  }
  // The index keeps the address in its version slot and the version in its build text.
  for (const auto& package : BundleIndex::Instance().GetEntries()) {
    if (package.version == downloadUrl_ && package.buildText == downloadVersion_) {
      Finish();
      return;
    }
  }
  const std::uint64_t serial = request_;
  host_.download(downloadUrl_, PendingPackagePath(), [serial](bool ok) {
    if (serial == Instance().request_) Instance().DownloadFinished(ok);
  });
}

void SettingsReader::DownloadFinished(bool ok) {
  const std::string path = PackagePath();
  // The download waits beside the package until its hash is checked: a damaged one never
  // replaces the last good package.
  const std::string pending = PendingPackagePath();
  // A package that is not there whole reports false.
  auto fail = [this, &pending] {
    FileUtils::TryDelete(pending);
    succeeded_ = false;
    Finish();
  };
  if (!ok) {
    fail();
    return;
  }
  if (!FileUtils::Exists(pending)) {
    Log::Error(fmt::format("Content package: '{}' missing after its download", pending));
    fail();
    return;
  }
  if (!ContentDigest::Matches(pending, downloadHash_)) {
    Log::Error(
        fmt::format("Content package from '{}' does not match its hash; deleted", downloadUrl_));
    fail();
    return;
  }
  bool moved = false;
  try {
    moved = FileUtils::Move(pending, path);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Content package: '{}' not moved into place: {}", pending, e.what()));
  }
  if (!moved) {
    fail();
    return;
  }
  // The end stamp goes in the size slot; a package that does not open as a bundle is dropped.
  // The index keeps the file's content hash, so the package opens checked now and at every
  // later start.
  BundleIndex::Instance().Add(contentName_, downloadUrl_, downloadVersion_, downloadStamp_, true,
                              path, 0, ContentDigest::HexOfFile(path, 32));
  if (!BundleIndex::Instance().Contains(contentName_)) {
    Log::Error("Content package: not registered");
    fail();
    return;
  }
  host_.contentReady(ns::ContentReadyAlias);
  Finish();
}

}  // namespace riposte
