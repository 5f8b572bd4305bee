#pragma once
// The service start-up once the service settings are read: the profile service's requester
// runs it (app/ installs it), one pass per load of the profile service. The analytics context
// takes the settings' addresses and its signing salt, the event recorder reports the last
// session and starts a new one, and the start request goes out. Its reply gives the user id,
// the segment and the group; then the last-online mark and the segment's shop settings (once
// service settings were read), the progress backup check (on its own), and the news pictures
// one at a time; the pass ends with the segment's profile values, trigger 45 and the
// requester's answer, exactly once. A reply or download that arrives after its pass ended is
// ignored. The game's requester asks the service settings of the settings address first and
// applies them (a download refused, or none, leaves the settings in force: the cached download,
// else the built-in copy); settings that name no service, or a refused copy (the message naming
// file, attribute and value), leave the pass without a service address (offline), logged. The
// pass ends with the scripts' stale entry key cleared and the restart's reload flag down.
// Main thread.
//
// A news picture is kept in the cache's news folder under the entry's name; a cached one is
// reused while it matches the entry's MD5. A download is taken only within NewsPictures'
// bound and, when the entry gives an MD5, only when it matches; otherwise it is deleted and the
// entry stays not ready (the news window skips it). Without a service address (an offline
// start) the pass sends nothing: no start request, no backup check, no news download.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_service.h"
#include "services/analytics.h"

namespace riposte {

class ServiceStartup {
 public:
  using Done = std::function<void()>;

  // The secrets-file entry of the forms' signing salt (never logged, never built in).
  static constexpr std::string_view kSaltEntry = "analytics_salt";
  static constexpr std::string_view kFatalMessage = "The game's service settings could not be read";
  static constexpr std::string_view kNoAddressText = "no service address";
  // The start reply's body members this pass reads.
  static constexpr std::string_view kSegmentKey = "segment";
  static constexpr std::string_view kGroupKey = "group";
  // The segment's three profile values (the settings' number table, by segment).
  static constexpr const char* kSegmentValueNames[3] = {"segmentValue1", "segmentValue2", "segmentValue3"};
  static constexpr int kFinishedTrigger = 45;
  static constexpr std::string_view kPictureSuffix = ".png";
  static constexpr int kNewsTimeoutMs = 30000;
  static constexpr int kSettingsTimeoutMs = 15000;

  // The profile service's requester: the service settings are asked of the settings address
  // and applied whole (products, tables, store rows, segments, the package address, the news);
  // without an address, offline or without an answer, the settings in force (the cached download,
  // else the built-in copy) are applied. Then the pass runs (OnSettingsRead). A load during a pass
  // reads nothing.
  static void ReadSettings(Done done);
  // The settings page asked at a load: the run's (SetSettingsAddress; empty asks none), else the
  // configured one (the links section's settings address).
  static void SetSettingsAddress(std::optional<std::string> address);
  static std::string SettingsAddress();
  // ok: the settings were read. `done` runs once: at the end of the pass, or at once when the
  // settings failed (the fatal dialog is up).
  static void OnSettingsRead(bool ok, Done done);
  // The settings reader's back-office addresses into the analytics context.
  static void CopySettings();
  // The signing salt from the secrets file; the first call holds (Analytics::Init).
  static void InitAnalytics();
  // The start request with the platform identity text; the reply reaches `onReply`.
  static void SendStartRequest(std::function<void(const StartReply&)> onReply);

  // The parts of the pass, in order.
  static void OnStartReply(const StartReply& reply);
  static void ReadSegment(const JsonNode& reply);
  static void ReadGroup(const JsonNode& reply);
  static void AfterStartReply();
  static void StartBackupCheck();
  static void OnBackupCheckDone();
  static void StartNews();
  static void NextNews();
  static void OnNewsDownloaded(std::uint64_t pass, const std::vector<std::uint8_t>& bytes, const std::string& error);
  static void Finish();
  static void ApplySegmentValues();
  // The scripts' entry key, when it names no entry any more, is cleared.
  static void ResetStaleScriptKey();

  // A run against a local server: news addresses beginning with `from` are fetched from `to`
  // instead (the entries keep their own). Empty `from` turns it off.
  static void SetNewsHost(std::string from, std::string to);

  static bool IsLoading();
  // The cache's news folder, with its trailing separator.
  static std::string NewsFolder();
  // The cached picture's path of a news entry's name.
  static std::string NewsPath(std::string_view name);
  // The passes begun and the news downloads started, since the last reset (tests, the runner's log).
  static int PassesBegun();
  static int NewsDownloads();
  static int PassesFinished();
  static void ResetForTests();
};

// Other code knows the news part under this name.
using NewsFeed = ServiceStartup;

}  // namespace riposte
