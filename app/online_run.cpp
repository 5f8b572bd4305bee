#include "app/online_run.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

#include "app/served_content.h"
#include "app/shipped_content.h"
#include "base/switch_flags.h"
#include "core/services/game_content.h"
#include "data/bundle_downloads.h"
#include "data/content_service.h"
#include "device/file_utils.h"
#include "foundation/event_hub.h"
#include "foundation/secrets_file.h"
#include "net/network.h"
#include "online/online_notifier.h"
#include "online/online_session.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "data/service_stores.h"
#include "data/settings_reader.h"
#include "services/progress_sync.h"
#include "services/service_startup.h"
#include "services/support_manager.h"
#include "server/backup_pages.h"
#include "server/game_server.h"
#include "server/server_script.h"
#include "ui/windows/nickname_window.h"
#include "ui/windows/window_manager.h"
#include "platform/engine/atomic_file.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/number_format.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/web/web_transport.h"

namespace riposte::app {
namespace {

OnlineRun*& Current() {
  static OnlineRun* run = nullptr;
  return run;
}

void OnlineRunPrint(std::FILE* out, const std::string& line) {
  std::fputs(("online: " + line + "\n").c_str(), out);
  std::fflush(out);
}

std::int64_t DeviceMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The script file's text; a file larger than the reader takes is refused before it is read.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "--server-script: cannot read " + path;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > game_server::ScriptReader::kMaxScriptBytes) {
    error = "--server-script: " + path + " is larger than " +
            std::to_string(game_server::ScriptReader::kMaxScriptBytes) + " bytes";
    return false;
  }
  in.seekg(0);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

OnlineRun::OnlineRun(const RunnerOptions& options, std::FILE* out)
    : out_(out),
      nickname_(options.nickname),
      server_(options.server),
      paced_(options.paced),
      skipTutorial_(options.skip_tutorial),
      serviceSettingsFile_(options.service_settings) {
  Current() = this;
  startupsReported_ = ServiceStartup::PassesFinished();
  backupReported_ = ProgressSync::IsCheckFinished();
  if (options.online) {
    game_server::ServerOptions serverOptions;
    serverOptions.sign_content = true;
    // Unpaced frames are each 1/60 s of game time, however long they take: the server's times
    // (the matcher's wait, the participants' rounds, the cool-downs) count in the same time, so
    // that a run is the same in frames on any machine.
    if (!options.paced) {
      serverOptions.manual_clock_ms = DeviceMillis();
      clockFrame_ = engine::Time::frameCount();
      clockFrames_ = *clockFrame_;
    }
    gameServer_ = std::make_unique<game_server::GameServer>(serverOptions);
    try {
      gameServer_->Start(game_server::ServerPorts{0, 0});
    } catch (const std::exception& e) {
      error_ = std::string("the game server could not start: ") + e.what();
      return;
    }
    if (!ServeContent()) return;
    // The bosses a client finds in the served content, before the script names their players.
    if (auto failed = gameServer_->AddContentBosses(ShippedContentFolder())) {
      error_ = "the game server's raid bosses: " + *failed;
      return;
    }
    // The daily quests the game shows are the ones the server hands out.
    if (auto failed = gameServer_->AddContentQuests(ShippedContentFolder())) {
      error_ = "the game server's daily quests: " + *failed;
      return;
    }
    if (!options.server_script.empty()) {
      std::string text;
      if (!ReadScript(options.server_script, text, error_)) return;
      // Read now, so that a fault names its line before the run; run once the client is ready,
      // so that its times count from a session that is there.
      const game_server::ScriptResult read = game_server::ScriptReader::ReadText(text);
      if (read.error) {
        error_ = "--server-script: " + options.server_script + ":" + read.error->Text();
        return;
      }
      script_ = std::move(text);
      // The script's start replies and held backup are in force before the game's start
      // request and backup check, which come before the session.
      for (const game_server::ScriptCommand& command : read.commands) {
        using Kind = game_server::ScriptCommand::Kind;
        if (command.kind == Kind::Start || command.kind == Kind::Backup) gameServer_->Run(command);
      }
    }
    gameServer_->RunThread();
    OnlineRunPrint(out_, "game server at " + server_ + ", list at " + listAddress_);
  }
  phase_ = engine::FramePhases::Add(engine::FramePoint::EndOfFrame, 800, "online run", [this] {
    TypeNickname();
    WaitForServer();
    ReportStartup();
  });
}

game_server::GameServer* OnlineRun::InProcessServer() {
  OnlineRun* run = Current();
  return run ? run->gameServer_.get() : nullptr;
}

void OnlineRun::LengthenNextFrame(long long frames) {
  OnlineRun* run = Current();
  if (run && run->gameServer_ && run->clockFrame_ && frames > 1) {
    run->longFrames_[engine::Time::frameCount() + 1] = frames;
  }
}

void OnlineRun::FollowGameClock() {
  if (!clockFrame_ || !gameServer_) return;
  const long long frame = engine::Time::frameCount();
  if (frame <= *clockFrame_) return;
  long long frames = clockFrames_ + (frame - *clockFrame_);
  while (!longFrames_.empty() && longFrames_.begin()->first <= frame) {
    frames += longFrames_.begin()->second - 1;
    longFrames_.erase(longFrames_.begin());
  }
  // Whole milliseconds of the frames since the last move, without drift.
  const std::int64_t ms = frames * 1000 / 60 - clockFrames_ * 1000 / 60;
  clockFrame_ = frame;
  clockFrames_ = frames;
  if (ms > 0) gameServer_->AdvanceClock(ms);
}

bool OnlineRun::ServeContent() {
  const std::vector<std::string> addresses = gameServer_->addresses();
  if (addresses.size() < 2 || !gameServer_->content_signer()) {
    error_ = "the game server has no front to serve its content from";
    return false;
  }
  server_ = addresses[0];
  listAddress_ = addresses[1];
  std::vector<std::uint8_t> archive;
  if (!BuildServedArchive(ShippedContentFolder(), listAddress_, *gameServer_->content_signer(), archive, error_)) {
    return false;
  }
  servedArchive_ = archive;
  gameServer_->ServeFile(kServedArchivePath, std::move(archive), "application/zip");
  // The archive is verified with the server's key from the first load on.
  previousArchiveKeys_ = ContentArchiveSettings::Current();
  ContentArchiveSettings keys = ContentArchiveSettings::Current();
  keys.publicKeyBase64 = gameServer_->content_signer()->PublicKeyBase64();
  ContentArchiveSettings::Apply(std::move(keys));
  // The list address ends in '/'.
  archiveAddress_ = listAddress_ + std::string(kServedArchivePath).substr(1);
  // The probe asks the front's pages, so the run's content download finds the game online.
  previousProbes_ = Network::ProbeAddresses();
  std::vector<std::string> probes;
  for (const std::string_view path : game_server::GameServer::kProbePaths) {
    probes.push_back(listAddress_ + std::string(path).substr(1));
  }
  Network::SetProbeAddresses(std::move(probes));
  // The back office is the front's form page, which checks the forms with the game's salt.
  gameServer_->SetServiceSalt(SecretsFile::Text(ServiceStartup::kSaltEntry));
  // Problem reports go to the front's report page.
  SupportManager::FixReportAddress(listAddress_ + std::string(game_server::ServicePages::kReportPath).substr(1));
  // The news pictures are the front's too.
  ServiceStartup::SetNewsHost(kShippedServiceRoot, listAddress_);
  return ServeServiceSettings() && ServeNews() && ServeBundles();
}

bool OnlineRun::ServeServiceSettings() {
  // The front serves the settings the game asks at its profile load: the operator's file, else
  // the shipped copy, with the front as their back office (the start request, the backup check
  // and its upload) and the addresses under the shipped service root on the front.
  const std::string file =
      serviceSettingsFile_.empty() ? engine::Resources::root() + "/data/service_settings.xml" : serviceSettingsFile_;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > SettingsReader::kMaxLocalBytes) {
    error_ = "the service settings " + file + (ec ? " cannot be read" : " are larger than the game reads");
    return false;
  }
  const auto text = FileUtils::ReadAllTextIfExists(file);
  BackOfficeSettings office;
  office.mainAddress = listAddress_ + std::string(game_server::ServicePages::kServicePath).substr(1);
  office.backupCheckAddress = listAddress_ + std::string(game_server::BackupPages::kCheckPath).substr(1);
  office.backupAddress = listAddress_ + std::string(game_server::BackupPages::kUploadPath).substr(1);
  office.backupDelay = 1200.0f;
  const auto named = text ? SettingsReader::NamingBackOffice(*text, office) : std::nullopt;
  pugi::xml_document document;
  if (!named || !document.load_string(named->c_str())) {
    error_ = "the service settings " + file + " are no service settings document";
    return false;
  }
  const std::string root = kShippedServiceRoot;
  struct OnTheFront : pugi::xml_tree_walker {
    std::string root, front;
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string value = attribute.value();
        if (value.starts_with(root)) attribute.set_value((front + value.substr(root.size())).c_str());
      }
      return true;
    }
  } walker;
  walker.root = root;
  walker.front = listAddress_;
  document.traverse(walker);
  // The content package: where the settings place it on the front, the archive is served there;
  // settings that place it elsewhere get the front's archive.
  pugi::xml_node analytics = document.child("serviceSettings").child("analytics");
  if (!analytics) analytics = document.child("serviceSettings").append_child("analytics");
  pugi::xml_node content = analytics.child("content");
  if (!content) content = analytics.append_child("content");
  pugi::xml_attribute url = content.attribute("url");
  if (!url) url = content.append_attribute("url");
  std::string package = url.value();
  if (!package.starts_with(listAddress_)) {
    package = archiveAddress_;
    url.set_value(package.c_str());
  }
  const std::string packagePath = "/" + package.substr(listAddress_.size(), package.find('?') - listAddress_.size());
  if (packagePath != kServedArchivePath) gameServer_->ServeFile(packagePath, servedArchive_, "application/zip");
  std::ostringstream out;
  document.save(out);
  const std::string served = out.str();
  gameServer_->ServeFile(std::string(game_server::ServicePages::kSettingsPath),
                         std::vector<std::uint8_t>(served.begin(), served.end()), "application/xml");
  ServiceStartup::SetSettingsAddress(listAddress_ + std::string(game_server::ServicePages::kSettingsPath).substr(1));
  return true;
}

bool OnlineRun::ServeNews() {
  const std::string folder = engine::Resources::root() + "/downloads/news";
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
    if (!file.is_regular_file()) continue;
    const std::string name = file.path().filename().string();
    const auto bytes = FileUtils::ReadAllBytesIfExists(file.path().string());
    if (!bytes) {
      error_ = "the news picture " + file.path().string() + " cannot be read";
      return false;
    }
    gameServer_->ServeNews(name, *bytes);
  }
  if (ec) {
    error_ = "the news pictures in " + folder + ": " + ec.message();
    return false;
  }
  return true;
}

void OnlineRun::ReportStartup() {
  // Counted since the last reset of the game's state, which a run may do after it began.
  const int passes = ServiceStartup::PassesFinished();
  if (passes != startupsReported_) {
    startupsReported_ = passes;
    if (passes > 0) {
      OnlineRunPrint(out_, "service start-up finished (trigger 45), segment " +
                               engine::FormatInt(GameData::Segment().Number()));
      for (const NewsEntry& entry : NewsList::Entries()) {
        if (!entry.text3.empty())
          OnlineRunPrint(out_,
                         "news " + entry.text1 + ": " + (entry.enabled ? "ready" : "not ready"));
      }
      // The money products the settings' store rows configured, as the shop offers them.
      for (const auto& product : GameData::GetProductGroup(GameData::kStoreGroup)) {
        if (!product || product->StoreName.empty()) continue;
        std::string line = "store " + product->Id + ": " + product->StoreTitle + ", " +
                           engine::FormatInt(product->GemAmount) + " gems";
        if (product->StoreSale) {
          line += ", sale " + product->StoreSale->Label + " " + engine::FormatInt(product->StoreSale->Amount) + " for " +
                  product->StoreSale->PriceText;
        }
        OnlineRunPrint(out_, line);
      }
      if (const std::string& refused = SettingsReader::Instance().downloadRefusal(); !refused.empty()) {
        OnlineRunPrint(out_, "service settings: " + refused);
      }
      if (const auto& read = SettingsReader::Instance().lastRead(); !read.path.empty()) {
        OnlineRunPrint(
            out_,
            "service settings: " +
                std::string(SettingsReader::Instance().lastDownloadTime() ? "downloaded, " : "") +
                "in force from " + read.path);
      }
    }
  }
  const bool finished = ProgressSync::IsCheckFinished();
  if (finished && !backupReported_) OnlineRunPrint(out_, "backup check finished");
  backupReported_ = finished;
}

bool OnlineRun::ServeBundles() {
  const std::string folder = engine::Resources::root() + "/downloads/";
  const std::string listing = FileUtils::ReadAllTextIfExists(folder + "listing.xml").value_or("");
  std::string error;
  const auto bundles = BundleDownloads::ParseListing(listing, error);
  if (!error.empty()) {
    error_ = "the bundle listing " + folder + "listing.xml: " + error;
    return false;
  }
  gameServer_->ServeFile("/bundles/listing.xml", std::vector<std::uint8_t>(listing.begin(), listing.end()),
                         "application/xml");
  for (const auto& bundle : bundles) {
    const auto bytes = FileUtils::ReadAllBytesIfExists(folder + bundle.name);
    if (!bytes) {
      error_ = "the listed bundle " + folder + bundle.name + " is missing";
      return false;
    }
    gameServer_->ServeFile("/bundles/" + bundle.name, *bytes, "application/octet-stream");
  }
  bundleListing_ = listAddress_ + "bundles/listing.xml";
  return true;
}

void OnlineRun::FetchBundles() {
  if (bundlesFetched_ || bundleListing_.empty()) return;
  bundlesFetched_ = true;
  BundleDownloads::Fetch(bundleListing_, [out = out_, alive = alive_](std::vector<std::string> lines) {
    if (!*alive) return;
    for (const std::string& line : lines) OnlineRunPrint(out, line);
  });
}

OnlineRun::~OnlineRun() {
  *alive_ = false;
  if (phase_ != 0) engine::FramePhases::Remove(phase_);
  OnlineNotifier* notifier = OnlineNotifier::Existing();
  if (notifier && wentOnline_) notifier->WentOnline().Remove(wentOnline_);
  if (notifier && offline_) notifier->WentOffline().Remove(offline_);
  if (const auto content = content_.lock()) {
    if (contentFailed_) content->remove_LoadFailed(contentFailed_);
    if (contentLoaded_) content->remove_Loaded(contentLoaded_);
    content->SetArchiveAddress({});
    content->SetLocalFolder({});
  }
  if (previousLocalContent_) SwitchFlags::SetLocalContent(*previousLocalContent_);
  if (previousArchiveKeys_) ContentArchiveSettings::Apply(*previousArchiveKeys_);
  if (previousProbes_) Network::SetProbeAddresses(*previousProbes_);
  ServiceStartup::SetNewsHost({}, {});
  if (gameServer_) ServiceStartup::SetSettingsAddress(std::nullopt);
  if (auto client = OnlineClient::Existing()) {
    client->Stop();
    for (const auto& [key, listener] : listeners_) client->SessionEvents().RemoveListener(key, listener);
    client->AttemptEnded().RemoveAll(this);
  }
  if (gameServer_) {
    // What reached the back office's pages: the start request, journal chunks, reports.
    for (const std::string& line : gameServer_->service_log())
      OnlineRunPrint(out_, "server: " + line);
    gameServer_->Stop();
  }
  if (Current() == this) Current() = nullptr;
}

void OnlineRun::TryGoOnline() {
  OnlineRun* run = Current();
  if (!run || !run->error_.empty() || run->server_.empty()) return;
  // A run past the tutorial (--skip-tutorial) has it skipped, which the online gate counts as
  // finished.
  if (run->skipTutorial_) {
    if (const auto& profile = GameData::Profile()) profile->GetOptions().SetSkipped(true);
  }
  run->SetUpClient();
  // As the game does: the silent start-up attempt when the profile qualifies, else the online
  // button's.
  OnlineNotifier& notifier = OnlineNotifier::Instance();
  notifier.TryGoOnline();
  if (!notifier.IsStarting() && !notifier.IsOnline()) notifier.ToggleOnline();
  if (notifier.IsStarting()) {
    OnlineRunPrint(run->out_,
                   std::string("going online") + (notifier.IsSilent() ? " silently" : ""));
  }
}

void OnlineRun::SetUpClient() {
  if (clientSetUp_) return;
  clientSetUp_ = true;
  const std::shared_ptr<OnlineClient> client = OnlineClient::Instance();
  // An unpaced run draws the same reconnection waits every time, so that a dropped connection
  // comes back on the same frame.
  if (!paced_) client->SeedBackoff(kBackoffSeed);
  ServerListProvider& list = client->ServerList();
  const std::shared_ptr<ContentService> content = GameContent::Service();
  content_ = content;
  if (content) {
    contentFailed_ = engine::Delegate<void()>(
        this, [this] { OnlineRunPrint(out_, "the online content could not be loaded"); });
    content->add_LoadFailed(contentFailed_);
    // The bundles the package's settings would list come after it.
    contentLoaded_ = engine::Delegate<void()>(this, [this] {
      if (archiveAddress_.empty()) return;
      OnlineRunPrint(out_,
                     "content package loaded from " + SettingsReader::Instance().ContentUrl());
      FetchBundles();
    });
    content->add_Loaded(contentLoaded_);
  }
  if (!listAddress_.empty()) {
    // The in-process server serves the content at the address its service settings name.
    OnlineRunPrint(out_, std::string("probe: ") + (Network::CheckOnline() ? "online" : "offline"));
  } else {
    // The one endpoint named on the command line, with the local content; the list answer is
    // made here.
    previousLocalContent_ = SwitchFlags::LocalContent();
    SwitchFlags::SetLocalContent(true);
    if (content) content->SetLocalFolder(ShippedContentFolder());
    list.SetAddressSource([] { return std::optional<std::string>("local"); });
    list.SetPoster([answer = "{\"" + server_ + "\": 1}"](const std::string&, const std::string&,
                                                          ServerListProvider::Done done) { done(true, answer); });
  }
  using Record = SessionEventRecord;
  const auto listen = [&](SessionEvent event, std::function<void(Record&)> handler) {
    SessionEventMap::Listener listener(this, std::move(handler));
    client->SessionEvents().AddListener(static_cast<std::int32_t>(event), listener);
    listeners_.emplace_back(static_cast<std::int32_t>(event), listener);
  };
  listen(SessionEvent::Connected,
         [this](Record&) { OnlineRunPrint(out_, "connected to " + server_); });
  listen(SessionEvent::LoggedIn, [this](Record&) { OnlineRunPrint(out_, "logged in"); });
  // What follows an ended connection or attempt: the next attempt's number and its wait.
  const auto retry = [this](const std::string& what) {
    const auto c = OnlineClient::Existing();
    if (!c) return;
    const auto& waits = c->BackoffHistory();
    if (!c->IsWaitingToRetry() || waits.empty()) {
      OnlineRunPrint(out_, what + "; no attempt follows");
      return;
    }
    OnlineRunPrint(out_, what + "; attempt " + std::to_string(c->RetryCount()) + " after " +
                             std::to_string(waits.back()) + " ms");
  };
  listen(SessionEvent::ConnectionLost, [retry](Record&) { retry("connection lost"); });
  // The watchdog's end has no numbered event.
  client->AttemptEnded().Add(engine::Delegate<void(AttemptEnd)>(this, [retry](AttemptEnd end) {
    if (end == AttemptEnd::TimedOut) retry("connection attempt timed out");
  }));
  wentOnline_ = engine::Delegate<void()>::Of(this, &OnlineRun::OnReady);
  offline_ = engine::Delegate<void()>::Of(this, &OnlineRun::OnWentOffline);
  OnlineNotifier::Instance().WentOnline().Add(wentOnline_);
  OnlineNotifier::Instance().WentOffline().Add(offline_);
}

void OnlineRun::OnReady() {
  if (!script_.empty() && gameServer_) {
    OnlineRunPrint(out_, "server script started");
    const std::string user = GameData::Exists() ? GameData::Instance().GetUserId().value_or("") : std::string();
    if (auto failed = gameServer_->ExecuteScript(NameSelf(script_, user)))
      OnlineRunPrint(out_, "server script: " + failed->Text());
    script_.clear();
  }
  const auto client = OnlineClient::Existing();
  OnlineRunPrint(out_, "display name " + PlayerState::GetDisplayName());
  OnlineRunPrint(out_, "dan " + std::to_string(PlayerState::GetDan()));
  OnlineRunPrint(out_, "gems " + std::to_string(PlayerState::GetGems()));
  if (client)
    OnlineRunPrint(out_,
                   "clock offset " + std::to_string(client->ServerNow() - DeviceMillis()) + " ms");
  OnlineRunPrint(out_, "ready");
  FetchBundles();
}

std::string OnlineRun::NameSelf(const std::string& script, const std::string& user) {
  // Whole words only: a name that merely contains the word is someone else's.
  const std::string self = kSelfUser;
  std::string out;
  std::size_t at = 0;
  while (at < script.size()) {
    const std::size_t found = script.find(self, at);
    if (found == std::string::npos) break;
    const std::size_t end = found + self.size();
    const bool starts = found == 0 || std::isspace(static_cast<unsigned char>(script[found - 1]));
    const bool ends = end == script.size() || std::isspace(static_cast<unsigned char>(script[end]));
    out.append(script, at, found - at);
    out += starts && ends && !user.empty() ? user : self;
    at = end;
  }
  out.append(script, at, std::string::npos);
  return out;
}

void OnlineRun::OnWentOffline() {
  OnlineRunPrint(out_, "went offline");
}

void OnlineRun::WaitForServer() {
  // A headless run's frames take no time: each gives the connection a short, bounded wait, so
  // that the road and the server's script keep pace with the frames asked for. Web transfers
  // (content, news, lists) are waited for until they end, bounded, so that each lands on the
  // same frame however busy the machine is; an answer the in-process server holds back for a
  // page's delay fault comes on the frame its clock lets it go.
  if (gameServer_) {
    engine::WebTransport::Instance().WaitUntilSettled(std::chrono::milliseconds(kWebWaitMs),
                                                      [server = gameServer_.get()] { return server->held_http_answers(); });
  } else {
    engine::WebTransport::Instance().WaitUntilSettled(std::chrono::milliseconds(kWebWaitMs));
  }
  const auto client = OnlineClient::Existing();
  if (!client || !client->HasClient()) {
    FollowGameClock();
    return;
  }
  if (!gameServer_ || !clockFrame_) {
    client->WaitForEvents(std::chrono::milliseconds(kFrameWaitMs));
    return;
  }
  // With the in-process server the frame waits, bounded, until the connection is quiet: what
  // the frame sent is answered at the server's time of the frame before, whenever the server
  // thread reads it; then the clock moves and what the move pushed arrives. The client hands
  // on only what came by then, the next frame, so that an answer lands on the same frame
  // however fast or busy the machine is. What the server does on the wall clock (a script's
  // "at", a delayed answer) keeps the short wait after it.
  client->HoldEventsToMarks(true);
  WaitUntilQuiet(*client);
  FollowGameClock();
  WaitUntilQuiet(*client);
  client->WaitForEvents(std::chrono::milliseconds(kFrameWaitMs));
  client->MarkEventsDeliverable();
}

void OnlineRun::WaitUntilQuiet(OnlineClient& client) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWebWaitMs);
  while (true) {
    const auto traffic = client.Traffic();
    if (!traffic) break;
    // A link that ended before its socket opened has nothing more to say.
    if (traffic->localPort == 0 && traffic->ended) break;
    if (traffic->localPort != 0 && traffic->outgoing == 0 &&
        gameServer_->IsQuiet(traffic->localPort, traffic->written, traffic->read, traffic->ended)) {
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(kQuietPollMicros));
  }
}

void OnlineRun::TypeNickname() {
  if (nickname_.empty()) return;
  WindowManager* windows = WindowManager::Existing();
  if (!windows) return;
  for (const WindowRef& window : windows->OpenWindows()) {
    auto* nickname = dynamic_cast<NicknameWindow*>(window.get());
    // Window 17 only, each opening once: a refused name is not typed again.
    if (!nickname || nickname == typedInto_ || !nickname->input) continue;
    if (WindowManager::Host().TypeName(window) != WindowManager::WindowTypeFor(17)) continue;
    typedInto_ = nickname;
    nickname->input->set_text(nickname_);
    OnlineRunPrint(out_, "nickname " + nickname_);
    nickname->CloseWithResult(1);
    return;
  }
}

}  // namespace riposte::app
