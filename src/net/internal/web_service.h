#pragma once
// The game's client of its own web service: each request posts a signed web form
// (JsonMessage) through WWW to an endpoint below the service address, waits for the answer in a
// coroutine of this component, reads the answer as JSON and calls the caller's success or error
// callback: exactly one of them, or none when a user request runs without a current social
// user. The component lives on the service host object, which survives scene loads; the
// platform services create it (a subclass supplies the service address).
//
// Requests with the user's identity wait in the queue of the service base while no social user
// is known; the base starts them later. Main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/event_hub.h"
#include "foundation/json/json_message.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace riposte {

class WebService : public ServiceContext {
 public:
  static constexpr const char* kHostName = "Services";
  // Endpoints: {0} is the service address.
  static constexpr std::string_view kProfileEndpoint = "{0}/user/profile";
  static constexpr std::string_view kValuesEndpoint = "{0}/user/values";
  static constexpr std::string_view kTextEndpoint = "{0}/user/text";
  static constexpr std::string_view kTimeEndpoint = "{0}/time";
  static constexpr std::string_view kUserEndpoint = "{0}/user";
  static constexpr std::string_view kQueryEndpoint = "{0}/query";
  // The longest answer kept: a longer one fails its request (the body stops there).
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 20;
  // Form fields.
  static constexpr std::string_view kUserIdField = "uid";
  static constexpr std::string_view kPictureField = "picture";
  static constexpr std::string_view kFirstNameField = "first_name";
  static constexpr std::string_view kLastNameField = "last_name";
  static constexpr std::string_view kFirstValueField = "value1";  // also FetchUserText's value
  static constexpr std::string_view kSecondValueField = "value2";
  // Answers.
  static constexpr std::string_view kRowsKey = "rows";
  static constexpr std::string_view kProfileConfirmation = "saved";
  // The server escapes apostrophes in its answers; JSON does not allow that escape.
  static constexpr std::string_view kAnswerEscaped = "\\'";
  static constexpr std::string_view kAnswerPlain = "'";
  static constexpr std::string_view kNoHostText = "Web service: no service host";
  static constexpr std::string_view kQueryTimeoutText = "Web service: query timed out";
  static constexpr std::string_view kRequestTimeoutText = "Web service: request timed out";

  // The component on the service host (found or created, kept across scene loads); the host
  // becomes the service host and the component the class-wide instance.
  template <class T = WebService>
  static engine::Ref<T> Create();
  static engine::Ref<WebService> Instance() { return instance_; }

  virtual std::string ServiceUrl() const { return service_url_; }
  void set_serviceUrl(std::string url) { service_url_ = std::move(url); }
  // Run at the start of every guarded request.
  virtual void Prepare() {}

  virtual void PostUserProfile(std::function<void(bool)> onSuccess, ErrorCallback onError);
  virtual void PostUserValues(std::string first, std::string second,
                              std::function<void()> onSuccess, ErrorCallback onError);
  virtual void FetchUserText(std::string value, std::function<void(const std::string&)> onSuccess,
                             ErrorCallback onError);
  // Milliseconds since 1970-01-01 UTC.
  virtual void GetServerTime(std::function<void(int64_t)> onSuccess, ErrorCallback onError);
  virtual void PostUser(std::function<void()> onSuccess, ErrorCallback onError);
  // Blocks until the answer is in or the time-out has passed; throws std::runtime_error with the
  // answer's, the request's or the time-out's text.
  virtual QueryResult QueryNow(const WebQuery& query);
  virtual void Query(WebQuery query, std::function<void(const QueryResult&)> onSuccess,
                     ErrorCallback onError);

  // The service context's server-time request.
  void RequestServerTime(TimeCallback onTime, ErrorCallback onError) override {
    GetServerTime(std::move(onTime), std::move(onError));
  }

  // Runs Prepare, then answers whether the service host exists; logs the fixed text when not.
  bool EnsureReady();
  // Three replacements in order: "\n" escapes, escaped apostrophes, escaped backslashes.
  static std::string UnescapeText(std::optional<std::string_view> text);
  // The answer's rows, or std::runtime_error with its error text.
  static QueryResult ReadQueryAnswer(std::string text, const WebQuery& query);

  static double QueryNowTimeoutSeconds() { return query_now_timeout_; }
  static void SetQueryNowTimeoutSeconds(double seconds) { query_now_timeout_ = seconds; }
  // The overall time-out of every request in a routine (seconds of the engine's monotonic
  // clock): past it, the request ends with kRequestTimeoutText through its error callback.
  static double RequestTimeoutSeconds() { return request_timeout_; }
  static void SetRequestTimeoutSeconds(double seconds) { request_timeout_ = seconds; }
  static void ResetForTests();

 protected:
  virtual engine::Routine PostUserProfileRoutine(std::function<void(bool)> onSuccess,
                                                 ErrorCallback onError);
  virtual engine::Routine PostUserValuesRoutine(std::string first, std::string second,
                                                std::function<void()> onSuccess,
                                                ErrorCallback onError);
  virtual engine::Routine FetchUserTextRoutine(std::string value,
                                               std::function<void(const std::string&)> onSuccess,
                                               ErrorCallback onError);
  virtual engine::Routine GetServerTimeRoutine(std::function<void(int64_t)> onSuccess,
                                               ErrorCallback onError);
  virtual engine::Routine PostUserRoutine(std::function<void()> onSuccess, ErrorCallback onError);
  virtual engine::Routine QueryRoutine(WebQuery query,
                                       std::function<void(const QueryResult&)> onSuccess,
                                       ErrorCallback onError);

  std::string Endpoint(std::string_view format) const;

 private:
  // One request with a single-value answer: the body is made when the routine starts (a user
  // request may wait for its user), and onValue hears an answer that came in time.
  engine::Routine ReplyRoutine(std::string_view endpoint, std::function<engine::WWWForm()> body,
                               ErrorCallback onError,
                               std::function<void(const std::optional<std::string>&)> onValue);
  // Starts the routine now when there is a social user, else queues it with a warning.
  void StartUserRequest(engine::Routine routine, std::string_view warning);
  bool Guard(const ErrorCallback& onError);

  static inline engine::Ref<WebService> instance_;
  static inline double query_now_timeout_ = 30.0;
  static inline double request_timeout_ = 30.0;
  std::string service_url_;
};

template <class T>
engine::Ref<T> WebService::Create() {
  auto host = ServiceContext::HostObject();
  if (!host) host = engine::GameObject::Find(kHostName);
  if (!host) {
    host = engine::GameObject::Create(kHostName);
    engine::Object::DontDestroyOnLoad(host);
  }
  engine::Ref<T> component = host->template GetComponent<T>();
  if (!component) component = host->template AddComponent<T>();
  ServiceContext::SetHostObject(host);
  instance_ = component;
  return component;
}

}  // namespace riposte
