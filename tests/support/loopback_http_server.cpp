#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

namespace engine::testing {

namespace {

// Decodes one form name or value: "a+b%21" becomes "a b!". A '%' without two characters after it
// is copied as it stands.
std::string UrlDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits "a=1&b" into a field "a" with value "1" and a field "b" with an empty value. Names
// repeated in the body stay separate fields, in order. A trailing '&' adds no field, since the
// loop ends on the empty rest.
std::vector<RecordedField> ParseUrlEncoded(std::string_view body) {
  std::vector<RecordedField> fields;
  while (!body.empty()) {
    auto amp = body.find('&');
    auto pair = body.substr(0, amp);
    // Split before decoding, so an escaped "%26" or "%3D" inside a value isn't taken for a
    // separator.
    auto eq = pair.find('=');
    RecordedField f;
    f.name = UrlDecode(pair.substr(0, eq));
    if (eq != std::string_view::npos) f.value = UrlDecode(pair.substr(eq + 1));
    fields.push_back(std::move(f));
    if (amp == std::string_view::npos) break;
    body.remove_prefix(amp + 1);
  }
  return fields;
}

// Bytes [begin, end) of the pattern. Each byte depends on its absolute position, so slices sent
// one after another join into the same body as one large slice.
std::string PatternSlice(size_t begin, size_t end) {
  std::string s(end - begin, '\0');
  for (size_t i = begin; i < end; ++i)
    s[i - begin] = static_cast<char>(LoopbackHttpServer::PatternByte(i));
  return s;
}

// Falls back only when the parameter is absent from the query.
size_t Param(const httplib::Request& req, const char* name, size_t fallback) {
  return req.has_param(name) ? std::stoul(req.get_param_value(name)) : fallback;
}

}  // namespace

// State shared by the server's worker threads and the test's thread. mu guards every member but
// the server itself and cv, which waits on it.
struct LoopbackHttpServer::Impl {
  httplib::Server server;
  mutable std::mutex mu;
  std::condition_variable cv;
  bool released = false;
  bool stopping = false;
  int stalled = 0;
  std::vector<RecordedRequest> requests;
  std::map<std::string, std::pair<std::string, std::string>> served;  // path -> body, type
  std::map<std::string, std::pair<Answerer, std::string>> answers;
  std::vector<std::string> served_paths;

  // Waits in a stall; false when the server is going down instead.
  bool WaitForRelease() {
    std::unique_lock lock(mu);
    ++stalled;
    // The predicate is tested before sleeping, so once released is set a new stall goes straight
    // on without giving up the lock, and never shows in StalledCount().
    cv.wait(lock, [&] { return released || stopping; });
    --stalled;
    return released;
  }

  // Builds the record without the lock, since reading the body waits on the client, and takes mu
  // only to append it.
  void Record(const httplib::Request& req, const httplib::ContentReader& reader) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.content_type = req.get_header_value("Content-Type");
    for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
    // Multipart content goes to the fields alone; body stays empty for it.
    if (req.is_multipart_form_data()) {
      reader(
          [&](const httplib::MultipartFormData& part) {
            r.fields.push_back({part.name, {}, part.filename, part.content_type});
            return true;
          },
          [&](const char* data, size_t n) {
            // A part's data can come in several pieces, each belonging to the part announced last.
            r.fields.back().value.append(data, n);
            return true;
          });
    } else {
      reader([&](const char* data, size_t n) {
        r.body.append(data, n);
        return true;
      });
      // A prefix test, as the header may go on with "; charset=...".
      if (r.content_type.starts_with("application/x-www-form-urlencoded"))
        r.fields = ParseUrlEncoded(r.body);
    }
    std::lock_guard lock(mu);
    requests.push_back(std::move(r));
  }
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>()) {
  auto& s = impl_->server;
  auto* impl = impl_.get();
  // One request per connection: a kept-alive connection would hold up stop() for its time-out.
  s.set_keep_alive_max_count(1);

  s.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    size_t n = std::stoul(req.matches[1]);
    res.set_content(PatternSlice(0, n), "application/octet-stream");
  });
  s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kText), "text/plain; charset=utf-8");
  });
  s.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
    size_t count = Param(req, "count", 4), size = Param(req, "size", 1000);
    auto delay = std::chrono::milliseconds(Param(req, "delay_ms", 1));
    res.set_chunked_content_provider("application/octet-stream",
                                     [count, size, delay](size_t offset, httplib::DataSink& sink) {
                                       // offset counts the bytes already sent. With count 4 and
                                       // size 1000 the calls at 0, 1000, 2000 and 3000 each write
                                       // a chunk, and the one at 4000 ends the body.
                                       if (offset >= count * size) {
                                         sink.done();
                                         return true;
                                       }
                                       // The first chunk goes out without a delay.
                                       if (offset > 0) std::this_thread::sleep_for(delay);
                                       auto chunk = PatternSlice(offset, offset + size);
                                       return sink.write(chunk.data(), chunk.size());
                                     });
  });
  s.Get("/stall", [impl](const httplib::Request& req, httplib::Response& res) {
    size_t first = Param(req, "bytes", 1000);
    size_t total = Param(req, "total", first * 2);
    res.set_content_provider(total, "application/octet-stream",
                             [impl, first, total](size_t offset, size_t, httplib::DataSink& sink) {
                               // With bytes=1000 the total defaults to 2000: the call at offset 0
                               // writes 1000 bytes, and the next, at 1000, waits for the release
                               // before writing the rest.
                               if (offset < first) {
                                 auto chunk = PatternSlice(offset, first);
                                 return sink.write(chunk.data(), chunk.size());
                               }
                               // False breaks off the response, so the client gets fewer bytes
                               // than were announced.
                               if (!impl->WaitForRelease()) return false;
                               auto rest = PatternSlice(offset, total);
                               return sink.write(rest.data(), rest.size());
                             });
  });
  s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content("status " + std::string(req.matches[1]), "text/plain");
  });
  s.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    int n = std::stoi(req.matches[1]);
    // /redirect/3 takes three redirects to reach /text: by way of /redirect/2 and /redirect/1.
    res.set_redirect(n > 1 ? "/redirect/" + std::to_string(n - 1) : std::string("/text"));
  });
  s.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
    res.set_redirect(req.get_param_value("path"));
  });
  s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
    std::string body;
    for (const auto& [k, v] : req.headers) body += k + ": " + v + "\n";
    res.set_content(body, "text/plain");
  });
  s.Get(R"(/many-headers/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    const int n = std::stoi(req.matches[1]);
    for (int i = 0; i < n; ++i) res.set_header("X-Line-" + std::to_string(i), "v");
    res.set_content("many headers", "text/plain");
  });
  auto echo = [impl](const httplib::Request& req, httplib::Response& res,
                     const httplib::ContentReader& reader) {
    impl->Record(req, reader);
    std::lock_guard lock(impl->mu);
    const auto& r = impl->requests.back();
    res.set_content(r.body, r.content_type.empty() ? "application/octet-stream" : r.content_type);
  };
  s.Post("/echo", echo);
  s.Put("/echo", echo);
  // Last: the paths tests give at run time.
  s.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
    // Routes are tried in the order they were added, so a path given to Serve() that equals a
    // fixed GET route is never looked up here.
    std::lock_guard lock(impl->mu);
    auto it = impl->served.find(req.path);
    if (it == impl->served.end()) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    // Only hits are logged; a path answered with 404 doesn't appear in ServedPaths().
    impl->served_paths.push_back(req.path);
    res.set_content(it->second.first, it->second.second);
  });
  s.Post(".*", [impl](const httplib::Request& req, httplib::Response& res,
                      const httplib::ContentReader& reader) {
    // Recorded before the lookup, so a POST that ends in 404 is in Requests() too.
    impl->Record(req, reader);
    Answerer handler;
    std::string type;
    RecordedRequest recorded;
    {
      // The handler and the record are copied out so that the handler runs without mu. It can then
      // call Requests() or Serve() on this server, which would deadlock if the lock were still
      // held.
      std::lock_guard lock(impl->mu);
      recorded = impl->requests.back();
      auto it = impl->answers.find(req.path);
      if (it != impl->answers.end()) std::tie(handler, type) = it->second;
    }
    if (!handler) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    res.set_content(handler(recorded), type);
  });

  // Binding here rather than in the thread makes the port known, and a failure throwable, before
  // the thread exists.
  port_ = s.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
  thread_ = std::thread([&s] { s.listen_after_bind(); });
  // stop() is lost on a server that has not started listening yet.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Gives up after five seconds and lets the constructor return regardless.
  while (!s.is_running() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // Set under the lock so that a stall between testing its predicate and going to sleep can't
    // miss the notification.
    std::lock_guard lock(impl_->mu);
    impl_->stopping = true;
  }
  impl_->cv.notify_all();
  // Comes after the wake-up: the join below waits for running handlers, and one still stalled
  // would hold it up for good. impl_ must outlive that join, because the handlers use it.
  impl_->server.stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Serve(std::string path, std::string body, std::string content_type) {
  std::lock_guard lock(impl_->mu);
  impl_->served[std::move(path)] = {std::move(body), std::move(content_type)};
}

void LoopbackHttpServer::Answer(std::string path, Answerer handler, std::string content_type) {
  std::lock_guard lock(impl_->mu);
  impl_->answers[std::move(path)] = {std::move(handler), std::move(content_type)};
}

std::vector<std::string> LoopbackHttpServer::ServedPaths() const {
  std::lock_guard lock(impl_->mu);
  return impl_->served_paths;
}

void LoopbackHttpServer::ReleaseStalls() {
  {
    std::lock_guard lock(impl_->mu);
    // Never set back, so one call covers the rest of the server's life.
    impl_->released = true;
  }
  impl_->cv.notify_all();
}

int LoopbackHttpServer::StalledCount() const {
  // A momentary value; a test can poll it to learn that a response has reached its stall before
  // releasing it.
  std::lock_guard lock(impl_->mu);
  return impl_->stalled;
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
  // Returns a copy, which later requests don't change.
  std::lock_guard lock(impl_->mu);
  return impl_->requests;
}

// The body /bytes/n answers, for comparison. The pattern doesn't simply repeat every 256 bytes:
// byte 0 is 0, while byte 512 is 1.
std::vector<std::uint8_t> LoopbackHttpServer::Pattern(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = PatternByte(i);
  return v;
}

RefusedPort::RefusedPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname() then tells which.
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("RefusedPort: cannot bind 127.0.0.1");
  port_ = ntohs(addr.sin_port);
}

RefusedPort::~RefusedPort() {
  // The socket stays open until here, which keeps the port reserved for the object's lifetime.
  if (fd_ >= 0) ::close(fd_);
}

std::string RefusedPort::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace engine::testing
