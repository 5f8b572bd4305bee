/*
 * Runs the game server on one epoll loop: it accepts game connections and HTTP requests, cuts
 * frames out of the received bytes, passes them to the login or a command's handler and queues the
 * answers. Other threads hand work over with Post and read counters and logs under mutex_;
 * connections, timers, fault rules and the models belong to the loop and have no lock. Closing a
 * connection only marks it, and the end of the turn erases it, so pointers stay good within a
 * turn. Start loads the store and opens the listeners; Stop ends the loop, writes the store and
 * closes the sockets.
 */
#include "server/game_server.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <random>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/realtime/realtime_client.h"
#include "protocol/command_table.h"
#include "protocol/protocol_request.h"
#include "protocol/protocol_serializer.h"
#include "protocol/session_messages.h"
#include "server/content_bosses.h"

namespace riposte::game_server {

namespace wire = engine::realtime::wire;
using protocol::RequestEntries;
using wire::FrameKind;
using Clock = std::chrono::steady_clock;

namespace {

// Fault commands beyond this number are ignored by Run.
constexpr std::size_t kMaxFaultRules = 256;
// Bounds the credential text a login may carry as well as the refusal text sent back.
constexpr std::size_t kMaxLoginText = 1024;
// How long a frame held back by a reorder fault waits for another to overtake it before it goes
// out alone.
constexpr int kReorderHoldMs = 1000;
// An HTTP client is dropped this long after it opened, even when its request is held or its answer
// delayed.
constexpr int kHttpClientSeconds = 10;
// How often the store is written while the server runs.
constexpr int kFlushSeconds = 5;
// The posted forms a run keeps for its checks.
constexpr std::size_t kMaxRecordedForms = 10000;
// What an event of the loop is about: its own descriptors, a game connection (its id) or a list
// request (the bit and its id).
constexpr std::uint64_t kWakeTag = 0;
// Game connections use their bare id as the tag, so ids must stay clear of these low values and
// below the HTTP bit.
constexpr std::uint64_t kListenTag = 1;
constexpr std::uint64_t kHttpListenTag = 2;
constexpr std::uint64_t kHttpTag = std::uint64_t{1} << 62;

// Binds to the loopback address only, so no other machine can connect. SO_REUSEADDR lets a
// restarted server take the port while old connections on it are still winding down.
engine::Fd Listen(int port) {
  engine::Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) throw std::runtime_error("socket: " + wire::ErrnoText(errno));
  const int one = 1;
  ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd.get(), 1024) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             wire::ErrnoText(errno));
  }
  return fd;
}

// Asks the socket for its port, because a request for port 0 leaves the choice to the system.
int PortOf(const engine::Fd& fd) {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

std::string Cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

}  // namespace

// The token comes first, with nothing between it and the user. NewToken draws another token for
// each handshake, so a digest fits only the connection it was made for.
std::string LoginDigest(std::string_view token, std::string_view user) {
  return engine::realtime::Md5Hex(std::string(token) + std::string(user));
}

// One game client. It ends in two steps: closing lets the queued output go but takes no further
// frames in or out, and dead means it is over and Find no longer returns it.
struct GameServer::Connection {
  std::uint64_t id = 0;
  engine::Fd fd;
  bool is_virtual = false;
  wire::FrameReader reader;
  std::deque<std::vector<std::uint8_t>> out;  // each piece goes with one send
  // Bytes of the front piece that have been sent. out_bytes counts that piece in full until it is
  // done, so what really waits is out_bytes minus out_offset.
  std::size_t out_offset = 0;
  std::size_t out_bytes = 0;
  std::string token;
  bool handshaken = false;
  bool login_tried = false;
  bool logged_in = false;
  std::string user;
  bool closing = false;  // closes once the output has gone
  bool dead = false;
  // One frame kept back by a reorder fault. The next frame sent takes it along, or a timer does.
  std::optional<std::vector<std::uint8_t>> held;
  // Frames that may still go before a faulted close: -1 sets no limit, and 0 closes at the next
  // frame.
  int close_after = -1;
  bool watching_out = false;
  Clock::time_point opened = Clock::now();
  Clock::time_point last_in = Clock::now();
  std::size_t buffered = 0;  // what the reader holds, counted in the server's total
  // The client's own port, by which IsQuiet finds the connection. Zero, as on a connection without
  // a socket, keeps it out of port_traffic_.
  int peer_port = 0;
  std::uint64_t bytes_in = 0;   // received, read or dropped
  std::uint64_t bytes_out = 0;  // sent
};

// Serves a single request: bytes gather in the input until the request is whole, the answer is
// made once, and the client is dead when its last byte has gone.
struct GameServer::HttpClient {
  std::uint64_t id = 0;
  engine::Fd fd;
  Clock::time_point opened = Clock::now();
  Clock::time_point last_in = Clock::now();
  std::string in;
  std::string out;
  std::size_t sent = 0;
  bool answered = false;
  bool held = false;  // a held probe page: read no more, never answer
  bool delayed = false;  // its answer waits for a page's delay fault
  bool dead = false;
};

// What the fault rules chose for one outgoing command. Emit draws it once and a delayed frame
// carries it along, so a rule's count is spent once however late the frame goes. A split of 0
// sends the frame whole, and a close_after of -1 leaves the connection's own count alone.
struct GameServer::Effects {
  bool drop = false;
  bool duplicate = false;
  bool reorder = false;
  bool corrupt = false;
  bool cut = false;
  bool close_inside = false;
  std::optional<std::int32_t> error;
  std::int64_t delay = 0;
  std::size_t split = 0;
  int close_after = -1;
};

struct GameServer::LoopParts {
  std::mt19937_64 random;
  // Turns of the loop ended, for WaitUntil.
  std::condition_variable turnEnded;
  std::thread thread;
};

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)), loop_(std::make_unique<LoopParts>()) {
  protocol::CommandTypeRegistry::RegisterAll();
  for (const std::string_view path : kProbePaths) probes_[std::string(path)] = ProbePage{};
  std::uint64_t seed = 0;
  if (options_.seed) {
    // A fixed seed makes tokens and fault draws repeat from run to run. Without one, two 32-bit
    // values from the system fill the 64 bits.
    seed = *options_.seed;
  } else {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  loop_->random.seed(seed);
  list_answer_.kind = ScriptCommand::Kind::List;
  manual_now_ms_ = options_.manual_clock_ms.value_or(0);
  raid_ = std::make_unique<RaidModel>(*this);
  leagues_ = std::make_unique<LeagueModel>(*this);
  clan_ = std::make_unique<ClanModel>(*this);
  clan_raids_ = std::make_unique<ClanRaidModel>(*this);
  chat_ = std::make_unique<ChatModel>(*this);
  RegisterDefaultHandlers();
  epoll_.reset(::epoll_create1(EPOLL_CLOEXEC));
  if (!epoll_) throw std::runtime_error("epoll: " + wire::ErrnoText(errno));
  // Watched for the loop's whole life: a write to it from another thread is what ends a wait
  // early.
  Watch(wake_.fd(), kWakeTag, false, true);
}

// Input is always watched. The watch is level-triggered: data left unread raises the event again
// in the next turn, which is why ReadFrom may stop before the socket is empty.
void GameServer::Watch(int fd, std::uint64_t tag, bool writable, bool add) {
  epoll_event event{};
  event.events = EPOLLIN | (writable ? EPOLLOUT : 0u);
  event.data.u64 = tag;
  ::epoll_ctl(epoll_.get(), add ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &event);
}

GameServer::~GameServer() {
  Stop();
}

void GameServer::Start(ServerPorts ports) {
  if (options_.sign_content && !signer_) signer_ = std::make_unique<ContentSigner>();
  // Done on the first call only, and before the listeners open, so no client meets the server
  // without its stored clans and grants.
  if (!store_) {
    store_ = std::make_unique<ServerStore>(options_.store.value_or(""));
    players_.SetStore(store_.get());
    std::int64_t next_clan = clan_->next_clan_id();
    auto clans = store_->LoadClans(next_clan);
    // An empty store leaves the clans held now in place.
    if (!clans.empty()) clan_->Restore(std::move(clans), next_clan);
    std::int64_t next_grant = 1;
    auto grants = store_->LoadGrants(next_grant);
    std::lock_guard lock(mutex_);
    grants_.Restore(std::move(grants), next_grant);
  }
  // A negative port leaves this listener out, and 0 takes any free port.
  if (ports.game >= 0) {
    listener_ = Listen(ports.game);
    port_ = PortOf(listener_);
    Watch(listener_.get(), kListenTag, false, true);
  }
  if (ports.http >= 0) {
    http_listener_ = Listen(ports.http);
    http_port_ = PortOf(http_listener_);
    Watch(http_listener_.get(), kHttpListenTag, false, true);
  }
}

// files_ has no lock and belongs to the loop. Call this before the loop runs or on its thread;
// SetBackup and ServeNews get there through Post.
void GameServer::ServeFile(std::string path, std::vector<std::uint8_t> bytes, std::string content_type) {
  files_[std::move(path)] = {std::move(bytes), std::move(content_type)};
}

// Works in two passes: the first gathers names and sizes and can refuse the folder before any
// content is read, the second reads the files. files_ changes only after both have succeeded, so
// an error leaves the served files as they were. A file is served under the prefix followed by its
// path inside the folder, with forward slashes.
std::optional<std::string> GameServer::ServeFolder(const std::string& prefix, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Resolves links in the folder's own path, so the folder itself may be given through a link
  // although links inside it are passed over.
  const fs::path root = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(root, ec)) return "the content folder " + folder + " cannot be read";
  struct Found {
    std::string path;
    fs::path file;
  };
  std::vector<Found> found;
  std::uintmax_t total = 0;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
  // The error-code form of increment does not throw. A failure ends the walk just as the last
  // entry does, so ec is looked at once more after the loop to tell the two apart.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_symlink(status)) {
      // A link may point anywhere: neither it nor what lies under it is served.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    if (!fs::is_regular_file(status)) continue;
    const std::uintmax_t size = it->file_size(ec);
    if (ec) break;
    total += size;
    // The count is tested before this file is added and the bytes with it included, so a folder
    // that just reaches both bounds still passes.
    if (found.size() >= kMaxFolderFiles || total > kMaxFolderBytes) {
      return "the content folder " + folder + " holds more than " + std::to_string(kMaxFolderFiles) +
             " files or " + std::to_string(kMaxFolderBytes) + " bytes";
    }
    found.push_back({prefix + it->path().lexically_relative(root).generic_string(), it->path()});
  }
  if (ec) return "the content folder " + folder + " cannot be read: " + ec.message();
  std::vector<std::pair<std::string, std::pair<std::vector<std::uint8_t>, std::string>>> read;
  for (const Found& f : found) {
    std::ifstream in(f.file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return "the content file " + f.file.string() + " cannot be read";
    const std::string extension = f.file.extension().string();
    const char* type = extension == ".xml" ? "application/xml"
                       : extension == ".zip" ? "application/zip"
                                             : "application/octet-stream";
    read.push_back({f.path, {std::move(bytes), type}});
  }
  for (auto& [path, file] : read) files_[std::move(path)] = std::move(file);
  return std::nullopt;
}

// Locked, unlike ServeFile, because other threads read the probes through probe_requests. A path
// known already keeps its request count.
void GameServer::ServeProbe(std::string path, int status) {
  std::lock_guard lock(mutex_);
  probes_[std::move(path)].status = status;
}

std::uint64_t GameServer::probe_requests(std::string_view path) const {
  std::lock_guard lock(mutex_);
  const auto it = probes_.find(path);
  return it == probes_.end() ? 0 : it->second.requests;
}

void GameServer::SetServiceSalt(std::string salt) {
  std::lock_guard lock(mutex_);
  service_salt_ = std::move(salt);
}

std::vector<ServiceForm> GameServer::service_forms() const {
  std::lock_guard lock(mutex_);
  return service_forms_;
}

std::vector<ReceivedReport> GameServer::reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

std::vector<std::string> GameServer::service_log() const {
  std::lock_guard lock(mutex_);
  return {service_log_.begin(), service_log_.end()};
}

void GameServer::SetBackup(HeldBackup held, std::vector<std::uint8_t> bytes) {
  {
    std::lock_guard lock(mutex_);
    held_backup_ = std::move(held);
  }
  // The record above changes at once, but the file waits for the loop, which alone may touch
  // files_.
  Post([this, bytes = std::move(bytes)]() mutable {
    ServeFile(std::string(BackupPages::kFilePath), std::move(bytes), "application/octet-stream");
  });
}

void GameServer::ServeNews(std::string name, std::vector<std::uint8_t> bytes) {
  Post([this, name = std::move(name), bytes = std::move(bytes)]() mutable {
    ServeFile(std::string(BackupPages::kNewsPrefix) + name, std::move(bytes), "image/png");
  });
}

HeldBackup GameServer::held_backup() const {
  std::lock_guard lock(mutex_);
  return held_backup_;
}

std::uint64_t GameServer::backup_checks() const {
  std::lock_guard lock(mutex_);
  return backup_checks_;
}

std::uint64_t GameServer::backup_uploads() const {
  std::lock_guard lock(mutex_);
  return backup_uploads_;
}

void GameServer::AddGrant(const std::string& user, std::string name, std::string target, std::int64_t amount) {
  std::lock_guard lock(mutex_);
  if (!grants_.Add(user, std::move(name), std::move(target), amount)) NoteService("grant refused: too many for " + user);
}

std::vector<PendingGrant> GameServer::pending_grants(std::string_view user) const {
  std::lock_guard lock(mutex_);
  return grants_.Of(user);
}

// Answers two pages that differ in their body: a check posts a plain form, an upload posts several
// parts with a file among them. The body is parsed before mutex_ is taken, as parsing needs
// nothing shared. The status is written only for a refusal; the caller has set it to 200 already.
std::string GameServer::AnswerBackup(std::string_view head, std::string_view body, std::string& status) {
  const bool upload = head.starts_with("POST " + std::string(BackupPages::kUploadPath) + " ");
  std::vector<std::pair<std::string, std::string>> fields;
  std::string file;
  bool read = false;
  if (upload) {
    std::vector<MultipartPart> parts;
    read = BackupPages::ParseMultipart(body, BackupPages::Boundary(head), parts);
    for (MultipartPart& part : parts) {
      // A part without a file name becomes one of the fields the signature is made over. A file
      // counts only under the name kFileField.
      if (part.file_name.empty()) {
        fields.emplace_back(std::move(part.name), std::move(part.value));
      } else if (part.name == BackupPages::kFileField) {
        file = std::move(part.value);
      }
    }
  } else {
    read = ServicePages::ParseForm(body, fields);
  }
  std::lock_guard lock(mutex_);
  std::string signature;
  // The last signature field counts. With none the text stays empty, which is refused below.
  for (const auto& [name, value] : fields) {
    if (name == ServicePages::kSignatureField) signature = value;
  }
  const bool signed_ok = read && !signature.empty() && signature == ServicePages::Signature(fields, service_salt_);
  if (!signed_ok) {
    status = "400 Bad Request";
    NoteService(upload ? "backup upload refused" : "backup check refused");
    return R"({"status":"refused"})";
  }
  if (!upload) {
    ++backup_checks_;
    std::string mode;
    for (const auto& [name, value] : fields) {
      if (name == BackupPages::kModeField) mode = value;
    }
    NoteService("backup check " + mode + ": " + (held_backup_.exists ? "a backup" : "none"));
    return BackupPages::CheckAnswer(held_backup_, "http://127.0.0.1:" + std::to_string(http_port_) +
                                                      std::string(BackupPages::kFilePath));
  }
  if (file.empty() || file.size() > BackupPages::kMaxBackupBytes) {
    status = "400 Bad Request";
    NoteService("backup upload refused: no file");
    return R"({"status":"refused"})";
  }
  ++backup_uploads_;
  HeldBackup held;
  held.exists = true;
  // In seconds of the server's own clock, so a shifted or manual clock shows in it.
  held.time = NowMs() / 1000;
  for (const auto& [name, value] : fields) {
    if (name == BackupPages::kDigestField) held.digest = value;
    if (name == BackupPages::kVersionField) held.version = value;
    if (name == BackupPages::kLevelField) held.level = static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
  }
  held_backup_ = held;
  NoteService("backup upload: " + std::to_string(file.size()) + " bytes");
  // Loop thread: the file page is this thread's too.
  ServeFile(std::string(BackupPages::kFilePath), std::vector<std::uint8_t>(file.begin(), file.end()),
            "application/octet-stream");
  return R"({"status":"ok"})";
}

// The callers hold mutex_ already, so it is not taken here. At kMaxRequestLog lines the oldest one
// goes.
void GameServer::NoteService(std::string line) {
  if (service_log_.size() == kMaxRequestLog) service_log_.pop_front();
  service_log_.push_back(std::move(line));
}

// "GET /a.xml?x=1 HTTP/1.1" gives "/a.xml". There is no path for another method, for a target that
// does not start with a slash, or when nothing ends it. The result is a view into head and lasts
// no longer than that text.
std::optional<std::string_view> GameServer::RequestedPath(std::string_view head) {
  if (head.substr(0, 4) != "GET ") return std::nullopt;
  const std::size_t end = head.find_first_of(" ?\r\n", 4);
  if (end == std::string_view::npos || end == 4 || head[4] != '/') return std::nullopt;
  return head.substr(4, end - 4);
}

const std::pair<std::vector<std::uint8_t>, std::string>* GameServer::ServedFileFor(std::string_view head) const {
  const std::optional<std::string_view> path = RequestedPath(head);
  if (!path) return nullptr;
  const auto it = files_.find(*path);
  return it == files_.end() ? nullptr : &it->second;
}

// Asking also counts: a match adds one to the page's requests, so this has to be called once for
// each request.
std::optional<int> GameServer::ProbeStatusFor(std::string_view head) {
  const std::optional<std::string_view> path = RequestedPath(head);
  if (!path) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto it = probes_.find(*path);
  if (it == probes_.end()) return std::nullopt;
  ++it->second.requests;
  return it->second.status;
}

std::vector<std::string> GameServer::addresses() const {
  std::vector<std::string> out;
  if (listener_) out.push_back("127.0.0.1:" + std::to_string(port_));
  if (http_listener_) out.push_back("http://127.0.0.1:" + std::to_string(http_port_) + "/");
  return out;
}

// Does nothing while a thread is there already. The 1000 ms are only the longest wait of an idle
// turn: timers shorten it and Post ends it.
void GameServer::RunThread() {
  if (loop_->thread.joinable()) return;
  stop_ = false;
  loop_->thread = std::thread([this] {
    while (!stop_) RunOnce(1000);
  });
}

// The order matters. The flag is set before the wake, or the woken loop could go back to waiting.
// The thread is joined before anything is written or cleared, because the loop's data has no lock.
// It may be called again, as the destructor does, but not on the loop's thread, which cannot join
// itself.
void GameServer::Stop() {
  stop_ = true;
  wake_.Wake();
  if (loop_->thread.joinable()) loop_->thread.join();
  Flush();
  connections_.clear();
  http_clients_.clear();
  listener_.reset();
  http_listener_.reset();
}

// The time is noted before the writing starts, so a store that fails is tried again after
// kFlushSeconds and not in every turn. A failure is printed and the server runs on.
void GameServer::Flush() {
  if (!store_) return;
  last_flush_ = Clock::now();
  try {
    store_->Begin();
    players_.SaveAll();
    store_->SaveClans(clan_->clans(), clan_->next_clan_id());
    {
      std::lock_guard lock(mutex_);
      if (grants_.changed()) store_->SaveGrants(grants_.waiting(), grants_.next_id());
      grants_.MarkSaved();
    }
    store_->Commit();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "riposte_server: the store was not written: %s\n", e.what());
  }
}

// Hands an action from any thread to the loop. The count grows under the same lock as the queue,
// so IsQuiet can tell whether all posted work is done. The wake comes after the lock is released,
// so the loop does not wake only to wait for it.
void GameServer::Post(std::function<void()> action) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(action));
    ++posted_count_;
  }
  wake_.Wake();
}

// The line is read on the caller's thread, so a mistake in it comes back at once and nothing is
// queued. The commands of one line are one posted action, and no client's event falls between them
// unless a command carries a delay.
std::optional<ScriptError> GameServer::Execute(std::string_view line) {
  ScriptResult result = ScriptReader::ReadLine(line);
  if (result.error) return result.error;
  Post([this, commands = std::move(result.commands)] {
    for (const auto& c : commands) Run(c);
  });
  return std::nullopt;
}

// The whole text is read before anything is posted, so a script with one bad line runs none of its
// commands.
std::optional<ScriptError> GameServer::ExecuteScript(std::string_view text) {
  ScriptResult result = ScriptReader::ReadText(text);
  if (result.error) return result.error;
  Post([this, commands = std::move(result.commands)] {
    for (const auto& c : commands) Run(c);
  });
  return std::nullopt;
}

// Read here and applied on the loop. No error means that the table was read, not that its bosses
// are known yet.
std::optional<std::string> GameServer::AddContentBosses(const std::string& folder) {
  ContentBosses read = ContentBossReader::ReadFolder(folder);
  if (read.error) return read.error;
  Post([this, lines = std::move(read.lines)] {
    for (const RaidLine& line : lines) raid_->Apply(line);
  });
  return std::nullopt;
}

std::optional<std::string> GameServer::AddContentQuests(const std::string& folder) {
  ContentQuests read = ContentQuestReader::ReadFolder(folder);
  if (read.error) return read.error;
  Post([this, quests = std::move(read.quests)]() mutable { players_.SetQuestTable(std::move(quests)); });
  return std::nullopt;
}

std::optional<ScriptError> GameServer::AddFaults(std::string_view clauses) {
  ScriptResult result = ScriptReader::ReadFaults(clauses);
  if (result.error) return result.error;
  Post([this, commands = std::move(result.commands)] {
    for (const auto& c : commands) Run(c);
  });
  return std::nullopt;
}

ServerStats GameServer::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

std::vector<std::string> GameServer::request_log() const {
  std::lock_guard lock(mutex_);
  return {request_log_.begin(), request_log_.end()};
}

void GameServer::SetHandler(std::string command, Handler handler) {
  handlers_[std::move(command)] = std::move(handler);
}

void GameServer::SetOverrides(ServerOverrides overrides) {
  overrides_ = std::move(overrides);
}

// The time the game sees; timeouts of sockets use the steady clock instead. A manual clock stands
// still until AdvanceClock moves it, and the script's shift is added to either kind.
std::int64_t GameServer::NowMs() const {
  if (options_.manual_clock_ms) return manual_now_ms_ + clock_shift_ms_;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + clock_shift_ms_;
}

// Counts real time on the steady clock, so neither a shift nor a manual clock moves it;
// AtServerTime is the counterpart for server time. An action should keep an id and not a pointer,
// as its connection may have gone before it runs.
void GameServer::After(std::int64_t ms, std::function<void()> action) {
  // Clients or a console could queue without end: beyond the bound the action runs at once.
  if (timers_.size() >= kMaxTimers) {
    action();
    return;
  }
  timers_.emplace(Clock::now() + std::chrono::milliseconds(ms), std::move(action));
}

// Takes a point in time and not a delay: with a manual clock at 5000, an action for 7000 runs once
// AdvanceClock has added 2000.
void GameServer::AtServerTime(std::int64_t ms, std::function<void()> action) {
  // Beyond the bound the action runs at once; one already due runs at the end of this turn.
  if (clock_timers_.size() >= kMaxTimers) {
    action();
    return;
  }
  clock_timers_.emplace(ms, std::move(action));
}

// Tells a client on peer_port that nothing is under way between it and the server. A client that
// has sent 120 bytes and received 300 needs 120 in, 300 out, nothing waiting and no posted work
// left. The figures are those of the last finished turn.
bool GameServer::IsQuiet(int peer_port, std::uint64_t sent, std::uint64_t received, bool ended) const {
  std::lock_guard lock(mutex_);
  if (posted_done_ != posted_count_) return false;
  const auto it = port_traffic_.find(peer_port);
  if (it == port_traffic_.end()) {
    // Closed here or refused at the door: over once the client has seen it end.
    return ended;
  }
  return it->second.in == sent && it->second.waiting == 0 && it->second.out == received;
}

// Without a manual clock this does nothing. The timers run inside the posted action, so they have
// gone off before IsQuiet counts that action as done.
void GameServer::AdvanceClock(std::int64_t ms) {
  if (!options_.manual_clock_ms) return;
  Post([this, ms] {
    manual_now_ms_ += ms;
    RunTimers();
  });
}

// The set gives each user once and in order, however many connections are theirs. Reads
// connections_ without a lock, so it is for the loop's thread.
std::vector<std::string> GameServer::OnlineUsers() const {
  std::set<std::string> users;
  for (const auto& [id, c] : connections_) {
    if (c->logged_in && !c->dead) users.insert(c->user);
  }
  return {users.begin(), users.end()};
}

void GameServer::PushToUser(std::string_view user, std::string_view command,
                            const protocol::Message* body) {
  // Pushing inside the loop does not upset it: a failed send only marks its connection dead, and
  // nothing on this path erases from the map.
  for (auto& [id, c] : connections_) {
    if (c->logged_in && !c->dead && c->user == user) Push(id, command, body);
  }
}

void GameServer::PushToLoggedIn(std::string_view command, const protocol::Message* body) {
  for (auto& [id, c] : connections_) {
    if (c->logged_in && !c->dead) Push(id, command, body);
  }
}

// Dead connections count as gone. Delayed work that kept only an id ends here when its connection
// has closed in the meantime.
GameServer::Connection* GameServer::Find(std::uint64_t id) {
  const auto it = connections_.find(id);
  return it == connections_.end() || it->second->dead ? nullptr : it->second.get();
}

// Two draws of 64 bits give 16 hex digits each, 32 in all, the lowest four bits first.
std::string GameServer::NewToken() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 2; ++i) {
    std::uint64_t bits = loop_->random();
    for (int j = 0; j < 16; ++j, bits >>= 4) token += kHex[bits & 15];
  }
  return token;
}

void GameServer::Run(const ScriptCommand& command) {
  using K = ScriptCommand::Kind;
  // The queued copy has its delay cleared; with the delay left in, it would be put off again each
  // time it came due.
  if (command.after_ms > 0) {
    ScriptCommand later = command;
    later.after_ms = 0;
    After(command.after_ms, [this, later] { Run(later); });
    return;
  }
  switch (command.kind) {
    case K::Fault:
      if (faults_.size() < kMaxFaultRules) faults_.push_back(command.fault);
      break;
    case K::ClearFaults:
      faults_.clear();
      break;
    case K::Player: {
      ServerPlayer& p = players_.Create(command.user, command.text);
      p.dan = command.dan;
      p.gems = command.gems;
      // Emptied before it is filled, so a line run twice for one player does not double the
      // medals.
      p.medals.clear();
      for (const auto& medal : command.medals) p.medals.push_back({medal.season, medal.start_ms, medal.place});
      if (command.cheater)
        p.permissions |= static_cast<std::int32_t>(protocol::Permission::CHEATER);
      break;
    }
    case K::Link:
      players_.Link(command.user, command.text);
      break;
    case K::Restart: {
      // The script gives milliseconds from now, while the push carries the point in time.
      protocol::Timestamp at;
      at.set_value(NowMs() + command.number);
      for (auto& [id, c] : connections_) {
        if (c->logged_in && !c->dead) Push(id, protocol::Command::RestartNotice, &at);
      }
      break;
    }
    case K::Kick:
    case K::Ban: {
      protocol::KickEvent kick;
      kick.set_initiator(std::string("server"));
      if (command.kind == K::Ban) {
        kick.set_reason(protocol::KickReason::BAN);
        kick.set_ban_millis_left(command.number);
      } else {
        kick.set_reason(protocol::KickReason::ANOTHER_SESSION_LOGIN);
      }
      // An empty user means every logged in connection. The notice is pushed before closing is
      // set, because QueueFrame takes nothing more for a closing connection; Flush then closes it
      // once the queue is empty.
      for (auto& [id, c] : connections_) {
        if (!c->logged_in || c->dead) continue;
        if (!command.user.empty() && c->user != command.user) continue;
        Push(id, protocol::Command::Kicked, &kick);
        c->logged_in = false;
        c->closing = true;
        Flush(*c);
      }
      break;
    }
    case K::Quest:
    case K::Update: {
      ServerPlayer* p = players_.Of(command.user);
      if (p == nullptr) break;
      // A quest's progress reaches the player as its updated record.
      if (command.kind == K::Quest) {
        QuestModel::AddProgress(*p, command.quest_id, static_cast<std::int32_t>(command.number), NowMs());
      } else if (command.number > 0) {
        p->dan = static_cast<std::int32_t>(command.number);
      }
      // The user's own connections get the full record with the league's part filled in. All
      // logged in connections, the user's included, get the short one.
      const auto record = PlayerBook::RecordOf(*p);
      leagues_->FillRecord(*record);
      const auto short_player = PlayerBook::ShortOf(*p);
      for (auto& [id, c] : connections_) {
        if (!c->logged_in || c->dead) continue;
        if (c->user == command.user) Push(id, protocol::Command::PlayerUpdated, record.get());
        Push(id, protocol::Command::ShortPlayerUpdated, short_player.get());
      }
      break;
    }
    case K::Clock:
      // The new shift replaces the old one: 5000 and then 2000 leaves 2000, not 7000.
      clock_shift_ms_ = command.number;
      break;
    case K::Drop:
      DropAll({});
      break;
    case K::List:
      list_answer_ = command;
      break;
    case K::League:
      leagues_->Apply(command.league);
      break;
    case K::Raid:
      raid_->Apply(command.raid);
      break;
    case K::Pack:
      packs_[command.pack.name] = command.pack;
      break;
    case K::Clan:
      clan_->Apply(command.clan);
      break;
    case K::ClanRaid:
      clan_raids_->Apply(command.clan_raid);
      break;
    case K::Chat:
      chat_->Apply(command.chat);
      break;
    case K::Chunk: {
      std::lock_guard lock(mutex_);
      // The bound holds for the whole queue, not for each command.
      for (std::int64_t i = 0; i < command.number && chunk_answers_.size() < 10000; ++i) {
        chunk_answers_.push_back(command.text);
      }
      break;
    }
    case K::Start: {
      std::lock_guard lock(mutex_);
      start_reply_ = command.text;
      break;
    }
    case K::Backup:
    case K::News: {
      std::vector<std::uint8_t> bytes;
      // A backup line that says none reads no file and serves empty bytes. A news line always
      // reads one.
      if (!(command.kind == K::Backup && command.backup.none)) {
        std::ifstream in(command.text, std::ios::binary);
        std::error_code ec;
        const auto size = std::filesystem::file_size(command.text, ec);
        // An unreadable or too large file is noted in the service log, and what was served before
        // stays.
        if (!in || ec || size > BackupPages::kMaxBackupBytes) {
          std::lock_guard lock(mutex_);
          NoteService("script file not read: " + command.text);
          break;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      // For news the user field holds the picture's name.
      if (command.kind == K::News) {
        ServeFile(std::string(BackupPages::kNewsPrefix) + command.user, std::move(bytes), "image/png");
        break;
      }
      HeldBackup held;
      held.exists = !command.backup.none;
      held.version = command.backup.version;
      held.level = command.backup.level;
      held.time = command.backup.time;
      held.digest = command.backup.digest;
      {
        std::lock_guard lock(mutex_);
        held_backup_ = held;
      }
      ServeFile(std::string(BackupPages::kFilePath), std::move(bytes), "application/octet-stream");
      break;
    }
  }
}

const PackLine* GameServer::FindPack(std::string_view name) const {
  const auto it = packs_.find(name);
  return it == packs_.end() ? nullptr : &it->second;
}

// Delays of several matching rules add up: 200 and 300 hold the page for 500 ms. A times of 0 is a
// rule that is used up, and a negative one never runs out.
std::int64_t GameServer::DrawPageDelay(std::string_view path) {
  // Only a rule naming the page applies to it: the command rules (and `on *`) keep to the game's
  // connection.
  if (!path.starts_with('/')) return 0;
  std::int64_t delay = 0;
  for (FaultRule& r : faults_) {
    if (r.kind != FaultKind::Delay || r.times == 0 || r.command != path) continue;
    if (r.chance < 100 && static_cast<int>(loop_->random() % 100) >= r.chance) continue;
    if (r.times > 0) --r.times;
    {
      std::lock_guard lock(mutex_);
      ++stats_.faults;
    }
    delay += r.value;
  }
  return delay;
}

int GameServer::held_http_answers() const { return held_http_answers_.load(); }

// Goes through all the rules, so several can act on one command. Delays add up, while for an
// error, a split or a close-after the last matching rule decides. A rule without a command fits
// every command. The two kinds passed over concern whole connections and are spent in
// TakeConnectionFault.
GameServer::Effects GameServer::Draw(std::string_view command) {
  Effects e;
  for (FaultRule& r : faults_) {
    if (r.kind == FaultKind::SilentHandshake || r.kind == FaultKind::Refuse) continue;
    if (r.times == 0 || (!r.command.empty() && r.command != command)) continue;
    // A chance of 30 passes for draws 0 to 29. The generator is asked only when the rule fits and
    // its chance is below 100, so with a fixed seed rules for other commands leave the sequence
    // alone.
    if (r.chance < 100 && static_cast<int>(loop_->random() % 100) >= r.chance) continue;
    if (r.times > 0) --r.times;
    {
      std::lock_guard lock(mutex_);
      ++stats_.faults;
    }
    switch (r.kind) {
      case FaultKind::Delay:
        e.delay += r.value;
        break;
      case FaultKind::Drop:
        e.drop = true;
        break;
      case FaultKind::Duplicate:
        e.duplicate = true;
        break;
      case FaultKind::Reorder:
        e.reorder = true;
        break;
      case FaultKind::Error:
        e.error = static_cast<std::int32_t>(r.value);
        break;
      case FaultKind::Corrupt:
        e.corrupt = true;
        break;
      case FaultKind::Cut:
        e.cut = true;
        break;
      case FaultKind::Split:
        e.split = static_cast<std::size_t>(r.value);
        break;
      case FaultKind::CloseAfter:
        e.close_after = static_cast<int>(r.value);
        break;
      case FaultKind::CloseInside:
        e.close_inside = true;
        break;
      default:
        break;
    }
  }
  return e;
}

// Stops at the first rule that fires, so one handshake or accept spends one rule, where Draw may
// spend several.
bool GameServer::TakeConnectionFault(FaultKind kind) {
  for (FaultRule& r : faults_) {
    if (r.kind != kind || r.times == 0) continue;
    if (r.chance < 100 && static_cast<int>(loop_->random() % 100) >= r.chance) continue;
    if (r.times > 0) --r.times;
    std::lock_guard lock(mutex_);
    ++stats_.faults;
    return true;
  }
  return false;
}

// Answers and pushes both leave through here, which is why the command faults act in this place.
// Handshake, login and bye frames go through QueueEnvelope and are not touched by them. The
// effects are applied to params in place, so the caller must not share them between connections.
void GameServer::Emit(Connection& c, std::string_view command,
                      std::shared_ptr<ParamObject> params) {
  const Effects e = Draw(command);
  // The error replaces the whole answer but keeps its request id, by which the client can match
  // it. A push has no id, and then none is added.
  if (e.error) {
    auto failed = ParamObject::New();
    if (params->TypeOf(RequestEntries::kRequestId)) {
      failed->PutInt(RequestEntries::kRequestId, params->GetInt(RequestEntries::kRequestId));
    }
    failed->PutInt(RequestEntries::kStatus, *e.error);
    failed->PutText(RequestEntries::kMessage, "injected fault");
    params = failed;
  }
  if (e.corrupt || e.cut) {
    if (const auto data = params->GetByteArray(RequestEntries::kData)) {
      std::vector<std::uint8_t> bytes = data->bytes();
      // Inverting changes every byte, and an empty body gets one byte so that there is something
      // wrong with it. A cut keeps the first half: 9 bytes become 4. The frame around the body
      // stays whole, so the damage shows only when the body is decoded.
      if (e.corrupt) {
        for (auto& b : bytes) b = static_cast<std::uint8_t>(~b);
        if (bytes.empty()) bytes.push_back(0xff);
      }
      if (e.cut) bytes.resize(bytes.size() / 2);
      params->PutByteArray(RequestEntries::kData,
                           std::make_shared<engine::realtime::ByteArray>(std::move(bytes)));
    }
  }
  if (e.close_after >= 0) c.close_after = e.close_after;
  // The frame is not sent, but a close that is due must still happen, since QueueFrame will not be
  // reached to make it.
  if (e.drop) {
    if (c.close_after == 0) {
      c.closing = true;
      Flush(c);
    }
    return;
  }
  ParamObject envelope = wire::Envelope(FrameKind::ExtensionResponse);
  envelope.PutText(wire::key::kCommand, std::string(command));
  envelope.PutObject(wire::key::kParams, params);
  auto frame = wire::EncodeFrame(envelope);
  // A delayed send keeps the id alone and looks the connection up again, as it may be gone when
  // the delay is over.
  const std::uint64_t id = c.id;
  auto send = [this, id, frame = std::move(frame), e] {
    QueueFrame(id, frame, e);
    if (e.duplicate) {
      // The second copy is not to be held back. If the first one is being held, this copy
      // overtakes it and so releases it.
      Effects again = e;
      again.reorder = false;
      QueueFrame(id, frame, again);
    }
  };
  if (e.delay > 0) {
    After(e.delay, std::move(send));
  } else {
    send();
  }
}

// Applies the effects that concern framing, puts the pieces on the connection's queue and flushes
// it. A frame for a connection that is gone, dead or closing is dropped without notice.
void GameServer::QueueFrame(std::uint64_t id, std::vector<std::uint8_t> frame, const Effects& e) {
  Connection* c = Find(id);
  if (c == nullptr || c->closing) return;
  // The allowed number of frames has gone, so the close comes in place of this one.
  if (c->close_after == 0) {
    c->closing = true;
    Flush(*c);
    return;
  }
  // Frame A is kept here; when frame B follows, B is queued first and A right after it. If nothing
  // follows within kReorderHoldMs the timer sends A alone, without effects, so it cannot be held a
  // second time. While one frame is held, another reorder does not hold a second.
  if (e.reorder && !c->held) {
    c->held = std::move(frame);
    After(kReorderHoldMs, [this, id] {
      Connection* held = Find(id);
      if (held == nullptr || !held->held) return;
      auto frame = std::move(*held->held);
      held->held.reset();
      QueueFrame(id, std::move(frame), Effects{});
    });
    return;
  }
  auto push = [this, c](std::vector<std::uint8_t> piece) {
    c->out_bytes += piece.size();
    c->out.push_back(std::move(piece));
    std::lock_guard lock(mutex_);
    ++stats_.pieces;
  };
  if (e.close_inside) {
    // Half a frame and then the close leave the client with a frame that never ends. The held
    // frame is dropped, since nothing may follow that half.
    push(std::vector<std::uint8_t>(frame.begin(),
                                   frame.begin() + static_cast<long>(frame.size() / 2)));
    c->closing = true;
    c->held.reset();
  } else if (e.split > 0) {
    // A frame of 10 bytes with a split of 4 becomes pieces of 4, 4 and 2.
    for (std::size_t at = 0; at < frame.size(); at += e.split) {
      const std::size_t n = std::min(e.split, frame.size() - at);
      push(std::vector<std::uint8_t>(frame.begin() + static_cast<long>(at),
                                     frame.begin() + static_cast<long>(at + n)));
    }
  } else {
    push(std::move(frame));
  }
  if (c->held && !c->closing) {
    push(std::move(*c->held));
    c->held.reset();
  }
  // Counts frames, not pieces, and the frame that drew the fault is the first of them. With 2,
  // that frame and the next go out, and the connection closes after the second.
  if (c->close_after > 0 && --c->close_after == 0) c->closing = true;
  // A client that does not read would let its queue grow without end, so it is closed at the
  // bound.
  if (c->out_bytes > kMaxOutputBytes) {
    Close(*c);
    return;
  }
  Flush(*c);
}

void GameServer::QueueEnvelope(Connection& c, const ParamObject& envelope) {
  QueueFrame(c.id, wire::EncodeFrame(envelope), Effects{});
}

// Also carries out a pending close: once the queue is empty, a closing connection is closed here.
// Whoever sets closing has to call this, or an empty queue would never lead to the close. It may
// leave the connection dead, so callers test that before they use it further.
void GameServer::Flush(Connection& c) {
  if (c.dead) return;
  if (!c.is_virtual) {
    while (!c.out.empty()) {
      auto& piece = c.out.front();
      const ssize_t w = ::send(c.fd.get(), piece.data() + c.out_offset, piece.size() - c.out_offset,
                               MSG_NOSIGNAL);
      if (w < 0) {
        if (errno == EAGAIN || errno == EINTR) return;
        Close(c);
        return;
      }
      c.out_offset += static_cast<std::size_t>(w);
      c.bytes_out += static_cast<std::uint64_t>(w);
      if (c.out_offset == piece.size()) {
        c.out_bytes -= piece.size();
        c.out.pop_front();
        c.out_offset = 0;
      }
    }
  }
  if (c.out.empty() && c.closing) {
    Close(c);
    return;
  }
  const bool writable = !c.out.empty();
  if (!c.is_virtual && writable != c.watching_out) {
    Watch(c.fd.get(), c.id, writable, false);
    c.watching_out = writable;
  }
}

// Marks the connection and does not erase it, because callers further up and loops over
// connections_ still hold it. RunOnce erases what is on closed_ at the end of its work on events
// and looks at the users on leaving_ there. A second call does nothing.
void GameServer::Close(Connection& c) {
  if (c.dead) return;
  if (c.logged_in && !c.user.empty()) leaving_.push_back(c.user);
  // The min keeps the unsigned total from wrapping below zero.
  buffered_bytes_ -= std::min(buffered_bytes_, c.buffered);
  c.buffered = 0;
  // A connection without a socket keeps its output for the fuzz target to read.
  if (!c.is_virtual) {
    c.fd.reset();  // which also ends its watch
    c.out.clear();
    closed_.push_back(c.id);
  }
  c.dead = true;
  c.logged_in = false;
}

void GameServer::DropAll(std::string_view reason) {
  for (auto& [id, c] : connections_) {
    if (c->dead) continue;
    if (reason.empty()) {
      Close(*c);
    } else {
      // The bye is queued before closing is set, since QueueFrame takes nothing for a closing
      // connection. Without a reason the clients see a bare close.
      ParamObject bye = wire::Envelope(FrameKind::Bye);
      bye.PutText(wire::key::kReason, std::string(reason));
      QueueEnvelope(*c, bye);
      c->closing = true;
      Flush(*c);
    }
  }
}

void GameServer::PushToAll(const WireMessage& message) {
  for (auto& [id, c] : connections_) {
    if (!c->logged_in || c->dead) continue;
    // Each connection gets its own copy, because Emit's corrupt and cut effects change the params
    // in place.
    auto params =
        message.params ? std::make_shared<ParamObject>(*message.params) : ParamObject::New();
    Emit(*c, message.command, params);
  }
}

// A push differs from an answer in having neither request id nor status. Without a body the data
// entry is left out.
void GameServer::Push(std::uint64_t connection, std::string_view command,
                      const protocol::Message* body) {
  Connection* c = Find(connection);
  if (c == nullptr) return;
  auto params = ParamObject::New();
  if (body != nullptr) {
    params->PutByteArray(RequestEntries::kData,
                         std::make_shared<engine::realtime::ByteArray>(
                             protocol::ProtocolSerializer::Serialize(*body)));
  }
  Emit(*c, command, params);
}

void GameServer::Handle(Connection& c, const ParamObject& envelope) {
  switch (wire::KindOf(envelope)) {
    case FrameKind::Handshake:
      HandleHandshake(c);
      return;
    case FrameKind::Login:
      HandleLogin(c, envelope);
      return;
    case FrameKind::Extension:
      HandleExtension(c, envelope);
      return;
    case FrameKind::Logout:
      // Ends the session but not the connection. login_tried stays set, so without a login
      // override another login needs a new connection.
      c.logged_in = false;
      QueueEnvelope(c, wire::Envelope(FrameKind::Logout));
      return;
    default:
      break;
  }
  // A kind no client sends is a broken or hostile peer.
  {
    std::lock_guard lock(mutex_);
    ++stats_.bad_frames;
  }
  Close(c);
}

// Both a silent handshake fault and an override without a token leave the client with no answer,
// and handshaken stays false.
void GameServer::HandleHandshake(Connection& c) {
  if (TakeConnectionFault(FaultKind::SilentHandshake)) return;
  if (overrides_.handshake) {
    const std::optional<std::string> token = overrides_.handshake();
    if (!token) return;
    c.token = *token;
  } else {
    c.token = NewToken();
  }
  c.handshaken = true;
  ParamObject ok = wire::Envelope(FrameKind::HandshakeOk);
  ok.PutText(wire::key::kToken, c.token);
  QueueEnvelope(c, ok);
}

// The code is sent twice, as a number and in front of the text: code 1 with "Unknown zone" gives
// "1_Unknown zone". The connection itself stays open.
void GameServer::RefuseLogin(Connection& c, std::int32_t code, std::string_view text) {
  {
    std::lock_guard lock(mutex_);
    ++stats_.login_errors;
  }
  ParamObject error = wire::Envelope(FrameKind::LoginError);
  error.PutText(wire::key::kError,
                Cut(std::to_string(code) + "_" + std::string(text), kMaxLoginText));
  error.PutInt(wire::key::kCode, code);
  QueueEnvelope(c, error);
}

// Without an override the checks run in a fixed order: handshake, first attempt, zone, login
// request, protocol version, credential, digest. The first one that fails decides the refusal. An
// override replaces all of them, and the kick of an older connection too.
void GameServer::HandleLogin(Connection& c, const ParamObject& envelope) {
  LoginAttempt attempt{envelope.GetText(wire::key::kUser).value_or(""),
                       envelope.GetText(wire::key::kPassword).value_or(""),
                       envelope.GetText(wire::key::kZone).value_or(""), c.token,
                       envelope.GetObject(wire::key::kParams)};
  if (overrides_.login) {
    if (const auto refusal = overrides_.login(attempt)) {
      ParamObject error = wire::Envelope(FrameKind::LoginError);
      error.PutText(wire::key::kError, *refusal);
      QueueEnvelope(c, error);
      return;
    }
    c.logged_in = true;
    c.user = attempt.user;
    {
      std::lock_guard lock(mutex_);
      ++stats_.logins;
    }
    ParamObject ok = wire::Envelope(FrameKind::LoginOk);
    ok.PutText(wire::key::kUser, attempt.user);
    QueueEnvelope(c, ok);
    return;
  }

  using Code = protocol::session::RequestErrorCode;
  auto refuse = [&](Code code, std::string_view text) {
    RefuseLogin(c, static_cast<std::int32_t>(code), text);
  };
  if (!c.handshaken) return refuse(Code::INVALID_SESSION_STATUS, "Login before the handshake");
  if (c.login_tried) return refuse(Code::SESSION_ALREADY_START_LOGIN, "Login already made");
  // Set before the remaining checks, so a login refused by one of them still uses up the
  // connection's attempt. A login before the handshake returned above and does not.
  c.login_tried = true;
  if (attempt.zone != options_.zone) {
    return refuse(Code::ERROR, "Unknown zone '" + Cut(attempt.zone, 64) + "'");
  }
  const auto data = attempt.params ? attempt.params->GetByteArray(RequestEntries::kData) : nullptr;
  if (!data) return refuse(Code::ERROR, "Login without a login request");
  std::shared_ptr<protocol::LoginRequest> login;
  try {
    login = protocol::ProtocolSerializer::Deserialize<protocol::LoginRequest>(data->bytes());
  } catch (const protocol::ProtocolError&) {
    return refuse(Code::ERROR, "Undecodable login request");
  }
  const std::int32_t version = login->get_version();
  if (version < options_.min_version || version > options_.max_version) {
    return refuse(Code::INVALID_CLIENT_SERVER_PROTOCOL_VERSION,
                  "Protocol version " + std::to_string(version) + " is outside [" +
                      std::to_string(options_.min_version) + ", " +
                      std::to_string(options_.max_version) + "]");
  }
  const auto& credential = login->get_primary_auth_token();
  if (!credential || credential->get_type() != protocol::AuthType::DEVICE ||
      !credential->get_data() || credential->get_data()->size() > kMaxLoginText) {
    return refuse(Code::INVALID_LOGIN_OR_PASSWORD, "No device credential");
  }
  // The last argument turns exceptions off: broken JSON gives a value that is not an object, so
  // user stays empty and the login is refused below.
  const nlohmann::json json = nlohmann::json::parse(*credential->get_data(), nullptr, false);
  std::string user;
  std::string digest;
  if (json.is_object()) {
    const auto uid = json.find(RequestEntries::kDeviceUserId);
    const auto hash = json.find(RequestEntries::kDeviceDigest);
    if (uid != json.end() && uid->is_string()) user = uid->get<std::string>();
    if (hash != json.end() && hash->is_string()) digest = hash->get<std::string>();
  }
  if (user.empty()) return refuse(Code::INVALID_LOGIN_OR_PASSWORD, "Empty user id");
  if (user.size() > 128) return refuse(Code::INVALID_LOGIN_OR_PASSWORD, "User id too long");
  // Ties the login to this connection: a digest made with another token or for another user does
  // not match.
  if (digest != LoginDigest(c.token, user)) {
    return refuse(Code::INVALID_SECURITY_INFO, "Security digest does not match");
  }

  // The newer connection wins: the older one is told and closed.
  protocol::KickEvent kick;
  kick.set_reason(protocol::KickReason::ANOTHER_SESSION_LOGIN);
  kick.set_initiator(std::string("server"));
  for (auto& [id, other] : connections_) {
    if (other.get() == &c || other->dead || !other->logged_in || other->user != user) continue;
    Push(id, protocol::Command::Kicked, &kick);
    other->logged_in = false;
    other->closing = true;
    Flush(*other);
  }
  c.logged_in = true;
  c.user = user;
  {
    std::lock_guard lock(mutex_);
    ++stats_.logins;
  }
  ParamObject ok = wire::Envelope(FrameKind::LoginOk);
  ok.PutText(wire::key::kUser, user);
  QueueEnvelope(c, ok);
  // Follows LoginOk and tells the client whether the user has a player yet. It goes out as a push,
  // so fault rules can act on it, while LoginOk is out of their reach.
  protocol::JoinZoneEvent joined;
  joined.set_player_exists(players_.Of(user) != nullptr);
  Push(c.id, protocol::Command::ZoneJoined, &joined);
}

// Without an override each request gets one answer, refused or not, with its request id given back
// when it came as an int. An override answers with as many messages as it returns, and nothing is
// added to them.
void GameServer::HandleExtension(Connection& c, const ParamObject& envelope) {
  WireMessage request{envelope.GetText(wire::key::kCommand).value_or(""),
                      envelope.GetObject(wire::key::kParams)};
  {
    std::lock_guard lock(mutex_);
    ++stats_.requests;
  }
  if (overrides_.extension) {
    for (const WireMessage& answer : overrides_.extension(request)) {
      auto params =
          answer.params ? std::make_shared<ParamObject>(*answer.params) : ParamObject::New();
      Emit(c, answer.command, params);
    }
    return;
  }
  std::optional<std::int32_t> id;
  if (request.params &&
      request.params->TypeOf(RequestEntries::kRequestId) == engine::realtime::ParamType::Int) {
    id = request.params->GetInt(RequestEntries::kRequestId);
  }
  Answer answer;
  // Tested here for all commands, so a handler can count on a logged in user.
  if (!c.logged_in) {
    answer = Answer::Fail(
        static_cast<std::int32_t>(protocol::session::RequestErrorCode::INVALID_SESSION_STATUS),
        "Not logged in");
  } else {
    answer = Dispatch(c, request.command, request.params.get());
  }
  auto params = ParamObject::New();
  if (id) params->PutInt(RequestEntries::kRequestId, *id);
  std::optional<protocol::Bytes> body;
  // The body is encoded before the status is written, so one that cannot be encoded still turns
  // the answer into a failure.
  if (answer.status == 0 && answer.body) {
    try {
      body = protocol::ProtocolSerializer::Serialize(*answer.body);
    } catch (const protocol::ProtocolError&) {
      answer = Answer::Fail(1, "Answer cannot be encoded");
    }
  }
  params->PutInt(RequestEntries::kStatus, answer.status);
  if (answer.message) params->PutText(RequestEntries::kMessage, *answer.message);
  if (body) {
    params->PutByteArray(RequestEntries::kData,
                         std::make_shared<engine::realtime::ByteArray>(std::move(*body)));
  }
  {
    std::lock_guard lock(mutex_);
    ++stats_.answers;
    if (request_log_.size() == kMaxRequestLog) request_log_.pop_front();
    request_log_.push_back(Cut(request.command, 64) + " " + std::to_string(answer.status));
  }
  // The name comes from the client and may be of any length, so the echo is cut to 64 bytes like
  // the log line.
  Emit(c, Cut(request.command, 64), params);
}

// A command needs an entry with a request type in the command table and a handler; without either
// it is unknown. The body is decoded as the type the table names, so the handler receives that
// type. A request without data is decoded from zero bytes.
Answer GameServer::Dispatch(Connection& c, std::string_view command, const ParamObject* params) {
  const protocol::CommandInfo* info = protocol::CommandTypeRegistry::Find(command);
  const auto handler = handlers_.find(command);
  if (info == nullptr || info->requestType == nullptr || handler == handlers_.end()) {
    return Answer::Fail(1, "Unknown command");
  }
  const auto data = params ? params->GetByteArray(RequestEntries::kData) : nullptr;
  static const std::vector<std::uint8_t> kNone;
  std::shared_ptr<protocol::Message> request;
  try {
    request =
        protocol::ProtocolSerializer::Deserialize(data ? data->bytes() : kNone, info->requestType);
  } catch (const protocol::ProtocolError&) {
    return Answer::Fail(1, "Undecodable request");
  }
  if (!request) return Answer::Fail(1, "Undecodable request");
  RequestContext context{*this, c.user, c.id};
  Answer answer = handler->second(context, *request);
  // A handler's answer is of the type the command table names, or it is not sent.
  if (answer.status == 0 && answer.body && &answer.body->descriptor() != info->responseType) {
    return Answer::Fail(1, "Answer of another type than the command's");
  }
  return answer;
}

// Makes a connection without a socket: Receive feeds it and TakeOutput reads what it would have
// sent. Close does not put it on closed_, so its entry stays in the map.
std::uint64_t GameServer::OpenVirtual() {
  auto c = std::make_unique<Connection>();
  c->id = next_connection_++;
  c->is_virtual = true;
  const std::uint64_t id = c->id;
  connections_.emplace(id, std::move(c));
  return id;
}

void GameServer::Receive(std::uint64_t connection, std::span<const std::uint8_t> bytes) {
  Connection* c = Find(connection);
  if (c == nullptr || c->closing) return;
  c->last_in = Clock::now();
  const auto refuse = [this, c] {
    {
      std::lock_guard lock(mutex_);
      ++stats_.bad_frames;
    }
    Close(*c);
  };
  // Unless it has logged in, a connection holds no more than a login's frame; and all of them
  // together hold a bounded amount of incomplete frames.
  const std::size_t others = buffered_bytes_ - std::min(buffered_bytes_, c->buffered);
  // The connection's recorded share is taken out of the total and its reader's real content put
  // in. With a total of 5000, 1000 of them from here, 500 new bytes are tested as 4000 + 1000 +
  // 500.
  if (others + c->reader.Buffered() + bytes.size() > options_.max_buffered_bytes) {
    refuse();
    return;
  }
  c->reader.Feed(bytes);
  try {
    while (!c->dead && !c->closing) {
      // The size a frame announces is tested before its bytes have come, so an oversized one is
      // refused without being gathered. The bound is chosen anew for each frame: a login handled
      // in this loop raises it for the frames behind it.
      const std::optional<std::size_t> announced = c->reader.AnnouncedSize();
      if (announced && *announced > (c->logged_in ? wire::kMaxFrameSize : kMaxLoginFrameBytes)) {
        refuse();
        return;
      }
      const auto envelope = c->reader.Next();
      if (!envelope) break;
      Handle(*c, *envelope);
    }
  } catch (const std::exception&) {
    // An exception from decoding a frame or from handling it ends this connection, not the loop.
    refuse();
    return;
  }
  if (c->dead) return;
  buffered_bytes_ = buffered_bytes_ - std::min(buffered_bytes_, c->buffered) + c->reader.Buffered();
  c->buffered = c->reader.Buffered();
  if (buffered_bytes_ > options_.max_buffered_bytes) refuse();
}

// Looks at the connections at most every 250 ms, however often the loop turns.
void GameServer::SweepIdle() {
  const auto now = Clock::now();
  if (now - last_sweep_ < std::chrono::milliseconds(250)) return;
  last_sweep_ = now;
  std::vector<Connection*> late;
  for (auto& [id, c] : connections_) {
    if (c->dead || c->is_virtual) continue;
    // The login bound runs from the opening, so bytes that trickle in do not extend it; the idle
    // bound runs from the last bytes received. A bound of 0 turns its check off.
    const bool login_late = !c->logged_in && options_.login_timeout_ms > 0 &&
                            now - c->opened > std::chrono::milliseconds(options_.login_timeout_ms);
    const bool idle = options_.idle_timeout_ms > 0 && now - c->last_in > std::chrono::milliseconds(options_.idle_timeout_ms);
    if (login_late || idle) late.push_back(c.get());
  }
  if (late.empty()) return;
  {
    // Counted before the sockets close, so whoever sees a close finds it counted.
    std::lock_guard lock(mutex_);
    stats_.timed_out += late.size();
  }
  for (Connection* c : late) Close(*c);
}

// Searches the map itself and not through Find, because the output of a dead connection is still
// wanted here.
std::vector<std::uint8_t> GameServer::TakeOutput(std::uint64_t connection) {
  const auto it = connections_.find(connection);
  std::vector<std::uint8_t> out;
  if (it == connections_.end()) return out;
  for (auto& piece : it->second->out) out.insert(out.end(), piece.begin(), piece.end());
  it->second->out.clear();
  it->second->out_bytes = 0;
  return out;
}

bool GameServer::IsOpen(std::uint64_t connection) const {
  const auto it = connections_.find(connection);
  return it != connections_.end() && !it->second->dead && !it->second->closing;
}

// Reads at most four buffers of 64 KiB for one event, so a client that sends without pause cannot
// hold up the others. The rest raises the event again.
void GameServer::ReadFrom(Connection& c) {
  std::uint8_t buffer[65536];
  for (int turn = 0; turn < 4 && !c.dead; ++turn) {
    const ssize_t r = ::recv(c.fd.get(), buffer, sizeof(buffer), 0);
    if (r == 0) {
      Close(c);
      return;
    }
    if (r < 0) {
      if (errno != EAGAIN && errno != EINTR) Close(c);
      return;
    }
    // Counted before anything is dropped, because IsQuiet compares this number with all the client
    // has sent.
    c.bytes_in += static_cast<std::uint64_t>(r);
    if (c.closing) continue;  // what comes after a kick or a bye is not read
    Receive(c.id, std::span(buffer, static_cast<std::size_t>(r)));
    // A buffer that was not filled means that the socket is most likely empty, which spares a recv
    // that would only say so.
    if (static_cast<std::size_t>(r) < sizeof(buffer)) return;
  }
}

// Takes every waiting connection until accept4 has no more. All of them count as accepted, also
// those turned away below.
void GameServer::Accept() {
  while (true) {
    sockaddr_storage peer{};
    socklen_t peer_size = sizeof(peer);
    const int fd =
        ::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&peer), &peer_size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // Owned from here on, so leaving this turn of the loop early closes the descriptor.
    engine::Fd socket(fd);
    {
      std::lock_guard lock(mutex_);
      ++stats_.accepted;
    }
    // The fault is asked first, so a refuse rule is spent even when the server is full.
    if (TakeConnectionFault(FaultKind::Refuse) || connections_.size() >= options_.max_connections) {
      continue;  // closed as it goes out of scope
    }
    // Turns Nagle's algorithm off, so a small piece does not wait for the one before it to be
    // acknowledged.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    auto c = std::make_unique<Connection>();
    c->id = next_connection_++;
    c->fd = std::move(socket);
    if (peer.ss_family == AF_INET) c->peer_port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6) c->peer_port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    Watch(fd, c->id, false, true);
    const std::uint64_t id = c->id;
    connections_.emplace(id, std::move(c));
  }
}

std::string GameServer::ListBody() const {
  nlohmann::json list = nlohmann::json::object();
  list["127.0.0.1:" + std::to_string(port_)] = 1;
  return list.dump();
}

namespace {

// The back office's form page takes journal chunks; every other request stays small.
std::size_t RequestLimit(std::string_view in) {
  const std::string form_head = "POST " + std::string(ServicePages::kServicePath) + " ";
  const std::string report_head = "POST " + std::string(ServicePages::kReportPath) + " ";
  const std::string upload_head = "POST " + std::string(BackupPages::kUploadPath) + " ";
  // Decided from the beginning of the first line, so it can be asked while the request is still
  // coming in. Until one of these beginnings is complete the small bound holds.
  const bool form = in.starts_with(form_head) || in.starts_with(report_head) || in.starts_with(upload_head);
  return form ? GameServer::kMaxServiceFormBytes : GameServer::kMaxHttpRequestBytes;
}

// The path of a request's first line, whatever its method ("" when there is none).
std::string_view PagePath(std::string_view in) {
  const std::size_t start = in.find(' ');
  if (start == std::string_view::npos) return {};
  const std::size_t end = in.find_first_of(" ?\r\n", start + 1);
  return end == std::string_view::npos ? std::string_view() : in.substr(start + 1, end - start - 1);
}

}  // namespace

void GameServer::AcceptHttp() {
  while (true) {
    const int fd = ::accept4(http_listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    auto h = std::make_unique<HttpClient>();
    h->fd.reset(fd);
    // Dead clients are cleared first, so a live one has to go only when kMaxHttpClients live ones
    // remain. An event of the erased client later in the same batch finds nothing, since RunOnce
    // looks clients up by id.
    std::erase_if(http_clients_, [](const auto& entry) { return entry.second->dead; });
    if (http_clients_.size() >= kMaxHttpClients) {
      // Idle sockets never lock the front out: the one that has been quiet longest goes.
      auto quiet = std::min_element(http_clients_.begin(), http_clients_.end(), [](const auto& a, const auto& b) {
        return a.second->last_in < b.second->last_in;
      });
      http_clients_.erase(quiet);
    }
    h->id = next_http_++;
    Watch(fd, kHttpTag | h->id, false, true);
    http_clients_.emplace(h->id, std::move(h));
  }
}

// Called for each event of the client and goes on where it stopped: it gathers the request, makes
// the answer once, then sends it. A return without an answer means that more bytes are awaited,
// that the request is held, or that the client is dead.
void GameServer::ServeHttp(HttpClient& h) {
  if (h.held || h.delayed) {
    // Only a close ends a held request; whatever else arrives is dropped.
    char buffer[512];
    const ssize_t r = ::recv(h.fd.get(), buffer, sizeof(buffer), 0);
    if (r == 0 || (r < 0 && errno != EAGAIN && errno != EINTR)) h.dead = true;
    return;
  }
  if (!h.answered) {
    char buffer[16384];
    while (true) {
      const ssize_t r = ::recv(h.fd.get(), buffer, sizeof(buffer), 0);
      if (r == 0 || (r < 0 && errno != EAGAIN && errno != EINTR)) {
        h.dead = true;
        return;
      }
      if (r < 0) break;
      h.last_in = Clock::now();
      h.in.append(buffer, static_cast<std::size_t>(r));
      // Past its bound no more is read, and the 413 goes out without waiting for the rest.
      if (h.in.size() > RequestLimit(h.in)) break;
    }
    std::string status = "200 OK";
    std::string body;
    std::string content_type = "application/json";
    const std::size_t head_end = h.in.find("\r\n\r\n");
    const std::size_t limit = RequestLimit(h.in);
    if (h.in.size() > limit) {
      status = "413 Payload Too Large";
    } else if (head_end == std::string::npos) {
      return;  // more to come
    } else {
      // The request is whole only when the body the head announces has arrived too. The page is
      // then chosen from the particular to the general: the posted forms, the time page, the
      // probes, the news pictures and the served files. Whatever fits none of them gets the server
      // list.
      std::size_t length = 0;
      // The lower-case copy serves only the search for the header, whose name may come in any
      // case. Paths are compared in the original text.
      std::string head = h.in.substr(0, head_end);
      std::transform(head.begin(), head.end(), head.begin(),
                     [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
      const std::size_t at = head.find("\r\ncontent-length:");
      if (at != std::string::npos) {
        // 17 is the length of the searched text, and strtoul skips the blank after it. Without the
        // header the length stays 0 and the request ends with its head.
        length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
      }
      // Tested by itself before the length goes into the sum below, which a huge number could
      // overflow.
      if (length > limit) {
        status = "413 Payload Too Large";
      } else if (h.in.size() < head_end + 4 + length) {
        return;
      } else if (std::string_view(h.in).substr(0, head_end).starts_with("POST " + std::string(ServicePages::kReportPath) + " ")) {
        ReceivedReport report;
        body = ReportPage::Answer(std::string_view(h.in).substr(head_end + 4, length), report);
        if (!report.ok) status = "400 Bad Request";
        std::lock_guard lock(mutex_);
        std::string names;
        for (const auto& entry : report.entries) names += (names.empty() ? "" : ", ") + entry.first;
        NoteService(report.ok ? "report ok: " + names : "report refused: " + report.error);
        if (reports_.size() < kMaxReports) reports_.push_back(std::move(report));
      } else if (const std::string_view request = std::string_view(h.in).substr(0, head_end);
                 request.starts_with("POST " + std::string(ServicePages::kServicePath) + " ")) {
        ServiceForm form;
        // Held for the whole branch: the salt, the scripted answers, the log and the kept forms
        // are all shared with other threads.
        std::lock_guard lock(mutex_);
        // Once the scripted answers are used up, a chunk gets the confirmed status.
        const std::string chunk_status =
            chunk_answers_.empty() ? std::string(ServicePages::kConfirmedStatus) : chunk_answers_.front();
        body = ServicePages::AnswerForm(std::string_view(h.in).substr(head_end + 4, length),
                                        service_salt_, form, chunk_status, start_reply_);
        // Only a signed chunk takes its answer from the script.
        if (form.chunk && form.signature_ok && !chunk_answers_.empty()) chunk_answers_.pop_front();
        const bool start = std::any_of(form.fields.begin(), form.fields.end(), [](const auto& f) {
          return f.first == ServicePages::kActionField && f.second == ServicePages::kStartAction;
        });
        NoteService(std::string("form ") + (form.chunk ? "chunk" : start ? "start" : "other") +
                    (form.signature_ok ? " signed" : " unsigned"));
        std::size_t bytes = 0;
        for (const auto& [name, value] : form.fields) bytes += name.size() + value.size();
        // A form beyond either bound is still answered and logged, it is just not kept.
        if (service_forms_.size() < kMaxRecordedForms && service_form_bytes_ + bytes <= kMaxRecordedFormBytes) {
          service_form_bytes_ += bytes;
          service_forms_.push_back(std::move(form));
        }
      } else if (request.starts_with("POST " + std::string(BackupPages::kCheckPath) + " ") ||
                 request.starts_with("POST " + std::string(BackupPages::kUploadPath) + " ")) {
        // AnswerBackup takes mutex_ itself, so it must not be held here.
        body = AnswerBackup(request, std::string_view(h.in).substr(head_end + 4, length), status);
      } else if (const bool query = request.starts_with("POST " + std::string(GrantBook::kPendingPath) + " ");
                 query || request.starts_with("POST " + std::string(GrantBook::kConfirmPath) + " ")) {
        const std::string_view form = std::string_view(h.in).substr(head_end + 4, length);
        std::lock_guard lock(mutex_);
        const bool ok = query ? grants_.AnswerQuery(form, body) : grants_.AnswerConfirm(form, body);
        if (!ok) status = "400 Bad Request";
        NoteService(std::string(query ? "grants query" : "grants confirm") + (ok ? ": " + body : " refused"));
      } else if (RequestedPath(request) == ServicePages::kTimePath) {
        body = ServicePages::TimeAnswer(NowMs());
      } else if (const std::optional<int> probe = ProbeStatusFor(std::string_view(h.in).substr(0, head_end))) {
        // The request stays open without an answer until the client closes it or
        // kHttpClientSeconds have passed.
        if (*probe == kHeldProbe) {
          h.held = true;
          return;
        }
        status = std::to_string(*probe) + " Probe";
        content_type = "text/plain";
      } else if (const std::optional<std::string_view> path = RequestedPath(request);
                 path && path->starts_with(BackupPages::kNewsPrefix)) {
        // The news feed's pictures: each fetch is noted, and one not served is missing (not the
        // list answer a client would take for a picture).
        const std::string name(path->substr(BackupPages::kNewsPrefix.size()));
        const auto* file = ServedFileFor(request);
        if (file) {
          body.assign(file->first.begin(), file->first.end());
          content_type = file->second;
        } else {
          status = "404 Not Found";
          content_type = "text/plain";
        }
        std::lock_guard lock(mutex_);
        NoteService("news " + name + ": " + (file ? std::to_string(file->first.size()) + " bytes" : "missing"));
      } else if (const auto* file = ServedFileFor(std::string_view(h.in).substr(0, head_end))) {
        body.assign(file->first.begin(), file->first.end());
        content_type = file->second;
      } else {
        {
          std::lock_guard lock(mutex_);
          ++stats_.list_requests;
        }
        switch (list_answer_.list) {
          case ListAnswer::Ok:
            body = ListBody();
            break;
          case ListAnswer::Empty:
            body = "{}";
            break;
          case ListAnswer::Body:
            body = list_answer_.text;
            break;
          case ListAnswer::Status:
            status = std::to_string(list_answer_.number) + " Scripted";
            break;
          case ListAnswer::Close:
            // The client sees its connection end without a single byte.
            h.dead = true;
            return;
        }
      }
    }
    h.out = "HTTP/1.1 " + status +
            "\r\nContent-Type: " + content_type + "\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
    h.answered = true;
    // A page's delay fault holds the answer, made now, until the server clock has moved on.
    if (const std::int64_t delay = DrawPageDelay(PagePath(h.in)); delay > 0) {
      // With a manual clock the answer goes only after AdvanceClock has moved far enough;
      // held_http_answers lets other threads see that one is waiting for it.
      h.delayed = true;
      held_http_answers_.fetch_add(1);
      // The client may have been dropped before the time comes, so the action looks it up by id.
      // The count goes down either way.
      AtServerTime(NowMs() + delay, [this, id = h.id] {
        held_http_answers_.fetch_sub(1);
        const auto it = http_clients_.find(id);
        if (it == http_clients_.end() || it->second->dead) return;
        it->second->delayed = false;
        Watch(it->second->fd.get(), kHttpTag | id, true, false);
      });
      return;
    }
    // Watching for output brings the loop back here when the sending below stops at a full socket;
    // h.sent remembers how far it came.
    Watch(h.fd.get(), kHttpTag | h.id, true, false);
  }
  while (h.sent < h.out.size()) {
    const ssize_t w =
        ::send(h.fd.get(), h.out.data() + h.sent, h.out.size() - h.sent, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno != EAGAIN && errno != EINTR) h.dead = true;
      return;
    }
    h.sent += static_cast<std::size_t>(w);
  }
  // The answer has announced the close, and erasing the dead client at the end of the turn closes
  // the socket.
  h.dead = true;
}

// The queue is swapped out under the lock and run without it, so an action may call Post or take
// mutex_ itself; what it posts waits for the next call. The number taken is published as done only
// at the end of the turn, when what the actions sent has been counted.
void GameServer::RunPosted() {
  std::vector<std::function<void()>> posted;
  std::uint64_t taken = 0;
  {
    std::lock_guard lock(mutex_);
    posted.swap(posted_);
    taken = posted_count_;
  }
  for (auto& action : posted) action();
  posted_taken_ = taken;
}

// Each action is moved out and its entry erased before it runs, as it may add timers and change
// the front. The steady time is read once, so real timers that come due meanwhile wait for the
// next call.
void GameServer::RunTimers() {
  const auto now = Clock::now();
  while (!timers_.empty() && timers_.begin()->first <= now) {
    auto action = std::move(timers_.begin()->second);
    timers_.erase(timers_.begin());
    action();
  }
  // An action may add timers that are due already; each is taken from the front.
  while (!clock_timers_.empty() && clock_timers_.begin()->first <= NowMs()) {
    auto action = std::move(clock_timers_.begin()->second);
    clock_timers_.erase(clock_timers_.begin());
    action();
  }
}

// One turn of the loop: posted work, timers, the events of the sockets, timers again, then the
// clearing up and the figures for other threads. timeout_ms is the longest it waits for an event,
// and waiting timers make that shorter.
void GameServer::RunOnce(int timeout_ms) {
  RunPosted();
  RunTimers();
  if (!timers_.empty()) {
    // The cast cuts fractions off, so one is added: a timer 2.7 ms away waits 3 ms, where 2 would
    // wake the loop too early. The clamp keeps an overdue timer at 0 and never goes beyond the
    // caller's bound.
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(timers_.begin()->first - Clock::now())
            .count() +
        1;
    timeout_ms = static_cast<int>(std::clamp<std::int64_t>(wait, 0, timeout_ms));
  }
  // A manual clock does not move while the loop waits, so its timers cannot shorten the wait;
  // AdvanceClock wakes the loop instead.
  if (!clock_timers_.empty() && !options_.manual_clock_ms) {
    const std::int64_t wait = clock_timers_.begin()->first - NowMs() + 1;
    timeout_ms = static_cast<int>(std::clamp<std::int64_t>(wait, 0, timeout_ms));
  }
  epoll_event events[256];
  const int n = ::epoll_wait(epoll_.get(), events, 256, timeout_ms);
  for (int i = 0; i < n; ++i) {
    const std::uint64_t tag = events[i].data.u64;
    const std::uint32_t what = events[i].events;
    if (tag == kWakeTag) {
      // Drained before the posted work is taken: a Post that comes in after this wakes the loop
      // once more and is not lost.
      wake_.Drain();
      RunPosted();
    } else if (tag == kListenTag) {
      if (listener_) Accept();
    } else if (tag == kHttpListenTag) {
      if (http_listener_) AcceptHttp();
    } else if (tag & kHttpTag) {
      const auto it = http_clients_.find(tag & ~kHttpTag);
      if (it != http_clients_.end() && !it->second->dead) ServeHttp(*it->second);
    } else if (Connection* c = Find(tag)) {
      // Find has passed over a connection that an earlier event of this batch closed. Flush may
      // close this one too, hence the test before reading.
      if (what & EPOLLOUT) Flush(*c);
      if (!c->dead && (what & (EPOLLIN | EPOLLHUP | EPOLLERR))) ReadFrom(*c);
    }
  }
  RunTimers();
  // The events are done, so no pointer to these connections is in use any more and the entries can
  // go.
  for (const std::uint64_t id : closed_) connections_.erase(id);
  closed_.clear();
  // A user none of whose connections is left has its players written and freed.
  for (const std::string& user : leaving_) {
    // Asked of the connections that are left, because the user may be logged in on another one, as
    // after a newer login.
    const bool online = std::any_of(connections_.begin(), connections_.end(), [&user](const auto& entry) {
      return !entry.second->dead && entry.second->logged_in && entry.second->user == user;
    });
    if (!online && store_) players_.Evict(user);
  }
  leaving_.clear();
  if (store_ && Clock::now() - last_flush_ > std::chrono::seconds(kFlushSeconds)) Flush();
  // A list request that neither ends nor reads its answer gives its place up, and so does one
  // that stops sending before its request is whole.
  const auto now = Clock::now();
  const auto stale = now - std::chrono::seconds(kHttpClientSeconds);
  const auto quiet = now - std::chrono::milliseconds(kHttpIdleMs);
  std::erase_if(http_clients_, [stale, quiet](const auto& h) {
    // The age since opening ends every client, held and delayed ones included. The quiet time
    // applies only while the request is not answered and not held.
    const HttpClient& c = *h.second;
    return c.dead || c.opened < stale || (!c.answered && !c.held && c.last_in < quiet);
  });
  SweepIdle();
  // All figures of the turn are written under one lock, so a reader gets them together. IsQuiet
  // needs this: posted work may count as done only along with the traffic it caused.
  std::lock_guard lock(mutex_);
  // What a quiet check reads: the turn's end, its posted work and what that sent included.
  port_traffic_.clear();
  for (const auto& [id, c] : connections_) {
    if (c->dead || c->peer_port == 0) continue;
    port_traffic_[c->peer_port] = PortTraffic{c->bytes_in, c->bytes_out, c->out_bytes - c->out_offset};
  }
  posted_done_ = posted_taken_;
  stats_.open = connections_.size();
  stats_.http_open = http_clients_.size();
  stats_.buffered_bytes = buffered_bytes_;
  ++turns_;
  loop_->turnEnded.notify_all();
}

// For threads other than the loop's, which would be waiting for itself. The turn number is read
// before the condition is tested, so a turn that ends between the test and the wait is noticed and
// its change not missed. The condition runs without the lock and may therefore call the getters
// that take it.
bool GameServer::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) const {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    std::uint64_t seen = 0;
    {
      std::lock_guard lock(mutex_);
      seen = turns_;
    }
    if (condition()) return true;
    std::unique_lock lock(mutex_);
    if (!loop_->turnEnded.wait_until(lock, deadline, [&] { return turns_ != seen; })) {
      lock.unlock();
      // Tested a last time at the deadline, since the condition may have come true without a turn
      // ending.
      return condition();
    }
  }
}

}  // namespace riposte::game_server
