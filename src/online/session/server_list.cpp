/*
 * Fetches the list of game servers with an HTTP post and builds connection settings from it.
 * Request numbers the attempt and sends it through the injected poster, the session host or its
 * own HttpDownload, tried in that order. Each route answers through the same done callback, which
 * leads to OnResponse; there the text is parsed and the loaded or failed event is raised. The
 * previous endpoints stay until an answer arrives or the address turns out to be missing.
 */
#include "online/session/server_list.h"

#include <limits>
#include <random>
#include <utility>

#include "core/services/game_content.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "net/http_download.h"
#include "online/session/server_session.h"
#include "online/session/session_names.h"
#include "platform/engine/debug.h"

namespace riposte {
namespace {

namespace sn = names::session;

constexpr int kJournalInvalidList = 5;
constexpr int kJournalListFailed = 6;

std::optional<std::string> ContentAddress() {
  auto content = GameContent::Service();
  if (!content) return std::nullopt;
  return content->NextServerAddress();
}

std::string RequestBody() {
  std::random_device device;
  std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
  return "{\"id\":" + std::to_string(pick(device)) + "}";
}

}  // namespace

ServerListProvider::ServerListProvider() : addresses_(ContentAddress) {}

ServerListProvider::~ServerListProvider() {
  *alive_ = false;
  if (download_) {
    // Callbacks go first, so the release cannot call into a provider that is being destroyed.
    download_->ClearCallbacks();
    download_->Release(false);
  }
}

void ServerListProvider::Request() {
  if (download_) {
    // The earlier request is replaced; its answer must not land.
    download_->ClearCallbacks();
    download_->Release(false);
    download_.reset();
  }
  // The number tells answers apart: if request 3 replaces request 2, a late answer carrying 2 is
  // dropped in done. For the poster and the host this is the only guard, as nothing here cancels
  // them.
  const std::uint64_t number = ++next_;
  running_ = number;
  std::optional<std::string> address = addresses_ ? addresses_() : std::nullopt;
  if (!address) {
    // Reset before Fail, because a failed listener may call Request again and its new number must
    // not be wiped.
    running_ = 0;
    SessionHost::Current().AddJournalEntry(kJournalListFailed, 0);
    Log::Error("No server list address is configured");
    endpoints_.clear();
    Fail();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  Done done = [this, alive, number](bool success, std::string text) {
    // The alive check has to come first, since running_ cannot be read once the provider is gone.
    // Clearing running_ below also makes a second call of the same done do nothing.
    if (alive.expired() || running_ != number) return;
    running_ = 0;
    OnResponse(success, text);
  };
  if (poster_) {
    poster_(*address, RequestBody(), std::move(done));
    return;
  }
  // done is not moved here: a host that returns false leaves the request to the download below,
  // which still needs it.
  if (SessionHost::Current().PostListRequest(*address, done)) return;
  auto download = std::make_shared<HttpDownload>(sn::kListRequestTimeoutSeconds);
  download->SetMaxBytes(sn::kMaxListAnswerBytes);
  download->AddOnComplete(HttpDownload::Handler([done](HttpDownload& d) { done(true, d.Text()); }));
  download->AddOnError(HttpDownload::Handler([done](HttpDownload& d) {
    Log::Error("The server list request failed: " + d.Error());
    done(false, {});
  }));
  // Stored before the post, so a Request made from an early callback finds this download and
  // releases it; the local reference keeps it alive until PostText returns.
  download_ = download;
  download->PostText(*address, RequestBody(), false);
}

void ServerListProvider::OnResponse(bool success, std::string_view text) {
  Log::Info("Server list answered");
  // Emptied before the outcome is known, so listeners of the failed event never see old servers.
  endpoints_.clear();
  if (!success) {
    SessionHost::Current().AddJournalEntry(kJournalListFailed, 0);
    Log::Error("The server list could not be fetched");
    Fail();
    return;
  }
  try {
    endpoints_ = Parse(text);
  } catch (const ServerListError& e) {
    SessionHost::Current().AddJournalEntry(kJournalInvalidList, 0);
    Log::Error(std::string("The server list is invalid: ") + e.what());
    endpoints_.clear();
    Fail();
    return;
  }
  // A list that parses but holds no entry fails too, without a journal entry.
  if (endpoints_.empty()) {
    Log::Error("The server list holds no usable server");
    Fail();
    return;
  }
  // Kept apart from the parsing: an exception from a listener is logged, the endpoints stay and
  // the failed event is not raised.
  try {
    onLoaded_.Invoke();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void ServerListProvider::Fail() {
  try {
    onFailed_.Invoke();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

ServerEndpoint* ServerListProvider::NextServer() {
  for (ServerEndpoint& endpoint : endpoints_) {
    if (endpoint.attempts >= 1 || endpoint.weight < std::numeric_limits<float>::max()) {
      ++endpoint.attempts;
      return &endpoint;
    }
  }
  return nullptr;
}

std::optional<engine::realtime::ConnectionSettings> ServerListProvider::BuildConfigData() {
  // Not a pure read: a successful pick adds to the endpoint's attempts. The pointer goes into
  // endpoints_ and is invalid once the list is cleared, so the host and port are copied out at
  // once.
  ServerEndpoint* endpoint = NextServer();
  if (endpoint == nullptr) return std::nullopt;
  engine::realtime::ConnectionSettings settings;
  settings.host = endpoint->host;
  settings.port = endpoint->port;
  settings.zone = std::string(sn::kZone);
  settings.debug = Log::DebugEnabled();
  settings.httpPort = 0;
  settings.useTunnel = false;
  settings.tunnelPollingMs = sn::kTunnelPollingMs;
  settings.udpHost = std::string(sn::kUdpHost);
  settings.udpPort = sn::kUdpPort;
  return settings;
}

}  // namespace riposte
