#pragma once
// The service settings: fetched from a web address with a cache-defeating number, kept in the
// cache folder with their signature, falling back to the built-in copy, and distributed to
// the stores and services they configure: the server protocol version, an update check, the
// analytics configuration, news, remote resources, store products, two small tables, and a
// content package that is downloaded, checked against its hash, registered, and then makes
// the game restart. Every entry can be restricted to platforms.
//
// Every address the document gives must be an http or https address; others are dropped with
// a warning. Every request ends with Finish (true only when the document was downloaded),
// except the one that registers a new content package: the game restarts instead.
// One object per process; main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/segment_rows.h"
#include "data/service_settings_parser.h"
#include "data/service_stores.h"

namespace riposte {

class SettingsReader {
 public:
  using Completion = std::function<void(bool succeeded)>;
  using Response = std::function<void(std::vector<uint8_t> bytes, std::string error)>;

  // What the reader needs of the layers above it. Each member has a default.
  struct Host {
    // The analytics context's request: offline it answers at once with no data. Default: the
    // data hosts' `settingsSubmit` (the game's), else a GET through the engine's web request
    // (certificates checked for https).
    std::function<void(const std::string& url, int timeout_ms, Response done)> submit;
    // A file download; the completion gets whether it succeeded. Default: the engine's web
    // request into the file.
    std::function<void(const std::string& url, const std::string& path,
                       std::function<void(bool)> done)>
        download;
    // The support manager reads its settings from the root (possibly missing). Default: none.
    std::function<void(pugi::xml_node root)> supportSettings;
    // A new content package is registered (RestartAfterUpdate): the overlay shows the alias
    // and the game restarts after 3 s. Default: an info line.
    std::function<void(const std::string& alias)> contentReady;
    // The device's first preferred language and its locale's language code.
    std::function<std::string()> preferredLanguage;
    std::function<std::string()> deviceLanguage;
    // Local now in whole seconds since 1970 (the game clock while it runs).
    std::function<int64_t()> localNowSeconds;
  };

  static SettingsReader& Instance();
  static void ResetForTests();
  void SetHost(Host host);

  // Starts a request; an empty address finishes at once with false. A request still running
  // is replaced: its completion gets false at once, and its late answer is dropped.
  void RequestSettings(const std::string& address, Completion done, int timeout, int unused = 0);
  void OnResponse(std::vector<uint8_t> bytes, const std::string& error);
  // The settings in force (see ReadLocalCopy: a run's own file, else the cached download, else
  // the built-in copy; a refused one is not applied) applied whole.
  void LoadAndApply();
  // The request's form without a download (no address, or a run that asks none): the settings
  // in force applied, then `done` with false, exactly once. A running request is replaced.
  void ApplyInForce(Completion done);
  // Only the news of the document LoadAndApply would read (the cached download, else the
  // built-in copy) into the news list; nothing else of it is applied. False without a document.
  bool LoadNews();

  // The settings in force at a profile load, without a download: the cached download, else the
  // built-in copy. Their back office's addresses are taken (a section the document lacks keeps
  // its values) and their news when the news list is empty; nothing else is applied. No file
  // that reads: Absent, logged, nothing taken. A cached copy over the size bound, unsigned, not
  // a settings document or with a back-office value the game cannot use is refused (logged with
  // its path) and the built-in copy read; a built-in copy (or a run's own file) with a
  // back-office value that is no allowed address or no number is refused whole (Refused), the
  // message naming the file, the attribute and the value.
  static constexpr std::size_t kMaxLocalBytes = 1 << 20;
  struct LocalRead {
    enum class Outcome { Read, Absent, Refused };
    Outcome outcome = Outcome::Absent;
    std::string path;     // the file read or refused
    std::string message;  // why nothing was taken
  };
  LocalRead ReadLocalCopy();
  // What the last ReadLocalCopy or LoadAndApply read or refused.
  const LocalRead& lastRead() const { return lastRead_; }
  // Why the last request's download was not kept (over the bound, or a value the game cannot
  // use: the message names the address, the attribute and the value); empty when it was.
  const std::string& downloadRefusal() const { return downloadRefusal_; }
  // A back-office value of a settings root that the reader would drop or read as its default
  // (an address that is no https or loopback http one, a delay that is no number): the message
  // naming `path`, the attribute and the value; empty when every value holds.
  static std::string BackOfficeFault(pugi::xml_node root, const std::string& path);
  // A run against a local server names its own settings file: read by ReadLocalCopy in place
  // of the cached download and the built-in copy (bounded and checked the same, unsigned).
  // Empty: none.
  void SetLocalCopy(std::string path) { localCopy_ = std::move(path); }
  // A settings document's text whose back office (the analytics section's service entry and
  // the backup section) names `addresses` alone; none when the text is no settings document.
  static std::optional<std::string> NamingBackOffice(std::string_view text, const BackOfficeSettings& addresses);
  void Apply();
  void Finish();
  static void DeleteCachedSettings();
  static std::string CachedSettingsPath();
  void LogDocumentText() const;
  // The restart after a new content package is registered (the host's contentReady).
  void RestartAfterUpdate();
  void ResetDownloadTime() { lastDownloadTime_.reset(); }

  std::vector<ShopProduct> ProductsFor(std::string_view name) const;
  bool PlatformMatches(int code) const;
  // An http or https address with a host.
  static bool IsWebAddress(std::string_view text);

  bool featureEnabled() const { return featureEnabled_; }
  bool updateAvailable() const { return state_.updateAvailable; }
  const std::optional<AnalyticsEndpoint>& analyticsEndpoint() const {
    return state_.analyticsEndpoint;
  }
  const std::string& ContentUrl() const { return state_.contentUrl; }
  int serverVersion() const { return state_.serverVersion; }
  const std::string& selectedName() const { return state_.selectedName; }
  const AnalyticsSettings& analytics() const { return state_.analytics; }
  const BackOfficeSettings& backOffice() const { return state_.backOffice; }
  const std::optional<std::string>& documentText() const { return documentText_; }
  std::optional<int64_t> lastDownloadTime() const { return lastDownloadTime_; }
  const std::string& downloadUrl() const { return downloadUrl_; }

 private:
  SettingsReader();
  ServiceSettingsContext Context() const;
  void StartPackage(const std::optional<ContentPackageEntry>& entry);
  void DownloadFinished(bool ok);
  std::string PackagePath() const;
  // Where a package download waits for its hash check.
  std::string PendingPackagePath() const;

  Host host_;
  Completion onFinished_;
  // The latest request's number: answers of a replaced request are dropped.
  std::uint64_t request_ = 0;
  int requestTimeout_ = 0;
  pugi::xml_document* document_ = nullptr;
  std::optional<std::string> documentText_;
  bool succeeded_ = false;
  std::string downloadUrl_, downloadVersion_, downloadHash_;
  int64_t downloadStamp_ = -1;
  std::string contentName_;
  bool featureEnabled_ = true;
  ServiceSettingsState state_;
  std::optional<int64_t> lastDownloadTime_;  // local ticks of the engine's device clock
  std::string localCopy_;
  std::string downloadFrom_, downloadRefusal_;
  LocalRead lastRead_;
  XmlDocumentPtr LoadInForce(LocalRead& result);

 public:
  // store rows by segment: the rows and store types of the last applied settings, and when
  // they were received (local seconds since 1970; none before the first).
  SegmentRowTable& StoreRows() { return store_rows_; }
  const SegmentRowTable& StoreRows() const { return store_rows_; }
  std::vector<SegmentRow> GetSegmentRows(int32_t segment) const { return store_rows_.GetSegmentRows(segment); }
  const StoreTypeRecord* FindStoreType(std::string_view key) const { return store_rows_.FindStoreType(key); }
  const StoreTypeRecord* FindStoreType(const SegmentRow& row) const { return store_rows_.FindStoreType(row); }
  std::optional<int64_t> receptionTime() const { return reception_time_; }

 private:
  SegmentRowTable store_rows_;
  std::optional<int64_t> reception_time_;
};

}  // namespace riposte
