#include "services/service_startup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "base/file_paths.h"
#include "content/rules/settings_sections.h"
#include "content/rules/text_key.h"
#include "core/util/stage_variables.h"
#include "core/startup/app_root.h"
#include "core/startup/startup_host.h"
#include "data/service_stores.h"
#include "data/settings_reader.h"
#include "foundation/crypto/digest.h"
#include "foundation/log.h"
#include "foundation/secrets_file.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/folder_walk.h"
#include "platform/engine/number_format.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/profile_service.h"
#include "rules/remote_grants.h"
#include "services/event_recorder.h"
#include "services/progress_sync.h"
#include "services/start_reply_handler.h"
#include "ui/windows/news_pictures.h"

namespace riposte {
namespace {

namespace fs = std::filesystem;

struct Pass {
  bool loading = false;
  bool first_start = true;
  // Bumped by every pass: a reply or download of an earlier pass is dropped.
  std::uint64_t serial = 0;
  std::size_t news_index = 0;
  std::vector<NewsEntry> news;
  ServiceStartup::Done done;
  int passes = 0;
  int downloads = 0;
  int finished = 0;
  std::string news_from, news_to;
  // The settings page a run names in place of the configured one (empty: none).
  std::optional<std::string> settings_address;
};

Pass& P() {
  static Pass pass;
  return pass;
}

std::optional<std::int32_t> BodyNumber(const JsonNode& reply, std::string_view key) {
  JsonNode& root = const_cast<JsonNode&>(reply);
  if (!root.IsObject()) return std::nullopt;
  const JsonNode::Ptr status = root.Get(StartReplyHandler::kStatusKey);
  if (!status || !status->IsString() || status->Value() != StartReplyHandler::kOkText) return std::nullopt;
  const JsonNode::Ptr body = root.Get(StartReplyHandler::kBodyKey);
  if (!body || !body->IsObject()) return std::nullopt;
  const JsonNode::Ptr node = body->Get(key);
  if (!node || !(node->IsNumber() || node->IsString())) return std::nullopt;
  std::int64_t value = 0;
  if (!engine::TryParseInt64(node->Value(), engine::NumberStyles::Integer, value)) return std::nullopt;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The cached picture's bytes: a plain file (no link) within the bound, else none.
std::optional<std::vector<std::uint8_t>> ReadCached(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec || size > NewsPictures::kMaxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool MatchesDigest(const std::vector<std::uint8_t>& bytes, const std::optional<std::string>& md5) {
  return md5 && Digest::Md5Matches(bytes, *md5);
}

std::string PictureName(const NewsEntry& entry) { return entry.text1 + std::string(ServiceStartup::kPictureSuffix); }

void MarkReady(const NewsEntry& entry, bool ready) {
  NewsList::SetReady(entry.text1, ready, PictureName(entry));
}

}  // namespace

void ServiceStartup::ReadSettings(Done done) {
  // The pass that runs keeps the settings it began with; the load joins it.
  if (P().loading) {
    OnSettingsRead(true, std::move(done));
    return;
  }
  SettingsReader& reader = SettingsReader::Instance();
  auto read = [done = std::move(done)](bool downloaded) mutable {
    Log::Info(downloaded ? "Service start-up: the service settings were downloaded and are in force"
                         : "Service start-up: no download; the settings in force are the cached or built-in copy");
    OnSettingsRead(true, std::move(done));
  };
  const std::string address = SettingsAddress();
  if (address.empty()) {
    reader.ApplyInForce(std::move(read));
  } else {
    // Offline the request answers at once with no data, and the settings in force apply.
    reader.RequestSettings(address, std::move(read), kSettingsTimeoutMs);
  }
}

void ServiceStartup::SetSettingsAddress(std::optional<std::string> address) { P().settings_address = std::move(address); }

std::string ServiceStartup::SettingsAddress() {
  if (P().settings_address) return *P().settings_address;
  return LinksSection::GetSettingsUrl().value_or(std::string());
}

void ServiceStartup::OnSettingsRead(bool ok, Done done) {
  Log::Info(ok ? "Service start-up: the settings are read" : "Service start-up: the settings could not be read");
  if (!ok) {
    const std::string message(kFatalMessage);
    auto host = StartupHost::Current();
    host->ShowFatalError(message, [message] { AppRoot::Terminate(message); });
    host->ReportProblem(message);
    if (done) done();
    return;
  }
  if (P().loading) {
    // The profile service joins a second load; a pass never runs twice at once.
    Log::Info("Service start-up: a pass is running; nothing more starts");
    if (done) done();
    return;
  }
  Pass& pass = P();
  pass.loading = true;
  ++pass.serial;
  ++pass.passes;
  pass.done = std::move(done);
  CopySettings();
  InitAnalytics();
  // The remote settings, when the reply enables them, are reported as the profile event.
  auto& remote = ProfileService::Instance().RemoteSettings;
  if (!remote.report) {
    remote.report = [](const ProfileService::RemoteSettingsRecord&) {
      Analytics::SendProfileEvent([](bool, const std::string&, const std::any&) {});
    };
  }
  EventRecorder& recorder = EventRecorder::Instance();
  recorder.ReportAndStartSession();
  const std::uint64_t serial = pass.serial;
  SendStartRequest([serial](const StartReply& reply) {
    if (serial != P().serial) {
      Log::Info("Service start-up: a start reply of an earlier pass is ignored");
      return;
    }
    OnStartReply(reply);
  });
}

void ServiceStartup::CopySettings() {
  const BackOfficeSettings& settings = SettingsReader::Instance().backOffice();
  if (settings.hasService) {
    Analytics::SetMainAddress(settings.mainAddress);
    Analytics::SetSecondAddress(settings.secondAddress);
    // The grants service lives under the same address.
    RemoteGrantsSettings grants = RemoteGrants::Instance().GetSettings();
    grants.baseAddress = settings.mainAddress;
    RemoteGrants::Instance().SetSettings(std::move(grants));
  }
  if (settings.hasStatus) Analytics::SetStatusCheckAddress(settings.statusAddress);
  if (settings.hasBackup) {
    Analytics::SetBackupUploadAddress(settings.backupAddress);
    Analytics::SetBackupCheckAddress(settings.backupCheckAddress);
    Analytics::SetBackupCheckDelay(settings.backupDelay);
  }
}

void ServiceStartup::InitAnalytics() {
  if (Analytics::Current().signingInitialised) return;
  std::string salt = SecretsFile::Text(kSaltEntry);
  if (salt.empty()) {
    // Without the entry the forms keep the request secret; the service will refuse them.
    Log::Error("Service start-up: the secrets file has no signing salt; the forms keep the request secret");
    return;
  }
  Analytics::Init(std::move(salt), 0, 0);
}

void ServiceStartup::SendStartRequest(std::function<void(const StartReply&)> onReply) {
  if (P().first_start) {
    P().first_start = false;
    GameData::SyncRecordLists();
  }
  StartReplyHandler::Requester requester = std::move(onReply);
  // A game whose settings name no service (an offline start) sends nothing; the reply is a
  // failed one.
  if (Analytics::Current().mainAddress.empty()) {
    Log::Info("Service start-up: no service address, no start request");
    StartReplyHandler::Handle(false, std::string(kNoAddressText), std::any(requester));
    return;
  }
  Log::Info("Service start-up: the start request goes out");
  Analytics::SendStartRequest(
      Analytics::IdentityText(),
      [requester = std::move(requester)](bool success, const std::string& text, const std::any&) {
        StartReplyHandler::Handle(success, text, std::any(requester));
      },
      {});
}

void ServiceStartup::OnStartReply(const StartReply& reply) {
  if (!P().loading) return;
  if (!reply.valid) {
    Log::Info("Service start-up: no valid start reply; the pass goes on without it");
  } else {
    Log::Info("Service start-up: the start reply is in");
    const auto& profile = GameData::Profile();
    if (profile && !reply.replyTextB.empty()) profile->SetId(reply.replyTextB);
    if (reply.reply) {
      if (const auto remote = StartReplyHandler::ReadRemoteSettings(*reply.reply)) {
        auto& settings = ProfileService::Instance().RemoteSettings;
        if (remote->enabled) settings.enabled = *remote->enabled;
        if (remote->firstTime) settings.firstTime = *remote->firstTime;
        if (remote->secondTime) settings.secondTime = *remote->secondTime;
        if (remote->entries) settings.entries = *remote->entries;
      }
      ReadSegment(*reply.reply);
      ReadGroup(*reply.reply);
    }
  }
  AfterStartReply();
}

void ServiceStartup::ReadSegment(const JsonNode& reply) {
  if (const auto segment = BodyNumber(reply, kSegmentKey)) {
    GameData::Segment().values[1] = *segment;
    Log::Info("Service start-up: segment " + engine::FormatInt(*segment));
  }
}

void ServiceStartup::ReadGroup(const JsonNode& reply) {
  const auto group = BodyNumber(reply, kGroupKey);
  const auto& profile = GameData::Profile();
  if (group && profile) profile->SetGroup(*group, true);
}

void ServiceStartup::AfterStartReply() {
  if (const auto& profile = GameData::Profile()) profile->TouchLastOnline();
  // The segment's shop settings are the service settings' rows: until a settings document was
  // read there are none, and the catalogue keeps its own sales rather than losing them.
  if (SettingsReader::Instance().documentText()) {
    GameData::ApplyStoreSettings();
    GameData::ApplySegmentPrices();
  }
  StartBackupCheck();
}

void ServiceStartup::StartBackupCheck() {
  // As for the start request: a game whose settings name no service checks nothing (an offline
  // start is no failure).
  if (Analytics::Current().mainAddress.empty()) {
    Log::Info("Service start-up: no service address, no backup check");
    ProgressSync::NewCheck();
  } else {
    Log::Info("Service start-up: the backup check");
    ProgressSync::Check(&ServiceStartup::OnBackupCheckDone);
  }
  StartNews();
}

void ServiceStartup::OnBackupCheckDone() { ProgressSync::CheckAfter(Analytics::Current().backupCheckDelay); }

std::string ServiceStartup::NewsFolder() { return FilePaths::GetCachePath() + std::string(NewsPictures::kFolder); }

std::string ServiceStartup::NewsPath(std::string_view name) {
  return NewsFolder() + std::string(name) + std::string(kPictureSuffix);
}

void ServiceStartup::StartNews() {
  if (!P().loading) return;
  std::string error;
  if (!engine::MakeFoldersWalked(NewsFolder(), &error)) {
    Log::Error("Service start-up: no news folder: " + error);
    P().news.clear();
  } else {
    // The settings' news list, read once per process (the news window reads it too).
    if (NewsList::Entries().empty()) SettingsReader::Instance().LoadNews();
    P().news = NewsList::Entries();
    Pass& pass = P();
    if (!pass.news_from.empty()) {
      for (NewsEntry& entry : pass.news) {
        if (entry.text3.starts_with(pass.news_from)) entry.text3 = pass.news_to + entry.text3.substr(pass.news_from.size());
      }
    }
  }
  P().news_index = 0;
  NextNews();
}

void ServiceStartup::NextNews() {
  Pass& pass = P();
  while (pass.loading && pass.news_index < pass.news.size()) {
    const NewsEntry& entry = pass.news[pass.news_index];
    const std::string path = NewsPath(entry.text1);
    if (entry.text3.empty()) {
      // Nothing to fetch: the shipped copy, if any, is what the window shows.
      ++pass.news_index;
      continue;
    }
    if (const auto cached = ReadCached(path)) {
      if (MatchesDigest(*cached, entry.text4)) {
        MarkReady(entry, true);
        ++pass.news_index;
        continue;
      }
    }
    if (Analytics::Current().mainAddress.empty()) {
      // No service: nothing is fetched, and what is not cached and matching is not shown.
      MarkReady(entry, false);
      ++pass.news_index;
      continue;
    }
    // Missing, unreadable or stale: fetched anew (an entry without MD5 at every start-up).
    engine::RemoveFileWalked(path);
    MarkReady(entry, false);
    ++pass.downloads;
    Log::Info("Service start-up: news file " + entry.text1 + " is fetched");
    const std::uint64_t serial = pass.serial;
    Analytics::Submit(entry.text3,
                      [serial](std::vector<std::uint8_t> bytes, std::string error, std::string) {
                        OnNewsDownloaded(serial, bytes, error);
                      },
                      nullptr, kNewsTimeoutMs);
    return;
  }
  if (pass.loading) Finish();
}

void ServiceStartup::OnNewsDownloaded(std::uint64_t serial, const std::vector<std::uint8_t>& bytes,
                                      const std::string& error) {
  Pass& pass = P();
  if (serial != pass.serial || !pass.loading || pass.news_index >= pass.news.size()) return;
  const NewsEntry& entry = pass.news[pass.news_index];
  const std::string path = NewsPath(entry.text1);
  bool ready = false;
  if (!error.empty()) {
    Log::Warning("Service start-up: news file " + entry.text1 + " did not download: " + error);
  } else if (bytes.empty() || bytes.size() > NewsPictures::kMaxBytes) {
    Log::Warning("Service start-up: news file " + entry.text1 + " is empty or too large");
  } else if (entry.text4 && !entry.text4->empty() && !MatchesDigest(bytes, entry.text4)) {
    Log::Warning("Service start-up: news file " + entry.text1 + " does not match its MD5; not kept");
  } else {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string write_error;
    ready = engine::WriteFileAtomic(path, text, &write_error);
    if (!ready) Log::Error("Service start-up: news file " + entry.text1 + " not written: " + write_error);
  }
  if (!ready) engine::RemoveFileWalked(path);
  MarkReady(entry, ready);
  ++pass.news_index;
  NextNews();
}

void ServiceStartup::Finish() {
  Pass& pass = P();
  Log::Info("Service start-up: the news files are done");
  ProfileService::Instance().RemoteSettings.Report();
  ApplySegmentValues();
  pass.loading = false;
  ResetStaleScriptKey();
  if (GameData::FireTrigger(kFinishedTrigger)) GameData::RunPendingScripts();
  Log::Info("Service start-up: finished (trigger 45)");
  ++pass.finished;
  if (Done done = std::exchange(pass.done, nullptr)) done();
  // The check may have ended already (its trigger fired then) or still wait for its upload's
  // answer or the player: the backup scripts hear its end once, from whichever comes first.
  ProgressSync::FinishCheck();
  // The load that a restart asked for is over: the next restart may ask again.
  GameData::SetReloadPending(false);
}

void ServiceStartup::ResetStaleScriptKey() {
  const StageVariablesPtr context = GameData::GetScriptContext();
  if (!context) return;
  const TextKey key(context->entryKey.first, context->entryKey.second, std::string());
  if (key.IsEmpty() || GameData::FindEntryForKey(key)) return;
  // A key kept from before the settings changed names no entry now: the scripts see none.
  Log::Info("Service start-up: the scripts' key " + context->entryKey.first + "|" + context->entryKey.second +
            " names no entry; cleared");
  context->entryKey = {};
}


void ServiceStartup::ApplySegmentValues() {
  const std::int32_t segment = GameData::Segment().Number();
  const auto& profile = GameData::Profile();
  if (!profile) return;
  for (const IntTableRow& row : IntTableStore::Rows()) {
    if (row.id != segment) continue;
    for (int i = 0; i < 3; ++i) profile->SetNamedInt(kSegmentValueNames[i], row.values[i]);
    return;
  }
}

void ServiceStartup::SetNewsHost(std::string from, std::string to) {
  P().news_from = std::move(from);
  P().news_to = std::move(to);
}

bool ServiceStartup::IsLoading() { return P().loading; }
int ServiceStartup::PassesBegun() { return P().passes; }
int ServiceStartup::NewsDownloads() { return P().downloads; }
int ServiceStartup::PassesFinished() { return P().finished; }

void ServiceStartup::ResetForTests() { P() = Pass{}; }

}  // namespace riposte
