#include "online/session/server_list.h"

#include <charconv>
#include <limits>
#include <random>
#include <utility>

#include "core/services/service_locator.h"
#include "data/content_service.h"
#include "foundation/json/json.h"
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

bool IsPrintableHost(std::string_view host) {
  if (host.empty() || host.size() > sn::kMaxHostBytes) return false;
  for (char c : host) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

std::optional<std::string> ContentAddress() {
  auto content = ServiceLocator::ContentService();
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
    download_->ClearCallbacks();
    download_->Release(false);
  }
}

std::vector<ServerEndpoint> ServerListProvider::Parse(std::string_view text) {
  if (text.size() > sn::kMaxListAnswerBytes) {
    throw ServerListError("the server list is larger than " + std::to_string(sn::kMaxListAnswerBytes) + " bytes");
  }
  JsonNode::Ptr root;
  try {
    root = Json::Parse(text);
  } catch (const JsonParseError& e) {
    throw ServerListError(std::string("the server list is no JSON: ") + e.what());
  }
  std::vector<ServerEndpoint> endpoints;
  if (!root || !root->IsObject()) return endpoints;
  for (const auto& [name, value] : root->Pairs()) {
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos || name.find(':', colon + 1) != std::string::npos) {
      Log::Warning("Server list: skipped " + name.substr(0, sn::kMaxHostBytes) + " (not host:port)");
      continue;
    }
    const std::string_view host(name.data(), colon);
    const std::string_view portText(name.data() + colon + 1, name.size() - colon - 1);
    std::int64_t port = 0;
    const char* end = portText.data() + portText.size();
    auto [ptr, error] = std::from_chars(portText.data(), end, port, 10);
    if (portText.empty() || ptr != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
      throw ServerListError("the server list names a port that is not a number: " +
                            std::string(portText.substr(0, 32)));
    }
    if (error == std::errc::result_out_of_range || port < 1 || port > 65535) {
      Log::Warning("Server list: skipped a port outside 1-65535: " + std::string(portText.substr(0, 32)));
      continue;
    }
    if (!IsPrintableHost(host)) {
      Log::Warning("Server list: skipped a host that is empty, longer than 253 bytes or not printable");
      continue;
    }
    if (endpoints.size() >= sn::kMaxListEndpoints) {
      Log::Warning("Server list: only the first " + std::to_string(sn::kMaxListEndpoints) + " servers are kept");
      break;
    }
    ServerEndpoint endpoint;
    endpoint.host = std::string(host);
    endpoint.port = static_cast<std::int32_t>(port);
    endpoint.weight = value && value->IsNumber() ? value->GetFloat() : 0.0f;
    endpoints.push_back(std::move(endpoint));
  }
  return endpoints;
}

void ServerListProvider::Request() {
  if (download_) {
    // The earlier request is replaced; its answer must not land.
    download_->ClearCallbacks();
    download_->Release(false);
    download_.reset();
  }
  const std::uint64_t number = ++next_;
  running_ = number;
  std::optional<std::string> address = addresses_ ? addresses_() : std::nullopt;
  if (!address) {
    running_ = 0;
    SessionHost::Current().AddJournalEntry(kJournalListFailed, 0);
    Log::Error("No server list address is configured");
    endpoints_.clear();
    Fail();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  Done done = [this, alive, number](bool success, std::string text) {
    if (alive.expired() || running_ != number) return;
    running_ = 0;
    OnResponse(success, text);
  };
  if (poster_) {
    poster_(*address, RequestBody(), std::move(done));
    return;
  }
  auto download = std::make_shared<HttpDownload>(sn::kListRequestTimeoutSeconds);
  download->SetMaxBytes(sn::kMaxListAnswerBytes);
  download->AddOnComplete(HttpDownload::Handler([done](HttpDownload& d) { done(true, d.Text()); }));
  download->AddOnError(HttpDownload::Handler([done](HttpDownload& d) {
    Log::Error("The server list request failed: " + d.Error());
    done(false, {});
  }));
  download_ = download;
  download->PostText(*address, RequestBody(), false);
}

void ServerListProvider::OnResponse(bool success, std::string_view text) {
  Log::Info("Server list answered");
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
  if (endpoints_.empty()) {
    Log::Error("The server list holds no usable server");
    Fail();
    return;
  }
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
