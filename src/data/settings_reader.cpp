/*
 * Fetches the service settings document, keeps the last usable copy on disk and applies the copy
 * in force to the in-memory stores. A request runs from RequestSettings through OnResponse, which
 * saves a good download, to LoadAndApply, which reads the settings back from disk whether or not
 * the download worked. Apply then fills the stores and may start a content package download, and
 * DownloadFinished checks, moves and registers that package. Finish ends the run by handing the
 * caller the result once. A counter, request_, is raised by each new run, so that a late answer to
 * an older one is recognised and dropped.
 */
#include "data/settings_reader.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "base/file_paths.h"
#include "data/bundle_index.h"
#include "data/config_loader.h"
#include "data/content_digest.h"
#include "data/data_hosts.h"
#include "data/internal/service_settings_names.h"
#include "data/internal/web_fetch.h"
#include "data/xml_utils.h"
#include "device/build_config.h"
#include "foundation/crypto/salted_digest.h"
#include "generic/bundles/bundle_registry.h"
#include "device/file_utils.h"
#include "device/locale.h"
#include "foundation/date_time.h"
#include "foundation/log.h"
#include "foundation/text/parse_utils.h"
#include "net/network.h"
#include "foundation/random/random_utils.h"
#include "foundation/text/app_version.h"
#include "platform/engine/application.h"
#include "platform/engine/device_clock.h"
#include "platform/engine/number_format.h"
#include "storage/file_util.h"
#include "storage/local_storage.h"

namespace riposte {
namespace {

namespace ns = names::service;

constexpr char kSettingsReaderEnglish[] = "en";

std::string DeviceLanguageCode() {
  return Locale::LanguageCode().value_or(kSettingsReaderEnglish);
}

// The data hosts are looked up inside the functions, at the moment of the call, so a host set
// after this reader was made is still used. The supportSettings hook gets no default here.
SettingsReader::Host DefaultHost() {
  SettingsReader::Host host;
  host.submit = [](const std::string& url, int timeout_ms, SettingsReader::Response done) {
    if (const auto& submit = DataHosts::Current().settingsSubmit) {
      submit(url, timeout_ms, std::move(done));
      // The callback has been moved into the other submit function, so the web fetch below must
      // not run as well.
      return;
    }
    // Offline the analytics context answers at once with no data.
    WebFetch::Get(url, timeout_ms, [done](std::vector<uint8_t> bytes, std::string error) {
      // With no data and no error text OnResponse still takes its failure branch, so the request
      // reports false and the local copy is applied.
      if (error == WebFetch::kOfflineError) error.clear();
      done(std::move(bytes), std::move(error));
    });
  };
  host.download = WebFetch::Download;
  host.contentReady = [](const std::string& alias) {
    Log::Info(fmt::format("Service settings: content package ready ({})", alias));
    if (const auto& restart = DataHosts::Current().contentRestart) restart(alias);
  };
  host.preferredLanguage = [] { return BuildConfig::Device().PreferredLanguage; };
  host.deviceLanguage = DeviceLanguageCode;
  host.localNowSeconds = [] {
    // Taking off the ticks of 1970 and dividing by the ticks per second gives whole seconds on the
    // local clock; the part of a second is dropped.
    return (engine::DeviceClock::LocalNowTicks() - DateTime::kUnixEpochTicks) /
           TimeSpan::kTicksPerSecond;
  };
  return host;
}

// The slot is separate from Instance so that ResetForTests can empty it without first making a
// reader.
std::unique_ptr<SettingsReader>& InstanceSlot() {
  static std::unique_ptr<SettingsReader> instance;
  return instance;
}

}  // namespace

SettingsReader::SettingsReader()
    : host_(DefaultHost()), contentName_(ns::ContentName) {
  state_.selectedName = ns::DefaultSelectedName;
}

SettingsReader& SettingsReader::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new SettingsReader());
  return *slot;
}

void SettingsReader::ResetForTests() {
  InstanceSlot().reset();
}

// A caller may set only the functions it needs; the empty ones take their defaults, which lets the
// code below call them without a test. supportSettings is the exception: it may stay empty, and
// Apply tests it.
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

std::string SettingsReader::CachedSettingsPath() {
  return XmlUtils::CombinePath(FilePaths::GetCachePath(), ns::SettingsFileName);
}

void SettingsReader::RequestSettings(const std::string& address, Completion done, int timeout,
                                     int /*unused*/) {
  // A request still running is replaced: its caller hears false now, and what it still brings
  // (its answer, its package download) is dropped.
  const std::uint64_t serial = ++request_;
  // The slot is emptied before the call, so an earlier caller that asks again from inside its
  // callback does not find itself there and get called a second time.
  if (Completion earlier = std::exchange(onFinished_, nullptr)) {
    Log::Warning("Service settings: a new request replaces the running one");
    earlier(false);
    // For example, this request takes number 5 and the earlier caller's callback starts number 6.
    // Then 5 is no longer current, and going on would overwrite the callback and timeout of
    // request 6.
    if (serial != request_) {
      // The earlier caller asked again meanwhile: that request is the newer one.
      if (done) done(false);
      return;
    }
  }
  succeeded_ = false;
  onFinished_ = std::move(done);
  requestTimeout_ = timeout;
  // Without an address nothing is read or applied; the caller just hears false. ApplyInForce is
  // the way to apply the local settings without a request.
  if (address.empty()) {
    Finish();
    return;
  }
  if (!IsWebAddress(address)) {
    // Treated like a failed download, so the local copy is still applied before the caller hears
    // false.
    OnResponse({}, "the service address is not an http or https address");
    return;
  }
  downloadFrom_ = address;
  downloadRefusal_.clear();
  // The random number is handed to the address format along with the address, so that repeated
  // requests to one service seldom share the same URL.
  const int number = RandomUtils::Next(1000000);
  host_.submit(fmt::format(ns::SettingsAddressFormat, address, number), requestTimeout_,
               [serial](std::vector<uint8_t> bytes, std::string error) {
                 // The answer may come long after the call, so the reader is looked up again
                 // through Instance instead of being captured, and an answer to a replaced request
                 // is ignored.
                 if (serial != Instance().request_) return;
                 Instance().OnResponse(std::move(bytes), error);
               });
}

// Sorts the answer into four cases: a usable document, one refused for its size or content, one
// that does not parse as settings, and no data or an error. Only the first is written to disk, but
// each of them goes on to LoadAndApply.
void SettingsReader::OnResponse(std::vector<uint8_t> bytes, const std::string& error) {
  // Only a settings document replaces the last good copy: a 200 answer with another page (a
  // captive portal's) is no download.
  XmlDocumentPtr download;
  std::string refusal;
  if (!bytes.empty() && error.empty()) {
    // The size is tested before the parse, so an oversized answer is never built into a document.
    if (bytes.size() > kMaxLocalBytes) {
      refusal = fmt::format("Service settings: the download from {} holds {} bytes, more than {}", downloadFrom_,
                            bytes.size(), kMaxLocalBytes);
    } else {
      download = ServiceSettingsParser::Parse(bytes);
      // A document the game could not use is not kept: the last good copy stays in force.
      if (download) refusal = BackOfficeFault(download->child(ns::SettingsRootElement), "the download from " + downloadFrom_);
      // Dropping the document makes the test below see a failure, while the refusal text keeps the
      // reason apart from a plain parse failure.
      if (!refusal.empty()) download.reset();
    }
  }
  const bool settings = download != nullptr;
  if (settings) {
    // Marks when a usable document arrived, so it is set even if saving it fails below.
    lastDownloadTime_ = engine::DeviceClock::LocalNowTicks();
    succeeded_ = true;
    const std::string path = CachedSettingsPath();
    if (FilePaths::CacheRoot().empty()) {
      // Before the paths are set the cache folder would be the working folder.
      succeeded_ = false;
      Log::Error("Service settings: no cache folder to keep the download in");
    } else {
      try {
        // Kept as the document the reader took, saved with its signature as one pair, so that a
        // crash between the two cannot leave the new copy beside the old signature.
        XmlUtils::SaveWithSignature(*download, path, false);
      } catch (const std::exception& e) {
        // What is applied below is the copy on disk, not this download: no success to report.
        succeeded_ = false;
        Log::Error(fmt::format("Service settings: cannot cache the download: {}", e.what()));
      }
    }
  } else if (!refusal.empty()) {
    succeeded_ = false;
    downloadRefusal_ = refusal + "; refused, the last copy stays";
    Log::Error(downloadRefusal_);
  } else if (!bytes.empty() && error.empty()) {
    succeeded_ = false;
    Log::Error(
        fmt::format("Service settings: the download is not a <{}> document; the last copy stays",
                    ns::SettingsRootElement));
  } else {
    succeeded_ = false;
    Log::Error(fmt::format("Service settings not downloaded: {}", error));
  }
  // The download is not applied directly. Reading it back from disk puts it through the same
  // checks as a cached copy at start-up, and falls back to the older or built-in copy when there
  // is no new one.
  LoadAndApply();
}

// The document belongs to this function and document_ only borrows it while Apply runs, so it is
// cleared before the document is freed. Apply may end by calling the caller's completion, which
// can start another run on the same fields, so Apply must not use document_ after Finish.
void SettingsReader::LoadAndApply() {
  LocalRead read;
  XmlDocumentPtr document = LoadInForce(read);
  lastRead_ = read;
  document_ = document.get();
  Apply();
  document_ = nullptr;
}

// The completion hears false even when the settings were applied, because success stands for a
// download and none was made. Raising the counter drops the late answers of an earlier request.
void SettingsReader::ApplyInForce(Completion done) {
  // As a request without an address would end, but with the settings in force applied first.
  ++request_;
  if (Completion earlier = std::exchange(onFinished_, nullptr)) earlier(false);
  succeeded_ = false;
  onFinished_ = std::move(done);
  LoadAndApply();
}

bool SettingsReader::LoadNews() {
  LocalRead read;
  XmlDocumentPtr document = LoadInForce(read);
  pugi::xml_node root = document ? document->child(ns::SettingsRootElement) : pugi::xml_node();
  if (!root) {
    Log::Error("Service settings: no document to read the news from");
    return false;
  }
  // The other sections are read into a copy of the state and dropped.
  ServiceSettingsState scratch = state_;
  // Read writes into the state it is given, hence the copy: only the news reaches a store, and
  // state_ and lastRead_ stay as they were.
  NewsList::AddAll(std::move(ServiceSettingsParser::Read(root, Context(), scratch).news));
  return true;
}

// Returns a message for the first fault and an empty text when there is none. Entries are checked
// whatever platform they are for, so a bad address meant for another platform also refuses the
// document. A missing section has no children and passes.
std::string SettingsReader::BackOfficeFault(pugi::xml_node root, const std::string& path) {
  const pugi::xml_node sections[] = {root.child(ns::AnalyticsSection).child(ns::AnalyticsServiceElement),
                                     root.child(ns::StatusSection), root.child(ns::BackupSection)};
  for (const pugi::xml_node section : sections) {
    for (const pugi::xml_node entry : section.children()) {
      if (entry.type() != pugi::node_element) continue;
      for (const char* name : {ns::AddressAttribute, ns::SecondAddressAttribute}) {
        const std::string_view value = entry.attribute(name).value();
        // An empty or missing address is no fault; only one that is given must be allowed.
        if (!value.empty() && !Network::IsAllowedAddress(value)) {
          return fmt::format("Service settings: {}: <{}> {}=\"{}\" is no https or loopback http address", path,
                             section.name(), name, value);
        }
      }
      if (const pugi::xml_attribute delay = entry.attribute(ns::DelayAttribute)) {
        float seconds = 0.0f;
        // The delay may be left out, but one that is given must be a finite number: "2.5" passes,
        // while "soon" or a value that reads as infinity is refused.
        if (!ParseUtils::TryParseFloat(std::string_view(delay.value()), seconds) || !std::isfinite(seconds)) {
          return fmt::format("Service settings: {}: <{}> {}=\"{}\" is no number of seconds", path, section.name(),
                             ns::DelayAttribute, delay.value());
        }
      }
    }
  }
  return {};
}

namespace {

// A settings file of the device, bounded and checked as LoadAndApply checks the cached copy
// (its signature only when `signed_copy`); null (logged with its path) when it is not there or
// is refused.
XmlDocumentPtr LoadLocalFile(const std::string& path, bool signed_copy) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Looks at the path itself without following a link, so a symbolic link is not a regular file
  // and is refused below.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return nullptr;
  // The size is asked for only when the path is a regular file. The error code then covers both
  // calls, so a failed size query is refused by the next test.
  const auto size = fs::is_regular_file(status) ? fs::file_size(path, ec) : 0;
  if (ec || !fs::is_regular_file(status)) {
    Log::Error(fmt::format("Service settings: {} is no file that can be read", path));
    return nullptr;
  }
  // Tested before the contents are read, so an oversized file is not loaded into memory.
  if (size > SettingsReader::kMaxLocalBytes) {
    Log::Error(fmt::format("Service settings: {} holds {} bytes, more than {}; refused", path, size,
                           SettingsReader::kMaxLocalBytes));
    return nullptr;
  }
  XmlDocumentPtr document;
  // The plain read is the other choice, not a second try: it serves unsigned copies and runs with
  // the integrity checks off. A cached copy that fails its verification leaves the document null
  // and is refused below.
  if (signed_copy && ConfigLoader::IntegrityChecksEnabled()) {
    document = XmlUtils::LoadAndVerify(FilePaths::GetCachePath(), ns::SettingsFileName, XmlSourceKind::File, true);
  } else if (const auto bytes = FileUtils::ReadAllBytesIfExists(path)) {
    document = ServiceSettingsParser::Parse(*bytes);
  }
  if (!document || !document->child(ns::SettingsRootElement)) {
    Log::Error(fmt::format("Service settings: {} is damaged{} or has no <{}> root; refused", path,
                           signed_copy ? ", unsigned" : "", ns::SettingsRootElement));
    return nullptr;
  }
  return document;
}

}  // namespace

// Picks one source. When localCopy_ is set it is the only one tried; otherwise the cached copy
// comes first and the built-in copy second. A fault in the cached copy leads on to the built-in
// one, while a fault in either of the others ends the read as Refused. The result says which file
// was used and why a read failed.
XmlDocumentPtr SettingsReader::LoadInForce(LocalRead& result) {
  const std::string cached = CachedSettingsPath();
  const std::string builtIn = XmlUtils::CombinePath(FilePaths::GetDataPath(), ns::SettingsFileName);
  // A document the game cannot use is refused whole, the message naming the file, the
  // attribute and the value.
  const auto fault = [](const XmlDocumentPtr& document, const std::string& path) {
    const pugi::xml_node root = document->child(ns::SettingsRootElement);
    if (!root) return fmt::format("Service settings: {} has no <{}> root", path, ns::SettingsRootElement);
    return BackOfficeFault(root, path);
  };
  // Fills in the result and returns a null document, so that a caller can refuse and leave in one
  // statement.
  const auto refuse = [&result](std::string message, const std::string& path) {
    result.outcome = LocalRead::Outcome::Refused;
    result.path = path;
    result.message = std::move(message) + "; refused, no service address is taken";
    Log::Error(result.message);
    return XmlDocumentPtr();
  };
  XmlDocumentPtr document;
  if (!localCopy_.empty()) {
    result.path = localCopy_;
    document = LoadLocalFile(localCopy_, false);
    if (document) {
      if (std::string message = fault(document, localCopy_); !message.empty()) return refuse(std::move(message), localCopy_);
    }
  } else {
    // Without a cache root the cached path would point into the working folder, so the copy there
    // is not even looked for.
    if (!FilePaths::CacheRoot().empty()) document = LoadLocalFile(cached, true);
    if (document) {
      if (std::string message = fault(document, cached); !message.empty()) {
        // The download that cannot be used gives way to the built-in copy.
        Log::Error(message + "; refused, the built-in copy is read");
        document.reset();
      }
    }
    result.path = document ? cached : builtIn;
    // The built-in copy itself: a refused cache copy must not stand in for it.
    if (!document) {
      // A built-in copy that cannot be found leaves the text empty, and the read ends as Absent.
      // One that is found but too big, damaged or faulty ends as Refused.
      const TextSource source = FileUtil::LocateBuiltIn(builtIn);
      const auto text = source.origin == TextSource::Origin::None ? std::nullopt : FileUtil::ReadSource(source);
      if (text && text->size() > kMaxLocalBytes) {
        return refuse(fmt::format("Service settings: the built-in copy {} holds {} bytes, more than {}", builtIn,
                                  text->size(), kMaxLocalBytes),
                      builtIn);
      }
      if (text) {
        // The parser gets a view of the text's own bytes rather than a copy; the text stays alive
        // until the parse is over.
        document = ServiceSettingsParser::Parse(
            std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
        if (!document) return refuse(fmt::format("Service settings: the built-in copy {} is damaged", builtIn), builtIn);
        if (std::string message = fault(document, builtIn); !message.empty()) return refuse(std::move(message), builtIn);
      }
    }
  }
  // Also reached when LoadLocalFile turned down localCopy_; its reason is then already in the log.
  if (!document) {
    result.outcome = LocalRead::Outcome::Absent;
    result.message = fmt::format("Service settings: no settings file reads ({}); no service address is taken, "
                                 "the start-up runs offline",
                                 localCopy_.empty() ? "cached copy " + cached + ", built-in copy " + builtIn : localCopy_);
    Log::Warning(result.message);
    return nullptr;
  }
  result.outcome = LocalRead::Outcome::Read;
  result.message.clear();
  Log::Info(fmt::format("Service settings: read from {}", result.path));
  return document;
}

// Reads the settings in force without a request and without starting a package download. It takes
// over only the back office addresses and, if none are held yet, the news; the download, product
// and table stores are not touched.
SettingsReader::LocalRead SettingsReader::ReadLocalCopy() {
  LocalRead result;
  XmlDocumentPtr document = LoadInForce(result);
  lastRead_ = result;
  if (!document) return result;
  // The other sections are read into a copy of the state and dropped.
  ServiceSettingsState scratch = state_;
  ServiceSettingsContent content =
      ServiceSettingsParser::Read(document->child(ns::SettingsRootElement), Context(), scratch);
  state_.backOffice = scratch.backOffice;
  // News from an earlier read is left alone, so this read cannot replace newer entries with those
  // of an older local copy.
  if (NewsList::Entries().empty()) NewsList::AddAll(std::move(content.news));
  return result;
}

// Returns the settings text with its analytics service and backup sections naming the given
// addresses, or nothing when the text does not parse or lacks the root. The rest of the document
// stays, the status section included.
std::optional<std::string> SettingsReader::NamingBackOffice(std::string_view text,
                                                           const BackOfficeSettings& addresses) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
  pugi::xml_node root = document.child(ns::SettingsRootElement);
  if (!root) return std::nullopt;
  // Finds or makes the section, empties it and leaves a single entry, so no earlier entry can
  // still match ahead of the new one.
  const auto section = [](pugi::xml_node parent, const char* name) {
    pugi::xml_node node = parent.child(name);
    if (!node) node = parent.append_child(name);
    while (node.first_child()) node.remove_child(node.first_child());
    // BackOfficeFault checks child elements without looking at their names, so an entry made here
    // is checked like the others.
    pugi::xml_node entry = node.append_child("entry");
    // PlatformMatches accepts code 0 on each platform, so the one entry serves them all.
    entry.append_attribute(ns::PlatformAttribute) = "0";
    return entry;
  };
  // The service element sits one level deeper than the backup section, so its parent is made first
  // if needed. Only the service element is emptied; its neighbours under the parent are kept.
  pugi::xml_node analytics = root.child(ns::AnalyticsSection);
  if (!analytics) analytics = root.append_child(ns::AnalyticsSection);
  pugi::xml_node service = section(analytics, ns::AnalyticsServiceElement);
  service.append_attribute(ns::AddressAttribute) = addresses.mainAddress.c_str();
  service.append_attribute(ns::SecondAddressAttribute) = addresses.secondAddress.c_str();
  pugi::xml_node backup = section(root, ns::BackupSection);
  backup.append_attribute(ns::AddressAttribute) = addresses.backupAddress.c_str();
  backup.append_attribute(ns::SecondAddressAttribute) = addresses.backupCheckAddress.c_str();
  // pugixml copies the value, so the temporary text may end with this statement.
  backup.append_attribute(ns::DelayAttribute) = engine::FormatFloat(addresses.backupDelay).c_str();
  std::ostringstream out;
  document.save(out);
  return out.str();
}

// Each path ends in Finish, either directly or through StartPackage. The stores follow different
// rules: news is merged with what is held, downloads are replaced even by an empty list, and
// products, texts and numbers are replaced only when the read brought that section.
void SettingsReader::Apply() {
  if (!document_) {
    Log::Error("Service settings: no document, neither downloaded nor built in");
    Finish();
    return;
  }
  std::ostringstream text;
  document_->save(text, ns::IndentText, pugi::format_indent | pugi::format_no_declaration);
  // Stored before the root is looked at, so LogDocumentText can also show a document that has no
  // usable root.
  documentText_ = text.str();

  pugi::xml_node root = document_->child(ns::SettingsRootElement);
  // Called before the root test, so the hook can receive an empty node and has to cope with it.
  if (host_.supportSettings) host_.supportSettings(root);
  if (!root) {
    Log::Error(fmt::format("Service settings: root <{}> missing", ns::SettingsRootElement));
    Finish();
    return;
  }
  // Here the real state_ is passed and updated, unlike in LoadNews and ReadLocalCopy, which pass a
  // copy.
  ServiceSettingsContent content = ServiceSettingsParser::Read(root, Context(), state_);
  NewsList::AddAll(std::move(content.news));
  // DownloadList::Add never replaces, so without this each further read would leave the old
  // entries in front and Find would return those.
  DownloadList::Clear();
  for (DownloadEntry& resource : content.resources) DownloadList::Add(std::move(resource));
  // If the last read gave 12 products and this document has no product section, the 12 stay in
  // force.
  if (content.products) ShopProductList::Products() = std::move(*content.products);
  if (content.texts) {
    TextTableStore::Clear();
    for (TextTableRow& row : *content.texts) {
      TextTableStore::AddRow(row.id, std::move(row.text), std::move(row.name));
    }
  }
  if (content.numbers) {
    IntTableStore::Clear();
    for (const IntTableRow& row : *content.numbers) {
      IntTableStore::Add(row.id, row.values[0], row.values[1], row.values[2], row.values[3]);
    }
  }
  store_rows_ = std::move(content.storeRows);
  if (host_.localNowSeconds) reception_time_ = host_.localNowSeconds();
  // With downloads listed, the caller is answered only once the package is settled; otherwise the
  // run is over here.
  if (content.hasDownloads) {
    StartPackage(content.package);
  } else {
    Finish();
  }
}

ServiceSettingsContext SettingsReader::Context() const {
  ServiceSettingsContext context;
  context.dataVersion = ConfigLoader::DataVersion();
  // The function holds a pointer to this reader, so the context must not outlive it. The callers
  // here use it only for the length of one Read call.
  context.platformMatches = [this](int code) { return PlatformMatches(code); };
  context.preferredLanguage = host_.preferredLanguage;
  context.deviceLanguage = host_.deviceLanguage;
  context.localNowSeconds = host_.localNowSeconds;
  return context;
}

// The callback and the result are taken out and the fields reset before the call, because the
// callback may start a new request that fills the same fields. Resetting them afterwards would
// wipe out that request. A second Finish finds no callback and does nothing.
void SettingsReader::Finish() {
  Completion done = std::move(onFinished_);
  onFinished_ = nullptr;
  const bool ok = succeeded_;
  succeeded_ = false;
  if (done) done(ok);
}

// The file and its signature are saved as a pair and so are deleted as one. The next read that
// looks for the cached copy then falls back to the built-in one.
void SettingsReader::DeleteCachedSettings() {
  Log::Info("Service settings: cached copy deleted");
  const std::string path = CachedSettingsPath();
  FileUtils::Delete(path);
  LocalStorage::DeleteSignature(path);
}

// The text is kept from the last Apply that had a document, so it can be logged long after the
// document itself is freed.
void SettingsReader::LogDocumentText() const {
  if (!documentText_) {
    Log::Error("Service settings: no document text");
    return;
  }
  Log::Info("Service settings document:");
  Log::Long(*documentText_);
}

// Returns copies, so the caller's list stays valid when a later read replaces the store. A product
// without a group is given for each name; one with a group needs an exact match of the whole text.
std::vector<ShopProduct> SettingsReader::ProductsFor(std::string_view name) const {
  std::vector<ShopProduct> products;
  for (const auto& product : ShopProductList::Products()) {
    if (product.group.empty() || product.group == name) products.push_back(product);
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
    // A code not listed above matches no platform, so an entry with an unknown code is left out
    // rather than applied everywhere.
    default:
      return false;
  }
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because std::toupper is undefined for a negative char. With it "ab12"
    // equals "AB12", so the digest may be listed in either case.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// The two parts are joined as they are, with no separator added between them.
std::string SettingsReader::PackagePath() const {
  return FilePaths::GetCacheFile3() + contentName_;
}

// Differs from the package path only by its suffix, so both files lie in the same folder.
std::string SettingsReader::PendingPackagePath() const {
  return PackagePath() + ns::PendingPackageSuffix;
}

// With no entry or no address the run ends with the result it already has, so a good settings
// download still reports true.
void SettingsReader::StartPackage(const std::optional<ContentPackageEntry>& entry) {
  if (!entry) {
    Finish();
    return;
  }
  // Copied into members because the entry belongs to Apply's local content, which is gone by the
  // time DownloadFinished needs these values.
  downloadUrl_ = entry->url;
  downloadVersion_ = entry->version;
  downloadStamp_ = entry->stamp;
  downloadHash_ = entry->hash;
  if (downloadUrl_.empty()) {
    Finish();
    return;
  }
  // The index keeps the address in its version slot and the version in its build text.
  for (const auto& package : BundleIndex::Instance().GetEntries()) {
    // Both must match for the download to be skipped: the same address with a new version is
    // fetched again.
    if (package.version == downloadUrl_ && package.buildText == downloadVersion_) {
      Finish();
      return;
    }
  }
  // Takes the number of the current run without raising it, so the package belongs to the request
  // that listed it and is dropped if a newer one starts.
  const std::uint64_t serial = request_;
  host_.download(downloadUrl_, PendingPackagePath(), [serial](bool ok) {
    if (serial == Instance().request_) Instance().DownloadFinished(ok);
  });
}

// The order is fixed: the file must exist, match its hash, be moved into place and then be
// registered, and only after that is the new content announced. A failure at any step turns the
// result to false, even though the settings themselves were applied.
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
  // A download reported as good is still looked for on disk before its digest is taken.
  if (!FileUtils::Exists(pending)) {
    Log::Error(fmt::format("Content package: '{}' missing after its download", pending));
    fail();
    return;
  }
  // The listed hash is the salted digest; a plain one no longer matches.
  const std::string salted =
      downloadHash_.empty() ? std::string() : SaltedDigest::OfFile(pending, BundleRegistry::GetSalt());
  // A package listed without a hash gives an empty digest and is refused, so no package is taken
  // unchecked.
  if (salted.empty() || !EqualsIgnoringCase(salted, downloadHash_)) {
    Log::Error(
        fmt::format("Content package from '{}' does not match its hash; deleted", downloadUrl_));
    fail();
    return;
  }
  // Set outside the try block so that a thrown error and a plain false lead to the same failure
  // below.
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
  // The index keeps the file's salted digest, so the package opens checked now and at every
  // later start.
  BundleIndex::Instance().Add(contentName_, downloadUrl_, downloadVersion_, downloadStamp_, true,
                              path, 0, salted);
  // The index is asked whether the entry is there, as that tells whether Add accepted the package.
  // Once it is registered, StartPackage finds the same address and version and does not fetch it
  // again.
  if (!BundleIndex::Instance().Contains(contentName_)) {
    Log::Error("Content package: not registered");
    fail();
    return;
  }
  // The content is announced first and the caller's completion runs after it, with the success
  // value the request already had.
  RestartAfterUpdate();
  Finish();
}

void SettingsReader::RestartAfterUpdate() {
  // Called without a test because SetHost and the constructor both leave this function set.
  host_.contentReady(ns::ContentReadyAlias);
}

}  // namespace riposte
