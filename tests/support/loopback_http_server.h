#pragma once
// An HTTP server on 127.0.0.1 (ephemeral port) for tests of the web layer and of the game's
// web code. Routes:
//   GET  /bytes/N                       N bytes of Pattern(), with Content-Length
//   GET  /text                          kText as UTF-8
//   GET  /chunked?count=K&size=S&delay_ms=D
//                                       K chunks of S pattern bytes, chunked encoding (no length),
//                                       D ms apart (default 1)
//   GET  /stall?bytes=N&total=T         announces T bytes (default 2N), sends N, then waits for
//                                       ReleaseStalls() before sending the rest
//   GET  /status/C                      status C with the body "status C"
//   GET  /redirect/N                    302 to /redirect/N-1, and /redirect/1 to /text
//   GET  /redirect-to?path=P            302 to P (escaped in the query)
//   POST|PUT /echo                      answers the request body with its Content-Type; records
//                                       the request (form fields parsed, in order)
//   GET  /headers                       the request headers, one "name: value" line each
//   GET  /many-headers/N                N response headers X-Line-0 .. X-Line-(N-1), value "v"
//   GET  any path given to Serve()      that body
//   POST any path given to Answer()     records the request like /echo, answers the handler's text
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

struct RecordedField {
  std::string name;
  std::string value;
  std::string filename;      // empty for a text field
  std::string content_type;  // of a multipart part
};

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string content_type;
  std::string body;  // raw, as received (for forms too)
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<RecordedField> fields;  // form fields in the order they were sent
};

class LoopbackHttpServer {
 public:
  static constexpr std::string_view kText = "Grüße vom Loopback ✓";

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path) const;

  // GET of `path` answers `body` (a later call for the same path replaces it).
  void Serve(std::string path, std::string body,
             std::string content_type = "application/octet-stream");
  // POST to `path` is recorded (Requests()) and answered with what the handler returns.
  using Answerer = std::function<std::string(const RecordedRequest&)>;
  void Answer(std::string path, Answerer handler, std::string content_type = "application/json");
  // GET requests to served paths so far, in order.
  std::vector<std::string> ServedPaths() const;

  // Lets every stalled response finish; stalls that start later pass at once.
  void ReleaseStalls();
  // Responses waiting in a stall right now.
  int StalledCount() const;
  // The POST and PUT requests to /echo and to answered paths so far, in order.
  std::vector<RecordedRequest> Requests() const;

  // Byte i of every pattern body.
  static std::uint8_t PatternByte(std::size_t i) {
    return static_cast<std::uint8_t>((i * 131 + (i >> 9)) & 0xff);
  }
  static std::vector<std::uint8_t> Pattern(std::size_t n);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 that is bound but never listens, so connections to it are refused.
class RefusedPort {
 public:
  RefusedPort();
  ~RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;
  int port() const { return port_; }
  std::string Url(std::string_view path) const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace engine::testing
