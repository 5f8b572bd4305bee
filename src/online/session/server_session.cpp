/*
 * Runs one realtime client through its life: an attempt opens with a watchdog, and a per-frame job
 * pumps the client's queued events into the listeners set in CreateClient, which turn them into
 * attempt results, session events, answers and pushes. A request enters the pending table with its
 * timer before it is sent, and whatever takes it out of the table first completes it. Loss and
 * Disconnect meet in EndConnection, which clears state before telling anyone, since listeners may
 * call straight back in. The session must be owned by a shared_ptr, because jobs and timers reach
 * it through weak pointers.
 */
#include "online/session/server_session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/features/platform_identity.h"
#include "foundation/log.h"
#include "online/session/session_context.h"
#include "platform/engine/debug.h"
#include "protocol/command_table.h"
#include "protocol/message_json.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"

namespace riposte {
namespace {

using engine::realtime::EventKind;
using engine::realtime::RealtimeEvent;
namespace sn = names::session;

const std::string kConnectionEnded(sn::kConnectionEnded);

std::shared_ptr<ServerSession>& Current() {
  // Allocated once and never freed, so static teardown at exit does not destroy a session that is
  // still set, when the things its destructor uses may be gone.
  static auto* session = new std::shared_ptr<ServerSession>();
  return *session;
}

void ServerSessionChannel(const std::string& text) {
  session_context::Debug(text);
}

// Compares without regard to ASCII case, lengths first, so std::equal never reads past the shorter
// name. The casts are needed because std::tolower is undefined for negative char values.
bool IsHiddenMember(std::string_view name) {
  for (std::string_view hidden : sn::kHiddenMembers) {
    if (name.size() == hidden.size() &&
        std::equal(name.begin(), name.end(), hidden.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
  }
  return false;
}

// Walks objects and arrays to any depth. A hidden member's value is replaced whole, even when it
// is an object, so nothing beneath it reaches the log.
void HideMembers(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (IsHiddenMember(it.key())) {
        it.value() = std::string(sn::kHiddenValue);
      } else {
        HideMembers(it.value());
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) HideMembers(element);
  }
}

// A decimal int32, optionally negative, and nothing else.
std::optional<std::int32_t> ReadDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value, 10);
  // "-5" gives -5; "12a", "+5", " 5" and a number beyond int32 give nothing, because from_chars
  // takes no plus sign or leading space and the whole text must be used up.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// At most the bound's bytes, never ending inside a UTF-8 sequence.
std::string_view CutText(std::string_view text, std::size_t bound) {
  if (text.size() <= bound) return text;
  // Steps back while the first byte left out is a continuation byte. With a bound of 4, "abcé" has
  // é in bytes 3 and 4: byte 4 is a continuation, byte 3 is not, so the cut falls at 3 and leaves
  // "abc".
  std::size_t size = bound;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

}  // namespace

// The first call hands the runner the wait, the second fires. A disposed watchdog is at step -1
// and ends without touching the session.
bool ConnectWatchdog::MoveNext() {
  switch (step_) {
    case 0:
      current_ = engine::Yield(engine::WaitForSeconds{kTimeoutSeconds});
      if (!disposed_) step_ = 1;
      return true;
    case 1: {
      // Finished before the session is told, because WatchdogFired leads into Disconnect and its
      // listeners, which may start another attempt.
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

// The timer may outlive the session, so the weak pointer is locked first; with the session gone
// nothing happens.
void RequestTimeout::Fire() const {
  if (auto session = session_.lock()) session->OnTimeout(requestId_);
}

namespace {

// The platform's identity data goes with the login while a player is signed in to it.
protocol::LoginPlatform DefaultLoginPlatform() {
  protocol::LoginPlatform platform;
  // Given as a function and not as a value, so the packer can ask for the token at login time
  // instead of keeping one from construction.
  platform.credential = [] { return PlatformIdentity::GetIdentityToken(); };
  return platform;
}

}  // namespace

// The runner is not owned and must outlive the session: even the destructor may use it to remove
// the watchdog's job.
ServerSession::ServerSession(IJobRunner* runner)
    : runner_(runner),
      zone_(sn::kZone),
      maxWaitMs_(sn::kMaxWaitMs),
      packer_(std::make_unique<protocol::ProtocolRequest>(DefaultLoginPlatform())) {}

ServerSession::~ServerSession() {
  CancelWatchdog();
  // The event job holds the session weakly and ends by itself.
  if (client_) client_->RemoveAllEventListeners();
  // Nothing answers after the session is gone: each waiting request still ends once.
  pending_.CancelAll(kConnectionEnded);
}

IJobRunner& ServerSession::Runner() {
  // Without a runner of its own the session looks up the default at each call and keeps no pointer
  // to it.
  if (runner_ != nullptr) return *runner_;
  return session_context::DefaultRunner();
}

// Affects later logins only. Ordinary requests are built by a static function that does not use
// this packer.
void ServerSession::SetLoginPlatform(protocol::LoginPlatform platform) {
  packer_ = std::make_unique<protocol::ProtocolRequest>(std::move(platform));
}

// Only a lookup, in milliseconds: SendRequest does not consult it, so a caller who wants this
// limit passes it as timeoutMs.
float ServerSession::CommandTimeout(std::string_view command) const {
  return commandTimeout_ ? commandTimeout_(command) : sn::kDefaultCommandTimeoutMs;
}

void ServerSession::SetCommandTimeout(CommandTimeoutFunction function) { commandTimeout_ = std::move(function); }

bool ServerSession::IsClientConnected() const { return client_ && client_->IsConnected(); }

std::string ServerSession::GetSessionToken() const {
  return IsClientConnected() ? client_->sessionToken() : std::string();
}

void ServerSession::Connect() {
  CancelWatchdog();
  connecting_ = true;
  connected_ = false;
  // The watchdog gets a weak pointer, so a waiting attempt does not keep the session alive. In a
  // session not owned by a shared_ptr this pointer is empty and the watchdog would never fire.
  watchdog_ = std::make_shared<ConnectWatchdog>(weak_from_this());
  // The wait starts with the attempt, not a frame later.
  watchdogJob_ = Runner().Add(engine::Routine::FromEnumerator(watchdog_), false);
}

void ServerSession::Connect(const engine::realtime::ConnectionSettings& settings) {
  // Comes before the client's Connect so that the listeners are in place when the first event is
  // delivered. Afterwards a client exists in either case, the kept one or a new one.
  CreateClient();
  // A kept connected client has no attempt to watch: a watchdog would end a sound connection.
  if (client_->IsConnected()) return;
  client_->Connect(settings);
  Connect();
}

void ServerSession::CreateClient() {
  loggedIn_ = false;
  if (client_ && client_->IsConnected()) {
    Log::Error("The game server is connected already; the client is kept");
    return;
  }
  DropClient();
  // Requests of an earlier client can no longer be answered.
  pending_.CancelAll(kConnectionEnded);
  client_ = std::make_shared<engine::realtime::RealtimeClient>();
  auto* client = client_.get();
  // The hold is a setting of the session, so each new client has to be given it again.
  if (heldToMarks_) client->HoldUntilMarked(true);
  using engine::realtime::EventListener;
  client->AddEventListener(
      EventKind::Connection, EventListener(this, [this, client](const RealtimeEvent& e) {
        ServerSessionChannel(e.success ? "connected" : "connection failed: " + e.errorMessage);
        // Events are queued, so the client may have been replaced or closed since this one was
        // made. The pointers are compared first, and a success that no longer holds ends the
        // attempt as refused.
        OnConnectResult(e.success && client_.get() == client && client->IsConnected());
      }));
  client->AddEventListener(EventKind::ConnectionLost,
                           EventListener(this, [this](const RealtimeEvent& e) {
                             ServerSessionChannel("connection lost: " + e.reason);
                             SessionHost::Current().AddJournalEntry(1, 0);
                             OnConnectionLost();
                           }));
  client->AddEventListener(EventKind::Login, EventListener(this, [this](const RealtimeEvent&) {
                             ServerSessionChannel("logged in");
                             loggedIn_ = true;
                             Raise(SessionEvent::LoggedIn, session_context::UserId());
                           }));
  client->AddEventListener(EventKind::LoginError,
                           EventListener(this, [this](const RealtimeEvent& e) { OnLoginError(e); }));
  client->AddEventListener(EventKind::ExtensionResponse,
                           EventListener(this, [this](const RealtimeEvent& e) { OnExtensionResponse(e); }));
  // Kit events that are only passed on by number, without data. Only their debug line carries the
  // error text.
  const std::pair<EventKind, SessionEvent> further[] = {
      {EventKind::Logout, SessionEvent::SpareClientEventA},
      {EventKind::RoomJoinError, SessionEvent::SpareClientEventB},
      {EventKind::RoomJoin, SessionEvent::ClientNotice},
      {EventKind::TransportError, SessionEvent::ClientFailure},
  };
  for (const auto& [kind, event] : further) {
    // The event is captured by an initialiser because C++17 lambdas cannot capture a structured
    // binding directly.
    client->AddEventListener(
        kind, EventListener(this, [this, event = event](const RealtimeEvent& e) {
          ServerSessionChannel("client event " + std::to_string(static_cast<int>(event)) +
                               (e.errorMessage.empty() ? "" : ": " + e.errorMessage));
          Raise(event);
        }));
  }
  using engine::realtime::LogLevel;
  using engine::realtime::LogListener;
  client->AddLogListener(LogLevel::Error, LogListener(this, [](const std::string& text) {
    session_context::Error(std::string(sn::kClientLogPrefix) + text);
  }));
  for (LogLevel level : {LogLevel::Warn, LogLevel::Info, LogLevel::Debug}) {
    // Decided once, when the client is made: turning on its debug mode later adds no info or debug
    // listener. The traffic log switch, by contrast, is read for each line of text.
    if ((level == LogLevel::Info || level == LogLevel::Debug) && !client->debug()) continue;
    client->AddLogListener(level, LogListener(this, [this](const std::string& text) {
      if (IsLoggingEnabled()) session_context::Info(std::string(sn::kClientLogPrefix) + text);
    }));
  }
  StartEventJob();
}

void ServerSession::DropClient() {
  if (!client_) return;
  // Moved out first, so code called during the teardown already sees a session without a client.
  // The listeners go next, so that closing the connection does not come back to this session as a
  // loss.
  auto client = std::move(client_);
  client_.reset();
  client->RemoveAllEventListeners();
  if (client->IsConnected()) client->EndSession(sn::kDisconnectReason);
  // Also stops a client that is still connecting, which has no session to end and so skipped the
  // step before.
  if (client->IsConnected() || client->IsConnecting()) client->Disconnect();
}

void ServerSession::StartEventJob() {
  // One job serves every client in turn, since ProcessEvents looks up the current one each frame.
  // A second job would deliver twice per frame.
  if (eventJob_ && !eventJob_.ended()) return;
  std::weak_ptr<ServerSession> self = weak_from_this();
  // The weak pointer keeps the job from holding the session alive; once the session is gone the
  // next step returns false, which ends the job.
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

std::optional<engine::realtime::LinkTraffic> ServerSession::Traffic() const {
  return client_ ? client_->Traffic() : std::nullopt;
}

// Remembered as well as applied, so it may be set before any client exists.
void ServerSession::HoldEventsToMarks(bool held) {
  heldToMarks_ = held;
  if (client_) client_->HoldUntilMarked(held);
}

void ServerSession::MarkEventsDeliverable() {
  if (client_) client_->MarkDeliverable();
}

bool ServerSession::WaitForEvents(std::chrono::milliseconds timeout) {
  return client_ && client_->WaitForEvents(timeout);
}

// Only exceptions derived from std::exception are caught and logged here; others pass on to the
// caller.
void ServerSession::Raise(SessionEvent event, std::any data) {
  // A listener's exception stays with the listener: the session goes on.
  try {
    sessionEvents_.Dispatch(static_cast<std::int32_t>(event), data);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

// True means only that the login was sent. The outcome comes later as LoggedIn or LoginFailed,
// through the client's events.
bool ServerSession::Login(const protocol::Timestamp* serverTime, const std::optional<std::string>& extraData) {
  if (!IsClientConnected()) {
    Log::Error("No connected game-server client to log in with");
    return false;
  }
  const session_context::Versions v = session_context::ProtocolVersions();
  if (!v.supported) {
    Log::ErrorFormat("{0} {1}: {2} to {3}, the server has {4}, not supported", std::string(sn::kServerLabel),
                     std::string(sn::kVersionText), v.minimum, v.current, v.announced);
  }
  Log::WarningFormat("{0} {1}: {2} to {3}, the server has {4}", std::string(sn::kServerLabel),
                     std::string(sn::kVersionText), v.minimum, v.current, v.announced);
  std::shared_ptr<engine::realtime::ParamObject> parameters =
      packer_->CreateLogin(GetSessionToken(), session_context::UserId(), v.current, serverTime, extraData);
  if (!parameters) return false;
  client_->Send(engine::realtime::LoginRequest{"", "", zone_, std::move(parameters)});
  return true;
}

RequestResult ServerSession::MakeLoginError(std::string_view errorText) {
  // Cut before it is searched, so an underscore beyond the bound does not count and the text put
  // into the message stays bounded.
  const std::string_view text = CutText(errorText, sn::kMaxLoginErrorBytes);
  std::int32_t code = static_cast<std::int32_t>(protocol::ClientErrorCode::LOGIN_ERROR);
  std::string message(sn::kLoginErrorWithoutCode);
  const std::size_t first = text.find('_');
  // "12_Banned_x" has the head "12" and the phrase "Banned", giving code 12. "Banned", "_x" and
  // "a_b" have no number before the first underscore and keep the general code and text.
  if (first != std::string_view::npos) {
    const std::string_view head = text.substr(0, first);
    std::string_view phrase = text.substr(first + 1);
    // With no second underscore find gives npos, and substr then takes all the rest as the phrase.
    phrase = phrase.substr(0, phrase.find('_'));
    if (auto number = ReadDecimal(head)) {
      code = *number;
      message = engine::Format(sn::kLoginErrorFormat, std::string(head), std::string(phrase));
    }
  }
  return RequestResult(std::string(sn::kLoginErrorCommand), nullptr, code, std::move(message), -1, {});
}

void ServerSession::OnLoginError(const RealtimeEvent& event) {
  ServerSessionChannel("login refused");
  Raise(SessionEvent::LoginFailed, MakeLoginError(event.errorMessage));
}

std::int32_t ServerSession::SendRequest(std::string_view command, const protocol::Message& message,
                                        ResultHandler callback, std::any userState, float timeoutMs) {
  // An empty function must become an empty listener; wrapped as it is, it would pass for a
  // callback in the other overload.
  return SendRequest(command, message, callback ? ResultListener(std::move(callback)) : ResultListener(),
                     std::move(userState), timeoutMs);
}

std::int32_t ServerSession::SendRequest(std::string_view command, const protocol::Message& message,
                                        ResultListener callback, std::any userState, float timeoutMs) {
  if (!client_) {
    Log::Error("No game-server client to send " + std::string(command));
    return -1;
  }
  if (pending_.size() >= sn::kMaxPendingRequests) {
    Log::ErrorFormat("{0} requests wait already; {1} is not sent", sn::kMaxPendingRequests, std::string(command));
    return -1;
  }
  if (IsLoggingEnabled()) {
    const protocol::MessageDescriptor* registered = protocol::CommandTypeRegistry::GetRequestType(command);
    // Descriptors are compared by address, so each message type must have a single descriptor
    // object. The check runs only while the traffic log is on.
    if (registered != &message.descriptor()) {
      ServerSessionChannel("request " + std::string(command) + " is registered as " +
                           std::string(registered ? registered->name() : "nothing") + ", not " +
                           std::string(message.descriptor().name()) + "; not sent");
      return -1;
    }
  }
  std::shared_ptr<engine::realtime::ParamObject> parameters = protocol::ProtocolRequest::Create(message, command);
  if (!parameters) return -1;
  // Create has put the id into the parameters. It is read back here, before they are moved into
  // the request, and the answer is matched by the same entry.
  const std::int32_t id = parameters->GetInt(protocol::RequestEntries::kRequestId);
  if (IsLoggingEnabled()) {
    LogRequest(sn::kSentKind, command, std::string(sn::kRequestIdPrefix) + std::to_string(id),
               &message.descriptor(), &message);
  }
  // A request without a callback gets an empty list but is tracked all the same, so its answer is
  // recognised and its time-out reported.
  std::vector<ResultListener> handlers;
  if (callback) handlers.push_back(std::move(callback));
  auto entry = std::make_shared<PendingRequest>(std::string(command), std::move(handlers), std::move(userState));
  // Without a time-out the request still ends: no server can keep it waiting forever.
  const float waitMs = timeoutMs > 0.0f ? timeoutMs : maxWaitMs_;
  if (waitMs > 0.0f) {
    RequestTimeout timeout(weak_from_this(), id);
    entry->StartTimer([timeout] { timeout.Fire(); }, waitMs / 1000.0f, Runner());
  }
  // Entered before it is sent, so that an answer cannot arrive for an id the table does not know.
  // If the table refuses the entry, its timer is stopped, or it would later fire for a request
  // never sent.
  if (!pending_.Add(id, entry)) {
    entry->StopTimer();
    return -1;
  }
  if (IsLoggingEnabled())
    ServerSessionChannel("request " + std::to_string(id) + " sent: " + std::string(command));
  client_->Send(engine::realtime::ExtensionRequest{std::string(command), std::move(parameters)});
  return id;
}

void ServerSession::OnExtensionResponse(const RealtimeEvent& event) {
  const std::string& command = event.cmd;
  protocol::ResponseHeader header = protocol::ProtocolRequest::ReadHeader(event.params);
  const protocol::MessageDescriptor* type = protocol::CommandTypeRegistry::GetResponseType(command);
  if (type == nullptr) return;
  // Whether the entry exists is tested apart from its value, because an id of any value marks an
  // answer; the -1 below only fills the result of a push.
  const bool hasId = header.source && header.source->Contains(protocol::RequestEntries::kRequestId);
  const std::int32_t id = hasId ? header.source->GetInt(protocol::RequestEntries::kRequestId) : -1;
  std::shared_ptr<PendingRequest> entry = hasId ? pending_.Get(id) : nullptr;
  // A late, repeated or unknown answer: nothing to apply, so its body is not even read.
  if (hasId && !entry) {
    if (IsLoggingEnabled())
      ServerSessionChannel("answer " + std::to_string(id) + " to " + command +
                           " dropped: nothing waits");
    return;
  }
  std::shared_ptr<protocol::Message> payload;
  // The body is read only for status 0. An answer with an error status reaches its handler with
  // the server's code and message and no payload.
  if (header.status == 0) {
    try {
      if (header.data) {
        std::vector<std::uint8_t> bytes = header.data->bytes();
        // The transform works on the raw bytes and therefore has to run before they are
        // deserialized.
        if (protocol::CommandTypeRegistry::IsFlagged(command)) bytes = TransformReceived(command, std::move(bytes));
        payload = protocol::ProtocolSerializer::Deserialize(bytes, type);
      }
      // A missing body is fine only for commands registered as having none; for others it is
      // treated like a body that cannot be read.
      if (!payload && type != &protocol::CommandTypeRegistry::NoBodyType()) {
        throw protocol::ProtocolError("no body of type " + std::string(type->name()));
      }
    } catch (const std::exception& e) {
      Log::ErrorFormat("The answer to {0} could not be read: {1}", command, e.what());
      engine::Debug::LogException(e);
      // The result is delivered all the same, so the request still ends, but with its status
      // unchanged at 0. A handler must check the payload before using it.
      payload.reset();
    }
  }
  if (!hasId) {
    RequestResult result(command, payload, header.status, header.message, -1, {});
    LogPush(command, type, payload.get());
    pushHandlers_.Dispatch(command, result);
    return;
  }
  // Removed before the callback runs, so a repeated answer, or a handler that cancels all
  // requests, cannot complete it a second time. The local pointer keeps the entry alive until
  // then.
  pending_.Remove(id, true);
  RequestResult result(command, payload, header.status, header.message, id, entry->GetUserState());
  if (IsLoggingEnabled()) {
    LogRequest(sn::kReceivedKind, command, std::string(sn::kRequestIdPrefix) + std::to_string(id), type,
               payload.get());
  }
  // A handler that throws is logged and does not keep OnAnswered from being called.
  try {
    entry->Complete(result);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
  OnAnswered(result);
}

std::string ServerSession::DumpForLog(const protocol::Message& message) {
  nlohmann::ordered_json json;
  protocol::to_json(json, message);
  // Works on the JSON copy, so the message that is sent or handed to handlers keeps its values.
  HideMembers(json);
  return json.dump(2);
}

void ServerSession::LogRequest(std::string_view kind, std::string_view command, std::string_view idText,
                               const protocol::MessageDescriptor* type, const protocol::Message* message) const {
  if (!IsLoggingEnabled()) return;
  session_context::Info(engine::Format("{0} {1} ({2}) {3}:\n{4}", std::string(kind), std::string(command),
                               std::string(type ? type->name() : ""), std::string(idText),
                               message ? DumpForLog(*message) : std::string("null")));
}

void ServerSession::LogPush(std::string_view command, const protocol::MessageDescriptor* type,
                            const protocol::Message* message) const {
  if (!IsLoggingEnabled()) return;
  session_context::Info(engine::Format("push {0} ({1}):\n{2}", std::string(command), std::string(type ? type->name() : ""),
                               message ? DumpForLog(*message) : std::string("null")));
}

// The connection and any open attempt stay as they are; only the waiting requests end.
void ServerSession::CancelAllRequests() { pending_.CancelAll(std::string(sn::kCancelled)); }

void ServerSession::CancelWatchdog() {
  if (!watchdog_) return;
  // Taken out of the member before anything is called, so a nested call finds no watchdog and
  // returns. Disposing it makes a step that the runner might still take end without firing.
  auto watchdog = std::move(watchdog_);
  watchdog_.reset();
  watchdog->Dispose();
  if (watchdogJob_) Runner().Remove(watchdogJob_);
  watchdogJob_ = engine::Routine();
}

void ServerSession::WatchdogFired(const ConnectWatchdog& watchdog) {
  // Only the attempt's own watchdog; its job ends by itself after this step.
  if (watchdog_.get() != &watchdog) return;
  // Cleared before Disconnect, so that CancelWatchdog, reached through EndAttempt, finds nothing
  // and does not remove the job that is running this very step.
  watchdog_.reset();
  watchdogJob_ = engine::Routine();
  ServerSessionChannel("connection attempt timed out after 5 s");
  SessionHost::Current().AddJournalEntry(0, 0);
  // Read and reset by Disconnect, which then reports the attempt as TimedOut instead of Closed.
  closing_ = AttemptEnd::TimedOut;
  Disconnect();
}

void ServerSession::EndAttempt(AttemptEnd end) {
  CancelWatchdog();
  // The watchdog goes in any case, but listeners hear only of an open attempt. A second end, such
  // as a Disconnect after a refusal, stops here.
  if (!connecting_) return;
  // Cleared before the event, so a listener that disconnects does not end the attempt twice and
  // one that connects starts from a closed state.
  connecting_ = false;
  connected_ = end == AttemptEnd::Connected;
  attemptEnded_.Invoke(end);
}

void ServerSession::OnConnectResult(bool success) {
  // Noted first because EndAttempt clears the flag. Without an open attempt no numbered event is
  // raised.
  const bool open = connecting_;
  EndAttempt(success ? AttemptEnd::Connected : AttemptEnd::Refused);
  if (open) Raise(success ? SessionEvent::Connected : SessionEvent::ConnectAttemptFailed);
}

void ServerSession::EndConnection(AttemptEnd end) {
  // The connection's requests end first: whoever hears of the end finds none of them waiting.
  pending_.CancelAll(kConnectionEnded);
  // Cleared before the end is told: a listener may start the next attempt at once.
  connected_ = false;
  EndAttempt(end);
}

void ServerSession::OnConnectionLost() {
  // AttemptEnded speaks of a loss only if the attempt was still open, while ConnectionLost is
  // raised for each loss, after the requests have ended. The client object stays until the next
  // CreateClient or Disconnect drops it.
  EndConnection(AttemptEnd::Lost);
  Raise(SessionEvent::ConnectionLost);
}

void ServerSession::Disconnect() {
  ServerSessionChannel("disconnect");
  // Taken and set back to Closed in one step, so a time-out labels just this Disconnect and not a
  // later one.
  const AttemptEnd end = std::exchange(closing_, AttemptEnd::Closed);
  DropClient();
  loggedIn_ = false;
  EndConnection(end);
}

void ServerSession::OnTimeout(int requestId) {
  std::shared_ptr<PendingRequest> entry = pending_.Get(requestId);
  if (!entry) return;
  // Out of the table before listeners hear of the time-out, so they no longer count it as waiting
  // and an answer arriving later is dropped.
  pending_.Remove(requestId, false);
  SessionHost::Current().AddTimeoutEntry(entry->GetCommand());
  Log::ErrorFormat("The request {0} ({1}) had no answer in time", requestId, entry->GetCommand());
  Raise(SessionEvent::RequestTimedOut);
  // Comes last, after the journal entry and the event, so the callback runs when the time-out has
  // already been made known.
  entry->Complete(RequestResult::Timeout(entry->GetCommand(), requestId, entry->GetUserState(),
                                         std::string(sn::kTimeoutText)));
}

std::shared_ptr<ServerSession> ServerSession::CurrentSession() { return Current(); }
// If the session replaced here has no other owner it is destroyed, and its waiting requests end
// with the connection-ended result.
void ServerSession::SetCurrent(std::shared_ptr<ServerSession> session) { Current() = std::move(session); }
// Reads the flag kept by the attempt's end, not the client's own state; IsClientConnected asks the
// client.
bool ServerSession::IsConnected() { return Current() && Current()->Connected(); }

}  // namespace riposte
