/*
 * Runs web requests as coroutines and hands their outcome to callbacks. The four routines share
 * one path: the address is checked, the reply gets a size limit, the routine yields while the
 * transfer runs, and the transfer's error text then tells success from failure. Get, and Post with
 * a time-out, look at the transfer on each resume; the others yield the transfer and go on when it
 * ends. Parameters are taken by value because the coroutine frame has to own them across the
 * yields.
 */
#include "services/http_requests.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <memory>

#include "foundation/log.h"
#include "net/network.h"
#include "platform/engine/application.h"
#include "platform/web/download_handler.h"
#include "platform/web/unity_web_request.h"
#include "services/analytics_replies.h"

namespace riposte {

namespace {

bool Reachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// An address the game may not use fails here, before any request.
bool RefuseAddress(const std::string& address) {
  // True means refused: the caller still has to answer its own callback and end the routine.
  if (Network::IsAllowedAddress(address)) return false;
  // The logged address is cut to its first 200 characters, so a malformed one cannot flood the
  // log.
  Log::Error(std::string(HttpRequests::kAddressError) + ": '" + address.substr(0, 200) + "'");
  return true;
}

// Copies the form's own headers, which have to travel with form.data(), and adds the client
// header; an entry of the same name in the form is overwritten.
std::map<std::string, std::string> FormHeaders(const engine::WWWForm& form) {
  std::map<std::string, std::string> headers = form.headers();
  headers[std::string(HttpRequests::kClientHeader)] = std::string(HttpRequests::kClientHeaderValue);
  return headers;
}

// The completion runs once; its own failure is logged, never answered by a second call.
void Complete(const HttpRequests::PostCompletion& completion, bool success, const std::string& text,
              const std::any& state) {
  // Nothing thrown by the completion leaves this function, so the routine that called it still
  // runs to its end.
  try {
    completion(success, text, state);
  } catch (const std::exception& e) {
    Log::Error(std::string(HttpRequests::kCompletionFailedPrefix) + e.what());
  } catch (...) {
    Log::Error(std::string(HttpRequests::kCompletionFailedPrefix) + "unknown exception");
  }
}

}  // namespace

engine::Routine HttpRequests::Get(std::string address, GetCompletion completion, Progress progress,
                                  int timeout_ms, Clock clock) {
  if (!clock) clock = SteadySeconds;
  if (RefuseAddress(address)) {
    if (completion) completion({}, std::string(kAddressError), address);
    co_return;
  }
  // Shared ownership keeps the transfer alive in the coroutine frame between resumes.
  auto www = std::make_shared<engine::WWW>(address);
  www->set_maxBodyBytes(kMaxGetBytes);
  const double start = clock();
  // Milliseconds to seconds: 2500 becomes 2.5, and the request is given up at the first resume
  // that finds more than 2.5 s gone.
  const float timeoutSeconds = static_cast<float>(timeout_ms) / 1000.0f;
  // Losing the internet ends the wait as well. If it is away from the start, the loop body never
  // runs and no progress is reported.
  while (!www->isDone() && Reachable()) {
    // A negative progress reading is passed on as 0.
    if (progress) progress(std::max(0.0f, www->progress()));
    if (timeout_ms > 0 && clock() - start > static_cast<double>(timeoutSeconds)) break;
    co_yield nullptr;
  }
  // Asked again because the loop has three ways out. A finished transfer passes on its bytes and
  // error text as they are; a time-out and a lost connection both end with kTimeoutText and no
  // bytes.
  if (www->isDone()) {
    if (completion) completion(www->bytes(), www->error(), address);
  } else {
    www->Dispose();
    if (completion) completion({}, std::string(kTimeoutText), address);
  }
}

engine::Routine HttpRequests::Post(std::string address, engine::WWWForm form,
                                   PostCompletion completion, std::any state, int timeout_ms, Clock clock) {
  if (RefuseAddress(address)) {
    if (completion) Complete(completion, false, std::string(kAddressError), state);
    co_return;
  }
  auto www = std::make_shared<engine::WWW>(address, form.data(), FormHeaders(form));
  www->set_maxBodyBytes(kMaxFormReplyBytes);
  // With a time-out the transfer is polled, since a routine that yields the transfer itself could
  // not wake early to give it up.
  if (timeout_ms > 0) {
    if (!clock) clock = SteadySeconds;
    const double start = clock();
    const double seconds = static_cast<double>(timeout_ms) / 1000.0;
    while (!www->isDone()) {
      if (clock() - start > seconds) {
        // Disposed of before the completion runs, so the abandoned transfer is over by the time
        // the caller hears of it.
        www->Dispose();
        Log::InfoFormat(kPostFailedFormat, address, std::string(kTimeoutText));
        if (completion) Complete(completion, false, std::string(kTimeoutText), state);
        co_return;
      }
      co_yield nullptr;
    }
  } else {
    // No time-out: the clock is not read, and the routine goes on when the transfer is over.
    co_yield www;
  }
  if (!completion) co_return;
  const std::string error = www->error();
  if (error.empty()) {
    Complete(completion, true, www->text(), state);
  } else {
    Log::InfoFormat(kPostFailedFormat, address, error);
    Complete(completion, false, error, state);
  }
}

engine::Routine HttpRequests::WebPost(std::string address, engine::WWWForm form,
                                      PostCompletion completion, std::any state) {
  if (RefuseAddress(address)) {
    if (completion) Complete(completion, false, std::string(kAddressError), state);
    co_return;
  }
  Log::Info("Posting to " + address);
  std::shared_ptr<engine::UnityWebRequest> request = engine::UnityWebRequest::Post(address, form);
  request->SetRequestHeader(std::string(kClientHeader), std::string(kClientHeaderValue));
  auto buffer = std::make_shared<engine::DownloadHandlerBuffer>();
  // The limit is 1 << 20, or 1,048,576 bytes. It is set before the pointer is moved into the
  // request, and the handler is attached before sending so that it receives the reply.
  buffer->set_maxBytes(kMaxFormReplyBytes);
  request->set_downloadHandler(std::move(buffer));
  co_yield request->SendWebRequest();
  if (!completion) co_return;
  const std::string error = request->error();
  if (error.empty()) {
    // The web request's success carries no reply text; its caller goes on whatever the answer.
    Complete(completion, true, std::string(), state);
  } else {
    Log::InfoFormat(kPostFailedFormat, address, error);
    Complete(completion, false, error, state);
  }
}

engine::Routine HttpRequests::QueryNumber(std::string address,
                                          std::function<void(const std::string&)> onError,
                                          std::function<void(int64_t)> onValue) {
  // Capturing by reference is sound here: onError is a parameter, so it lives in the same
  // coroutine frame as the lambda.
  const auto fail = [&onError](const std::string& message) {
    if (onError) onError(message);
  };
  if (RefuseAddress(address)) {
    fail(std::string(kAddressError));
    co_return;
  }
  auto www = std::make_shared<engine::WWW>(address);
  www->set_maxBodyBytes(ServiceTimeReply::kMaxReplyBytes);
  co_yield www;
  if (!www->error().empty()) {
    fail(www->error());
    co_return;
  }
  int64_t value = 0;
  try {
    // A reply that cannot be read throws, and the exception's message goes to the error callback.
    value = ServiceTimeReply::Read(www->text());
  } catch (const std::exception& e) {
    fail(e.what());
    co_return;
  }
  // Outside the guard: a value callback that throws is not answered by the error callback too.
  try {
    if (onValue) onValue(value);
  } catch (const std::exception& e) {
    Log::Error(std::string(kCompletionFailedPrefix) + e.what());
  }
}

}  // namespace riposte
