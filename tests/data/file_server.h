#pragma once
// A loopback HTTP server for the service tests: it answers GET requests for the paths the
// test gives it (a body, or a status without one) and records each request's path and query.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace riposte::testing {

class FileServer {
 public:
  FileServer();
  ~FileServer();
  FileServer(const FileServer&) = delete;
  FileServer& operator=(const FileServer&) = delete;

  void Serve(const std::string& path, std::string body, int status = 200);
  std::string Url(const std::string& path) const;
  // "path?query" of every request so far.
  std::vector<std::string> Requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace riposte::testing
