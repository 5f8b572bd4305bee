/*
 * Runs a session over TCP on a network thread of its own and hands what it receives to the game
 * through a bounded queue. Connect starts the thread, which opens the socket, shakes hands and
 * then moves frames between socket, outbox and queue. ProcessEvents takes the queued items,
 * updates the state and calls the listeners, so the client's own members are used without a lock
 * and its methods belong to one thread. Each connection has a generation number, by which events
 * of an ended session are recognised and dropped. Requests are accepted only once ProcessEvents
 * has handled the successful Connection event.
 */
#include "platform/realtime/realtime_client.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "platform/realtime/transport.h"

namespace engine::realtime {

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

// Two lower-case digits for each byte, with leading zeros kept (10 becomes 0a), so the 16-byte
// digest always gives 32 characters.
std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

// What waits for ProcessEvents: events of a connection (by generation) and log texts.
struct RealtimeClient::Queue {
  struct Item {
    bool is_log = false;
    LogLevel level = LogLevel::Info;
    std::string text;
    RealtimeEvent event;
    std::uint64_t generation = 0;
    // The connection-lost event that ends a session on our side: delivered whatever happens
    // after it, and it changes no state (the session has ended already).
    bool ends_session = false;
    std::size_t bytes = 0;  // what the item holds, as counted against the bounds
    std::uint64_t order = 0;  // its place among the items pushed
  };

  explicit Queue(QueueBounds b) : bounds(b) {}

  QueueBounds bounds;
  // Guards the items, the counters and the hold state: the network thread pushes while the
  // client's thread takes.
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Item> items;
  std::size_t bytes = 0;
  std::size_t count = 0;
  // Counts every item ever accepted and never goes down, so order numbers stay comparable after
  // items have been taken.
  std::uint64_t pushed = 0;
  // While held, only the items pushed up to the last mark are delivered.
  bool held = false;
  std::uint64_t marked = 0;

  // Ends of a session are always queued; anything else only within the bounds.
  bool Push(Item item, bool always = false) {
    {
      // The check, the numbering and the insertion share one lock, so order numbers rise along the
      // deque. ProcessEvents relies on that when it stops at the mark.
      std::lock_guard lock(mutex);
      // Logs and events share both bounds, and an item that fills them exactly still fits. With
      // receivedEvents at 2 and two items waiting, a third is refused.
      if (!always && (count + 1 > bounds.receivedEvents || bytes + item.bytes > bounds.receivedBytes)) return false;
      bytes += item.bytes;
      ++count;
      item.order = ++pushed;
      items.push_back(std::move(item));
    }
    // Notified after unlocking, so a woken waiter does not run straight into the mutex.
    ready.notify_all();
    return true;
  }
  bool PushEvent(std::uint64_t generation, RealtimeEvent event, std::size_t size, bool always = false) {
    Item item;
    item.event = std::move(event);
    item.generation = generation;
    item.bytes = size;
    return Push(std::move(item), always);
  }
  // A log text that finds the queue full is dropped: only events end the connection.
  void PushLog(LogLevel level, std::string text) {
    Item item;
    item.is_log = true;
    item.level = level;
    // Read before the next line moves the text away.
    item.bytes = text.size();
    item.text = std::move(text);
    Push(std::move(item));
  }
  // Under the lock.
  void Recount() {
    // Counted anew from what is left, so the totals are right whichever items were removed.
    bytes = 0;
    count = 0;
    for (const Item& i : items) {
      bytes += i.bytes;
      ++count;
    }
  }
  // Log texts stay, since they still tell what happened on the ended connection.
  void DropEventsOf(std::uint64_t generation) {
    std::lock_guard lock(mutex);
    std::erase_if(items, [&](const Item& i) { return !i.is_log && i.generation == generation; });
    Recount();
  }
};

namespace {

// What an event holds beyond its fixed part.
constexpr std::size_t kEventOverhead = sizeof(RealtimeEvent);

}  // namespace

struct RealtimeClient::Worker {
  std::thread thread;
};

// One connection: the network thread's side. The thread owns the socket; the main thread hands
// it frames through the outbox and stops it through the wake pipe.
struct RealtimeClient::Link {
  ConnectionSettings settings;
  // Copies made before the thread starts. The thread reads these and not the client's members,
  // which the client may change meanwhile.
  bool debug = false;
  std::uint64_t generation = 0;
  std::shared_ptr<Queue> queue;
  wire::WakePipe wake;
  // Set by StopLink before it wakes the thread; the thread looks at it after each poll.
  std::atomic<bool> stop{false};
  std::mutex out_mutex;
  std::deque<std::vector<std::uint8_t>> outbox;
  // Bytes handed to the link and not yet written to the socket.
  std::atomic<std::size_t> outgoing{0};
  // The socket's local port once open, and the bytes it has sent and received (the whole frames
  // of those queued).
  std::atomic<int> local_port{0};
  std::atomic<std::uint64_t> written{0};
  std::atomic<std::uint64_t> read{0};
  std::atomic<bool> ended{false};
  // Set when an event found the received queue full; the connection then ends.
  bool overflow = false;

  void Debug(std::string text) {
    if (debug) queue->PushLog(LogLevel::Debug, std::move(text));
  }
  // The size of the frame is counted on top of the fixed part. A refused event only sets overflow,
  // which needs no lock because the network thread alone uses it; Handle then asks for the
  // connection to be closed.
  void Post(RealtimeEvent event, std::size_t size = 0, bool always = false) {
    if (!queue->PushEvent(generation, std::move(event), kEventOverhead + size, always)) overflow = true;
  }
  void ConnectionResult(bool success, std::string error, std::string token = {}) {
    RealtimeEvent e;
    e.kind = EventKind::Connection;
    e.success = success;
    e.errorMessage = std::move(error);
    e.token = std::move(token);
    // Queued even beyond the bounds, because the client leaves the connecting state by this event
    // and would otherwise wait until Disconnect.
    Post(std::move(e), 0, true);
  }

  void Run();

 private:
  wire::Fd OpenSocket(Clock::time_point deadline, std::string& error);
  bool Handle(const ParamObject& envelope, bool& handshaking, std::string& bye_reason);
  std::size_t frame_size = 0;  // of the frame being handled
};

// Tries the resolved addresses in turn with non-blocking connects, and polls the wake pipe too, so
// StopLink can cut the wait short. An empty result means failure, with the reason in error, or a
// stop, which the caller has to check first.
wire::Fd RealtimeClient::Link::OpenSocket(Clock::time_point deadline, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(settings.port);
  if (const int rc = ::getaddrinfo(settings.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    error = fmt::format("cannot resolve {}: {}", settings.host, ::gai_strerror(rc));
    return {};
  }
  // Frees the address list on every way out of the function.
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
  error = "no address";
  for (const addrinfo* a = found; a; a = a->ai_next) {
    wire::Fd fd(
        ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
    if (!fd) continue;
    // EINPROGRESS is the normal answer of a non-blocking connect; the outcome is known only when
    // the socket becomes writable.
    if (::connect(fd.get(), a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      error = wire::ErrnoText(errno);
      continue;
    }
    pollfd fds[2] = {{fd.get(), POLLOUT, 0}, {wake.fd(), POLLIN, 0}};
    // One deadline serves all addresses and the handshake after them, so a later address gets only
    // the time that is left.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A negative timeout would make poll wait without limit, so time overdrawn counts as 0.
    const int n = ::poll(fds, 2, static_cast<int>(std::max<long>(0, left.count())));
    if (stop) return {};
    if (n == 0) {
      error = "connection timed out";
      return {};
    }
    // A failed connect also makes the socket ready, so the real outcome is read from SO_ERROR; on
    // an error the next address is tried.
    int so_error = 0;
    socklen_t len = sizeof(so_error);
    ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &so_error, &len);
    if (so_error != 0) {
      error = wire::ErrnoText(so_error);
      continue;
    }
    // Turns off the delay that gathers small writes, so short frames leave at once.
    const int one = 1;
    ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return fd;
  }
  return {};
}

// False when the connection is to be closed.
bool RealtimeClient::Link::Handle(const ParamObject& envelope, bool& handshaking,
                                  std::string& bye_reason) {
  using wire::FrameKind;
  namespace key = wire::key;
  const FrameKind kind = wire::KindOf(envelope);
  Debug(fmt::format("received frame {}", static_cast<int>(kind)));
  RealtimeEvent e;
  switch (kind) {
    case FrameKind::HandshakeOk:
      // Only the first HandshakeOk reports the connection; a repeated one is ignored.
      if (handshaking) {
        handshaking = false;
        ConnectionResult(true, {}, envelope.GetText(key::kToken).value_or(""));
      }
      return true;
    case FrameKind::LoginOk:
      e.kind = EventKind::Login;
      e.user = envelope.GetText(key::kUser).value_or("");
      e.params = envelope.GetObject(key::kParams);
      break;
    case FrameKind::LoginError:
      e.kind = EventKind::LoginError;
      e.errorMessage = envelope.GetText(key::kError).value_or("");
      e.errorCode = envelope.GetInt(key::kCode);
      break;
    case FrameKind::ExtensionResponse:
      e.kind = EventKind::ExtensionResponse;
      e.cmd = envelope.GetText(key::kCommand).value_or("");
      e.params = envelope.GetObject(key::kParams);
      // Listeners of an extension response always get an object, if an empty one, while the params
      // of a login may be null.
      if (!e.params) e.params = std::make_shared<ParamObject>();
      break;
    case FrameKind::Logout:
      e.kind = EventKind::Logout;
      break;
    case FrameKind::RoomJoin:
      e.kind = EventKind::RoomJoin;
      break;
    case FrameKind::RoomJoinError:
      e.kind = EventKind::RoomJoinError;
      e.errorMessage = envelope.GetText(key::kError).value_or("");
      break;
    case FrameKind::Bye:
      // Handled during the handshake too, so that Run can put the reason into the failed
      // connection result.
      bye_reason = envelope.GetText(key::kReason).value_or(kUnknownDisconnection);
      return false;
    default:
      queue->PushLog(LogLevel::Warn,
                     fmt::format("Ignored a frame of unknown kind {}", static_cast<int>(kind)));
      return true;
  }
  // HandshakeOk, Bye and unknown kinds have returned above. Any other event would reach the game
  // before its Connection event, so it is dropped with a warning.
  if (handshaking) {
    queue->PushLog(LogLevel::Warn, "Ignored a message received before the handshake");
    return true;
  }
  // The event is charged with the whole size of its frame. If the queue refuses it, the false
  // returned below ends the loop in Run.
  Post(std::move(e), frame_size);
  return !overflow;
}

void RealtimeClient::Link::Run() {
  // Set however the thread ends, after its last event is queued.
  struct Ended {
    std::atomic<bool>& flag;
    ~Ended() { flag = true; }
  } ended_guard{ended};
  const auto deadline = Clock::now() + std::chrono::milliseconds(settings.connectTimeoutMs);
  Debug(fmt::format("connecting to {}:{}", settings.host, settings.port));
  std::string error;
  wire::Fd fd = OpenSocket(deadline, error);
  // A stopped thread posts nothing: whoever stopped it decides what the game is told.
  if (stop) return;
  if (!fd) {
    queue->PushLog(LogLevel::Error, fmt::format("Connection to {}:{} failed: {}", settings.host,
                                                settings.port, error));
    ConnectionResult(false, error);
    return;
  }

  {
    sockaddr_storage local{};
    socklen_t length = sizeof(local);
    if (::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&local), &length) == 0) {
      if (local.ss_family == AF_INET) local_port = ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
      if (local.ss_family == AF_INET6) local_port = ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port);
    }
  }
  // The handshake is always the first frame on the wire, because SendFrame refuses everything
  // until the client is connected.
  std::vector<std::uint8_t> pending = wire::EncodeFrame(wire::Envelope(wire::FrameKind::Handshake));
  // Counted like any frame from the outbox, since each send subtracts what it wrote and the
  // unsigned counter must not drop below zero.
  outgoing += pending.size();
  std::size_t sent = 0;
  wire::FrameReader reader;
  bool handshaking = true;
  std::string bye_reason;
  std::string failure;
  std::uint8_t buffer[65536];

  while (true) {
    {
      // Frames move to pending under the lock and are sent without it, so a slow socket never
      // blocks SendFrame.
      std::lock_guard lock(out_mutex);
      while (!outbox.empty()) {
        pending.insert(pending.end(), outbox.front().begin(), outbox.front().end());
        outbox.pop_front();
      }
    }
    // Writability is asked for only while bytes are unsent. An idle socket is nearly always
    // writable, and poll would return at once and spin.
    pollfd fds[2] = {
        {fd.get(), static_cast<short>(POLLIN | (sent < pending.size() ? POLLOUT : 0)), 0},
        {wake.fd(), POLLIN, 0}};
    // Only the handshake has a time limit; afterwards poll waits until the socket or the wake pipe
    // has something.
    int timeout = -1;
    if (handshaking) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = static_cast<int>(std::max<long>(0, left));
    }
    const int n = ::poll(fds, 2, timeout);
    if (stop) return;
    if (n < 0 && errno == EINTR) continue;
    // Can only happen during the handshake, as the timeout is -1 after it.
    if (n == 0) {
      failure = "handshake timed out";
      break;
    }
    // Emptied so that the next poll does not return at once for the same wake. The frames behind
    // it are picked up at the top of the next round.
    if (fds[1].revents & POLLIN) wake.Drain();
    if (fds[0].revents & POLLOUT) {
      // MSG_NOSIGNAL makes a closed peer show up as an error here instead of a signal that would
      // end the process by default.
      const ssize_t w =
          ::send(fd.get(), pending.data() + sent, pending.size() - sent, MSG_NOSIGNAL);
      if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        failure = wire::ErrnoText(errno);
        break;
      }
      // A partial write is normal: with 100 bytes pending and 60 taken, sent becomes 60 and the
      // next round offers the other 40.
      if (w > 0) {
        sent += static_cast<std::size_t>(w);
        outgoing -= static_cast<std::size_t>(w);
        written += static_cast<std::uint64_t>(w);
      }
      if (sent == pending.size()) {
        pending.clear();
        sent = 0;
      }
    }
    // Hang-ups and errors also go through recv, so data that arrived before the end is still read
    // and recv supplies the reason.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t r = ::recv(fd.get(), buffer, sizeof(buffer), 0);
      if (r == 0) {
        failure = "closed by the server";
        break;
      }
      if (r < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        failure = wire::ErrnoText(errno);
        break;
      }
      reader.Feed(std::span(buffer, static_cast<std::size_t>(r)));
      bool open = true;
      try {
        // One recv may complete several frames or none; the reader keeps an unfinished one for the
        // next Feed.
        while (open) {
          auto envelope = reader.Next();
          if (!envelope) break;
          frame_size = reader.LastFrameSize();
          open = Handle(*envelope, handshaking, bye_reason);
        }
      } catch (const ParamFormatError& e) {
        // Bytes that cannot be parsed end the connection. After the handshake the listeners get a
        // TransportError first; during it the text goes into the failed connection result instead.
        RealtimeEvent t;
        t.kind = EventKind::TransportError;
        t.errorMessage = e.what();
        if (!handshaking) Post(std::move(t), 0, true);
        failure = e.what();
        // Stands outside the inner loop, so it leaves the outer one and the end of the session is
        // reported below.
        break;
      }
      if (!open) break;
      // After the frames it completed are queued.
      read += static_cast<std::uint64_t>(r);
    }
  }

  // Checked first, because a refused event leaves both failure and bye_reason empty. It can only
  // be set after the handshake, so the game already knows of a session, and both events pass the
  // bounds to tell it of the end.
  if (overflow) {
    // The game has not taken its events: end the connection rather than hold more.
    queue->PushLog(LogLevel::Error, "The received queue is full; the connection is closed");
    RealtimeEvent t;
    t.kind = EventKind::TransportError;
    t.errorMessage = kReceivedQueueFull;
    Post(std::move(t), 0, true);
    RealtimeEvent lost;
    lost.kind = EventKind::ConnectionLost;
    lost.reason = kReceivedQueueFull;
    Post(std::move(lost), 0, true);
    return;
  }

  if (handshaking) {
    // A server that closes during the handshake says why only in its goodbye, if at all.
    if (failure.empty()) {
      failure = bye_reason.empty() || bye_reason == kUnknownDisconnection
                    ? std::string("closed by the server during the handshake")
                    : "closed by the server during the handshake: " + bye_reason;
    }
    queue->PushLog(LogLevel::Error, fmt::format("Connection to {}:{} failed: {}", settings.host,
                                                settings.port, failure));
    ConnectionResult(false, failure);
    return;
  }
  Debug(fmt::format("connection lost: {}", bye_reason.empty() ? failure : bye_reason));
  // Always the last event of a session that the thread ends. Listeners get the server's own reason
  // or the unknown one; the socket error goes only to the debug log.
  RealtimeEvent lost;
  lost.kind = EventKind::ConnectionLost;
  lost.reason = bye_reason.empty() ? kUnknownDisconnection : bye_reason;
  Post(std::move(lost), 0, true);
}

RealtimeClient::RealtimeClient(bool debug, QueueBounds bounds)
    : debug_(debug), bounds_(bounds), queue_(std::make_shared<Queue>(bounds)) {}

// The thread has to be joined before its std::thread is destroyed, or the process would be
// terminated.
RealtimeClient::~RealtimeClient() {
  StopLink();
}

void RealtimeClient::Log(LogLevel level, std::string text) {
  if (level == LogLevel::Debug && !debug_) return;
  queue_->PushLog(level, std::move(text));
}

void RealtimeClient::ProcessEvents() {
  // A listener may destroy the client. The weak pointer shows that it happened, and the local
  // queue pointer keeps the mutex valid until this call returns.
  const std::weak_ptr<int> alive = alive_;
  const std::shared_ptr<Queue> queue = queue_;
  std::deque<Queue::Item> items;
  {
    // Items are moved out and the lock is released before any listener runs. Listeners may send,
    // log or disconnect, which locks the same mutex and would deadlock otherwise.
    std::lock_guard lock(queue->mutex);
    if (queue->held) {
      while (!queue->items.empty() && queue->items.front().order <= queue->marked) {
        items.push_back(std::move(queue->items.front()));
        queue->items.pop_front();
      }
    } else {
      // What listeners cause to be queued from here on waits for the next call.
      items.swap(queue->items);
    }
    queue->Recount();
  }
  while (!items.empty() && !alive.expired()) {
    Queue::Item item = std::move(items.front());
    // Taken off before the listener runs, so an item whose listener throws is not delivered a
    // second time.
    items.pop_front();
    try {
      if (item.is_log) {
        if (auto it = log_listeners_.find(item.level); it != log_listeners_.end()) {
          it->second.Invoke(item.text);
        }
        continue;
      }
      const RealtimeEvent& e = item.event;
      if (item.ends_session) {
        if (auto it = listeners_.find(e.kind); it != listeners_.end()) it->second.Invoke(e);
        continue;
      }
      // Of a session already ended: also the rest of this batch once a listener ended it.
      if (item.generation != generation_) continue;
      // The state changes before the listeners run, so a Connection listener can send its login at
      // once and a ConnectionLost listener can call Connect.
      if (e.kind == EventKind::Connection) {
        state_ = e.success ? State::Connected : State::Disconnected;
        token_ = e.success ? e.token : std::string();
        if (!e.success) StopLink();
      } else if (e.kind == EventKind::ConnectionLost) {
        state_ = State::Disconnected;
        token_.clear();
        // Does not wait long, as the thread returns right after queueing this event.
        StopLink();
      }
      if (auto it = listeners_.find(e.kind); it != listeners_.end()) it->second.Invoke(e);
    } catch (...) {
      // A throwing listener ends this call; what was not delivered waits for the next one.
      if (!alive.expired()) {
        std::lock_guard lock(queue->mutex);
        // Put back ahead of what arrived meanwhile, which keeps the delivery order and the rising
        // order numbers.
        queue->items.insert(queue->items.begin(), std::make_move_iterator(items.begin()),
                            std::make_move_iterator(items.end()));
        queue->Recount();
      }
      throw;
    }
  }
}

// The mark is set at the moment of the call: with 5 items pushed so far, items up to 5 can be
// delivered and the sixth waits for MarkDeliverable.
void RealtimeClient::HoldUntilMarked(bool held) {
  std::lock_guard lock(queue_->mutex);
  queue_->held = held;
  queue_->marked = queue_->pushed;
}

void RealtimeClient::MarkDeliverable() {
  std::lock_guard lock(queue_->mutex);
  queue_->marked = queue_->pushed;
}

// Takes nothing from the queue and counts log texts too. While the queue is held it can return
// true although ProcessEvents would deliver nothing yet.
bool RealtimeClient::WaitForEvents(std::chrono::milliseconds timeout) {
  std::unique_lock lock(queue_->mutex);
  return queue_->ready.wait_for(lock, timeout, [&] { return !queue_->items.empty(); });
}

// Looks only at what is still waiting; an event that ProcessEvents has already taken is not found,
// and the wait then runs to its timeout.
bool RealtimeClient::WaitForQueued(EventKind kind, std::chrono::milliseconds timeout) {
  std::unique_lock lock(queue_->mutex);
  return queue_->ready.wait_for(lock, timeout, [&] {
    return std::any_of(queue_->items.begin(), queue_->items.end(), [&](const Queue::Item& item) {
      return !item.is_log && item.event.kind == kind;
    });
  });
}

// Empty once StopLink has dropped the link. The counters are loaded one after another while the
// thread runs, so they need not belong to the same moment.
std::optional<LinkTraffic> RealtimeClient::Traffic() const {
  if (!link_) return std::nullopt;
  LinkTraffic traffic;
  traffic.localPort = link_->local_port.load();
  traffic.written = link_->written.load();
  traffic.read = link_->read.load();
  traffic.outgoing = link_->outgoing.load();
  traffic.ended = link_->ended.load();
  return traffic;
}

void RealtimeClient::AddEventListener(EventKind kind, EventListener listener) {
  listeners_[kind].Add(std::move(listener));
}

void RealtimeClient::RemoveAllEventListeners() {
  listeners_.clear();
}

void RealtimeClient::AddLogListener(LogLevel level, LogListener listener) {
  log_listeners_[level].Add(std::move(listener));
}

void RealtimeClient::Connect(const ConnectionSettings& settings) {
  if (state_ != State::Disconnected) {
    Log(LogLevel::Error, "Connect refused: the client is already connected or connecting");
    return;
  }
  StopLink();  // a finished thread of an earlier connection
  // Once switched on, debug output stays on for later connections.
  debug_ = debug_ || settings.debug;
  auto link = std::make_shared<Link>();
  link->settings = settings;
  link->debug = debug_;
  link->generation = ++generation_;
  link->queue = queue_;
  link_ = link;
  state_ = State::Connecting;
  worker_ = std::make_unique<Worker>();
  // Every field of the link must be set before this line, since the thread reads them without a
  // lock. The lambda holds its own reference, so the link lives as long as the thread uses it.
  worker_->thread = std::thread([link] { link->Run(); });
}

// Flag, wake and join must come in this order: the thread may be waiting in poll without limit and
// sees the flag only when woken. After the join nothing more of this generation can be queued, so
// a DropEventsOf that follows misses nothing. Without a link or a running thread it does nothing.
void RealtimeClient::StopLink() {
  if (link_) {
    link_->stop = true;
    link_->wake.Wake();
  }
  if (worker_ && worker_->thread.joinable()) worker_->thread.join();
  link_.reset();
}

void RealtimeClient::Disconnect() {
  EndSession(kManualDisconnection);
}

void RealtimeClient::EndSession(std::string_view reason) {
  const bool was_connected = state_ == State::Connected;
  // Nothing to end, so a second Disconnect queues no second event.
  if (!link_ && !was_connected) return;
  StopLink();
  queue_->DropEventsOf(generation_);
  // A new generation: what ProcessEvents already took of the ended session (the rest of its
  // batch, a server close among it) is never delivered, so the session ends exactly once.
  ++generation_;
  state_ = State::Disconnected;
  token_.clear();
  // A session whose Connection event was not yet delivered ends silently, because the game never
  // heard that it began.
  if (was_connected) {
    Queue::Item item;
    item.event.kind = EventKind::ConnectionLost;
    item.event.reason = std::string(reason);
    item.generation = generation_;
    // Needed because a Connect before the next ProcessEvents raises the generation again, and the
    // event would then be dropped as outdated.
    item.ends_session = true;
    queue_->Push(std::move(item), true);
  }
}

// Ends the session as EndSession does, but tells the game twice, first TransportError and then
// ConnectionLost, both with the reason.
void RealtimeClient::FailTransport(std::string_view reason) {
  Log(LogLevel::Error, fmt::format("The connection is closed: {}", reason));
  const bool was_connected = state_ == State::Connected;
  StopLink();
  queue_->DropEventsOf(generation_);
  ++generation_;
  state_ = State::Disconnected;
  token_.clear();
  if (!was_connected) return;
  for (EventKind kind : {EventKind::TransportError, EventKind::ConnectionLost}) {
    Queue::Item item;
    item.event.kind = kind;
    item.event.errorMessage = std::string(reason);
    item.event.reason = std::string(reason);
    item.generation = generation_;
    item.ends_session = true;
    queue_->Push(std::move(item), true);
  }
}

void RealtimeClient::SendFrame(std::vector<std::uint8_t> frame, std::string_view what) {
  if (state_ != State::Connected || !link_) {
    Log(LogLevel::Error, fmt::format("{} not sent: the client is not connected", what));
    return;
  }
  // Counts everything not yet written to the socket, in the outbox and in the thread's buffer.
  // With a limit of 1000 and 900 bytes waiting, a frame of 200 is not queued and the connection
  // ends.
  if (link_->outgoing.load() + frame.size() > bounds_.outgoingBytes) {
    // The server does not take what we send: end the connection rather than hold more.
    FailTransport(kOutgoingQueueFull);
    return;
  }
  // Added before the frame is visible to the thread, which could otherwise write it and subtract
  // first, wrapping the unsigned counter.
  link_->outgoing += frame.size();
  {
    std::lock_guard lock(link_->out_mutex);
    link_->outbox.push_back(std::move(frame));
  }
  // Woken after the push, so the thread is sure to find the frame when it empties the outbox.
  link_->wake.Wake();
}

void RealtimeClient::Send(const LoginRequest& request) {
  ParamObject envelope = wire::Envelope(wire::FrameKind::Login);
  envelope.PutText(wire::key::kUser, request.userName);
  envelope.PutText(wire::key::kPassword, request.password);
  envelope.PutText(wire::key::kZone, request.zoneName);
  envelope.PutObject(wire::key::kParams, request.params);
  // Names only the zone, so the user name and password stay out of the log texts.
  Log(LogLevel::Debug, fmt::format("login request to zone {}", request.zoneName));
  SendFrame(wire::EncodeFrame(envelope), "Login request");
}

void RealtimeClient::Send(const ExtensionRequest& request) {
  ParamObject envelope = wire::Envelope(wire::FrameKind::Extension);
  envelope.PutText(wire::key::kCommand, request.command);
  // Null params are stored as an empty object by PutObject, so the frame always carries one.
  envelope.PutObject(wire::key::kParams, request.params);
  Log(LogLevel::Debug, fmt::format("extension request {}", request.command));
  SendFrame(wire::EncodeFrame(envelope), "Extension request " + request.command);
}

}  // namespace engine::realtime
