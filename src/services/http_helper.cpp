/*
 * Uploads a body of bytes in one blocking call and reports through one of two callbacks. Address
 * builds the URL, or gives an empty text to refuse it. Send starts the transfer, waits on the
 * calling thread for a result or the deadline, then checks for timeout, transport error and status
 * in that order. Each path makes one Call before Send returns.
 */
#include "services/http_helper.h"

#include <chrono>
#include <exception>
#include <optional>

#include "foundation/log.h"
#include "foundation/text/string_utils.h"
#include "platform/web/web_transport.h"

namespace riposte {
namespace {

bool Printable(const std::string& text) {
  for (const unsigned char ch : text) {
    // The unsigned type matters: as a negative char, a byte of 0x80 or more would fall under the
    // first test and be refused. Spaces and line breaks are refused, since they would break up the
    // request line.
    if (ch <= 0x20 || ch == 0x7F) return false;
  }
  return true;
}

// A listener's throw is logged; the other outcome is never called for it.
template <class F, class... A>
void Call(const F& callback, A&&... args) {
  if (!callback) return;
  try {
    callback(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
}

}  // namespace

std::string HttpHelper::Address(const std::string& path, const std::string& host) {
  if (host.empty() || !Printable(host) || !Printable(path)) return {};
  // These characters would end the host part or change its meaning: in x@y the server is y and x a
  // user name. A colon passes, so a port can be given.
  if (host.find_first_of("/@?#\\") != std::string::npos) return {};
  if (path.find('@') != std::string::npos) return {};
  // One leading slash is dropped because kSeparator already stands there: "/a" and "a" give the
  // same address.
  const std::string rest = !path.empty() && path.front() == '/' ? path.substr(1) : path;
  return std::string(kScheme) + host + kSeparator + rest;
}

void HttpHelper::Send(const std::string& path, const std::string& host, const std::string& user,
                      const std::string& password, const std::vector<std::uint8_t>& body, const Success& onSuccess,
                      const Failure& onError, int timeoutSeconds) {
  const std::string address = Address(path, host);
  if (address.empty()) {
    Call(onError, std::string("The upload address is refused"));
    return;
  }
  if (body.empty()) {
    Call(onError, std::string("The upload has no body"));
    return;
  }
  engine::WebTransferRequest request;
  request.method = kMethod;
  request.url = address;
  request.headers = {{"Authorization", "Basic " + StringUtils::ToBase64(user + ":" + password)},
                     {"Connection", "close"},
                     {"Content-Type", "application/octet-stream"}};
  request.body.assign(body.begin(), body.end());
  request.has_body = true;
  // No redirect is followed, so the credentials and body go just to the checked host; a 3xx answer
  // ends as a failure below.
  request.redirect_limit = 0;
  request.timeout_seconds = timeoutSeconds;
  const auto transfer = engine::WebTransport::Instance().Start(std::move(request), [] {});
  // The transport's own limit ends the transfer; this one only guards against a transport that
  // never reports.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds + 5);
  long status = 0;
  std::optional<engine::WebTransferResult> result;
  while (!result) {
    if (!transfer->WaitForNews(deadline)) break;
    engine::WebTransfer::Pending news = transfer->Take();
    if (news.head) status = news.head->code;
    if (news.result) result = news.result;
    // A nonzero code in the result replaces the one from the head; zero keeps the earlier status.
    if (result && result->code) status = result->code;
  }
  if (!result) {
    // The transfer is told to stop before the caller hears of the timeout.
    transfer->Cancel();
    Call(onError, std::string("The upload timed out"));
    return;
  }
  if (result->error != engine::WebTransferError::None) {
    Call(onError, result->detail.empty() ? std::string("The upload failed") : result->detail);
    return;
  }
  if (status < 200 || status > 299) {
    Call(onError, "The upload was answered with status " + std::to_string(status));
    return;
  }
  Call(onSuccess);
}

}  // namespace riposte
