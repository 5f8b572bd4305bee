#include "online/session/server_session.h"

#include <string>
#include <utility>
#include <vector>

#include "core/system/channel_log.h"
#include "foundation/log.h"
#include "online/online_hosts.h"
#include "platform/engine/debug.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"

namespace riposte {
namespace {

using engine::realtime::EventKind;
using engine::realtime::RealtimeEvent;

constexpr char kConnectionEnded[] = "The connection to the game server ended";

std::shared_ptr<ServerSession>& Current() {
  static auto* session = new std::shared_ptr<ServerSession>();
  return *session;
}

}  // namespace

SessionHost& SessionHost::Current() {
  return *OnlineHosts::Current().session;
}

bool ConnectWatchdog::MoveNext() {
  switch (step_) {
    case 0:
      current_ = engine::Yield(engine::WaitForSeconds{kTimeoutSeconds});
      if (!disposed_) step_ = 1;
      return true;
    case 1: {
      step_ = -1;
      if (auto session = session_.lock()) session->WatchdogFired(*this);
      return false;
    }
    default:
      return false;
  }
}

void ConnectWatchdog::Dispose() {
  disposed_ = true;
  step_ = -1;
}

void RequestTimeout::Fire() const {
  if (auto session = session_.lock()) session->OnTimeout(requestId_);
}

ServerSession::ServerSession(IJobRunner* runner) : runner_(runner) {}

ServerSession::~ServerSession() {
  CancelWatchdog();
  // The event job holds the session weakly and ends by itself.
  if (client_) client_->RemoveAllEventListeners();
  // Nothing answers after the session is gone: each waiting request still ends once.
  pending_.CancelAll(kConnectionEnded);
}

IJobRunner& ServerSession::Runner() {
  if (runner_ != nullptr) return *runner_;
  return *JobRunner::Instance();
}

void ServerSession::Connect() {
  CancelWatchdog();
  connecting_ = true;
  connected_ = false;
  watchdog_ = std::make_shared<ConnectWatchdog>(weak_from_this());
  // The wait starts with the attempt, not a frame later.
  watchdogJob_ = Runner().Add(engine::Routine::FromEnumerator(watchdog_), false);
}

void ServerSession::Connect(const engine::realtime::ConnectionSettings& settings) {
  CreateClient();
  if (!client_->IsConnected()) client_->Connect(settings);
  Connect();
}

void ServerSession::CreateClient() {
  if (client_ && client_->IsConnected()) {
    Log::Error("The game server is connected already; the client is kept");
    return;
  }
  DropClient();
  // Requests of an earlier client can no longer be answered.
  pending_.CancelAll(kConnectionEnded);
  client_ = std::make_shared<engine::realtime::RealtimeClient>();
  auto* client = client_.get();
  client->AddEventListener(EventKind::Connection, engine::realtime::EventListener(this, [this, client](const RealtimeEvent& e) {
    ChannelLog::InfoDebug(e.success ? "connected" : "connection failed: " + e.errorMessage, {kLogChannel});
    OnConnectResult(e.success && client_.get() == client && client->IsConnected());
  }));
  client->AddEventListener(EventKind::ConnectionLost, engine::realtime::EventListener(this, [this](const RealtimeEvent& e) {
    ChannelLog::InfoDebug("connection lost: " + e.reason, {kLogChannel});
    SessionHost::Current().AddJournalEntry(1, 0);
    OnConnectionLost();
  }));
  client->AddEventListener(EventKind::ExtensionResponse,
                           engine::realtime::EventListener(this, [this](const RealtimeEvent& e) { OnExtensionResponse(e); }));
  StartEventJob();
}

void ServerSession::DropClient() {
  if (!client_) return;
  auto client = std::move(client_);
  client_.reset();
  client->RemoveAllEventListeners();
  if (client->IsConnected() || client->IsConnecting()) client->Disconnect();
}

void ServerSession::StartEventJob() {
  if (eventJob_ && !eventJob_.ended()) return;
  std::weak_ptr<ServerSession> self = weak_from_this();
  eventJob_ = Runner().Add(engine::Routine::FromFunction([self](engine::Yield& yield) {
    yield = engine::Yield();
    auto session = self.lock();
    if (!session) return false;
    session->ProcessEvents();
    return true;
  }));
}

void ServerSession::ProcessEvents() {
  // Held for the batch: a listener may drop the client meanwhile.
  if (auto client = client_) client->ProcessEvents();
}

bool ServerSession::WaitForEvents(std::chrono::milliseconds timeout) {
  return client_ && client_->WaitForEvents(timeout);
}

std::int32_t ServerSession::SendRequest(std::string_view command, const protocol::Message& message,
                                        ResultHandler callback, std::any userState, float timeoutMs) {
  if (!client_) {
    Log::Error("No game-server client to send " + std::string(command));
    return -1;
  }
  std::shared_ptr<engine::realtime::ParamObject> parameters = protocol::ProtocolRequest::Create(message, command);
  if (!parameters) return -1;
  const std::int32_t id = parameters->GetInt(protocol::RequestEntries::kRequestId);
  std::vector<ResultHandler> handlers;
  if (callback) handlers.push_back(std::move(callback));
  auto entry = std::make_shared<PendingRequest>(std::string(command), std::move(handlers), std::move(userState));
  if (timeoutMs > 0.0f) {
    RequestTimeout timeout(weak_from_this(), id);
    entry->StartTimer([timeout] { timeout.Fire(); }, timeoutMs / 1000.0f, Runner());
  }
  if (!pending_.Add(id, entry)) return -1;
  ChannelLog::InfoDebug("request " + std::to_string(id) + " sent: " + std::string(command), {kLogChannel});
  client_->Send(engine::realtime::ExtensionRequest{std::string(command), std::move(parameters)});
  return id;
}

void ServerSession::OnExtensionResponse(const RealtimeEvent& event) {
  const std::string& command = event.cmd;
  protocol::ResponseHeader header = protocol::ProtocolRequest::ReadHeader(event.params);
  const protocol::MessageDescriptor* type = protocol::CommandTypeRegistry::GetResponseType(command);
  if (type == nullptr) return;
  std::shared_ptr<protocol::Message> payload;
  if (header.status == 0) {
    try {
      if (header.data) {
        std::vector<std::uint8_t> bytes = header.data->bytes();
        payload = protocol::ProtocolSerializer::Deserialize(bytes, type);
      }
      if (!payload && type != &protocol::CommandTypeRegistry::NoBodyType()) {
        throw protocol::ProtocolError("no body of type " + std::string(type->name()));
      }
    } catch (const std::exception& e) {
      Log::ErrorFormat("The answer to {0} could not be read: {1}", command, e.what());
      engine::Debug::LogException(e);
      payload.reset();
    }
  }
  const bool hasId = header.source && header.source->Contains(protocol::RequestEntries::kRequestId);
  const std::int32_t id = hasId ? header.source->GetInt(protocol::RequestEntries::kRequestId) : -1;
  std::shared_ptr<PendingRequest> entry = id == -1 ? nullptr : pending_.Get(id);
  // Pushes have no handlers here yet: they are dropped.
  if (!entry) return;
  pending_.Remove(id, true);
  RequestResult result(command, std::move(payload), header.status, header.message, id, entry->GetUserState());
  entry->Complete(result);
  OnAnswered(result);
}

void ServerSession::CancelAllRequests() { pending_.CancelAll("Cancelled"); }

void ServerSession::CancelWatchdog() {
  if (!watchdog_) return;
  auto watchdog = std::move(watchdog_);
  watchdog_.reset();
  watchdog->Dispose();
  if (watchdogJob_) Runner().Remove(watchdogJob_);
  watchdogJob_ = engine::Routine();
}

void ServerSession::WatchdogFired(const ConnectWatchdog& watchdog) {
  // Only the attempt's own watchdog; its job ends by itself after this step.
  if (watchdog_.get() != &watchdog) return;
  watchdog_.reset();
  watchdogJob_ = engine::Routine();
  ChannelLog::InfoDebug("connection attempt timed out after 5 s", {kLogChannel});
  SessionHost::Current().AddJournalEntry(0, 0);
  Disconnect();
}

void ServerSession::EndAttempt(bool success) {
  CancelWatchdog();
  if (!connecting_) return;
  connecting_ = false;
  connected_ = success;
  attemptEnded_.Invoke(success);
}

void ServerSession::OnConnectResult(bool success) { EndAttempt(success); }

void ServerSession::OnConnectionLost() {
  EndAttempt(false);
  connected_ = false;
  // No answer can come over a lost connection.
  pending_.CancelAll(kConnectionEnded);
}

void ServerSession::Disconnect() {
  ChannelLog::InfoDebug("disconnect", {kLogChannel});
  DropClient();
  EndAttempt(false);
  connected_ = false;
  pending_.CancelAll(kConnectionEnded);
}

void ServerSession::OnTimeout(int requestId) {
  std::shared_ptr<PendingRequest> entry = pending_.Get(requestId);
  if (!entry) return;
  pending_.Remove(requestId, false);
  Log::ErrorFormat("The request {0} ({1}) had no answer in time", requestId, entry->GetCommand());
  entry->Complete(RequestResult::Timeout(entry->GetCommand(), requestId, entry->GetUserState(),
                                         entry->GetCommand()));
}

std::shared_ptr<ServerSession> ServerSession::CurrentSession() { return Current(); }
void ServerSession::SetCurrent(std::shared_ptr<ServerSession> session) { Current() = std::move(session); }
bool ServerSession::IsConnected() { return Current() && Current()->Connected(); }

}  // namespace riposte
