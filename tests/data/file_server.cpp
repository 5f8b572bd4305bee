/*
 * Answers GET requests on a background thread while the test adds files and reads the recorded
 * requests from its own. One mutex guards the file map and the request list for both sides. The
 * constructor returns once the server runs or five seconds have passed.
 */
#include "file_server.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>

namespace riposte::testing {

struct FileServer::Impl {
  httplib::Server server;
  mutable std::mutex mutex;
  std::map<std::string, std::pair<int, std::string>> files;
  std::vector<std::string> requests;
};

FileServer::FileServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(impl_->mutex);
    std::string query;
    for (const auto& [name, value] : request.params) {
      // The query is rebuilt from the parsed parameters, ordered by name: "?b=2&a=1" is recorded
      // as "?a=1&b=2".
      query += (query.empty() ? "?" : "&") + name + "=" + value;
    }
    // Recorded before the lookup, so requests answered with 404 count too.
    impl_->requests.push_back(request.path + query);
    auto it = impl_->files.find(request.path);
    if (it == impl_->files.end()) {
      response.status = 404;
      return;
    }
    response.status = it->second.first;
    response.set_content(it->second.second, "application/octet-stream");
  });
  impl_->server.set_keep_alive_max_count(1);
  // Binding before the thread starts means port_ is set before Url() can be called.
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
  // stop() is lost on a server that has not started listening yet: wait until it has.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!impl_->server.is_running() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

FileServer::~FileServer() {
  // listen_after_bind() blocks until stop(), so joining first would hang.
  impl_->server.stop();
  thread_.join();
}

void FileServer::Serve(const std::string& path, std::string body, int status) {
  std::lock_guard lock(impl_->mutex);
  impl_->files[path] = {status, std::move(body)};
}

std::string FileServer::Url(const std::string& path) const {
  return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

std::vector<std::string> FileServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

}  // namespace riposte::testing
