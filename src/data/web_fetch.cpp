/*
 * Fetches web addresses either into memory, with a size limit, or into a file by way of a
 * temporary one. Both ways refuse to start when offline or when the address fails IsWebAddress,
 * and then call the completion before returning to the caller. Otherwise Send starts the request,
 * keeps its operation alive and passes the finished request to the completion.
 */
#include "data/internal/web_fetch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "device/file_utils.h"
#include "foundation/log.h"
#include "platform/engine/application.h"
#include "platform/engine/ascii.h"
#include "platform/web/download_handler.h"
#include "platform/web/unity_web_request.h"

namespace riposte {
namespace {

// Each operation is kept until it is done (dropping it would cancel the transfer).
std::vector<std::shared_ptr<engine::UnityWebRequestAsyncOperation>>& InFlight() {
  static std::vector<std::shared_ptr<engine::UnityWebRequestAsyncOperation>> list;
  return list;
}

void Send(std::shared_ptr<engine::UnityWebRequest> request, int timeout_ms,
          std::function<void(engine::UnityWebRequest&)> done) {
  // Finished operations are dropped here, at the next send, and not when they complete.
  std::erase_if(InFlight(), [](const auto& op) { return op->isDone(); });
  // Rounds up to whole seconds: 5000 ms gives 5 and 5001 ms gives 6. Plain division would turn 1
  // to 999 ms into 0. A timeout of zero or less sets none.
  if (timeout_ms > 0) request->set_timeout((timeout_ms + 999) / 1000);
  auto op = request->SendWebRequest();
  InFlight().push_back(op);
  op->completed().Add(engine::Delegate<void(engine::AsyncOperation&)>(
      [done = std::move(done)](engine::AsyncOperation& finished) {
        done(*static_cast<engine::UnityWebRequestAsyncOperation&>(finished).webRequest());
      }));
}

std::size_t& AnswerLimit() {
  static std::size_t limit = WebFetch::kMaxAnswerBytes;
  return limit;
}

bool Offline() {
  return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

bool WebFetch::IsWebAddress(std::string_view text) {
  const std::string scheme = engine::ToLowerAscii(text.substr(0, 8));
  size_t host_at;
  if (scheme.starts_with("https://")) {
    host_at = 8;
  } else if (scheme.starts_with("http://")) {
    host_at = 7;
  } else {
    return false;
  }
  // Refuses spaces, control characters and DEL anywhere in the text. Without the cast, bytes from
  // 0x80 up would be negative where char is signed and would be refused as well.
  if (std::any_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
    return false;
  }
  const size_t host_end = text.find_first_of("/?#", host_at);
  const std::string_view host = text.substr(
      host_at, host_end == std::string_view::npos ? std::string_view::npos : host_end - host_at);
  return !host.empty() && host.front() != ':' && host.front() != '@';
}

void WebFetch::Get(const std::string& url, int timeout_ms, Response done) {
  if (Offline()) {
    done({}, kOfflineError);
    return;
  }
  if (!IsWebAddress(url)) {
    done({}, kAddressError);
    return;
  }
  // Taken once per request, so a later SetMaxAnswerBytes affects only requests started after it,
  // and the message below names the limit that applied.
  const std::size_t limit = AnswerLimit();
  auto handler = std::make_shared<engine::DownloadHandlerBuffer>();
  handler->set_maxBytes(limit);
  auto request = engine::UnityWebRequest::Create(
      url, std::string(engine::UnityWebRequest::kHttpVerbGET), handler);
  Send(request, timeout_ms, [done, handler, limit](engine::UnityWebRequest& finished) {
    // Tested before the request's own error, so an overlong answer is reported as such whatever
    // error the request carries.
    if (handler->exceeded()) {
      done({}, fmt::format("the answer is longer than {} bytes", limit));
    } else if (!finished.error().empty()) {
      done({}, finished.error());
    } else {
      done(handler->data(), "");
    }
  });
}

void WebFetch::SetMaxAnswerBytes(std::size_t bytes) {
  AnswerLimit() = bytes;
}

void WebFetch::Download(const std::string& url, const std::string& path,
                        std::function<void(bool)> done) {
  if (Offline() || !IsWebAddress(url)) {
    done(false);
    return;
  }
  // The body goes to a temporary file beside the target, which replaces the target only once
  // the whole body is in: a failed download leaves the last good file as it was.
  const std::string temp = path + kTempSuffix;
  std::shared_ptr<engine::DownloadHandlerFile> handler;
  try {
    FileUtils::EnsureDirectory(std::filesystem::path(path).parent_path().string());
    handler = std::make_shared<engine::DownloadHandlerFile>(temp);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Download: cannot write '{}': {}", temp, e.what()));
    done(false);
    return;
  }
  handler->set_removeFileOnAbort(true);
  auto request = engine::UnityWebRequest::Create(
      url, std::string(engine::UnityWebRequest::kHttpVerbGET), handler);
  // The zero means that no timeout is set for a file download.
  Send(request, 0, [done, path, temp](engine::UnityWebRequest& finished) {
    bool ok = finished.error().empty();
    if (ok) {
      try {
        ok = FileUtils::Move(temp, path);
        if (!ok) Log::Error(fmt::format("Download: '{}' is gone before its move", temp));
      } catch (const std::exception& e) {
        Log::Error(fmt::format("Download: cannot move '{}' into place: {}", temp, e.what()));
        ok = false;
      }
    } else {
      finished.downloadHandler()->Dispose();
    }
    // Reached with ok false after a failed transfer, a missing temporary file or a move that
    // threw. The completion thus gets true only once the file has been moved to its path.
    if (!ok) FileUtils::TryDelete(temp);
    done(ok);
  });
}

}  // namespace riposte
