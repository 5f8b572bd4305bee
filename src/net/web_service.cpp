#include "net/internal/web_service.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "device/debug_log.h"
#include "foundation/json/json.h"
#include "foundation/text/string_utils.h"
#include "net/internal/request_wait.h"
#include "net/web_page_bridge.h"
#include "platform/engine/number_format.h"
#include "platform/engine/unicode.h"
#include "platform/web/www.h"

namespace riposte {

namespace {

// The runtime's 64-bit integer parse (the engine's one parser), with its Int64 overflow text.
int64_t ParseInt64(std::string_view text) {
  try {
    return engine::ParseInt64(text);
  } catch (const engine::OverflowException&) {
    throw std::out_of_range("Value was either too large or too small for an Int64.");
  }
}

// The social user's text for a form field; a queued request that finds no user stops here.
std::string UserText(const std::optional<std::string>& (SocialUser::*field)() const) {
  const auto& user = WebPageBridge::CurrentUser();
  if (!user) throw std::logic_error("Web service: no current social user");
  const auto& text = ((*user).*field)();
  if (!text) throw std::invalid_argument("Web service: a form value is null");
  return *text;
}

// Reads a single-value answer; onValue gets the reply's value when its error is empty.
template <class OnValue>
void HandleReply(engine::WWW& www, const WebService::ErrorCallback& onError, OnValue onValue) {
  if (!www.error().empty()) {
    onError(www.error());
    return;
  }
  // A success handler that throws reports its failure through onError, like a bad reply.
  std::string failure;
  try {
    const ServiceReply reply = ServiceReply::Parse(www.text());
    if (reply.error.value_or(std::string()).empty()) {
      onValue(reply.value());
      return;
    }
    failure = *reply.error;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  onError(failure);
}

// A request the time-out ended reports it through its error callback, its only answer.
bool EndedByTimeOut(const RequestWait& wait, const ServiceContext::ErrorCallback& onError) {
  if (!wait.timedOut()) return false;
  if (onError) onError(std::string(WebService::kRequestTimeoutText));
  return true;
}

}  // namespace

std::string WebService::Endpoint(std::string_view format) const {
  return fmt::format(fmt::runtime(format), ServiceUrl());
}

bool WebService::EnsureReady() {
  Prepare();
  if (ServiceContext::HostObject()) return true;
  DebugLog::LogError(kNoHostText);
  return false;
}

bool WebService::Guard(const ErrorCallback& onError) {
  if (EnsureReady()) return true;
  // A request without its host still ends: the caller hears of it.
  if (onError) onError(std::string(kNoHostText));
  return false;
}

void WebService::StartUserRequest(engine::Routine routine, std::string_view warning) {
  if (WebPageBridge::CurrentUser()) {
    StartCoroutine(std::move(routine));
  } else {
    DebugLog::LogWarning(warning);
    Queue(std::move(routine));
  }
}

// ---------------------------------------------------------------- requests

void WebService::PostUserProfile(std::function<void(bool)> onSuccess, ErrorCallback onError) {
  if (!Guard(onError)) return;
  StartUserRequest(PostUserProfileRoutine(std::move(onSuccess), std::move(onError)),
                   "Web service: profile waits for the social user");
}

void WebService::PostUserValues(std::string first, std::string second,
                                std::function<void()> onSuccess, ErrorCallback onError) {
  if (!Guard(onError)) return;
  StartUserRequest(PostUserValuesRoutine(std::move(first), std::move(second), std::move(onSuccess),
                                         std::move(onError)),
                   "Web service: values wait for the social user");
}

void WebService::FetchUserText(std::string value, std::function<void(const std::string&)> onSuccess,
                               ErrorCallback onError) {
  if (!Guard(onError)) return;
  StartUserRequest(FetchUserTextRoutine(std::move(value), std::move(onSuccess), std::move(onError)),
                   "Web service: text request waits for the social user");
}

void WebService::GetServerTime(std::function<void(int64_t)> onSuccess, ErrorCallback onError) {
  if (!Guard(onError)) return;
  StartCoroutine(GetServerTimeRoutine(std::move(onSuccess), std::move(onError)));
}

void WebService::PostUser(std::function<void()> onSuccess, ErrorCallback onError) {
  if (!Guard(onError)) return;
  StartUserRequest(PostUserRoutine(std::move(onSuccess), std::move(onError)),
                   "Web service: user request waits for the social user");
}

void WebService::Query(WebQuery query, std::function<void(const QueryResult&)> onSuccess,
                       ErrorCallback onError) {
  StartCoroutine(QueryRoutine(std::move(query), std::move(onSuccess), std::move(onError)));
}

QueryResult WebService::QueryNow(const WebQuery& query) {
  engine::WWW www(Endpoint(kQueryEndpoint), query.Serialize());
  www.set_maxBodyBytes(kMaxAnswerBytes);
  // Bounded: a server that never answers must not hang the game.
  if (!www.WaitBlocking(query_now_timeout_)) {
    www.Dispose();
    throw std::runtime_error(std::string(kQueryTimeoutText));
  }
  if (!www.error().empty()) throw std::runtime_error(www.error());
  return ReadQueryAnswer(www.text(), query);
}

// ---------------------------------------------------------------- routines

engine::Routine WebService::ReplyRoutine(
    std::string_view endpoint, std::function<engine::WWWForm()> body, ErrorCallback onError,
    std::function<void(const std::optional<std::string>&)> onValue) {
  auto www = std::make_shared<engine::WWW>(Endpoint(endpoint), body());
  www->set_maxBodyBytes(kMaxAnswerBytes);
  auto wait = std::make_shared<RequestWait>(www, request_timeout_);
  co_yield wait;
  if (EndedByTimeOut(*wait, onError)) co_return;
  HandleReply(*www, onError, onValue);
}

engine::Routine WebService::PostUserProfileRoutine(std::function<void(bool)> onSuccess,
                                                   ErrorCallback onError) {
  return ReplyRoutine(
      kProfileEndpoint,
      [] {
        JsonMessage message;
        message.Set(kUserIdField, UserText(&SocialUser::id));
        message.Set(kPictureField, UserText(&SocialUser::pictureUrl));
        message.Set(kFirstNameField, UserText(&SocialUser::firstName));
        message.Set(kLastNameField, UserText(&SocialUser::lastName));
        return message.Serialize();
      },
      std::move(onError),
      [onSuccess = std::move(onSuccess)](const std::optional<std::string>& value) {
        onSuccess(value == kProfileConfirmation);
      });
}

engine::Routine WebService::PostUserValuesRoutine(std::string first, std::string second,
                                                  std::function<void()> onSuccess,
                                                  ErrorCallback onError) {
  return ReplyRoutine(
      kValuesEndpoint,
      [first = std::move(first), second = std::move(second)] {
        JsonMessage message;
        message.Set(kUserIdField, UserText(&SocialUser::id));
        message.Set(kFirstValueField, first);
        message.Set(kSecondValueField, second);
        return message.Serialize();
      },
      std::move(onError),
      [onSuccess = std::move(onSuccess)](const std::optional<std::string>&) { onSuccess(); });
}

engine::Routine WebService::FetchUserTextRoutine(std::string value,
                                                 std::function<void(const std::string&)> onSuccess,
                                                 ErrorCallback onError) {
  return ReplyRoutine(
      kTextEndpoint,
      [value = std::move(value)] {
        JsonMessage message;
        message.Set(kUserIdField, UserText(&SocialUser::id));
        message.Set(kFirstValueField, value);
        return message.Serialize();
      },
      std::move(onError),
      [onSuccess = std::move(onSuccess)](const std::optional<std::string>& text) {
        onSuccess(UnescapeText(text));
      });
}

engine::Routine WebService::GetServerTimeRoutine(std::function<void(int64_t)> onSuccess,
                                                 ErrorCallback onError) {
  return ReplyRoutine(
      kTimeEndpoint, [] { return JsonMessage().Serialize(); }, std::move(onError),
      [onSuccess = std::move(onSuccess)](const std::optional<std::string>& value) {
        if (!value) throw std::invalid_argument("Value cannot be null.");
        onSuccess(ParseInt64(*value));
      });
}

engine::Routine WebService::PostUserRoutine(std::function<void()> onSuccess,
                                            ErrorCallback onError) {
  return ReplyRoutine(
      kUserEndpoint,
      [] {
        JsonMessage message;
        message.Set(kUserIdField, UserText(&SocialUser::id));
        return message.Serialize();
      },
      std::move(onError),
      [onSuccess = std::move(onSuccess)](const std::optional<std::string>&) { onSuccess(); });
}

engine::Routine WebService::QueryRoutine(WebQuery query,
                                         std::function<void(const QueryResult&)> onSuccess,
                                         ErrorCallback onError) {
  auto www = std::make_shared<engine::WWW>(Endpoint(kQueryEndpoint), query.Serialize());
  www->set_maxBodyBytes(kMaxAnswerBytes);
  auto wait = std::make_shared<RequestWait>(www, request_timeout_);
  co_yield wait;
  if (EndedByTimeOut(*wait, onError)) co_return;
  if (!www->error().empty()) {
    onError(www->error());
    co_return;
  }
  std::optional<QueryResult> result;
  std::string failure;
  try {
    result.emplace(ReadQueryAnswer(www->text(), query));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!result) {
    onError(failure);
    co_return;
  }
  try {
    onSuccess(*result);
  } catch (const std::exception& e) {
    onError(e.what());
  }
}

void WebService::ResetForTests() {
  instance_ = nullptr;
  query_now_timeout_ = 30.0;
  request_timeout_ = 30.0;
}

}  // namespace riposte
