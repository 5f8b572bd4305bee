#pragma once
// The project's game server: the realtime transport on a loopback port, the zone login, answers
// to the game's commands from players kept in memory, pushes, injected faults, and an HTTP front
// answering the server-list request and serving the files it was given (the content archive).
// Every body goes through the protocol's serializer.
//
// One poll loop runs everything: on a thread of its own (RunThread) or from the caller's loop
// (RunOnce). Execute, Post, AddFaults and stats() may be called from any thread; handlers and
// overrides are set before the loop starts.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/realtime/param_object.h"
#include "platform/realtime/transport.h"
#include "protocol/message.h"
#include "server/chat_model.h"
#include "server/clan_model.h"
#include "server/clan_raid_model.h"
#include "server/content_signer.h"
#include "server/player_book.h"
#include "server/league_model.h"
#include "server/raid_model.h"
#include "server/server_script.h"
#include "server/report_page.h"
#include "server/backup_pages.h"
#include "server/grant_pages.h"
#include "server/service_pages.h"
#include "server/server_store.h"

namespace riposte::game_server {

using engine::realtime::ParamObject;

// 0: a free port; -1: no listener (the HTTP front only).
struct ServerPorts {
  int game = 0;
  int http = -1;
};

struct ServerOptions {
  std::string zone = "riposte";
  std::optional<std::uint64_t> seed;  // none: drawn from std::random_device
  std::int32_t min_version = 32;
  std::int32_t max_version = 35;
  std::size_t max_connections = 4096;
  // A connection that has not logged in by then is closed, and so is one that sends nothing
  // for the idle time (0: never).
  std::int64_t login_timeout_ms = 10000;
  std::int64_t idle_timeout_ms = 300000;
  // The bytes all game connections may hold of frames not yet complete; a connection that
  // would pass it is closed.
  std::size_t max_buffered_bytes = 64 * 1024 * 1024;
  // A key pair is made at Start to sign the content the server serves.
  bool sign_content = false;
  // The SQLite file that keeps players, their profiles, clans and pending grants past a restart;
  // none: a temporary one, gone when the server is.
  std::optional<std::string> store;
  // The server clock stands at this time and moves only by AdvanceClock; none: the wall clock.
  std::optional<std::int64_t> manual_clock_ms;
};

// A command and its parameter object, as the transport carries them.
struct WireMessage {
  std::string command;
  std::shared_ptr<const ParamObject> params;
};

struct LoginAttempt {
  std::string user;
  std::string password;
  std::string zone;
  std::string token;
  std::shared_ptr<const ParamObject> params;
};

// What a test puts in place of the server's own handshake, login and answers.
struct ServerOverrides {
  // The session token; none leaves the handshake unanswered.
  std::function<std::optional<std::string>()> handshake;
  // None accepts (the login's user name echoed, no join push); a text refuses with it.
  std::function<std::optional<std::string>(const LoginAttempt&)> login;
  // The messages sent back, as they are, to the requester.
  std::function<std::vector<WireMessage>(const WireMessage&)> extension;
};

struct Answer {
  std::int32_t status = 0;
  std::optional<std::string> message;
  std::shared_ptr<const protocol::Message> body;  // none: no data entry

  static Answer Ok(std::shared_ptr<const protocol::Message> body) {
    return {0, {}, std::move(body)};
  }
  static Answer Fail(std::int32_t status, std::string message) {
    return {status, std::move(message), {}};
  }
};

class GameServer;

struct RequestContext {
  GameServer& server;
  const std::string& user;
  std::uint64_t connection;
};

// One command's answer; the request is already decoded to the command's request type.
using Handler = std::function<Answer(RequestContext&, const protocol::Message& request)>;

struct ServerStats {
  std::uint64_t accepted = 0;
  std::uint64_t open = 0;
  std::uint64_t logins = 0;
  std::uint64_t login_errors = 0;
  std::uint64_t requests = 0;
  std::uint64_t answers = 0;
  std::uint64_t faults = 0;
  std::uint64_t pieces = 0;  // writes queued: one per frame, more for a split one
  std::uint64_t bad_frames = 0;
  std::uint64_t list_requests = 0;
  std::uint64_t buffered_bytes = 0;  // of frames not yet complete, on every game connection
  std::uint64_t timed_out = 0;       // connections closed by the login or idle time-out
  std::uint64_t http_open = 0;
};

class GameServer {
 public:
  // Beyond it a connection's output is a fault of the reader: it is closed.
  static constexpr std::size_t kMaxOutputBytes = 8 * 1024 * 1024;
  static constexpr std::size_t kMaxHttpRequestBytes = 64 * 1024 + 8 * 1024;
  // Before its login a connection sends a handshake and a login: a frame beyond this is refused.
  static constexpr std::size_t kMaxLoginFrameBytes = 16 * 1024;
  // List front sockets open at once; a new one takes the place of the one idle longest.
  static constexpr std::size_t kMaxHttpClients = 64;
  // A front socket that has not sent its whole request by then is closed.
  static constexpr int kHttpIdleMs = 3000;
  // A form to the back office's page carries a journal chunk of 2,000,000 bytes and more (its last
  // line), escaped.
  static constexpr std::size_t kMaxServiceFormBytes = 16 * 1024 * 1024;
  // Forms recorded beyond this many bytes of fields are answered, not kept.
  static constexpr std::size_t kMaxRecordedFormBytes = 64 * 1024 * 1024;
  static constexpr std::size_t kMaxClientProfileBytes = 64 * 1024;
  static constexpr std::size_t kMaxTimers = 100000;

  explicit GameServer(ServerOptions options = {});
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Opens the store and reads what it keeps, then listens on 127.0.0.1; throws
  // std::runtime_error naming the store or the port that failed.
  void Start(ServerPorts ports = {});
  int port() const { return port_; }
  int http_port() const { return http_port_; }
  // "127.0.0.1:P", then the list address "http://127.0.0.1:H/" when there is a front.
  std::vector<std::string> addresses() const;
  const ServerOptions& options() const { return options_; }

  // One turn of the loop: waits at most timeout_ms for sockets, timers or posted work.
  void RunOnce(int timeout_ms);
  void RunThread();
  // Ends the thread (when one runs), closes every socket and writes the store; idempotent.
  void Stop();
  // Loop thread: writes what the store keeps now (also every few seconds and at Stop).
  void Flush();

  // Any thread. A script line or a whole script: parsed at once (the error, nothing run), run on
  // the loop.
  std::optional<ScriptError> Execute(std::string_view line);
  std::optional<ScriptError> ExecuteScript(std::string_view text);
  std::optional<ScriptError> AddFaults(std::string_view clauses);
  // The raid bosses of a content folder's online groups table (content_bosses.h), applied on
  // the loop before what is posted later, so a script's participants find them. The error
  // text, nothing applied, when the table cannot be played.
  std::optional<std::string> AddContentBosses(const std::string& folder);
  // The daily quests of a content folder's table (quest_model.h), for the players made after;
  // the error text, nothing applied, when the table cannot be played.
  std::optional<std::string> AddContentQuests(const std::string& folder);
  void Post(std::function<void()> action);
  ServerStats stats() const;
  // Any thread but the loop's. Whether the condition holds within the bound: tested now and
  // again after each turn of the loop (which ends at the latest after its idle wait), never by
  // sleeping. The condition runs under no lock of the server's.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) const;
  // The requests answered so far, in order, each "COMMAND STATUS" (the command cut to 64
  // bytes); the oldest go beyond the bound. Any thread.
  static constexpr std::size_t kMaxRequestLog = 4096;
  std::vector<std::string> request_log() const;
  // Any thread. Moves the manual server clock on and runs what fell due; nothing without one.
  void AdvanceClock(std::int64_t ms);
  // Any thread. Whether the game connection from that loopback port has nothing left to do as
  // of the loop's last turn: the client's `sent` bytes all read and handled, everything it had
  // for the client sent and, by the client's `received`, arrived, the posted work (a clock move)
  // run. A connection the server no longer holds is quiet once the client has seen it end
  // (`ended`); until then it may not have been accepted yet.
  bool IsQuiet(int peer_port, std::uint64_t sent, std::uint64_t received, bool ended) const;
  // Any thread. The HTTP answers held back now by a page's delay fault (`fault delay MS on
  // /service/grants/pending`: the answer is made at once and sent once the server clock has
  // moved MS on); a client waiting for its transfers waits for none of these.
  int held_http_answers() const;

  // Before the loop runs.
  void SetHandler(std::string command, Handler handler);
  // A GET of the path on the HTTP front (its query ignored) answers the bytes.
  void ServeFile(std::string path, std::vector<std::uint8_t> bytes, std::string content_type);
  // Serves every regular file under the folder at the prefix and its relative path, read once
  // now. Links, and whatever lies under a linked folder, are skipped, so nothing outside the
  // folder is ever served; a request is matched exactly, so '..' finds nothing. An error text
  // (nothing served) when the folder cannot be read or holds more than the bounds.
  static constexpr std::size_t kMaxFolderFiles = 1024;
  static constexpr std::uintmax_t kMaxFolderBytes = 512ull * 1024 * 1024;
  std::optional<std::string> ServeFolder(const std::string& prefix, const std::string& folder);
  // Probe pages: a GET of the path answers the status with an empty body; status 0 holds the
  // request unanswered until the client gives up. The front serves kProbePaths with 204 from the
  // start. Any thread.
  static constexpr std::string_view kProbePaths[3] = {"/probe/1", "/probe/2", "/probe/3"};
  static constexpr int kHeldProbe = 0;
  void ServeProbe(std::string path, int status);
  // The GETs of a probe page so far. Any thread.
  std::uint64_t probe_requests(std::string_view path) const;
  // The back office's form and time pages (service_pages.h), checked with this salt. Any thread.
  void SetServiceSalt(std::string salt);
  // The forms posted to the form page so far, in order. Any thread.
  std::vector<ServiceForm> service_forms() const;
  // The problem reports posted to the report page so far (at most kMaxReports), in order, and
  // one line per back-office form or report: "form start signed", "form chunk unsigned",
  // "report ok: log.txt, report.txt". Any thread.
  static constexpr std::size_t kMaxReports = 16;
  std::vector<ReceivedReport> reports() const;
  std::vector<std::string> service_log() const;
  // The path of a GET request head ("GET /path?query HTTP/1.1": "/path"); none for anything else.
  static std::optional<std::string_view> RequestedPath(std::string_view head);
  // The progress backup pages (backup_pages.h): the held backup and its file, the news files
  // at kNewsPrefix + name; the checks and uploads answered so far. Any thread.
  void SetBackup(HeldBackup held, std::vector<std::uint8_t> bytes);
  void ServeNews(std::string name, std::vector<std::uint8_t> bytes);
  HeldBackup held_backup() const;
  std::uint64_t backup_checks() const;
  std::uint64_t backup_uploads() const;
  // The pending grants (grant_pages.h): gems and currencies the user fetches from the front and
  // confirms. Any thread.
  void AddGrant(const std::string& user, std::string name, std::string target, std::int64_t amount);
  std::vector<PendingGrant> pending_grants(std::string_view user) const;
  // The content key made at Start; null without sign_content.
  const ContentSigner* content_signer() const { return signer_.get(); }
  void SetOverrides(ServerOverrides overrides);

  // Loop thread (from posted work, handlers or timers).
  void Run(const ScriptCommand& command);
  void PushToAll(const WireMessage& message);
  void Push(std::uint64_t connection, std::string_view command, const protocol::Message* body);
  void DropAll(std::string_view reason);
  PlayerBook& players() { return players_; }
  RaidModel& raid() { return *raid_; }
  ClanModel& clan() { return *clan_; }
  ClanRaidModel& clan_raids() { return *clan_raids_; }
  ChatModel& chat() { return *chat_; }
  LeagueModel& leagues() { return *leagues_; }
  // The packs the script set up for BuyPack; null for an unknown name.
  const PackLine* FindPack(std::string_view name) const;
  std::int64_t NowMs() const;
  // Runs the action once the server clock reaches the time (at once when it has).
  void AtServerTime(std::int64_t ms, std::function<void()> action);
  // The users with a live, logged-in connection, each once, in name order.
  std::vector<std::string> OnlineUsers() const;
  // To every live, logged-in connection of the user.
  void PushToUser(std::string_view user, std::string_view command, const protocol::Message* body);
  // To every live, logged-in connection.
  void PushToLoggedIn(std::string_view command, const protocol::Message* body);

  // Connections without a socket, for the fuzz target: bytes in, bytes out.
  std::uint64_t OpenVirtual();
  void Receive(std::uint64_t connection, std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> TakeOutput(std::uint64_t connection);
  bool IsOpen(std::uint64_t connection) const;

 private:
  struct Connection;
  struct HttpClient;
  struct Effects;

  void Accept();
  void AcceptHttp();
  void Close(Connection& c);
  // Closes the connections past their login or idle time (at most every quarter second).
  void SweepIdle();
  void Handle(Connection& c, const ParamObject& envelope);
  void HandleHandshake(Connection& c);
  void HandleLogin(Connection& c, const ParamObject& envelope);
  // Under mutex_.
  void NoteService(std::string line);
  // The backup check or upload (loop thread); sets the status line of a refusal.
  std::string AnswerBackup(std::string_view head, std::string_view body, std::string& status);
  void HandleExtension(Connection& c, const ParamObject& envelope);
  void RefuseLogin(Connection& c, std::int32_t code, std::string_view text);
  Answer Dispatch(Connection& c, std::string_view command, const ParamObject* params);
  void SendAnswer(Connection& c, std::string_view command, std::int32_t id, const Answer& answer);
  void Emit(Connection& c, std::string_view command, std::shared_ptr<ParamObject> params);
  void QueueFrame(std::uint64_t id, std::vector<std::uint8_t> frame, const Effects& effects);
  void QueueEnvelope(Connection& c, const ParamObject& envelope);
  Effects Draw(std::string_view command);
  bool TakeConnectionFault(FaultKind kind);
  void Flush(Connection& c);
  void ReadFrom(Connection& c);
  void ServeHttp(HttpClient& h);
  std::string ListBody() const;
  // The served file a request head asks for; null for any other request.
  const std::pair<std::vector<std::uint8_t>, std::string>* ServedFileFor(std::string_view head) const;
  // The status of the probe page a request head asks for (counting the request); none else.
  std::optional<int> ProbeStatusFor(std::string_view head);
  void Watch(int fd, std::uint64_t tag, bool writable, bool add);
  // The delay of the rules naming this page of the HTTP front (loop thread).
  std::int64_t DrawPageDelay(std::string_view path);
  std::atomic<int> held_http_answers_{0};
  void RunPosted();
  void RunTimers();
  void After(std::int64_t ms, std::function<void()> action);
  Connection* Find(std::uint64_t id);
  std::string NewToken();
  void RegisterDefaultHandlers();

  ServerOptions options_;
  ServerOverrides overrides_;
  std::map<std::string, Handler, std::less<>> handlers_;
  PlayerBook players_;
  // The random source, the loop's thread and its turn signal, defined in the source so this
  // header, which every server test includes, does not carry their standard headers.
  struct LoopParts;
  std::unique_ptr<LoopParts> loop_;
  std::int64_t clock_shift_ms_ = 0;

  engine::Fd listener_;
  engine::Fd http_listener_;
  int port_ = 0;
  int http_port_ = 0;
  engine::realtime::wire::WakePipe wake_;

  engine::Fd epoll_;
  std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  std::vector<std::uint64_t> closed_;  // erased after the turn that closed them
  // What each open game connection has moved, by its peer's port, as of the last turn's end;
  // the posted actions counted and run by then.
  struct PortTraffic {
    std::uint64_t in = 0;
    std::uint64_t out = 0;
    std::size_t waiting = 0;
  };
  std::map<int, PortTraffic> port_traffic_;   // under mutex_
  std::uint64_t posted_count_ = 0;            // under mutex_
  std::uint64_t posted_done_ = 0;             // under mutex_
  std::uint64_t posted_taken_ = 0;            // loop thread
  std::map<std::uint64_t, std::unique_ptr<HttpClient>> http_clients_;
  std::uint64_t next_connection_ = 16;  // below: the loop's own descriptors
  std::uint64_t next_http_ = 1;
  std::size_t buffered_bytes_ = 0;  // the sum of the connections' `buffered`
  std::chrono::steady_clock::time_point last_sweep_{};
  std::chrono::steady_clock::time_point last_flush_{};
  std::unique_ptr<ServerStore> store_;
  // Users whose connection closed this turn: freed once none of theirs is left.
  std::vector<std::string> leaving_;
  std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> timers_;
  std::multimap<std::int64_t, std::function<void()>> clock_timers_;
  std::int64_t manual_now_ms_ = 0;
  std::unique_ptr<RaidModel> raid_;
  std::unique_ptr<LeagueModel> leagues_;
  std::unique_ptr<ClanModel> clan_;
  std::unique_ptr<ClanRaidModel> clan_raids_;
  std::unique_ptr<ChatModel> chat_;
  std::deque<std::string> request_log_;  // guarded by mutex_
  std::map<std::string, PackLine, std::less<>> packs_;
  std::vector<FaultRule> faults_;
  ScriptCommand list_answer_;
  std::map<std::string, std::pair<std::vector<std::uint8_t>, std::string>, std::less<>> files_;
  struct ProbePage {
    int status = 204;
    std::uint64_t requests = 0;
  };
  std::map<std::string, ProbePage, std::less<>> probes_;  // under mutex_
  std::string service_salt_;                              // under mutex_
  std::vector<ServiceForm> service_forms_;                // under mutex_
  std::string start_reply_;                               // under mutex_; empty: the plain ok
  std::size_t service_form_bytes_ = 0;                    // under mutex_
  std::deque<std::string> chunk_answers_;                 // under mutex_
  std::vector<ReceivedReport> reports_;                   // under mutex_
  std::deque<std::string> service_log_;                   // under mutex_
  HeldBackup held_backup_;                                // under mutex_
  std::uint64_t backup_checks_ = 0;                       // under mutex_
  std::uint64_t backup_uploads_ = 0;                      // under mutex_
  GrantBook grants_;                                      // under mutex_
  std::unique_ptr<ContentSigner> signer_;

  mutable std::mutex mutex_;
  std::uint64_t turns_ = 0;  // under mutex_
  std::vector<std::function<void()>> posted_;
  ServerStats stats_;

  std::atomic<bool> stop_{false};
};

// The MD5 the login digest is checked with, as the client computes it.
std::string LoginDigest(std::string_view token, std::string_view user);

}  // namespace riposte::game_server
