#pragma once
// The service settings document's reading, apart from the cache and the stores: whether
// downloaded bytes are a settings document at all, and what a document's root gives the
// reader (its values, news, remote resources, products, tables, store rows and the content
// package entry). Nothing here writes a file or a store; the only side effect is the log
// (addresses that are not web addresses, missing entries).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/segment_rows.h"
#include "data/service_stores.h"
#include "data/xml_utils.h"
#include "foundation/text/app_version.h"

namespace riposte {

struct AnalyticsEndpoint {
  std::string url;  // ends with '/'
  int port = 0;
  int limit = 0;
};

// What the analytics context and its event queues receive from the analytics section.
struct AnalyticsSettings {
  std::string value2, value3, value4, value5, value6, value8;
  float interval = 1200.0f;
  int eventLimit = 100;  // both event queues
};

// The back office's addresses for the analytics context, by section: a section the document
// has sets both of its values (a missing attribute is empty, the delay 1200); one it lacks
// leaves them. Only https or loopback http addresses are kept.
struct BackOfficeSettings {
  bool hasService = false;
  std::string mainAddress, secondAddress;
  bool hasStatus = false;
  std::string statusAddress;
  bool hasBackup = false;
  std::string backupAddress, backupCheckAddress;
  float backupDelay = 1200.0f;
};

// What the settings keep from one document to the next: a document changes only what it names.
struct ServiceSettingsState {
  int serverVersion = 32;
  std::string selectedName;
  bool updateAvailable = true;
  AnalyticsSettings analytics;
  BackOfficeSettings backOffice;
  std::optional<AnalyticsEndpoint> analyticsEndpoint;
  std::string contentUrl;
};

// The content package entry for this data version and platform.
struct ContentPackageEntry {
  std::string url;  // empty: none usable
  std::string version;
  std::string hash;
  int64_t stamp = -1;
};

// What one document brings besides the state.
struct ServiceSettingsContent {
  std::vector<NewsEntry> news;             // added to the news in this order
  std::vector<DownloadEntry> resources;    // replace the download list
  std::optional<std::vector<ShopProduct>> products;  // replace the products when set
  std::optional<std::vector<TextTableRow>> texts;    // replace the text table when set
  std::optional<std::vector<IntTableRow>> numbers;   // replace the number table when set
  SegmentRowTable storeRows;
  bool hasDownloads = false;
  std::optional<ContentPackageEntry> package;  // only with downloads
};

// How entries are chosen: the data version, the platform test and the device's languages and
// clock (asked as the reading goes, as often as it needs them).
struct ServiceSettingsContext {
  AppVersion dataVersion;
  std::function<bool(int code)> platformMatches;
  std::function<std::string()> preferredLanguage;
  std::function<std::string()> deviceLanguage;
  std::function<int64_t()> localNowSeconds;
};

class ServiceSettingsParser {
 public:
  // The document when the bytes parse and hold the settings root; else null (a parse error is
  // logged).
  static XmlDocumentPtr Parse(std::span<const std::uint8_t> bytes);
  // Reads a settings root: updates `state` with what the document names and answers the rest.
  static ServiceSettingsContent Read(pugi::xml_node root, const ServiceSettingsContext& context,
                                     ServiceSettingsState& state);
};

}  // namespace riposte
